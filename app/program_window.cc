/*
 * Runs the program's outer window: menus around a client area that is replaced whole when a file
 * is read. A read goes from the loader through the failure report and take_problems() to
 * start_on(), which closes the old diagrams and installs the new client; a failed read stops
 * before that and leaves the previous automaton in place. The editor, problems and guide windows
 * have no parent, are made on demand and delete themselves on closing, so their pointers are
 * tested before use. Quitting asks the editor first, since it can refuse.
 */
#include "app/program_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <algorithm>

#include "app/editor_window.h"
#include "app/failure_report.h"
#include "app/format_guide.h"
#include "app/problems_window.h"
#include "app/question_box.h"
#include "io/loader.h"
#include "view/program_look.h"
#include "view/units.h"

namespace velmor {
namespace {

// Gives two spellings of a path one form, so that they can be compared: from /home/ana,
// "x/../a.txt" becomes "/home/ana/a.txt". The folding works on the text alone and does not follow
// symbolic links. If the current folder cannot be had, the path comes back as given.
std::filesystem::path absolute_path(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(file, error);
  return error ? file : whole.lexically_normal();
}

// The setting of "Conjuntos como en los libros".
constexpr QLatin1StringView kConjuntosKey("conjuntos");

// The menu's entries that need an automaton loaded.
const QString kCommandsOnAnAutomaton[] = {
    QStringLiteral("AFND"),           QStringLiteral("AFD"),
    QStringLiteral("AFD mínimo"),     QStringLiteral("Paso a paso"),
    QStringLiteral("Probar palabra"), QStringLiteral("Volver a leer")};

// `window` beside `main` on its screen, not over it: to its right, its
// left, below or above it, the first side where the window fits whole; on
// a screen too small for any, on the side with the most room, made smaller
// to fit there (but no smaller than a third of its size).
void place_beside(QWidget& window, const QWidget& main) {
  const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  // The margin of 8 pixels becomes the gap between the two windows.
  const QRect taken = main.frameGeometry().adjusted(-8, -8, 8, 8);
  // Each strip has the room's full height or full width and stops short of `taken`. In a room 1920
  // wide, a main window over x 600 to 1299 makes `taken` 592 to 1307, which leaves 612 pixels on
  // the right and 592 on the left. The order is the order of preference, and the placing below
  // relies on these indexes.
  const QRect sides[] = {
      QRect(QPoint(taken.right() + 1, room.top()), room.bottomRight()),
      QRect(room.topLeft(), QPoint(taken.left() - 1, room.bottom())),
      QRect(QPoint(room.left(), taken.bottom() + 1), room.bottomRight()),
      QRect(room.topLeft(), QPoint(room.right(), taken.top() - 1)),
  };
  // The strips are compared with sizes that include the frame, but resize() takes the size without
  // it, so the difference is kept to be subtracted.
  const QSize frame = window.frameGeometry().size() - window.size();
  const QSize wanted = window.frameGeometry().size();
  const QRect* best = &sides[0];
  for (const QRect& side : sides) {
    if (side.width() >= wanted.width() && side.height() >= wanted.height()) {
      best = &side;
      break;
    }
    // Where the main window leaves no space, one dimension is zero or negative and so is the
    // product; such a side loses to one with room.
    if (side.width() * side.height() > best->width() * best->height()) best = &side;
  }
  // A window of 640 by 300 in a strip 500 wide becomes 500 by 300; in one 150 wide it becomes 213
  // by 300, since a third of its width is the floor, and it then overlaps the main window.
  const QSize fitted = wanted.boundedTo(best->size()).expandedTo(wanted / 3);
  window.resize(fitted - frame);
  // Next to the main window along the side it takes.
  QPoint at = best->topLeft();
  if (best == &sides[0] || best == &sides[1]) {
    // The tops line up unless that would push the window off the bottom. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow, when the
    // window is taller than the room.
    at.setY(
        std::clamp(taken.top(), room.top(), std::max(room.top(), room.bottom() - fitted.height())));
    // On the left the window ends where the strip ends: with a right edge at 591 and a width of
    // 300, x is 292.
    if (best == &sides[1]) at.setX(best->right() + 1 - fitted.width());
  } else {
    at.setX(std::clamp(taken.left(), room.left(),
                       std::max(room.left(), room.right() - fitted.width())));
    if (best == &sides[3]) at.setY(best->bottom() + 1 - fitted.height());
  }
  window.move(at);
}

}  // namespace

std::unique_ptr<QSettings> program_settings() {
  return std::make_unique<QSettings>(QStringLiteral("velmor"), QStringLiteral("velmor"));
}

QStringList RecentFiles::files() const {
  return settings_.value(QStringLiteral("recientes")).toStringList();
}

// A file opened again moves to the front instead of being listed twice: adding b to a, b, c gives
// b, a, c. Paths are compared as text, so they must come in one spelling; start_on() passes
// absolute ones.
void RecentFiles::add(const QString& path) {
  QStringList list = files();
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > kMaxFiles) list.removeLast();
  settings_.setValue(QStringLiteral("recientes"), list);
}

