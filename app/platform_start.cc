// The constructor runs under a message handler of our own. Every message Qt
// writes meanwhile is held: on success they go to the handler that was
// there before, in order, as if nothing had come between; on the fatal
// message they are dropped (they only repeat, in Qt's words, that the
// display could not be reached) and our line is written instead.
#include "app/platform_start.h"

#include <unistd.h>

#include <QByteArray>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {
namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;  // copies: the context's pointers are Qt's
  int line;
  QString text;
};

// Qt may start a thread of its own (the session bus) while it starts.
std::mutex held_mutex;
std::vector<HeldMessage>* held = nullptr;
// The X display asked for, and by what: Qt's -display, or DISPLAY.
std::string x_display;
std::string x_display_from;

// The line, from the variables that name the display ("" when unset).
std::string no_display_line(const std::string& display, const std::string& display_from,
                            const std::string& wayland_display) {
  const std::string without =
      "; sin pantalla, velmor --png CARPETA ARCHIVO guarda las ventanas como imágenes.";
  if (display.empty() && wayland_display.empty()) {
    return "velmor: no hay ninguna pantalla en la que abrir la ventana (DISPLAY no está "
           "definida)" +
           without;
  }
  const std::string named = display.empty() ? "\"" + wayland_display + "\" (WAYLAND_DISPLAY)"
                                            : "\"" + display + "\" (" + display_from + ")";
  return "velmor: no se puede abrir la pantalla " + named +
         ": no responde (¿se cerró la sesión gráfica?)" + without;
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::string line =
        no_display_line(x_display, x_display_from,
                        qEnvironmentVariable("WAYLAND_DISPLAY").toStdString()) +
        "\n";
    // Nothing of Qt is usable here, and the run has nothing to save.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    std::_Exit(EXIT_FAILURE);
  }
  const std::lock_guard<std::mutex> lock(held_mutex);
  if (held == nullptr) return;  // a thread's message as the start ends
  held->push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

std::unique_ptr<Application> start_application(int& argc, char** argv) {
  x_display = qEnvironmentVariable("DISPLAY").toStdString();
  x_display_from = "DISPLAY";
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "-display") {
      x_display = argv[i + 1];
      x_display_from = "-display";
    }
  }
  std::vector<HeldMessage> messages;
  held = &messages;  // before the handler, so no thread can find it unset
  const QtMessageHandler previous = qInstallMessageHandler(hold);
  auto app = std::make_unique<Application>(argc, argv);
  qInstallMessageHandler(previous);
  {
    const std::lock_guard<std::mutex> lock(held_mutex);
    held = nullptr;
  }
  for (const HeldMessage& m : messages) {
    const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                     m.category.constData());
    previous(m.type, context, m.text);
  }
  return app;
}

bool use_spanish_translations(QCoreApplication& app) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace velmor
