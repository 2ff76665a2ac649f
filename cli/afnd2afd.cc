// afnd2afd: the conversion of the window, for batch use. It reads
// "AFND.TXT" (or the file named) with the window's loader, converts it with
// the window's engine and prints the DFA listing, one item per line, UTF-8
// with LF line ends. A failure is printed as the one line the window's
// message box would show, on standard error, and the status is 1; so is
// output that cannot be written, and memory that runs out.
//
// No toolkit is linked, so the tool starts at once; the listing goes out in
// pieces of 128 KiB or so as it is written, whatever its size.
//
// Each mode is one function and one entry in kModes; the command line is
// read (parse) before any mode runs. Options may come in any order, before
// or after the file; "--" ends them.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/compare_mode.h"
#include "cli/word_mode.h"
#include "engine/conversion.h"
#include "engine/utf8.h"
#include "shell/loader.h"
#include "shell/program_run.h"

namespace {

constexpr std::string_view kUsage =
    "Uso: afnd2afd [--nfa] [ARCHIVO]\n"
    "     afnd2afd --word PALABRA [--word PALABRA ...] [ARCHIVO]\n"
    "     afnd2afd --compare REFERENCIA ARCHIVO...\n"
    "Lee el AFND de ARCHIVO (\"AFND.TXT\" de la carpeta actual si no se da) y escribe\n"
    "el listado del AFD equivalente, un elemento por línea.\n"
    "  --nfa    escribe el listado del AFND (los registros del archivo) en su lugar\n"
    "  --word PALABRA  prueba PALABRA en el AFND y en el AFD (se puede repetir; \"\" o ε es\n"
    "           la palabra vacía): una línea por palabra con las dos respuestas, acepta\n"
    "           o rechaza, y el camino del AFD (r1 a r2 b r3)\n"
    "  --compare REFERENCIA ARCHIVO...\n"
    "           compara el autómata de REFERENCIA con el de cada ARCHIVO: una línea por\n"
    "           ARCHIVO, \"equivalentes\" si aceptan las mismas palabras, \"distintos\" con\n"
    "           la palabra más corta que los separa, o \"error\" con el aviso. Termina con\n"
    "           0 si todos son equivalentes, con 1 si no, y con 2 si falla la REFERENCIA.\n"
    "           Cada comparación explora como mucho un millón de pares de estados y\n"
    "           guarda como mucho 32 millones de nombres de estado en sus conjuntos.\n"
    "  --help   muestra esta ayuda\n"
    "Si algo falla, escribe el aviso en una línea de la salida de errores y termina con 1;\n"
    "si la orden está mal escrita, con 2.\n";

int fail(std::string_view message, int status) {
  velmor::write_error_line(message);
  return status;
}

// The items, one per line, in a buffer of four bytes per character: room for
// any text, and pages never written cost nothing.
int print(const std::vector<velmor::Texto>& items) {
  std::size_t room = 0;
  for (const velmor::Texto& item : items) room += 4 * item.size() + 1;
  const std::unique_ptr<char[]> buffer(new char[room]);
  char* end = buffer.get();
  for (const velmor::Texto& item : items) {
    end = velmor::write_utf8(item, end);
    *end++ = '\n';
  }
  velmor::write_standard_output(std::string_view(buffer.get(), end - buffer.get()));
  return 0;
}

// What a mode computed: its output, its messages and its status.
int print(const velmor::cli::ModeOutcome& outcome) {
  velmor::write_standard_output(outcome.out);
  for (const std::string& message : outcome.messages) velmor::write_error_line(message);
  return outcome.status;
}

// What the command line asked for.
struct Request {
  std::string value;                // the word after the mode's option, for a mode that takes one
  std::vector<std::string> values;  // every such word in order, for an option given more than once
  std::vector<std::string> files;   // as given; the modes read "AFND.TXT" when there is none
};

// The one automaton of a mode that reads one.
velmor::Result<velmor::NfaData> load(const Request& request) {
  return velmor::load_nfa(
      std::filesystem::path(request.files.empty() ? "AFND.TXT" : request.files.front()));
}

// The modes.

// The DFA listing, the right-hand list of the window.
int dfa_listing(const Request& request) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return fail(nfa.failure().message, 1);

