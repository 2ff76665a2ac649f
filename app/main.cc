// Start-up: the headless modes when the command line begins with one of
// their options; otherwise the desktop program, `velmor [Qt's options]
// [FILE]`, in this order: a misused option of ours is told before Qt starts
// (process/desktop_command_line.h); Qt starts, or says in one line that there
// is no display, and takes its own options out of the command line; what
// is left names the automaton, "AFND.TXT" in the working directory by
// default. The file is read before the main window exists, so a file that
// cannot be loaded is reported and ends the program without any window
// appearing.
//
// Every mode runs inside run_program() (process/program_run.h), which reports
// output that could not be written and memory that ran out as one line and
// status 1; the standard descriptors are guarded before Qt opens any file.
#include <QIcon>
#include <exception>
#include <string_view>
#include <variant>
#include <vector>

#include "app/failure_report.h"
#include "app/headless.h"
#include "app/main_window.h"
#include "app/platform_start.h"
#include "app/runtime_folder.h"
#include "io/loader.h"
#include "process/desktop_command_line.h"
#include "process/misuse.h"
#include "process/program_run.h"
#include "view/program_look.h"

namespace {

// What the missing-file message suggests: the two ways to open a file that
// is somewhere else.
constexpr std::string_view kHowToOpen =
    "Para abrir un autómata de otra carpeta, escriba velmor ARCHIVO o ábralo desde el gestor "
    "de archivos (\"Abrir con\").";

int misused(const velmor::Misuse& misuse) {
  velmor::write_error_line(velmor::misuse_line("velmor", misuse.what));
  return velmor::kMisused;
}

int desktop(int argc, char** argv) {
  if (const auto misuse = velmor::misuse_before_qt(
          std::vector<std::string_view>(argv + 1, argv + argc), velmor::is_headless_option)) {
    return misused(*misuse);
  }
  velmor::provide_runtime_folder();
  const auto app = velmor::start_application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velmor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
  QApplication::setWindowIcon(velmor::window_icon());

  const auto parsed = velmor::parse_desktop(std::vector<std::string_view>(argv + 1, argv + argc),
                                            velmor::is_headless_option);
  if (const velmor::Misuse* misuse = std::get_if<velmor::Misuse>(&parsed)) return misused(*misuse);

  // Lack of memory while loading gets its box like any other failure here.
  const std::filesystem::path& file = std::get<velmor::DesktopRequest>(parsed).file;
  velmor::Result<velmor::NfaData> nfa = [&file]() -> velmor::Result<velmor::NfaData> {
    try {
      return velmor::load_nfa(file, kHowToOpen);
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
  auto* automatas = new velmor::MainWindow(std::move(nfa).value());
  automatas->setAttribute(Qt::WA_DeleteOnClose);
  automatas->show();
  return app->exec();
}

}  // namespace

int main(int argc, char** argv) {
  velmor::guard_standard_descriptors();
  return velmor::run_program("velmor", [&] {
    if (velmor::is_headless_request(argc, argv)) return velmor::run_headless(argc, argv);
    return desktop(argc, argv);
  });
}
