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
// Each mode is one function and one entry in kModes, which says what it
// reads (process/command_line.h); the command line is read before any mode
// runs. Options may come in any order, before or after the file; "--" ends
// them.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/compare_mode.h"
#include "cli/word_mode.h"
#include "engine/conversion.h"
#include "engine/language_comparison.h"
#include "engine/line_text.h"
#include "engine/minimization.h"
#include "engine/steps.h"
#include "engine/utf8.h"
#include "engine/word_run.h"
#include "export/automaton_drawing.h"
#include "export/dfa_table.h"
#include "export/dot_export.h"
#include "export/tikz_export.h"
#include "io/checker.h"
#include "io/loader.h"
#include "process/command_line.h"
#include "process/naming_flag.h"
#include "process/program_run.h"

namespace {

// Plain words for a student; `man afnd2afd` has the details. Each mode's
// lines stand in its entry of kModes, between these two.
constexpr std::string_view kUsageHead =
    "Uso: afnd2afd [OPCIÓN] [ARCHIVO]\n"
    "     afnd2afd --word PALABRA [--word PALABRA ...] [ARCHIVO]\n"
    "     afnd2afd --compare REFERENCIA ARCHIVO...\n"
    "Lee el autómata finito no determinista (AFND) de ARCHIVO, o de \"AFND.TXT\" de la\n"
    "carpeta actual, y escribe el autómata determinista (AFD) equivalente, un dato por\n"
    "línea: lo mismo que muestra la lista \"AFD\" de velmor tras pulsar \"AFND ==> AFD\".\n"
    "Con - en lugar de ARCHIVO lo lee de la entrada estándar: cat AFND.TXT | afnd2afd -\n";

constexpr std::string_view kUsageTail =
    "  --conjuntos\n"
    "             con el listado, --table, --minimize, --rounds, --dot, --tikz o --word:\n"
    "             el AFD de los libros, un solo estado por conjunto de estados del AFND\n"
    "             aunque se alcance en otro orden ({q1,q2} y {q2,q1}), y F con cada estado\n"
    "             final una vez\n"
    "  --help     esta ayuda\n"
    "  --version  la versión del programa\n"
    "--word y --compare escriben ε por la palabra vacía y \"ε\" por la del símbolo ε.\n"
    "El archivo puede ocupar hasta 16 MB, y el listado, tener hasta 50 Mi caracteres.\n"
    "Si algo falla, el aviso sale en una línea y el programa termina con 1; si la orden\n"
    "está mal escrita, con 2.\n";

constexpr std::string_view kVersion = "afnd2afd (velmor) " VELMOR_VERSION "\n";

static_assert(velmor::kMaxFileBytes == std::size_t{16} << 20 &&
                  velmor::kMaxListingCharacters == std::size_t{50} << 20,
              "the usage states both budgets");
static_assert(velmor::kMaxWordSteps == 20000000 && velmor::kMaxComparedPairs == 1000000 &&
                  velmor::kMaxStoredNames == 32000000 && velmor::kMaxComparisonSteps == 32000000,
              "the usage states the budgets of --word and --compare");
static_assert(velmor::exports::kMaxTikzStates == 200 && velmor::exports::kMaxTikzEdges == 3000 &&
                  velmor::exports::kMaxTikzSymbols == 50000 &&
                  velmor::exports::kMaxTikzHeightCm == 562,
              "the usage states the limits of --tikz");
static_assert(velmor::kMostToldProblems == 20, "the usage states how many problems are told");

// The items, one per line, in a buffer of four bytes per character: room for
// any text, and pages never written cost nothing.
velmor::ModeOutcome print(const std::vector<velmor::Texto>& items) {
  std::size_t room = 0;
  for (const velmor::Texto& item : items) room += 4 * item.size() + 1;
  const std::unique_ptr<char[]> buffer(new char[room]);
  char* end = buffer.get();
  for (const velmor::Texto& item : items) {
    end = velmor::write_utf8(item, end);
    *end++ = '\n';
  }
  velmor::write_standard_output(std::string_view(buffer.get(), end - buffer.get()));
  return {};
}

// One file named on the command line, or standard input for "-", read once
// for the loader and the checker. `how_to_open` follows the message of a
// file that is not there.
velmor::LoadedFile read_file(const std::string& file, std::string_view how_to_open) {
  if (file == "-") return velmor::load_file_from_standard_input();
  return velmor::load_file(std::filesystem::path(file), how_to_open);
}

// The same, with the file's problems told on standard error before the
// mode's work (at most velmor::kMostToldProblems of them), which then goes
// on as it would without them.
struct ToldFile {
  velmor::LoadedFile loaded;
  std::vector<velmor::Problem> problems;
};

ToldFile read_told(const std::string& file, std::string_view how_to_open) {
  ToldFile told{read_file(file, how_to_open), {}};
  told.problems = velmor::check_file(told.loaded);
  for (const std::string& line : velmor::told_problems(file, told.problems)) {
    velmor::write_error_line(line);
  }
  return told;
}

constexpr std::string_view kHowToOpen =
    "Para leer otro, escriba afnd2afd ARCHIVO (o afnd2afd - para la entrada estándar).";

// The one automaton of a mode that reads one: the file named, "AFND.TXT",
// or standard input for "-".
velmor::Result<velmor::NfaData> load(const velmor::Request& request) {
  return velmor::nfa_of(read_told(request.file().string(), kHowToOpen).loaded);
}

// A picture's text, or the failure of drawing it.
velmor::ModeOutcome drawn(velmor::Result<std::string> text) {
  if (!text) return velmor::failed(text.failure().message);
  return {.out = std::move(text).value()};
}

// Where the listing's and the steps' pieces go as they are written.
struct StandardOutput : velmor::ListingOutput {
  void write(std::string_view bytes) override { velmor::write_standard_output(bytes); }
};

// The modes.

// The DFA listing, the right-hand list of the window.
velmor::ModeOutcome dfa_listing(const velmor::Request& request) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return velmor::failed(nfa.failure().message);

