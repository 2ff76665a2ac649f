// The program's command line and its headless modes: the diagrams'
// controls as text, and the three windows as pictures, without a display.
// Each mode is one function and one entry in the table of run_velmor(),
// which says what the mode reads after its option (process/command_line.h);
// the command line is read before any mode runs. The table's first entry is
// the desktop program's start, given by app/main.cc.
//
// The work that cannot fail on Qt (loading the file, the conversion) runs
// before any Qt object exists, so a failure is one line on standard error
// with the words the window would show, and exit status 1. Only then does
// the offscreen platform start (unless the user chose another one): the
// labels size themselves with Qt's font metrics, and the pictures are drawn
// by the same view that the desktop program shows.
//
// Standard output is written only through write_standard_output(); the
// program's run_program() (app/main.cc) reports a failed write or
// exhausted memory for every mode. A mode that has written everything ends
// with end_run_now(), which makes the same checks, so that a large
// automaton's windows and data are not taken apart before the exit.
#include "app/headless.h"

#include <QApplication>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/failure_report.h"
#include "app/main_window.h"
#include "app/picture_files.h"
#include "app/platform_start.h"
#include "app/runtime_folder.h"
#include "diagram/builds.h"
#include "diagram/construction_lighting.h"
#include "diagram/control_listing.h"
#include "diagram/word_lighting.h"
#include "engine/conversion.h"
#include "engine/steps.h"
#include "engine/utf8.h"
#include "engine/word_run.h"
#include "io/checker.h"
#include "io/loader.h"
#include "process/command_line.h"
#include "process/failed_allocation.h"
#include "process/naming_flag.h"
#include "process/program_run.h"
#include "view/diagram_window.h"
#include "view/painting_threads.h"
#include "view/units.h"
#include "view/whole_picture.h"