void RecentFiles::remove(const QString& path) {
  QStringList list = files();
  list.removeAll(path);
  settings_.setValue(QStringLiteral("recientes"), list);
}

// The window is complete, with an empty client, before the file goes in. The problems are taken
// first because start_on() moves `loaded` away. As the window is not visible yet, errors wait for
// showEvent().
ProgramWindow::ProgramWindow(LoadedFile loaded, Source source, std::unique_ptr<QSettings> settings)
    : ProgramWindow(std::move(settings)) {
  take_problems(loaded, source.file);
  start_on(std::move(loaded), source);
}

// recent_ is built from *settings_, so settings_ must be initialised before it. Without settings
// from the caller, the program's own are opened.
ProgramWindow::ProgramWindow(std::unique_ptr<QSettings> settings)
    : ask_file_to_open(ask_in_open_dialog),
      settings_(settings ? std::move(settings) : program_settings()),
      recent_(*settings_),
      naming_(settings_->value(kConjuntosKey, false).toBool() ? Naming::kAsSet
                                                              : Naming::kAsReached) {
  setObjectName(QStringLiteral("velmor"));
  setWindowIcon(window_icon());
  build_menus();
  // An empty client stands in until a file is loaded, so that the menu handlers can use automatas_
  // without testing it. The menus must exist by now, as action() below searches them.
  install_client(new MainWindow(NfaData{}, naming_));
  for (const QString& text : kCommandsOnAnAutomaton) action(text).setEnabled(false);
  // The client area as the window specifies it, and the bar above it.
  resize(automatas_->size() + QSize(0, menuBar()->sizeHint().height()));
  update_title();
  center_on_screen(*this);
}

// The diagrams are let go first, so that one closing during the teardown does not reach for its
// button. The three other windows have no parent to delete them; deleting a null pointer, for one
// already closed, does nothing.
ProgramWindow::~ProgramWindow() {
  automatas_->let_go_of_diagrams();
  delete editor_.data();
  delete problems_.data();
  delete guide_.data();
}