    // A listing of many megabytes goes through the pipe to its reader in
    // pieces of 128 KiB or so; with the usual 64 KiB of pipe the
    // writer waits on the reader at nearly every piece. A larger pipe lets it
    // run ahead. Where it cannot be had (not a pipe, an older kernel), nothing
    // changes.
#ifdef F_SETPIPE_SZ
  ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
  StandardOutput out;
  if (const std::optional<velmor::Failure> failed =
          velmor::write_listing(nfa.value(), out, {}, velmor::naming_of(request))) {
    return velmor::failed(failed->message);
  }
  return {};
}

// --nfa: the NFA listing, the left-hand list (the file's records).
velmor::ModeOutcome nfa_listing(const velmor::Request& request) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return velmor::failed(nfa.failure().message);
  return print(nfa.value().lineas_afnd);
}

// --table: the DFA as the transition table a student draws by hand.
velmor::ModeOutcome dfa_table(const velmor::Request& request) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return velmor::failed(nfa.failure().message);
  const velmor::Result<velmor::DfaData> dfa =
      velmor::convert(nfa.value(), velmor::naming_of(request));
  if (!dfa) return velmor::failed(dfa.failure().message);
  return {.out = velmor::exports::tabla_afd(nfa.value(), dfa.value())};
}

// The minimal DFA's modes read the DFA's states and lines alone: the listing
// is never built (at the 60 names it is 42.5 MB, and it took 250 ms of the
// 260 ms of --minimize, whole process).

// --minimize: the minimal DFA as a table of its classes.
velmor::ModeOutcome minimal_table(const velmor::Request& request) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return velmor::failed(nfa.failure().message);
  const velmor::Result<velmor::DfaData> dfa =
      velmor::convert_drawn(nfa.value(), velmor::naming_of(request));
  if (!dfa) return velmor::failed(dfa.failure().message);
  return {.out = velmor::exports::tabla_afd_minimo(nfa.value(),
                                                   velmor::minimize(nfa.value(), dfa.value()))};
}

// --rounds: the rounds that find the classes, one line each.
velmor::ModeOutcome minimization_rounds(const velmor::Request& request) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return velmor::failed(nfa.failure().message);
  const velmor::Result<velmor::DfaData> dfa =
      velmor::convert_drawn(nfa.value(), velmor::naming_of(request));
  if (!dfa) return velmor::failed(dfa.failure().message);
  const velmor::Result<std::vector<velmor::Partition>> rounds =
      velmor::moore_rounds(velmor::number_dfa(nfa.value(), dfa.value()));
  if (!rounds) return velmor::failed(rounds.failure().message);
  return {.out = velmor::exports::tabla_rondas(rounds.value())};
}

