/*
 * Runs a plain-text editing window over one file, keeping three things in step: the text, the path
 * in file_ and the bytes last read or written in saved_bytes_. open() and a successful save() both
 * set saved_bytes_ and then go through set_file(), which watches the path and clears the modified
 * mark; start_new() drops the file instead. Edits restart a timer that leads to check_now(), which
 * checks a copy of the text on a pool thread and hands the marks back to the window thread. A
 * notice from the watcher is compared with saved_bytes_ before the user is told anything.
 */
#include "app/editor_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "app/failure_report.h"
#include "app/question_box.h"
#include "io/file_bytes.h"
#include "io/loader.h"
#include "process/committed_file.h"
#include "view/program_look.h"
#include "view/units.h"

namespace velmor {
namespace {

QString file_name(const std::filesystem::path& file) {
  return diagram::to_qpath(file.filename());
}

// The document's characters as the file holds them, each line ending in
// "\n", from its raw text, which keeps every character as typed (the plain
// text would turn a no-break space into a space) and ends each paragraph
// with U+2029.
Texto text_of(QString raw) {
  // Each separator becomes one character, so positions do not shift: "a", U+2029, "b" gives the
  // three characters "a\nb".
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  // UCS-4 joins surrogate pairs: a character beyond U+FFFF, two units in the QString, becomes one
  // element of the Texto.
  const QList<uint> units = raw.toUcs4();
  return Texto(units.begin(), units.end());
}

Texto document_text(const QTextDocument& document) {
  return text_of(document.toRawText());
}

// The cases are positions in the button list, so reordering the buttons means reordering the
// cases. Escape gives 2, which falls to the default with any other answer and keeps the window
// open.
EditorWindow::Unsaved ask_in_box(QWidget& parent, const QString& name) {
  switch (ask(&parent, {.icon = QMessageBox::Warning,
                        .title = QStringLiteral("Cambios sin guardar"),
                        .text = "«" + name + "» tiene cambios sin guardar. ¿Guardarlos?",
                        .buttons = {QStringLiteral("Guardar"), QStringLiteral("Descartar"),
                                    QStringLiteral("Cancelar")},
                        .on_escape = 2})) {
    case 0:
      return EditorWindow::Unsaved::kSave;
    case 1:
      return EditorWindow::Unsaved::kDiscard;
    default:
      return EditorWindow::Unsaved::kCancel;
  }
}

QString ask_in_save_dialog(QWidget& parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(&parent, QStringLiteral("Guardar el autómata"), suggested,
                                      QStringLiteral("Autómatas (*.txt *.TXT);;Todos (*)"));
}

// Only the first button, index 0, is consent; Escape counts as the second.
bool ask_in_utf8_box(QWidget& parent, const QString& encoding) {
  return ask(&parent, {.title = QStringLiteral("Guardar"),
                       .text = "El texto tiene caracteres que " + encoding +
                               ", la codificación del archivo, no puede escribir. ¿Guardarlo "
                               "en UTF-8?",
                       .buttons = {QStringLiteral("Guardar en UTF-8"), QStringLiteral("Cancelar")},
                       .on_escape = 1}) == 0;
}

}  // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent),
      ask_about_unsaved(ask_in_box),
      ask_file_to_save(ask_in_save_dialog),
      ask_to_write_utf8(ask_in_utf8_box),
      report(report_failure) {
  setObjectName(QStringLiteral("Editar"));
  setWindowIcon(window_icon());
  text_ = new TextEditor;
  text_->setObjectName(QStringLiteral("texto"));

  changed_bar_ = new QWidget;
  auto* bar = new QHBoxLayout(changed_bar_);
  bar->setContentsMargins(6, 4, 6, 4);
  changed_label_ = new QLabel;
  auto* reload = new QPushButton(QStringLiteral("Volver a leer"));
  auto* ignore = new QPushButton(QStringLiteral("Seguir con este texto"));
  bar->addWidget(changed_label_, 1);
  bar->addWidget(reload);
  bar->addWidget(ignore);
  changed_bar_->setAutoFillBackground(true);
  // Background and text colour are set as a pair, since a dark theme's light text would be hard to
  // read on the pale yellow.
  QPalette notice = changed_bar_->palette();
  notice.setColor(QPalette::Window, QColor(255, 240, 190));
  notice.setColor(QPalette::WindowText, Qt::black);
  changed_bar_->setPalette(notice);
  changed_bar_->hide();
  connect(reload, &QPushButton::clicked, this, &EditorWindow::reload_from_disk);
  // Carrying on only hides the bar: the text and saved_bytes_ stay as they are, and a later notice
  // with differing bytes shows it again.
  connect(ignore, &QPushButton::clicked, changed_bar_, &QWidget::hide);

  problem_list_ = new QListWidget;
  problem_list_->setObjectName(QStringLiteral("problemas"));
  connect(problem_list_, &QListWidget::itemActivated, this, &EditorWindow::go_to_problem);

  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(text_);
  split->addWidget(problem_list_);
  split->setStretchFactor(0, 4);
  split->setStretchFactor(1, 1);
  auto* centre = new QWidget;
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(changed_bar_);
  column->addWidget(split, 1);
  setCentralWidget(centre);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
  file->addAction(QStringLiteral("&Guardar"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                  [this] { save(); });
  file->addAction(QStringLiteral("Guardar y &volver a leer"), QKeySequence(Qt::CTRL | Qt::Key_R),
                  this, &EditorWindow::save_and_reload);
  file->addSeparator();
  file->addAction(QStringLiteral("&Cerrar"), QKeySequence(Qt::CTRL | Qt::Key_W), this,
                  &QWidget::close);

  // Starting a running timer restarts it, so only the last keystroke counts: with a delay of 250
  // ms, keys at 0, 100 and 200 ms give one check at about 450 ms.
  check_timer_.setSingleShot(true);
  check_timer_.setInterval(kCheckDelay);
  connect(&check_timer_, &QTimer::timeout, this, &EditorWindow::check_now);
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    if (check_) check_timer_.start();
  });
  connect(text_->document(), &QTextDocument::modificationChanged, this,
          &QWidget::setWindowModified);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &EditorWindow::file_changed_on_disk);
  connect(&check_run_, &QFutureWatcher<std::vector<TextMark>>::finished, this, [this] {
    // Cleared before check_now() is called, which would otherwise take the finished run for one
    // still going and merely ask for another.
    check_in_flight_ = false;
    if (check_again_) {
      check_again_ = false;
      return check_now();
    }
    show_problems(check_run_.result());
  });

  resize(640, 560);
  update_title();
}

