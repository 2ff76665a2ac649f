// The program's headless modes: the diagrams' controls as text, and the
// three windows as pictures, without a display.
//
// The work that cannot fail on Qt (loading the file, the conversion) runs
// before any Qt object exists, so a failure is one line on standard error
// with the words the window would show, and exit status 1. Only then does
// the offscreen platform start (unless the user chose another one): the
// labels size themselves with Qt's font metrics, and the pictures are drawn
// by the same view that the desktop program shows.
#include "shell/headless.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "diagram/builds.h"
#include "diagram/view/diagram_window.h"
#include "engine/conversion.h"
#include "engine/utf8.h"
#include "shell/failure_report.h"
#include "shell/loader.h"
#include "shell/main_window.h"

namespace velmor {
namespace {

constexpr std::string_view kUsage =
    "Uso: velmor                           el programa de escritorio, sobre \"AFND.TXT\"\n"
    "     velmor --controls nfa [ARCHIVO]  los controles que crea el diagrama del AFND, uno por "
    "línea\n"
    "     velmor --controls dfa [--before-conversion] [ARCHIVO]\n"
    "                                      lo mismo para el diagrama del AFD, tras la conversión\n"
    "                                      (o antes de ella), y al final la referencia\n"
    "     velmor --png CARPETA [ARCHIVO]   Automatas.png (tras la conversión), AFND.png y AFD.png\n"
    "                                      en CARPETA, un píxel por cada 15 twips\n"
    "     velmor --svg CARPETA [ARCHIVO]   AFND.svg y AFD.svg en CARPETA\n"
    "     velmor --help                    esta ayuda\n"
    "ARCHIVO es \"AFND.TXT\" de la carpeta actual si no se da. Estas órdenes no necesitan "
    "pantalla.\n"
    "Si algo falla, escriben el aviso en una línea de la salida de errores y terminan con 1;\n"
    "si la orden está mal escrita, con 2.\n";

constexpr int kFailed = 1;
constexpr int kMisused = 2;

enum class Mode { kHelp, kControlsNfa, kControlsDfa, kControlsDfaBefore, kPng, kSvg };

struct Request {
  Mode mode = Mode::kHelp;
  std::filesystem::path dir;                // --png and --svg: where the pictures go
  std::filesystem::path file = "AFND.TXT";  // the automaton, relative to the working folder
};

struct Misuse {
  std::string what;
};

bool is_option(std::string_view arg) {
  return arg.size() > 1 && arg.front() == '-';
}

// The request, or what is wrong with the command line.
std::variant<Request, Misuse> parse(const std::vector<std::string_view>& args) {
  Request request;
  std::size_t next = 1;
  const std::string_view first = args.at(0);
  if (first == "--help" || first == "-h") {
    request.mode = Mode::kHelp;
  } else if (first == "--controls") {
    if (args.size() < 2) return Misuse{"--controls necesita nfa o dfa"};
    if (args[1] == "nfa") {
      request.mode = Mode::kControlsNfa;
    } else if (args[1] == "dfa") {
      request.mode = Mode::kControlsDfa;
      if (args.size() > 2 && args[2] == "--before-conversion") {
        request.mode = Mode::kControlsDfaBefore;
        ++next;
      }
    } else {
      return Misuse{"--controls necesita nfa o dfa, no \"" + std::string(args[1]) + "\""};
    }
    ++next;
  } else if (first == "--png" || first == "--svg") {
    request.mode = first == "--png" ? Mode::kPng : Mode::kSvg;
    if (args.size() < 2 || is_option(args[1]))
      return Misuse{std::string(first) + " necesita una carpeta"};
    request.dir = std::filesystem::path(std::string(args[1]));
    ++next;
  } else {
    return Misuse{"opción desconocida \"" + std::string(first) + "\""};
  }

  if (request.mode != Mode::kHelp && next < args.size()) {
    if (is_option(args[next]))
      return Misuse{"opción desconocida \"" + std::string(args[next]) + "\""};
    request.file = std::filesystem::path(std::string(args[next]));
    ++next;
  }
  if (next < args.size()) return Misuse{"sobran argumentos"};
  return request;
}

int fail(const Failure& failure) {
  std::fprintf(stderr, "%s\n", failure.message.c_str());
  return kFailed;
}

// The shortest decimal that reads back as the same float, never in
// exponent notation: 1000, 2607.5, -185.
std::string number(float value) {
  if (value == 0) return "0";  // and not "-0"
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

// One line per element the build created, in creation order, with the
// values it holds now: array, index, visible, Left, Top, Width, Height,
// caption.
std::string list_controls(const diagram::Window& window, bool with_legend) {
  std::string out;
  for (const diagram::ControlRef& ref : window.created()) {
    const diagram::Control& c = window.at(ref.name, ref.index);
    out += ref.name + '\t' + std::to_string(ref.index) + '\t' + (c.visible ? '1' : '0') + '\t' +
           number(c.left) + '\t' + number(c.top) + '\t' + number(c.width) + '\t' +
           number(c.height) + '\t' + encode_utf8(c.caption) + '\n';
  }
  if (with_legend) out += "Referencia\t" + encode_utf8(window.at("Referencia").caption) + '\n';
  return out;
}

// Also a private runtime folder when the session gives none (a batch job, a
// container), which Qt would otherwise complain about on standard error: a
// run that succeeds prints nothing there.
void use_offscreen_platform() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    static QTemporaryDir runtime;  // owner-only; removed when the program ends
    if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  }
}

Failure cannot_write(const std::filesystem::path& path) {
  return Failure{"No se puede escribir \"" + path.string() + "\"."};
}

// The window's client area as it appears on screen, one pixel to 15 twips
// whatever the screen's pixel ratio.
QImage snapshot(QWidget& window, QSize client) {
  QImage image(client, QImage::Format_RGB32);
  image.setDevicePixelRatio(1);
  image.fill(Qt::white);
  window.ensurePolished();
  window.render(&image);
  return image;
}

std::optional<Failure> save_png(const QImage& image, const std::filesystem::path& path) {
  if (!image.save(QString::fromStdString(path.string()), "PNG")) return cannot_write(path);
  return std::nullopt;
}

std::optional<Failure> save_svg(const diagram::DiagramWindow& window,
                                const std::filesystem::path& path) {
  const QSize size = window.client_size();
  QSvgGenerator svg;
  svg.setFileName(QString::fromStdString(path.string()));
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(window.logicalDpiX());  // points in fonts as on screen
  svg.setTitle(window.windowTitle());
  QPainter painter;
  if (!painter.begin(&svg)) return cannot_write(path);
  window.paint_client(painter, QRect(QPoint(0, 0), size));
  if (!painter.end()) return cannot_write(path);
  return std::nullopt;
}

std::optional<Failure> make_folder(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir, error)) {
    return Failure{"No se puede crear la carpeta \"" + dir.string() + "\"."};
  }
  return std::nullopt;
}