// --steps: the construction one step per row, from the exploration that
// writes the listing.
velmor::ModeOutcome construction_steps(const velmor::Request& request) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return velmor::failed(nfa.failure().message);
  StandardOutput out;
  if (const std::optional<velmor::Failure> failed =
          velmor::write_steps(nfa.value(), out, {}, velmor::naming_of(request))) {
    return velmor::failed(failed->message);
  }
  return {};
}

// --dot and --tikz: a picture of the automaton the word after the option
// names, "nfa", "dfa" or "min".
velmor::ModeOutcome picture(const velmor::Request& request,
                            velmor::Result<std::string> (*draw)(const velmor::exports::Drawing&)) {
  const velmor::Result<velmor::NfaData> nfa = load(request);
  if (!nfa) return velmor::failed(nfa.failure().message);
  if (request.word() == "nfa") return drawn(draw(velmor::exports::nfa_drawing(nfa.value())));
  const velmor::Naming naming = velmor::naming_of(request);
  const velmor::Result<velmor::DfaData> dfa = request.word() == "dfa"
                                                  ? velmor::convert(nfa.value(), naming)
                                                  : velmor::convert_drawn(nfa.value(), naming);
  if (!dfa) return velmor::failed(dfa.failure().message);
  if (request.word() == "dfa")
    return drawn(draw(velmor::exports::dfa_drawing(nfa.value(), dfa.value())));
  return drawn(draw(velmor::exports::minimal_dfa_drawing(
      nfa.value(), velmor::minimize(nfa.value(), dfa.value()))));
}

velmor::ModeOutcome dot_picture(const velmor::Request& request) {
  return picture(request, [](const velmor::exports::Drawing& drawing) {
    return velmor::Result<std::string>(velmor::exports::dot(drawing));
  });
}

velmor::ModeOutcome tikz_picture(const velmor::Request& request) {
  return picture(request, velmor::exports::tikz);
}

// --check: every problem of the file, one line each in the form editors
// follow, on standard output; status 1 when one of them is an error. A file
// that cannot be loaded is its failure line, status 1, after whatever the
// checker says of the records read (too few of them: often a quote left
// open).
velmor::ModeOutcome check(const velmor::Request& request) {
  const std::string file = request.file().string();
  const velmor::LoadedFile loaded = read_file(file, kHowToOpen);
  velmor::ModeOutcome outcome;
  const std::string name = velmor::line_text(file);
  for (const velmor::Problem& problem : velmor::check_file(loaded)) {
    outcome.out += velmor::editor_line(name, problem) + "\n";
    if (problem.kind == velmor::ProblemKind::kError) outcome.status = 1;
  }
  if (loaded.failure) {
    outcome.messages.push_back(loaded.failure->message);
    outcome.status = 1;
  }
  return outcome;
}

// --word W [--word W ...]: each word on both automata.
velmor::ModeOutcome word_runs(const velmor::Request& request) {
  return velmor::cli::word_mode(request.words, velmor::naming_of(request),
                                [&request] { return load(request); });
}

// --compare REF FILE...: REF against each FILE by their languages. A file
// that is not there is one line of the grading, with no hint on how to open
// another.
velmor::ModeOutcome comparison(const velmor::Request& request) {
  return velmor::cli::compare_mode(
      request.files.front(), {request.files.begin() + 1, request.files.end()},
      [](const std::string& file) {
        ToldFile told = read_told(file, {});
        return velmor::cli::compared_file(std::move(told.loaded), told.problems);
      });
}

using velmor::Takes;