QString ProgramWindow::example_text() {
  QFile example(QStringLiteral(":/velmor/AFND.TXT"));
  if (!example.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(example.readAll());
}

// The texts are also the keys by which action() finds the entries, once the "&" is taken out. A
// text changed here must be changed in kCommandsOnAnAutomaton too, or the constructor throws.
void ProgramWindow::build_menus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
  file->addAction(QStringLiteral("&Nuevo"), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                  &ProgramWindow::new_automaton);
  file->addAction(QStringLiteral("&Abrir…"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                  &ProgramWindow::ask_and_open);
  recent_menu_ = file->addMenu(QStringLiteral("Abrir &recientes"));
  // Filled at each opening, because the list changes as files are read.
  connect(recent_menu_, &QMenu::aboutToShow, this, &ProgramWindow::fill_recent_menu);
  file->addAction(QStringLiteral("&Volver a leer"), QKeySequence(Qt::Key_F5), this,
                  [this] { reload(); });
  file->addAction(QStringLiteral("&Editar"), QKeySequence(Qt::CTRL | Qt::Key_E), this,
                  &ProgramWindow::edit);
  file->addSeparator();
  // Goes through the client's own "Salir", so both ways of quitting ask before_quit.
  file->addAction(QStringLiteral("&Salir"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                  [this] { automatas_->quit_clicked(); });

  QMenu* view = menuBar()->addMenu(QStringLiteral("&Ver"));
  view->addAction(QStringLiteral("AF&ND"), this, [this] { view_diagram(false); });
  view->addAction(QStringLiteral("AF&D"), this, [this] { view_diagram(true); });
  view->addAction(QStringLiteral("AFD &mínimo"), this,
                  [this] { automatas_->view_minimal_dfa_clicked(); });
  view->addSeparator();
  view->addAction(QStringLiteral("Paso a pa&so"), this,
                  [this] { automatas_->view_steps_clicked(); });
  view->addAction(QStringLiteral("Probar pa&labra"), this,
                  [this] { automatas_->view_word_clicked(); });
  view->addSeparator();
  textbook_sets_ = view->addAction(QStringLiteral("&Conjuntos como en los libros"));
  textbook_sets_->setCheckable(true);
  // Set before the signal is connected, so that starting up does not write the setting back.
  textbook_sets_->setChecked(naming_ == Naming::kAsSet);
  connect(textbook_sets_, &QAction::toggled, this, [this](bool on) {
    settings_->setValue(kConjuntosKey, on);
    use_naming(on ? Naming::kAsSet : Naming::kAsReached);
  });
  view->addSeparator();
  view->addAction(QStringLiteral("&Problemas del archivo"), this, &ProgramWindow::show_problems);

  QMenu* help = menuBar()->addMenu(QStringLiteral("Ay&uda"));
  help->addAction(QStringLiteral("&Guía del formato"), QKeySequence(Qt::Key_F1), this,
                  &ProgramWindow::show_guide);
  help->addAction(QStringLiteral("&Acerca de"), this, [this] {
    QMessageBox::about(
        this, QStringLiteral("Acerca de VELMOR"),
        QStringLiteral("<b>VELMOR AFND => AFD</b> %1<p>Convierte un autómata finito no "
                       "determinista en determinista por el método de los subconjuntos y dibuja "
                       "los dos.</p><p>Licencia: GPL-3.0 o posterior.</p>")
            .arg(QStringLiteral(VELMOR_VERSION)));
  });
}

void ProgramWindow::use_naming(Naming naming) {
  naming_ = naming;
  {
    // Unblocked, the tick would save the setting and come back in here. A naming set by calling
    // this directly is therefore not stored; the menu's handler stores its own.
    const QSignalBlocker quiet(textbook_sets_);
    textbook_sets_->setChecked(naming == Naming::kAsSet);
  }
  automatas_->set_naming(naming);
}

// Finds an entry by its visible text: "Paso a pa&so" answers to "Paso a paso". The search goes
// down into submenus, and a text that matches nothing throws.
QAction& ProgramWindow::action(const QString& text) const {
  for (QAction* found : findChildren<QAction*>()) {
    if (found->text().remove(QLatin1Char('&')) == text) return *found;
  }
  for (QMenu* menu : findChildren<QMenu*>()) {
    if (menu->title().remove(QLatin1Char('&')) == text) return *menu->menuAction();
  }
  throw std::out_of_range("no menu entry " + text.toStdString());
}

void ProgramWindow::install_client(MainWindow* client) {
  automatas_ = client;
  // "Salir" in the client area asks the editor first, as the menu's does.
  client->before_quit = [this] { return close_editor(); };
  setCentralWidget(client);  // the one before goes with its controls
  const bool loaded = has_automaton();
  for (QPushButton* button :
       {client->view_nfa_button(), client->convert_button(), client->view_dfa_button()}) {
    button->setEnabled(loaded);
  }
}

// The previous client area's diagram windows close first, each bringing
// back a button that goes with its window.
void ProgramWindow::start_on(LoadedFile loaded, const Source& source) {
  // This must come before install_client(), which deletes the old client.
  automatas_->close_diagrams();
  automatas_->let_go_of_diagrams();
  source_ = source;
  // The new client starts unconverted; naming_ is handed on so that the textbook setting outlasts
  // the file.
  install_client(new MainWindow(std::move(loaded.nfa), naming_));
  for (const QString& text : kCommandsOnAnAutomaton) action(text).setEnabled(true);
  update_title();
  // An absolute path still opens after the program is started from another folder.
  recent_.add(diagram::to_qpath(absolute_path(source.file)));
}

// Runs for failed reads too, so problems_file_ may name a file other than source_. Errors open the
// problems window at once if this window is visible, or else when it first appears. Warnings alone
// refresh a problems window that is open but do not open one.
void ProgramWindow::take_problems(const LoadedFile& loaded, const std::filesystem::path& file) {
  problems_found_ = marks_of(check_file(loaded));
  problems_file_ = file;
  const bool errors = std::any_of(problems_found_.begin(), problems_found_.end(),
                                  [](const TextMark& mark) { return mark.error; });
  if (errors && isVisible()) return show_problems();
  if (problems_) {
    problems_->show_problems(diagram::to_qpath(file.filename()), problems_found_);
  }
  if (errors) problems_pending_ = true;  // beside this window once it is on the screen
}

void ProgramWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!problems_pending_) return;
  // Cleared first, since a window can be shown more than once and the problems should come up by
  // themselves just once.
  problems_pending_ = false;
  show_problems();
}