int controls(const Request& request, int argc, char** argv) {
  Result<NfaData> nfa = load_nfa(request.file);
  if (!nfa) return fail(nfa.failure());
  DfaData dfa;
  if (request.mode == Mode::kControlsDfa) {
    Result<DfaData> converted = convert(nfa.value());
    if (!converted) return fail(converted.failure());
    dfa = std::move(converted).value();
  }

  use_offscreen_platform();
  QApplication app(argc, argv);
  const bool nfa_diagram = request.mode == Mode::kControlsNfa;
  const diagram::Window window = nfa_diagram
                                     ? diagram::crear_afnd(nfa.value(), diagram::qt_measure())
                                     : diagram::crear_afd(nfa.value(), dfa, diagram::qt_measure());
  const std::string text = list_controls(window, !nfa_diagram);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : kFailed;
}

int pictures(const Request& request, int argc, char** argv) {
  Result<NfaData> nfa = load_nfa(request.file);
  if (!nfa) return fail(nfa.failure());
  Result<DfaData> dfa = convert(nfa.value());
  if (!dfa) return fail(dfa.failure());
  if (auto failure = make_folder(request.dir)) return fail(*failure);

  use_offscreen_platform();
  QApplication app(argc, argv);
  diagram::DiagramWindow afnd(diagram::crear_afnd(nfa.value(), diagram::qt_measure()));
  diagram::DiagramWindow afd(diagram::crear_afd(nfa.value(), dfa.value(), diagram::qt_measure()));

  if (request.mode == Mode::kSvg) {
    if (auto failure = save_svg(afnd, request.dir / "AFND.svg")) return fail(*failure);
    if (auto failure = save_svg(afd, request.dir / "AFD.svg")) return fail(*failure);
    return 0;
  }

  // The main window converts as its button would, to the same result as
  // above; nothing may wait on a message box here.
  bool converted = true;
  set_failure_presenter([&converted](const Failure&) { converted = false; });
  Automatas automatas(std::move(nfa).value());
  automatas.Tansforma_Click();
  if (!converted) return kFailed;

  const struct {
    QImage image;
    const char* name;
  } shots[] = {
      {snapshot(automatas, automatas.size()), "Automatas.png"},
      {snapshot(afnd, afnd.client_size()), "AFND.png"},
      {snapshot(afd, afd.client_size()), "AFD.png"},
  };
  for (const auto& shot : shots) {
    if (auto failure = save_png(shot.image, request.dir / shot.name)) return fail(*failure);
  }
  return 0;
}

}  // namespace

bool is_headless_request(int argc, char**) {
  return argc > 1;
}

int run_headless(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return kMisused;
  const auto parsed = parse(args);
  if (const Misuse* misuse = std::get_if<Misuse>(&parsed)) {
    std::fprintf(stderr, "velmor: %s\n%.*s", misuse->what.c_str(), int(kUsage.size()),
                 kUsage.data());
    return kMisused;
  }
  const Request& request = std::get<Request>(parsed);
  try {
    switch (request.mode) {
      case Mode::kHelp:
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return 0;
      case Mode::kControlsNfa:
      case Mode::kControlsDfa:
      case Mode::kControlsDfaBefore:
        return controls(request, argc, argv);
      case Mode::kPng:
      case Mode::kSvg:
        return pictures(request, argc, argv);
    }
  } catch (const std::exception& e) {
    return fail(internal_failure(e));
  }
  return kMisused;
}

}  // namespace velmor