std::optional<Failure> EditorWindow::open(const std::filesystem::path& file) {
  const FileBytes read = read_file_bytes(file, kMaxFileBytes);
  // Returns before any member is touched, so the old text, file and format survive a failed read.
  // The false marks the failure as one that does not end the program.
  if (read.problem != ReadProblem::kNone) return Failure{unreadable(file, read).message, false};
  const EditableText editable = editable_text(read.bytes);
  format_ = editable.format;
  // The bytes are kept as read, not the decoded text, because file_changed_on_disk() compares them
  // with the disk byte for byte.
  saved_bytes_ = read.bytes;
  text_->setPlainText(diagram::to_qstring(editable.text));
  set_file(file);
  changed_bar_->hide();
  check_now();
  return std::nullopt;
}

void EditorWindow::start_new(const QString& text) {
  if (file_) watcher_.removePath(diagram::to_qpath(*file_));
  file_.reset();
  format_ = TextFormat{};
  saved_bytes_.clear();
  text_->setPlainText(text);
  // With the mark set, may_close() asks about this text even if the user has typed nothing.
  text_->document()->setModified(true);  // not in any file yet
  changed_bar_->hide();
  update_title();
  check_now();
}

bool EditorWindow::is_modified() const {
  return text_->document()->isModified();
}

// Called once text and file agree, after a read or a committed write, because it clears the
// modified mark. The old path is unwatched first, while file_ still holds it.
void EditorWindow::set_file(const std::filesystem::path& file) {
  if (file_) watcher_.removePath(diagram::to_qpath(*file_));
  // When reload_from_disk() calls open(*file_), the parameter refers to the path inside file_
  // itself. Assigning it to itself is harmless, but resetting file_ first would destroy the path
  // still needed below.
  file_ = file;
  watcher_.addPath(diagram::to_qpath(file));
  text_->document()->setModified(false);
  update_title();
}

void EditorWindow::update_title() {
  const QString name = file_ ? file_name(*file_) : QStringLiteral("Autómata nuevo");
  // Qt shows the "[*]" as an asterisk while the window is marked modified and as nothing
  // otherwise.
  setWindowTitle(name + QStringLiteral("[*] — Editar"));
  setWindowModified(is_modified());
}

// Works on local copies until the commit succeeds, so a cancelled dialog or failed write leaves
// file_, saved_bytes_ and the modified mark untouched.
bool EditorWindow::save() {
  std::filesystem::path target;
  if (file_) {
    target = *file_;
  } else {
    const QString chosen = ask_file_to_save(*this, QStringLiteral("AFND.TXT"));
    // The dialog returns an empty name when it is cancelled.
    if (chosen.isEmpty()) return false;
    target = diagram::to_path(chosen);
  }
  const Texto text = document_text(*text_->document());
  std::optional<std::string> bytes = file_bytes(text, format_);
  if (!bytes) {
    if (!ask_to_write_utf8(*this, QString::fromUtf8(encoding_name(format_.encoding).data()))) {
      return false;
    }
    // Stored in the member, so later saves of this file stay in UTF-8 without asking again; the
    // line ends are unchanged.
    format_.encoding = TextEncoding::kUtf8;
    bytes = file_bytes(text, format_);
  }
  CommittedFile written(target);
  written.write(*bytes);
  if (const std::optional<Failure> failure = written.commit()) {
    // The failure is rebuilt with false whatever the original said: report_failure() would end the
    // process for one that ends the program, and the unsaved text would go with it.
    report(Failure{failure->message + " El texto sigue en el editor, sin guardar.", false});
    return false;
  }
  // Updated in the same call as the commit, so when the watcher's notice is handled the bytes on
  // disk match and no bar appears.
  saved_bytes_ = std::move(*bytes);
  set_file(target);
  changed_bar_->hide();
  return true;
}