void ProgramWindow::update_title() {
  const QString caption = QString::fromUtf8(kCaption);
  if (source_ && source_->named) {
    setWindowTitle(diagram::to_qpath(source_->file.filename()) + QStringLiteral(" — ") + caption);
  } else {
    setWindowTitle(caption);
  }
  automatas_->setWindowTitle(windowTitle());
}

EditorWindow* ProgramWindow::editor() const {
  return editor_;
}

ProblemsWindow* ProgramWindow::problems() const {
  return problems_;
}

// Works on its own copy: a read that fails from the menus must not end a program that still has
// its previous automaton.
Failure going_on(Failure failure) {
  failure.ends_program = false;
  return failure;
}

// Turns an exception into the failure that LoadedFile already carries, so callers have one kind of
// error to test.
LoadedFile load_automaton(const std::filesystem::path& file, std::string_view how_to_open) {
  try {
    return load_file(file, how_to_open);
  } catch (const std::exception& e) {
    LoadedFile failed;
    failed.failure = internal_failure(e);
    return failed;
  }
}

// The problems are taken even when loading failed, as that is when they are most wanted, and
// before start_on() moves the data away. False means the automaton on screen is still the previous
// one.
bool ProgramWindow::read(const Source& source) {
  LoadedFile loaded = load_automaton(source.file);
  if (loaded.failure) report_failure(going_on(*loaded.failure));
  take_problems(loaded, source.file);
  if (loaded.failure) return false;
  start_on(std::move(loaded), source);
  return true;
}

bool ProgramWindow::open_file(const std::filesystem::path& file) {
  return read(Source{file, true});
}

bool ProgramWindow::reload() {
  if (!source_) return false;
  // A copy, because start_on() assigns to source_ while it still uses the source it was given.
  return read(Source(*source_));
}

void ProgramWindow::ask_and_open() {
  // ask_file_to_open can be replaced, so the choice need not come from a dialog. An empty answer
  // means cancelled.
  const QString chosen = ask_file_to_open(this);
  if (!chosen.isEmpty()) open_file(diagram::to_path(chosen));
}

void ProgramWindow::fill_recent_menu() {
  recent_menu_->clear();
  const QStringList files = recent_.files();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // The digit is the entry's access key: the first file reads "&1 AFND.TXT". The path is
    // captured by value, since opening the file rewrites the list.
    QAction* entry = recent_menu_->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this, [this, path] {
          // An entry goes when its file is gone; one that exists but fails to load stays, as it
          // can be corrected and tried again.
          if (!open_file(diagram::to_path(path)) && !QFileInfo::exists(path)) recent_.remove(path);
        });
    entry->setToolTip(path);
    entry->setStatusTip(path);
  }
  if (files.isEmpty()) recent_menu_->addAction(QStringLiteral("(ninguno)"))->setEnabled(false);
  recent_menu_->setToolTipsVisible(true);
}

EditorWindow& ProgramWindow::open_editor() {
  // Made and placed once per opening, so an editor the user has moved stays where it is.
  if (!editor_) {
    editor_ = new EditorWindow;
    editor_->setAttribute(Qt::WA_DeleteOnClose);
    editor_->set_check(check_text);
    editor_->on_reload = [this](const std::filesystem::path& file) {
      // After a failed read the editor is not covered, and the text can be corrected there.
      if (open_file(file)) bring_to_front(*this);
    };
    place_beside(*editor_, *this);
  }
  editor_->show();
  bring_to_front(*editor_);
  return *editor_;
}

bool ProgramWindow::close_editor() {
  // close() returns false when the editor refuses, and that answer stops the quitting. No editor
  // counts as agreement.
  return !editor_ || editor_->close();
}

void ProgramWindow::new_automaton() {
  // Asked before the text is replaced; with no editor open there is nothing to lose.
  if (editor_ && !editor_->may_close()) return;
  open_editor().start_new(example_text());
}

void ProgramWindow::edit() {
  if (!source_) return new_automaton();
  edit_at(source_->file, 0, 0);
}

