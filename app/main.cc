// Start-up: the program's command line (app/headless.h) names a headless
// mode, or, when it begins with none of their options, the desktop program,
// `velmor [Qt's options] [FILE]`, whose start is here, in this order: a
// misused option of ours has been told before Qt starts
// (process/command_line.h); Qt starts, or says in one line that there is no
// display, and takes its own options out of the command line; what is left
// names the automaton, "AFND.TXT" in the working directory by default. The
// file is read before the main window exists, so a file that cannot be
// loaded is reported and ends the program without any window appearing;
// but when no FILE was named and "AFND.TXT" is not there, the message box
// that says so offers to open another file or to write a new automaton
// (app/program_window.h), and only its "Salir" ends the program.
//
// Every mode runs inside run_program() (process/program_run.h), which reports
// output that could not be written and memory that ran out as one line and
// status 1; the standard descriptors are guarded before Qt opens any file.
#include <QIcon>
#include <filesystem>
#include <string_view>
#include <variant>

#include "app/failure_report.h"
#include "app/headless.h"
#include "app/platform_start.h"
#include "app/program_window.h"
#include "app/runtime_folder.h"
#include "io/loader.h"
#include "process/command_line.h"
#include "process/misuse.h"
#include "process/naming_flag.h"
#include "process/program_run.h"
#include "view/painting_threads.h"
#include "view/program_look.h"
#include "view/units.h"

namespace {

// What the missing-file message suggests: the two ways to open a file that
// is somewhere else.
constexpr std::string_view kHowToOpen =
    "Para abrir un autómata de otra carpeta, escriba velmor ARCHIVO o ábralo desde el gestor "
    "de archivos (\"Abrir con\").";

// Without FILE and without "AFND.TXT": the box's choices until one of them
// gives a window, or Salir. A file opened from here that cannot be loaded
// is told, and the box comes back.
velmor::ProgramWindow* start_without_file(const velmor::Failure& missing) {
  velmor::write_failure_line(missing);
  for (;;) {
    switch (velmor::ask_how_to_start(missing.message)) {
      case velmor::StartChoice::kQuit:
        return nullptr;
      case velmor::StartChoice::kNew: {
        auto* window = new velmor::ProgramWindow();
        window->show();
        window->new_automaton();
        return window;
      }
      case velmor::StartChoice::kOpen:
        break;
    }
    const QString chosen = velmor::ask_in_open_dialog(nullptr);
    if (chosen.isEmpty()) continue;
    const std::filesystem::path file = velmor::diagram::to_path(chosen);
    velmor::LoadedFile loaded = velmor::load_automaton(file);
    if (!loaded.failure) return new velmor::ProgramWindow(std::move(loaded), {file, true});
    velmor::report_failure(velmor::going_on(*loaded.failure));
  }
}

// The mode without an option. Its words with two dashes were read before Qt
// starts; its FILE is read once Qt has taken its own options out.
velmor::ModeOutcome open_window(const velmor::Request& request) {
  velmor::provide_runtime_folder();
  const auto app = velmor::start_application(*request.argc, request.argv);
  if (!velmor::diagram::start_painting_threads()) velmor::end_for_lack_of_memory();
  QApplication::setApplicationName(QStringLiteral("velmor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
  QApplication::setWindowIcon(velmor::window_icon());
  velmor::use_spanish_translations(*app);

  const auto rest = velmor::read_after_toolkit(request);
  if (const velmor::Misuse* misuse = std::get_if<velmor::Misuse>(&rest)) {
    return velmor::misused(request.command_line->program, *misuse);
  }

  const velmor::Request& named = std::get<velmor::Request>(rest);
  const std::filesystem::path file = named.file();
  velmor::LoadedFile loaded = velmor::load_automaton(file, kHowToOpen);
  velmor::ProgramWindow* window = nullptr;
  if (!loaded.failure) {
    window = new velmor::ProgramWindow(std::move(loaded), {file, !named.files.empty()});
  } else if (named.files.empty() && !std::filesystem::exists(file) && velmor::can_show_a_box()) {
    window = start_without_file(*loaded.failure);
    if (!window) return {.status = EXIT_FAILURE};
  } else {
    velmor::report_failure(*loaded.failure);
    return {.status = EXIT_FAILURE};
  }

  // --conjuntos: the textbooks' construction for this run, whatever the
  // window remembers.
  if (named.has_flag(velmor::kConjuntosFlag)) window->use_naming(velmor::Naming::kAsSet);

  // Deleted when closed, so a diagram window that stays open afterwards
  // finds no main window to show a button in. The program ends with the
  // last window, whichever it is.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return {.status = app->exec()};
}

}  // namespace

int main(int argc, char** argv) {
  velmor::guard_standard_descriptors();
  return velmor::run_program("velmor", [&] { return velmor::run_velmor(argc, argv, open_window); });
}
