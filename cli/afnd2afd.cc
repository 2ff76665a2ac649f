// afnd2afd: the conversion of the window, for batch use. It reads
// "AFND.TXT" (or the file named) with the window's loader, converts it with
// the window's engine and prints the DFA listing, one item per line, UTF-8
// with LF line ends. A failure is printed as the one line the window's
// message box would show, on standard error, and the status is 1.
//
// No toolkit is linked, so the tool starts at once; the listing goes out in
// pieces of some hundreds of kilobytes as it is written, whatever its size.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/compare_mode.h"
#include "cli/word_mode.h"
#include "engine/conversion.h"
#include "engine/utf8.h"
#include "shell/loader.h"

namespace {

constexpr std::string_view kUsage =
    "Uso: afnd2afd [--nfa] [ARCHIVO]\n"
    "     afnd2afd --word PALABRA [--word PALABRA ...] [ARCHIVO]\n"
    "     afnd2afd --compare REFERENCIA ARCHIVO...\n"
    "Lee el AFND de ARCHIVO (\"AFND.TXT\" de la carpeta actual si no se da) y escribe\n"
    "el listado del AFD equivalente, un elemento por línea.\n"
    "  --nfa    escribe el listado del AFND (los registros del archivo) en su lugar\n"
    "  --word   prueba la palabra en el AFND y en el AFD: escribe la palabra, si la\n"
    "           acepta o la rechaza cada uno y el camino del AFD (r1 a r2 ...);\n"
    "           la palabra vacía se escribe \"\" o ε\n"
    "  --compare  compara el autómata de REFERENCIA con el de cada ARCHIVO: escribe\n"
    "           \"equivalentes\" si aceptan las mismas palabras, o \"distintos\" con la\n"
    "           palabra más corta en que difieren, o \"error\" con el aviso; termina\n"
    "           con 0 si todos son equivalentes y con 1 si no; cada comparación\n"
    "           explora como mucho un millón de pares de estados\n"
    "  --help   muestra esta ayuda\n"
    "Si algo falla, escribe el aviso en una línea de la salida de errores y termina con 1;\n"
    "si la orden está mal escrita, con 2.\n";

constexpr std::string_view kCannotWrite = "afnd2afd: no se puede escribir la salida.";

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int fail(std::string_view message, int status) {
  std::string line(message);
  line.push_back('\n');
  write_all(STDERR_FILENO, line);
  return status;
}

// The items, one per line, in a buffer of four bytes per character: room for
// any text, and pages never written cost nothing.
int print(const velmor::cli::ModeOutcome& outcome) {
  if (!write_all(STDOUT_FILENO, outcome.out)) return fail(kCannotWrite, 1);
  if (!outcome.err.empty()) write_all(STDERR_FILENO, outcome.err);
  return outcome.status;
}

int print(const std::vector<velmor::Texto>& items) {
  std::size_t room = 0;
  for (const velmor::Texto& item : items) room += 4 * item.size() + 1;
  const std::unique_ptr<char[]> buffer(new char[room]);
  char* end = buffer.get();
  for (const velmor::Texto& item : items) {
    end = velmor::write_utf8(item, end);
    *end++ = '\n';
  }
  if (!write_all(STDOUT_FILENO, std::string_view(buffer.get(), end - buffer.get()))) {
    return fail(kCannotWrite, 1);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool nfa_listing = false;
  bool compare = false;
  bool options_done = false;
  std::vector<std::string> files;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_done && (arg == "--help" || arg == "-h")) {
      return write_all(STDOUT_FILENO, kUsage) ? 0 : 1;
    } else if (!options_done && arg == "--nfa") {
      nfa_listing = true;
    } else if (!options_done && arg == "--compare") {
      compare = true;
    } else if (!options_done && arg == "--word") {
      if (++i == argc)
        return fail("afnd2afd: falta la palabra de --word; pruebe afnd2afd --help.", 2);
      words.emplace_back(argv[i]);
    } else if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg.size() > 1 && arg.front() == '-') {
      return fail("afnd2afd: opción desconocida " + std::string(arg) + "; pruebe afnd2afd --help.",
                  2);
    } else {
      files.emplace_back(arg);
    }
  }
  if (compare + nfa_listing + !words.empty() > 1)
    return fail("afnd2afd: --nfa, --word y --compare no van juntas; pruebe afnd2afd --help.", 2);
  if (compare) {
    if (files.size() < 2)
      return fail(
          "afnd2afd: --compare necesita la referencia y al menos un archivo; pruebe "
          "afnd2afd --help.",
          2);
    return print(velmor::cli::compare_mode(files.front(), {files.begin() + 1, files.end()}));
  }
  if (files.size() > 1)
    return fail("afnd2afd: se admite un solo archivo; pruebe afnd2afd --help.", 2);

  const std::filesystem::path file(files.empty() ? "AFND.TXT" : files.front());
  if (!words.empty()) return print(velmor::cli::word_mode(words, file));
  const velmor::Result<velmor::NfaData> nfa = velmor::load_nfa(file);
  if (!nfa) return fail(nfa.failure().message, 1);
  if (nfa_listing) return print(nfa.value().lineas_afnd);

    // A listing of many megabytes goes through the pipe to its reader in
    // pieces of some hundreds of kilobytes; with the usual 64 KiB of pipe the
    // writer waits on the reader at nearly every piece. A larger pipe lets it
    // run ahead. Where it cannot be had (not a pipe, an older kernel), nothing
    // changes.
#ifdef F_SETPIPE_SZ
  ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
  struct Stdout : velmor::ListingOutput {
    void write(std::string_view bytes) override { ok = ok && write_all(STDOUT_FILENO, bytes); }
    bool ok = true;
  } out;
  if (const std::optional<velmor::Failure> failed = velmor::write_listing(nfa.value(), out)) {
    return fail(failed->message, 1);
  }
  return out.ok ? 0 : fail(kCannotWrite, 1);
}