    // A listing of many megabytes goes through the pipe to its reader in
    // pieces of 128 KiB or so; with the usual 64 KiB of pipe the
    // writer waits on the reader at nearly every piece. A larger pipe lets it
    // run ahead. Where it cannot be had (not a pipe, an older kernel), nothing
    // changes.
#ifdef F_SETPIPE_SZ
  ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
  struct Stdout : velmor::ListingOutput {
    void write(std::string_view bytes) override { velmor::write_standard_output(bytes); }
  } out;
  if (const std::optional<velmor::Failure> failed = velmor::write_listing(nfa.value(), out)) {
    return fail(failed->message, 1);
  }
  return 0;
}

// --nfa: the NFA listing, the left-hand list (the file's records).
int nfa_listing(const Request& request) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return fail(nfa.failure().message, 1);
  return print(nfa.value().lineas_afnd);
}

// --word W [--word W ...]: each word on both automata.
int word_runs(const Request& request) {
  return print(velmor::cli::word_mode(request.values, [&request] { return load(request); }));
}

// --compare REF FILE...: REF against each FILE by their languages, each
// file read as the other modes read theirs.
int comparison(const Request& request) {
  if (request.files.size() < 2) {
    return fail(
        "afnd2afd: --compare necesita el archivo de referencia y al menos otro; pruebe "
        "afnd2afd --help.",
        2);
  }
  return print(velmor::cli::compare_mode(request.files.front(),
                                         {request.files.begin() + 1, request.files.end()},
                                         [](const std::string& file) {
                                           Request one;
                                           one.files = {file};
                                           return load(one);
                                         }));
}

struct Mode {
  std::string_view option;      // "" for the mode without an option
  std::string_view value_name;  // what the option takes after it ("una palabra"); "" for nothing
  bool many_files;              // false: at most one FILE
  int (*run)(const Request& request);
};

constexpr Mode kModes[] = {
    {"", "", false, dfa_listing},
    {"--nfa", "", false, nfa_listing},
    {"--word", "una palabra", false, word_runs},
    {"--compare", "", true, comparison},
};

const Mode* find_mode(std::string_view option) {
  for (const Mode& mode : kModes) {
    if (mode.option == option) return &mode;
  }
  return nullptr;
}

// The command line: --help, a misuse (the line for standard error), or the
// mode and its request.
struct Help {};
struct Misuse {
  std::string line;
};
struct Invocation {
  const Mode* mode;
  Request request;
};

std::variant<Help, Misuse, Invocation> parse(int argc, char** argv) {
  Invocation invocation{&kModes[0], {}};
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const Mode* mode = options_done || arg.empty() ? nullptr : find_mode(arg);
    if (!options_done && (arg == "--help" || arg == "-h")) {
      return Help{};
    } else if (mode != nullptr && (invocation.mode == &kModes[0] || invocation.mode == mode)) {
      invocation.mode = mode;
      if (!mode->value_name.empty()) {
        if (++i == argc) {
          return Misuse{"afnd2afd: " + std::string(arg) + " necesita " +
                        std::string(mode->value_name) + "; pruebe afnd2afd --help."};
        }
        invocation.request.value = argv[i];
        invocation.request.values.emplace_back(argv[i]);
      }
    } else if (mode != nullptr) {
      return Misuse{"afnd2afd: " + std::string(invocation.mode->option) + " y " + std::string(arg) +
                    " no se combinan; pruebe afnd2afd --help."};
    } else if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg.size() > 1 && arg.front() == '-') {
      return Misuse{"afnd2afd: opción desconocida " + std::string(arg) +
                    "; pruebe afnd2afd --help."};
    } else {
      invocation.request.files.emplace_back(arg);
    }
  }
  if (!invocation.mode->many_files && invocation.request.files.size() > 1)
    return Misuse{"afnd2afd: se admite un solo archivo; pruebe afnd2afd --help."};
  return invocation;
}

}  // namespace

// Every mode writes through velmor::write_standard_output(), and
// run_program() reports a failed write or exhausted memory for all of them.
int main(int argc, char** argv) {
  velmor::guard_standard_descriptors();
  return velmor::run_program("afnd2afd", [&] {
    const auto parsed = parse(argc, argv);
    if (std::holds_alternative<Help>(parsed)) {
      velmor::write_standard_output(kUsage);
      return 0;
    }
    if (const Misuse* misuse = std::get_if<Misuse>(&parsed)) return fail(misuse->line, 2);
    const Invocation& invocation = std::get<Invocation>(parsed);
    return invocation.mode->run(invocation.request);
  });
}