void ProgramWindow::edit_at(const std::filesystem::path& file, std::size_t line,
                            std::size_t column) {
  EditorWindow& editor = open_editor();
  // When the editor already has this file, it is not read again, which would drop unsaved changes;
  // the cursor just moves. Absolute paths are compared because one file can be named in two ways.
  if (!editor.file() || absolute_path(*editor.file()) != absolute_path(file)) {
    // A refusal leaves the other file's text in place, so the jump to the line is skipped as well.
    if (!editor.may_close()) return;
    if (std::optional<Failure> failure = editor.open(file)) return report_failure(*failure);
  }
  // Lines count from 1; 0 means no place, as edit() passes it and as a problem without a line has
  // it.
  if (line > 0) editor.text().go_to(line, column);
}

void ProgramWindow::show_problems() {
  if (!problems_) {
    problems_ = new ProblemsWindow;
    problems_->setAttribute(Qt::WA_DeleteOnClose);
    // problems_file_ is read when a row is activated, not when the window is made, so the window
    // can be reused after another file is read.
    problems_->on_activated = [this](std::size_t line, std::size_t column) {
      edit_at(problems_file_, line, column);
    };
    place_beside(*problems_, *this);
  }
  problems_->show_problems(diagram::to_qpath(problems_file_.filename()), problems_found_);
  problems_->show();
  problems_->raise();
}

void ProgramWindow::show_guide() {
  if (!guide_) {
    auto* browser = new QTextBrowser;
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setWindowTitle(QStringLiteral("Guía del formato — VELMOR AFND => AFD"));
    browser->setWindowIcon(window_icon());
    // A click on a link leaves the guide where it is.
    browser->setOpenLinks(false);
    browser->setMarkdown(format_guide());
    browser->resize(620, 640);
    place_beside(*browser, *this);
    guide_ = browser;
  }
  guide_->show();
  guide_->raise();
}

void ProgramWindow::view_diagram(bool dfa) {
  diagram::DiagramWindow* open = dfa ? automatas_->dfa_window() : automatas_->nfa_window();
  // An open window must be caught here: the handlers below belong to buttons that are hidden while
  // their window is open.
  if (open) return bring_to_front(*open);
  if (!has_automaton()) return;
  if (dfa) {
    automatas_->view_dfa_clicked();
  } else {
    automatas_->view_nfa_clicked();
  }
}

void ProgramWindow::closeEvent(QCloseEvent* event) {
  // The editor is asked before anything closes, so a refusal leaves all the windows as they were.
  if (!close_editor()) {
    event->ignore();
    return;
  }
  // Having no parent, these two would otherwise stay on the screen after the main window.
  if (problems_) problems_->close();
  if (guide_) guide_->close();
  automatas_->let_go_of_diagrams();
  event->accept();
}

// Keeps the checker's order, which becomes the order of the rows. Any kind other than kError is
// marked as a warning.
std::vector<TextMark> marks_of(const std::vector<Problem>& problems) {
  std::vector<TextMark> marks;
  marks.reserve(problems.size());
  for (const Problem& problem : problems) {
    marks.push_back({problem.line, problem.column, problem.kind == ProblemKind::kError,
                     QString::fromStdString(problem.message),
                     QString::fromStdString(reader_line(problem))});
  }
  return marks;
}

// Checks text straight from memory, so the editor can have unsaved changes checked by the rules
// used for a file that is read.
std::vector<TextMark> check_text(const std::string& bytes, const std::filesystem::path& file) {
  return marks_of(check_file(load_file_bytes(bytes, file)));
}

// The answer is the button's position in the list. Escape gives 2, "Salir", which falls to the
// default along with any other value.
StartChoice ask_how_to_start(const std::string& message) {
  switch (ask(
      nullptr,
      {.icon = QMessageBox::Warning,
       .title = QString::fromUtf8(kCaption),
       .text = QString::fromStdString(message),
       .details = QStringLiteral("Puede abrir un autómata de otra carpeta o escribir uno nuevo."),
       .buttons = {QStringLiteral("&Abrir…"), QStringLiteral("&Nuevo"), QStringLiteral("&Salir")},
       .on_escape = 2})) {
    case 0:
      return StartChoice::kOpen;
    case 1:
      return StartChoice::kNew;
    default:
      return StartChoice::kQuit;
  }
}

// Both spellings of the extension are listed because file filters can be case-sensitive.
// Cancelling returns an empty string.
QString ask_in_open_dialog(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Abrir un autómata"),
                                      QDir::currentPath(),
                                      QStringLiteral("Autómatas (*.txt *.TXT);;Todos (*)"));
}

}  // namespace velmor