const velmor::Mode kModes[] = {
    {.run = dfa_listing},
    {.option = "--check",
     .help = "  --check    revisa el archivo: una línea por problema, ARCHIVO:LÍNEA:COLUMNA:\n"
             "             error: (o aviso:) y qué hacer; nada si está bien. Termina con 1 si\n"
             "             hay algún error. Los demás modos escriben los mismos avisos en la\n"
             "             salida de errores (hasta 20) y hacen su trabajo como siempre.\n",
     .run = check},
    {.option = "--nfa",
     .help = "  --nfa      escribe el AFND tal como se leyó (la lista \"AFND\" de velmor)\n",
     .run = nfa_listing},
    {.option = "--table",
     .help = "  --table    escribe el AFD como tabla de transiciones, con tabuladores entre\n"
             "             columnas (se pega tal cual en una hoja de cálculo)\n",
     .run = dfa_table},
    {.option = "--steps",
     .help = "  --steps    escribe la construcción paso a paso, con tabuladores entre columnas:\n"
             "             una fila por estado del AFD y símbolo, con el conjunto que se mueve,\n"
             "             lo que aporta cada estado del AFND (q0→{q0,q1} q1→{q2}), el conjunto\n"
             "             al que llega, su nombre (r1, r2, ...) y si es nuevo\n",
     .run = construction_steps},
    {.option = "--minimize",
     .help = "  --minimize escribe el AFD mínimo como tabla, con tabuladores entre columnas:\n"
             "             una fila por clase de estados equivalentes (m1, m2, ...), con sus\n"
             "             estados del AFD ({r1,r3}), la clase a la que va con cada símbolo y\n"
             "             si es final\n",
     .run = minimal_table},
    {.option = "--rounds",
     .help = "  --rounds   escribe las rondas con que se hallan las clases, una por línea:\n"
             "             Π0 separa los estados finales de los demás; cada ronda siguiente\n"
             "             divide una clase cuando sus estados van, con algún símbolo, a clases\n"
             "             distintas de la ronda anterior; la última línea son las clases del\n"
             "             AFD mínimo\n",
     .run = minimization_rounds},
    {.option = "--dot",
     .takes = {Takes::kChoice, "nfa|dfa|min"},
     .help = "  --dot nfa|dfa|min\n"
             "             escribe el dibujo del AFND, del AFD o del AFD mínimo para Graphviz:\n"
             "             afnd2afd --dot dfa | dot -Tpng -o afd.png\n",
     .run = dot_picture},
    {.option = "--tikz",
     .takes = {Takes::kChoice, "nfa|dfa|min"},
     .help = "  --tikz nfa|dfa|min\n"
             "             escribe el dibujo del AFND, del AFD o del AFD mínimo como documento\n"
             "             LaTeX con TikZ, que se compila con pdflatex (hasta 200 estados,\n"
             "             3000 flechas, 50000 símbolos y 562 cm de alto)\n",
     .run = tikz_picture},
    {.option = "--word",
     .takes = {Takes::kWord},
     .repeats = true,
     .help =
         "  --word PALABRA\n"
         "             prueba PALABRA en el AFND y en el AFD (se puede repetir; \"\" o ε es la\n"
         "             palabra vacía): una línea por palabra con las dos respuestas, acepta o\n"
         "             rechaza, y el camino del AFD (r1 a r2 b r3)\n"
         "             (hasta 20 millones de pasos por palabra: sus letras por los estados\n"
         "             del AFND)\n",
     .run = word_runs},
    {.option = "--compare",
     .min_files = 2,
     .max_files = velmor::kAnyNumber,
     .too_few_files = "--compare necesita el archivo de referencia y al menos otro",
     .help =
         "  --compare REFERENCIA ARCHIVO...\n"
         "             compara el autómata de REFERENCIA con el de cada ARCHIVO: una línea por\n"
         "             ARCHIVO, \"equivalentes\" si aceptan las mismas palabras, \"distintos\"\n"
         "             con la palabra más corta que los separa, o \"error\" con el aviso.\n"
         "             Termina con 0 si todos son equivalentes, con 1 si no, y con 2 si falla\n"
         "             la REFERENCIA. Cada comparación explora como mucho un millón de pares\n"
         "             de estados y guarda como mucho 32 millones de nombres de estado.\n"
         "             Y da como mucho 32 millones de pasos: uno por cada par y símbolo, y\n"
         "             uno por cada nombre de estado de un conjunto que mueve.\n",
     .run = comparison},
};

const velmor::CommandLine kCommandLine{
    .program = "afnd2afd",
    .order = velmor::Order::kAnyOrder,
    .modes = kModes,
    .flags = {{.name = velmor::kConjuntosFlag}},
    .one_file_only = "se lee un solo archivo cada vez",
    .usage_head = kUsageHead,
    .usage_tail = kUsageTail,
    .version = kVersion,
};

}  // namespace

// Every mode writes through velmor::write_standard_output(), and
// run_program() reports a failed write or exhausted memory for all of them.
int main(int argc, char** argv) {
  velmor::guard_standard_descriptors();
  return velmor::run_program("afnd2afd",
                             [&] { return velmor::run_command_line(kCommandLine, argc, argv); });
}