namespace velmor {
namespace {

// Plain words for a student; `man velmor` has the details. Each mode's
// lines stand in its entry of the table, between these two.
constexpr std::string_view kUsageHead =
    "Uso: velmor [ARCHIVO]\n"
    "Abre el autómata finito no determinista (AFND) de ARCHIVO, o de \"AFND.TXT\" de la\n"
    "carpeta actual, en la ventana «VELMOR AFND => AFD»: allí se convierte en determinista\n"
    "(AFD) con el botón \"AFND ==> AFD\" y se dibujan los dos con \"Ver AFND\" y \"Ver AFD\".\n"
    "Delante de ARCHIVO valen las opciones de cualquier programa Qt, como -style Fusion.\n"
    "\n"
    "Sin abrir ninguna ventana:\n";

constexpr std::string_view kUsageTail =
    "  velmor --conjuntos [ARCHIVO]     la ventana con el AFD de los libros: un solo estado\n"
    "                                   por conjunto de estados del AFND aunque se alcance\n"
    "                                   en otro orden ({q1,q2} y {q2,q1}); también delante\n"
    "                                   de --png, --svg o --controls dfa, o tras su palabra\n"
    "  velmor --help                    esta ayuda\n"
    "  velmor --version                 la versión del programa\n"
    "\n"
    "El archivo lleva un dato por línea, entre comillas: el alfabeto, los estados, el\n"
    "estado inicial, los finales y una línea por transición (\"man velmor\" lo explica).\n"
    "Dónde no sigue esas reglas lo dice la ventana «Problemas del archivo», y sin\n"
    "ventana, la salida de errores (hasta 20 líneas; afnd2afd --check, todas).\n"
    "Si algo falla, el aviso sale en una línea y el programa termina con 1; si la orden\n"
    "está mal escrita, con 2.\n";

constexpr std::string_view kVersion = "velmor " VELMOR_VERSION "\n";
static_assert(kMostToldProblems == 20, "the usage states how many problems are told");

ModeOutcome fail(const Failure& failure) {
  return failed(failure.message);
}

// Also a runtime folder when the session gives none: a run that succeeds
// prints nothing on standard error. From here on, Qt and the libraries
// under it run, which cannot meet a failed allocation: one ends the run in
// its one line (process/failed_allocation.h).
void use_offscreen_platform() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  provide_runtime_folder();
  end_run_on_failed_allocation();
}

// The automaton and its DFA, before Qt starts.
struct Converted {
  NfaData nfa;
  DfaData dfa;
};

// The automaton of `file` as load_nfa gives it, the file read once for the
// loader and the checker (io/checker.h): its problems are told first on
// standard error, at most kMostToldProblems of them, named as the command
// line gave the file.
Result<NfaData> load_nfa_told(const std::filesystem::path& file) {
  LoadedFile loaded = load_file(file);
  for (const std::string& line : told_problems(file.string(), check_file(loaded))) {
    write_error_line(line);
  }
  return nfa_of(std::move(loaded));
}

Result<Converted> load_and_convert(const std::filesystem::path& file, Naming naming) {
  Result<NfaData> nfa = load_nfa_told(file);
  if (!nfa) return nfa.failure();
  Result<DfaData> dfa = convert(nfa.value(), naming);
  if (!dfa) return dfa.failure();
  return Converted{std::move(nfa).value(), std::move(dfa).value()};
}

// Both diagrams' lines, grouped once for their budgets and their builds;
// they view the lines of the automata, which stay where they are.
struct GroupedLines {
  diagram::LineGroups afnd;
  diagram::LineGroups afd;
};

// Both diagrams are drawn, so both must fit their budget.
Result<GroupedLines> within_budget(const Converted& a) {
  GroupedLines groups{diagram::group_afnd(a.nfa), {}};
  if (auto too_large = diagram::too_large_afnd(a.nfa, groups.afnd)) return *too_large;
  groups.afd = diagram::group_afd(a.nfa, a.dfa);
  if (auto too_large = diagram::too_large_afd(a.nfa, a.dfa, groups.afd)) return *too_large;
  return groups;
}

// The modes. Each starts its QApplication on the program's arguments once
// nothing before Qt can fail.

// --controls nfa | dfa [--before-conversion]: the AFD before the conversion
// is built from the NFA and an empty DFA, as the window shows it then.
ModeOutcome controls(const Request& request) {
  Result<NfaData> nfa = load_nfa_told(request.file());
  if (!nfa) return fail(nfa.failure());
  const bool nfa_diagram = request.word() == "nfa";
  DfaData dfa;
  if (!nfa_diagram && !request.has_flag("--before-conversion")) {
    // The listing is no part of this mode's output.
    Result<DfaData> converted = convert_drawn(nfa.value(), naming_of(request));
    if (!converted) return fail(converted.failure());
    dfa = std::move(converted).value();
  }
  const diagram::LineGroups groups =
      nfa_diagram ? diagram::group_afnd(nfa.value()) : diagram::group_afd(nfa.value(), dfa);
  if (auto too_large = nfa_diagram ? diagram::too_large_afnd(nfa.value(), groups)
                                   : diagram::too_large_afd(nfa.value(), dfa, groups))
    return fail(*too_large);

  use_offscreen_platform();
  const auto app = start_application(*request.argc, request.argv);
  const diagram::Window window =
      nfa_diagram ? diagram::crear_afnd(nfa.value(), groups, diagram::qt_measure())
                  : diagram::crear_afd(nfa.value(), dfa, groups, diagram::qt_measure());
  list_controls(window, !nfa_diagram, write_standard_output);
  // The listing is all this mode writes; the window, the automaton and Qt
  // are left to the system.
  end_run_now("velmor", 0);
}

// Both diagram windows of one automaton, built for pictures.
struct Diagrams {
  diagram::DiagramWindow afnd;
  diagram::DiagramWindow afd;
};

// What a diagram's picture shows: with --whole every visible control,
// without it the window's client area as first opened.
QRect picture_area(const diagram::DiagramWindow& window, const Request& request) {
  return request.has_flag("--whole") ? diagram::whole_extent(window)
                                     : QRect(QPoint(0, 0), window.client_size());
}

// Both diagrams in the folder of `request`, as AFND<tail> and AFD<tail>
// ("AFND.svg", "AFD-paso-3.png"), each written by `write`
// (diagram::write_png or write_svg).
using WritePicture = std::optional<Failure> (*)(const diagram::DiagramWindow& window,
                                                const QRect& area, const QString& path);
std::optional<Failure> write_diagrams(const Request& request, const Diagrams& diagrams,
                                      const std::string& tail, WritePicture write) {
  const std::filesystem::path dir = request.word();
  for (auto [window, name] : {std::pair{&diagrams.afnd, "AFND"}, {&diagrams.afd, "AFD"}}) {
    const QString path = diagram::to_qpath(dir / (name + tail));
    if (auto failure = write(*window, picture_area(*window, request), path)) return failure;
  }
  return std::nullopt;
}

// What the picture modes share: the file loaded and converted, what
// `prepare` works out from it (a Result, its failure told) and the folder
// made before Qt starts, then the offscreen platform and both diagrams.
// `draw` writes the pictures and returns an empty outcome, or a failure's;
// once everything is written and committed, the windows are left to the
// system.
template <typename Prepare, typename Draw>
ModeOutcome with_diagrams(const Request& request, Prepare prepare, Draw draw) {
  Result<Converted> automata = load_and_convert(request.file(), naming_of(request));
  if (!automata) return fail(automata.failure());
  Converted& a = automata.value();
  const Result<GroupedLines> groups = within_budget(a);
  if (!groups) return fail(groups.failure());
  auto prepared = prepare(a);
  if (!prepared) return fail(prepared.failure());
  if (auto failure = make_folder(request.word())) return fail(*failure);

  use_offscreen_platform();
  const auto app = start_application(*request.argc, request.argv);
  if (!diagram::start_painting_threads()) end_for_lack_of_memory();
  Diagrams diagrams{diagram::DiagramWindow(
                        diagram::crear_afnd(a.nfa, groups.value().afnd, diagram::qt_measure())),
                    diagram::DiagramWindow(diagram::crear_afd(a.nfa, a.dfa, groups.value().afd,
                                                              diagram::qt_measure()))};
  if (ModeOutcome outcome = draw(a, diagrams, prepared.value()); outcome.status != 0) {
    return outcome;
  }
  end_run_now("velmor", 0);
}

template <typename Draw>
ModeOutcome with_diagrams(const Request& request, Draw draw) {
  return with_diagrams(
      request, [](const Converted&) { return Result<bool>(true); },
      [&](Converted& a, Diagrams& diagrams, bool) { return draw(a, diagrams); });
}

// The most pictures a mode writes in one run: two for each step of a word
// or of the construction, so a word of 499 symbols, or 500 steps (a DFA of
// 250 states on two symbols), a few megabytes of pictures of a small
// automaton.
constexpr std::size_t kMaxPictures = 1000;

std::optional<Failure> too_many_pictures(std::size_t pictures, std::string_view what) {
  if (pictures <= kMaxPictures) return std::nullopt;
  return Failure{"Serían " + std::to_string(pictures) + " imágenes, dos por cada " +
                 std::string(what) + ", más de las " + std::to_string(kMaxPictures) +
                 " que se guardan de una vez; no se ha guardado ninguna."};
}

// Both diagrams lit for each step from `first` to `last`, as `light` has
// them, written as AFND-<stem><step>.png and AFD-<stem><step>.png.
template <typename Light>
ModeOutcome lit_pictures(const Request& request, Diagrams& diagrams, std::size_t first,
                         std::size_t last, std::string_view stem, Light light) {
  for (std::size_t step = first; step <= last; ++step) {
    light(step, diagrams.afnd.lighting(), diagrams.afd.lighting());
    const std::string tail = "-" + std::string(stem) + std::to_string(step) + ".png";
    if (auto failure = write_diagrams(request, diagrams, tail, diagram::write_png)) {
      return fail(*failure);
    }
  }
  return ModeOutcome{};
}

// A word's run, kept step by step before Qt starts.
struct WordPictures {
  Texto word;
  std::unique_ptr<WordRunner> runner;  // on the Converted's automata
  WordTrace trace;
};

// --png DIR --word W: the run of W lit step by step, AFND-0.png to
// AFND-n.png and AFD-0.png to AFD-n.png for a word of n symbols (fewer when
// a symbol outside the alphabet stops it).
ModeOutcome word_pictures(const Request& request, const std::string& typed) {
  const std::optional<Texto> decoded = decode_utf8(typed);
  if (!decoded) {
    return misused("velmor", Misuse{"la palabra de --word no está escrita en UTF-8"});
  }
  const auto prepare = [&](const Converted& a) -> Result<WordPictures> {
    WordPictures run{
        typed_word(*decoded, a.nfa.alfabeto), std::make_unique<WordRunner>(a.nfa, a.dfa), {}};
    Result<WordTrace> trace = run.runner->trace(run.word);
    if (!trace) return trace.failure();
    run.trace = std::move(trace).value();
    if (auto too_many = too_many_pictures(2 * run.trace.pasos.size(),
                                          "símbolo de la palabra y "
                                          "otras dos al principio")) {
      return *too_many;
    }
    return run;
  };
  return with_diagrams(
      request, prepare, [&](Converted& a, Diagrams& diagrams, const WordPictures& run) {
        const diagram::DrawingParts afnd = diagram::partes_afnd(diagrams.afnd.model(), a.nfa);
        const diagram::DrawingParts afd = diagram::partes_afd(diagrams.afd.model(), a.nfa, a.dfa);
        const diagram::WordLighting lighting(a.nfa, *run.runner, run.word, run.trace, afnd, afd);
        return lit_pictures(request, diagrams, 0, lighting.last(), "",
                            [&](std::size_t read, auto& nfa_lights, auto& dfa_lights) {
                              lighting.show(read, nfa_lights, dfa_lights);
                            });
      });
}

// --steps-png DIR: the construction lit step by step, AFND-paso-1.png and
// AFD-paso-1.png onward, one pair per step.
ModeOutcome steps_pictures(const Request& request) {
  const auto prepare = [&request](const Converted& a) -> Result<std::vector<Paso>> {
    Result<std::vector<Paso>> steps = pasos(a.nfa, {}, naming_of(request));
    if (!steps) return steps;
    if (auto too_many = too_many_pictures(2 * steps.value().size(), "paso de la construcción")) {
      return *too_many;
    }
    return steps;
  };
  return with_diagrams(
      request, prepare, [&](Converted& a, Diagrams& diagrams, const std::vector<Paso>& steps) {
        const diagram::DrawingParts afnd = diagram::partes_afnd(diagrams.afnd.model(), a.nfa);
        const diagram::DrawingParts afd = diagram::partes_afd(diagrams.afd.model(), a.nfa, a.dfa);
        const diagram::ConstructionLighting lighting(a.nfa, steps, afnd, afd);
        return lit_pictures(request, diagrams, 1, lighting.steps(), "paso-",
                            [&](std::size_t done, auto& nfa_lights, auto& dfa_lights) {
                              lighting.show(done, nfa_lights, dfa_lights);
                            });
      });
}

// --png DIR [--whole]: the main window after "AFND ==> AFD", and both
// diagrams; with --word W, the word's run step by step instead.
ModeOutcome png(const Request& request) {
  if (const std::optional<std::string> word = request.flag_word("--word")) {
    return word_pictures(request, *word);
  }
  return with_diagrams(request, [&](Converted& automata, const Diagrams& diagrams) {
    const std::filesystem::path dir = request.word();
    // The main window after its button, on the DFA above: converted once,
    // the listing is held once.
    MainWindow automatas(std::move(automata.nfa), naming_of(request));
    automatas.show_conversion(std::move(automata.dfa));
    Result<QImage> main_window = snapshot(automatas, automatas.size());
    if (!main_window) return fail(main_window.failure());
    if (auto failure = save_png(main_window.value(), dir / "Automatas.png")) return fail(*failure);
    if (auto failure = write_diagrams(request, diagrams, ".png", diagram::write_png)) {
      return fail(*failure);
    }
    return ModeOutcome{};
  });
}

// --svg DIR [--whole]: both diagrams as vector pictures.
ModeOutcome svg(const Request& request) {
  return with_diagrams(request, [&](Converted&, const Diagrams& diagrams) {
    if (auto failure = write_diagrams(request, diagrams, ".svg", diagram::write_svg)) {
      return fail(*failure);
    }
    return ModeOutcome{};
  });
}

// Each mode's lines in --help, in the table's order.
constexpr std::string_view kPngHelp =
    "  velmor --png CARPETA [ARCHIVO]   guarda en CARPETA la ventana principal ya convertida\n"
    "                                   y los dos dibujos: Automatas.png, AFND.png, AFD.png\n"
    "  velmor --png CARPETA --word PALABRA [ARCHIVO]\n"
    "                                   los dos dibujos a cada paso de PALABRA, resaltados\n"
    "                                   los estados en que está: AFND-0.png ... AFND-n.png y\n"
    "                                   AFD-0.png ... AFD-n.png (\"\" o ε es la palabra vacía)\n";
// With --whole, which both picture modes take.
constexpr std::string_view kSvgHelp =
    "  velmor --svg CARPETA [ARCHIVO]   guarda los dos dibujos como AFND.svg y AFD.svg\n"
    "  velmor --png CARPETA --whole [ARCHIVO]\n"
    "  velmor --svg CARPETA --whole [ARCHIVO]\n"
    "                                   lo mismo, con los dos dibujos enteros: también lo\n"
    "                                   que no cabe en su ventana\n"
    "                                   (hasta 64 millones de píxeles en PNG, 64 MB en SVG)\n";
constexpr std::string_view kStepsPngHelp =
    "  velmor --steps-png CARPETA [ARCHIVO]\n"
    "                                   los dos dibujos a cada paso de la construcción del\n"
    "                                   AFD, resaltado lo que se mueve y a dónde llega:\n"
    "                                   AFND-paso-1.png, AFD-paso-1.png ...\n"
    "                                   (hasta 1000 imágenes)\n";
constexpr std::string_view kControlsHelp =
    "  velmor --controls nfa [ARCHIVO]  escribe las piezas del dibujo del AFND (círculos,\n"
    "                                   flechas, símbolos), una por línea, con su posición\n"
    "  velmor --controls dfa [--before-conversion] [ARCHIVO]\n"
    "                                   lo mismo para el dibujo del AFD (o tal como se ve\n"
    "                                   antes de convertir), y al final su referencia\n";

}  // namespace

