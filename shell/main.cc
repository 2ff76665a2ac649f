// Start-up: the headless modes when the command line asks for one;
// otherwise the desktop program. "AFND.TXT" is read from the working
// directory before the main window exists, so a file that cannot be loaded
// is reported and ends the program without any window appearing.
#include <QIcon>

#include "diagram/view/program_look.h"
#include "shell/failure_report.h"
#include "shell/headless.h"
#include "shell/loader.h"
#include "shell/main_window.h"
#include "shell/runtime_folder.h"

int main(int argc, char** argv) {
  if (velmor::is_headless_request(argc, argv)) return velmor::run_headless(argc, argv);

  velmor::provide_runtime_folder();
  velmor::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velmor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
  QApplication::setWindowIcon(velmor::window_icon());

  velmor::Result<velmor::NfaData> nfa = velmor::load_nfa("AFND.TXT");
  if (!nfa) {
    velmor::report_failure(nfa.failure());
    return EXIT_FAILURE;
  }

  // Deleted when closed, so a diagram window that stays open afterwards
  // finds no main window to show a button in. The program ends with the
  // last window, whichever it is.
  auto* automatas = new velmor::Automatas(std::move(nfa).value());
  automatas->setAttribute(Qt::WA_DeleteOnClose);
  automatas->show();
  return app.exec();
}
