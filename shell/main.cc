// Start-up: the headless modes when the command line asks for one;
// otherwise the desktop program. "AFND.TXT" is read from the working
// directory before the main window exists, so a file that cannot be loaded
// is reported and ends the program without any window appearing.
//
// Every mode runs inside run_program() (shell/program_run.h), which reports
// output that could not be written and memory that ran out as one line and
// status 1; the standard descriptors are guarded before Qt opens any file.
#include <QIcon>
#include <exception>

#include "diagram/view/program_look.h"
#include "shell/failure_report.h"
#include "shell/headless.h"
#include "shell/loader.h"
#include "shell/main_window.h"
#include "shell/program_run.h"
#include "shell/runtime_folder.h"

namespace {

int desktop(int argc, char** argv) {
  velmor::provide_runtime_folder();
  velmor::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velmor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
  QApplication::setWindowIcon(velmor::window_icon());

  // Lack of memory while loading gets its box like any other failure here.
  velmor::Result<velmor::NfaData> nfa = []() -> velmor::Result<velmor::NfaData> {
    try {
      return velmor::load_nfa("AFND.TXT");
    } catch (const std::exception& e) {
      return velmor::internal_failure(e);
    }
  }();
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

}  // namespace

int main(int argc, char** argv) {
  velmor::guard_standard_descriptors();
  return velmor::run_program("velmor", [&] {
    if (velmor::is_headless_request(argc, argv)) return velmor::run_headless(argc, argv);
    return desktop(argc, argv);
  });
}
