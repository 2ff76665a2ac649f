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
#include "export/automaton_drawing.h"
#include "export/dfa_table.h"
#include "export/dot_export.h"
#include "export/tikz_export.h"
#include "io/loader.h"
#include "process/misuse.h"
#include "process/program_run.h"

namespace {

// Plain words for a student; `man afnd2afd` has the details.
constexpr std::string_view kUsage =
    "Uso: afnd2afd [OPCIÓN] [ARCHIVO]\n"
    "     afnd2afd --word PALABRA [--word PALABRA ...] [ARCHIVO]\n"
    "     afnd2afd --compare REFERENCIA ARCHIVO...\n"
    "Lee el autómata finito no determinista (AFND) de ARCHIVO, o de \"AFND.TXT\" de la\n"
    "carpeta actual, y escribe el autómata determinista (AFD) equivalente, un dato por\n"
    "línea: lo mismo que muestra la lista \"AFD\" de velmor tras pulsar \"AFND ==> AFD\".\n"
    "Con - en lugar de ARCHIVO lo lee de la entrada estándar: cat AFND.TXT | afnd2afd -\n"
    "  --nfa      escribe el AFND tal como se leyó (la lista \"AFND\" de velmor)\n"
    "  --table    escribe el AFD como tabla de transiciones, con tabuladores entre\n"
    "             columnas (se pega tal cual en una hoja de cálculo)\n"
    "  --dot nfa|dfa   escribe el dibujo del AFND o del AFD para Graphviz:\n"
    "                  afnd2afd --dot dfa | dot -Tpng -o afd.png\n"
    "  --tikz nfa|dfa  escribe el dibujo del AFND o del AFD como documento LaTeX con\n"
    "                  TikZ, que se compila con pdflatex\n"
    "  --word PALABRA\n"
    "             prueba PALABRA en el AFND y en el AFD (se puede repetir; \"\" o ε es la\n"
    "             palabra vacía): una línea por palabra con las dos respuestas, acepta o\n"
    "             rechaza, y el camino del AFD (r1 a r2 b r3)\n"
    "  --compare REFERENCIA ARCHIVO...\n"
    "             compara el autómata de REFERENCIA con el de cada ARCHIVO: una línea por\n"
    "             ARCHIVO, \"equivalentes\" si aceptan las mismas palabras, \"distintos\"\n"
    "             con la palabra más corta que los separa, o \"error\" con el aviso.\n"
    "             Termina con 0 si todos son equivalentes, con 1 si no, y con 2 si falla\n"
    "             la REFERENCIA. Cada comparación explora como mucho un millón de pares\n"
    "             de estados y guarda como mucho 32 millones de nombres de estado.\n"
    "  --help     esta ayuda\n"
    "  --version  la versión del programa\n"
    "El archivo puede ocupar hasta 16 MB, y el listado, tener hasta 50 Mi caracteres.\n"
    "Si algo falla, el aviso sale en una línea y el programa termina con 1; si la orden\n"
    "está mal escrita, con 2.\n";

constexpr std::string_view kVersion = "afnd2afd (velmor) " VELMOR_VERSION "\n";

static_assert(velmor::kMaxFileBytes == std::size_t{16} << 20 &&
                  velmor::kMaxListingCharacters == std::size_t{50} << 20,
              "the usage states both budgets");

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

// What the command line asked for.
struct Request {
  std::string value;                // the word after the mode's option, for a mode that takes one
  std::vector<std::string> values;  // every such word in order, for an option given more than once
  std::vector<std::string> files;   // as given; the modes read "AFND.TXT" when there is none
};

// One file named on the command line, or standard input for "-".
// `how_to_open` follows the message of a file that is not there.
velmor::Result<velmor::NfaData> load_file(const std::string& file, std::string_view how_to_open) {
  if (file == "-") return velmor::load_nfa_from_standard_input();
  return velmor::load_nfa(std::filesystem::path(file), how_to_open);
}

// The one automaton of a mode that reads one: the file named, "AFND.TXT",
// or standard input for "-".
velmor::Result<velmor::NfaData> load(const Request& request) {
  return load_file(request.files.empty() ? "AFND.TXT" : request.files.front(),
                   "Para leer otro, escriba afnd2afd ARCHIVO (o afnd2afd - para la entrada "
                   "estándar).");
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

// --table: the DFA as the transition table a student draws by hand.
int dfa_table(const Request& request) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return fail(nfa.failure().message, 1);
  const velmor::Result<velmor::DfaData> dfa = velmor::convert(nfa.value());
  if (!dfa) return fail(dfa.failure().message, 1);
  velmor::write_standard_output(velmor::cli::tabla_afd(nfa.value(), dfa.value()));
  return 0;
}

// --dot and --tikz: a picture of the automaton the word after the option
// names, "nfa" or "dfa".
int picture(const Request& request, std::string_view option,
            velmor::Result<std::string> (*draw)(const velmor::cli::Drawing&)) {
  using velmor::cli::Automaton;
  if (request.value != "nfa" && request.value != "dfa") {
    return fail(velmor::misuse_line("afnd2afd", std::string(option) + " necesita nfa o dfa, no \"" +
                                                    request.value + "\""),
                velmor::kMisused);
  }
  const Automaton which = request.value == "nfa" ? Automaton::kAfnd : Automaton::kAfd;
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return fail(nfa.failure().message, 1);
  velmor::Result<velmor::DfaData> dfa = velmor::DfaData{};
  if (which == Automaton::kAfd) dfa = velmor::convert(nfa.value());
  if (!dfa) return fail(dfa.failure().message, 1);
  const velmor::Result<std::string> text =
      draw(which == Automaton::kAfd ? velmor::cli::dfa_drawing(nfa.value(), dfa.value())
                                    : velmor::cli::nfa_drawing(nfa.value()));
  if (!text) return fail(text.failure().message, 1);
  velmor::write_standard_output(text.value());
  return 0;
}

int dot_picture(const Request& request) {
  return picture(request, "--dot", [](const velmor::cli::Drawing& drawing) {
    return velmor::Result<std::string>(velmor::cli::dot(drawing));
  });
}

int tikz_picture(const Request& request) {
  return picture(request, "--tikz", velmor::cli::tikz);
}

// --word W [--word W ...]: each word on both automata.
int word_runs(const Request& request) {
  return velmor::tell(velmor::cli::word_mode(request.values, [&request] { return load(request); }));
}

// --compare REF FILE...: REF against each FILE by their languages. A file
// that is not there is one line of the grading, with no hint on how to open
// another.
int comparison(const Request& request) {
  if (request.files.size() < 2) {
    return fail(velmor::misuse_line("afnd2afd",
                                    "--compare necesita el archivo de referencia y al menos otro"),
                velmor::kMisused);
  }
  return velmor::tell(velmor::cli::compare_mode(
      request.files.front(), {request.files.begin() + 1, request.files.end()},
      [](const std::string& file) { return load_file(file, {}); }));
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
    {"--table", "", false, dfa_table},
    {"--dot", "nfa o dfa", false, dot_picture},
    {"--tikz", "nfa o dfa", false, tikz_picture},
};

const Mode* find_mode(std::string_view option) {
  for (const Mode& mode : kModes) {
    if (mode.option == option) return &mode;
  }
  return nullptr;
}

// The command line: --help, --version, a misuse (the line for standard
// error), or the mode and its request.
struct Help {};
struct Version {};
struct Misuse {
  std::string line;
};
struct Invocation {
  const Mode* mode;
  Request request;
};

Misuse misuse(const std::string& fault) {
  return Misuse{velmor::misuse_line("afnd2afd", fault)};
}

std::variant<Help, Version, Misuse, Invocation> parse(int argc, char** argv) {
  Invocation invocation{&kModes[0], {}};
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const Mode* mode = options_done || arg.empty() ? nullptr : find_mode(arg);
    if (!options_done && (arg == "--help" || arg == "-h")) {
      return Help{};
    } else if (!options_done && arg == "--version") {
      return Version{};
    } else if (mode != nullptr && (invocation.mode == &kModes[0] || invocation.mode == mode)) {
      invocation.mode = mode;
      if (!mode->value_name.empty()) {
        if (++i == argc) {
          return misuse(std::string(arg) + " necesita " + std::string(mode->value_name));
        }
        invocation.request.value = argv[i];
        invocation.request.values.emplace_back(argv[i]);
      }
    } else if (mode != nullptr) {
      return misuse(std::string(invocation.mode->option) + " y " + std::string(arg) +
                    " no se combinan");
    } else if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg.size() > 1 && arg.front() == '-') {
      return misuse("opción desconocida \"" + std::string(arg) + "\"");
    } else {
      invocation.request.files.emplace_back(arg);
    }
  }
  if (!invocation.mode->many_files && invocation.request.files.size() > 1)
    return misuse("se lee un solo archivo cada vez");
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
    if (std::holds_alternative<Version>(parsed)) {
      velmor::write_standard_output(kVersion);
      return 0;
    }
    if (const Misuse* misused = std::get_if<Misuse>(&parsed)) {
      return fail(misused->line, velmor::kMisused);
    }
    const Invocation& invocation = std::get<Invocation>(parsed);
    return invocation.mode->run(invocation.request);
  });
}
