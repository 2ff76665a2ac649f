// The desktop program's window: the menu bar above the main window's client
// area (MainWindow, whose controls keep their places inside it), the title
// that names the file, and the work on files around it: opening, reading
// again, the recent files, the editor and the problems of the file read.
//
// Every file read is checked (io/checker.h); when the checker finds an
// error (not for warnings alone) the problems window opens by itself beside
// this one, and a double click on a problem opens the editor at its place.
// A file that could not be loaded is checked too, so that its problems say
// why.
//
//   Archivo  Nuevo (Ctrl+N), Abrir… (Ctrl+O), Abrir recientes, Volver a leer
//            (F5), Editar (Ctrl+E), Salir (Ctrl+Q)
//   Ver      AFND, AFD (as their buttons), AFD mínimo, Conjuntos como en los
//            libros (checkable: the textbooks' construction, engine/naming.h),
//            Problemas del archivo
//   Ayuda    Guía del formato (F1), Acerca de
//
// "Conjuntos como en los libros" is kept in the program's settings for the
// next start, and every client area takes it; changing it builds the DFA
// and its windows again (MainWindow::set_naming()).
//
// Opening or reading a file again is a fresh start on it: a new client area
// with its lists filled and "AFND ==> AFD" back, the diagram windows of the
// one before closed. A file that cannot be loaded leaves everything as it
// was and says why. The window may also hold no automaton at all (a start
// with no file, to write a new one): its lists are empty and only "Salir"
// and the file commands work.
//
// Closing the window closes the editor (which asks about unsaved changes,
// and may keep both open) and the problems window; the diagram windows stay
// until they are closed, as they do without the bar.
//
// The dialogs that ask for a file are seams: tests put functions there that
// answer without a dialog.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/text_editor.h"
#include "engine/automata.h"
#include "engine/naming.h"
#include "engine/result.h"
#include "io/checker.h"
#include "io/loader.h"

class QAction;
class QMenu;

namespace velmor {

class EditorWindow;
class ProblemsWindow;

// The program's own settings, QSettings of "velmor".
std::unique_ptr<QSettings> program_settings();

// The last files opened, newest first, kept in `settings`, which must
// outlive it.
class RecentFiles {
 public:
  static constexpr int kMaxFiles = 8;
  explicit RecentFiles(QSettings& settings) : settings_(settings) {}
  QStringList files() const;
  void add(const QString& path);  // absolute; moves to the front when already there
  void remove(const QString& path);

 private:
  QSettings& settings_;
};

class ProgramWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Where the automaton came from: the file and whether the user named it
  // (FILE on the command line, or opened here), which the title then says.
  struct Source {
    std::filesystem::path file;
    bool named = false;
  };

  // On a file loaded from `source` (`loaded.failure` empty).
  ProgramWindow(LoadedFile loaded, Source source, std::unique_ptr<QSettings> settings = nullptr);
  // With no automaton.
  explicit ProgramWindow(std::unique_ptr<QSettings> settings = nullptr);
  ~ProgramWindow() override;

  // The client area, replaced at every fresh start.
  MainWindow& automatas() const { return *automatas_; }
  bool has_automaton() const { return source_.has_value(); }
  const std::optional<Source>& source() const { return source_; }

  // A fresh start on `file`; false, with the failure told and nothing
  // changed, when it cannot be loaded.
  bool open_file(const std::filesystem::path& file);
  // The commands of the menu, in its order.
  void new_automaton();  // Nuevo: the bundled example in the editor, unsaved
  void ask_and_open();   // Abrir…
  bool reload();         // Volver a leer: the same file, the same title
  void edit();           // Editar: the file in the editor, or a new one without a file
  void show_problems();  // Ver > Problemas del archivo
  void show_guide();     // Ayuda > Guía del formato
  // The editor on `file` at a place (line and column from 1; 0 for none).
  void edit_at(const std::filesystem::path& file, std::size_t line, std::size_t column);

  // The problems of the file read last, as the problems window lists them.
  const std::vector<TextMark>& file_problems() const { return problems_found_; }

  EditorWindow* editor() const;      // null while closed
  ProblemsWindow* problems() const;  // null while closed
  RecentFiles& recent_files() { return recent_; }

  // The construction of the DFA for this run, as if "Conjuntos como en los
  // libros" had been chosen (kAsSet) or not, but not remembered
  // (velmor --conjuntos).
  void use_naming(Naming naming);
  Naming naming() const { return naming_; }

  QAction& action(const QString& text) const;  // a menu entry by its text, without "&"

  // The name of a file to open, or empty; the desktop's dialog by default.
  std::function<QString(QWidget* parent)> ask_file_to_open;

  // The bundled example, the skeleton of a new automaton.
  static QString example_text();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build_menus();
  void start_on(LoadedFile loaded, const Source& source);
  // Takes the problems of a file read; with an error among them, shows them.
  void take_problems(const LoadedFile& loaded, const std::filesystem::path& file);
  // Reads `file`; false, with the failure told, when it cannot be loaded.
  bool read(const Source& source);
  void install_client(MainWindow* client);
  void update_title();
  void fill_recent_menu();
  EditorWindow& open_editor();
  // Closes the editor, asking about its changes; false when the user kept it.
  bool close_editor();
  void view_diagram(bool dfa);

  std::optional<Source> source_;
  MainWindow* automatas_ = nullptr;  // the central widget
  std::unique_ptr<QSettings> settings_;
  RecentFiles recent_;
  Naming naming_;
  QAction* textbook_sets_ = nullptr;  // "Conjuntos como en los libros"
  QMenu* recent_menu_ = nullptr;
  QPointer<EditorWindow> editor_;
  QPointer<ProblemsWindow> problems_;
  QPointer<QWidget> guide_;
  std::vector<TextMark> problems_found_;  // of problems_file_
  std::filesystem::path problems_file_;
  bool problems_pending_ = false;  // to show once this window is
};

// The checker's problems as the windows mark and list them.
std::vector<TextMark> marks_of(const std::vector<Problem>& problems);

// The check the editor runs as the student types: the text's bytes read as
// the loader reads a file, and checked.
std::vector<TextMark> check_text(const std::string& bytes, const std::filesystem::path& file);

// The loader's reading of `file` for the windows, where running out of
// memory is a failure like the others.
LoadedFile load_automaton(const std::filesystem::path& file, std::string_view how_to_open = {});

// A failure of a file opened while the program runs: the program goes on
// with the file it had, or with the box that asked for one.
Failure going_on(Failure failure);

// How a start without FILE goes on when "AFND.TXT" is not there, as the
// user chose in the message box that says so.
enum class StartChoice { kOpen, kNew, kQuit };
StartChoice ask_how_to_start(const std::string& message);

// The desktop's dialog for a file to open, in Spanish.
QString ask_in_open_dialog(QWidget* parent);

}  // namespace velmor