int run_velmor(int& argc, char** argv, ModeRun open_window) {
  // The desktop program's start first: the mode without an option.
  const Mode modes[] = {
      {.toolkit_options = true, .run = open_window},
      {.option = "--png",
       .takes = {Takes::kFolder},
       .flags = {{.name = "--whole"}, {.name = "--word", .takes = {Takes::kWord}}},
       .help = kPngHelp,
       .run = png},
      {.option = "--svg",
       .takes = {Takes::kFolder},
       .flags = {{.name = "--whole"}},
       .help = kSvgHelp,
       .run = svg},
      {.option = "--steps-png",
       .takes = {Takes::kFolder},
       .flags = {{.name = "--whole"}},
       .help = kStepsPngHelp,
       .run = steps_pictures},
      {.option = "--controls",
       .takes = {Takes::kChoice, "nfa|dfa"},
       .flags = {{.name = "--before-conversion", .after = "dfa"}},
       .help = kControlsHelp,
       .run = controls},
  };
  const CommandLine command_line{
      .program = "velmor",
      .order = Order::kModeFirst,
      .modes = modes,
      .flags = {{.name = kConjuntosFlag}},
      .one_file_only = "se abre un solo archivo cada vez",
      .usage_head = kUsageHead,
      .usage_tail = kUsageTail,
      .version = kVersion,
  };
  return run_command_line(command_line, argc, argv);
}

}  // namespace velmor