void EditorWindow::save_and_reload() {
  // A successful save() has passed through set_file(), so file_ holds a path here even for a text
  // that had none before.
  if (save() && on_reload) on_reload(*file_);
}

bool EditorWindow::may_close() {
  if (!is_modified()) return true;
  switch (ask_about_unsaved(*this, file_ ? file_name(*file_) : QStringLiteral("Autómata nuevo"))) {
    case Unsaved::kSave:
      // A cancelled name dialog or a failed write returns false, which keeps the window open with
      // its text.
      return save();
    case Unsaved::kDiscard:
      return true;
    case Unsaved::kCancel:
      break;
  }
  return false;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (may_close()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Saving replaces the file by another of the same name, and the watcher
// loses it: it is watched again, and a change that is our own save is none.
void EditorWindow::file_changed_on_disk() {
  if (!file_) return;
  const QString path = diagram::to_qpath(*file_);
  const FileBytes now = read_file_bytes(*file_, kMaxFileBytes);
  if (now.problem == ReadProblem::kMissing) {
    changed_label_->setText("«" + file_name(*file_) +
                            "» ya no está en el disco; Guardar lo escribe de nuevo.");
    changed_bar_->show();
    // Leaves before the path is watched again, since QFileSystemWatcher cannot add a file that
    // does not exist; the next save watches it through set_file().
    return;
  }
  if (!watcher_.files().contains(path)) watcher_.addPath(path);
  // A file that exists but cannot be read does not pass this test, so the bar is shown for it too.
  if (now.problem == ReadProblem::kNone && now.bytes == saved_bytes_) return;
  changed_label_->setText(
      "Otro programa ha cambiado «" + file_name(*file_) + "». ¿Leerlo otra vez? " +
      (is_modified() ? "Se perderían los cambios de aquí." : "Aquí no hay cambios sin guardar."));
  changed_bar_->show();
}

void EditorWindow::reload_from_disk() {
  if (!file_) return;
  // On failure open() returns before hiding the bar, so the user can try again.
  if (std::optional<Failure> failure = open(*file_)) report(*failure);
}

void EditorWindow::set_check(Check check) {
  check_ = std::move(check);
  check_now();
}

// At most one check runs at a time. Calls made during a run only set a flag, so three of them lead
// to one further run, on the text as it stands when the current one finishes.
void EditorWindow::check_now() {
  // open() and start_new() replace the text, which starts the timer, and then call this directly;
  // stopping it avoids a second check of the same text.
  check_timer_.stop();
  if (!check_) return;
  if (check_in_flight_) {
    check_again_ = true;
    return;
  }
  check_in_flight_ = true;
  // The raw text is the window thread's one copy; the rest is the pool's.
  check_run_.setFuture(QtConcurrent::run([check = check_, raw = text_->document()->toRawText(),
                                          format = format_, file = file_.value_or("AFND.TXT")] {
    // This runs on a pool thread and uses only the captured copies; reading the document or the
    // window's members here would race with typing.
    const Texto text = text_of(raw);
    std::optional<std::string> bytes = file_bytes(text, format);
    // Falls back to the bytes save() would write once the user agreed to UTF-8, so text the file's
    // encoding cannot hold is still checked, without a question.
    if (!bytes) bytes = file_bytes(text, TextFormat{TextEncoding::kUtf8, format.line_end});
    return check(*bytes, file);
  }));
}

bool EditorWindow::checking() const {
  // A requested rerun counts too: the finished handler clears the flag and check_now() sets it
  // again before control returns to the event loop.
  return check_timer_.isActive() || check_in_flight_;
}

void EditorWindow::show_problems(std::vector<TextMark> marks) {
  problem_list_->clear();
  for (const TextMark& mark : marks) {
    // Constructing the item with the list as parent appends it and gives the list ownership;
    // clear() deletes it at the next result.
    auto* item = new QListWidgetItem(mark.listed, problem_list_);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(mark.line)));
    item->setData(Qt::UserRole + 1, QVariant::fromValue(static_cast<qulonglong>(mark.column)));
    item->setForeground(listed_colour(mark));
  }
  // This item carries no position data, which is how go_to_problem() knows to ignore it.
  if (marks.empty()) new QListWidgetItem(QStringLiteral("Sin problemas."), problem_list_);
  // Moved last, because the loop and the empty test above still read the marks.
  text_->set_marks(std::move(marks));
}

void EditorWindow::go_to_problem(QListWidgetItem* item) {
  if (!item || !item->data(Qt::UserRole).isValid()) return;
  text_->go_to(item->data(Qt::UserRole).toULongLong(), item->data(Qt::UserRole + 1).toULongLong());
}

}  // namespace velmor
