// The editor window, "NOMBRE — Editar": an automaton's file as plain text
// (app/text_editor.h), the problems the checker finds in it marked as they
// are typed and listed below the text, and the commands that take the text
// back to the file and the main window:
//
//   Guardar (Ctrl+S)                   writes the file
//   Guardar y volver a leer (Ctrl+R)   writes it, then opens it afresh in
//                                      the main window
//   Cerrar (Ctrl+W)
//
// The file is written whole or not at all (process/committed_file.h), in
// the encoding and
// line ends it was read with (io/text_file.h) when they can hold the text;
// when they cannot, only after asking, in UTF-8. A text without a file
// (Nuevo) asks for a name at its first save. The editor writes nowhere but
// the file it edits; a save that fails says why and keeps the text, unsaved.
//
// Nothing is lost without a question: closing the window with unsaved
// changes asks whether to save them (Guardar, Descartar, Cancelar), and a
// file changed on disk by another program while it is open is noticed and
// offered for reading again in a bar above the text (the text in the
// editor stays until the user says otherwise).
//
// The dialogs are seams: tests put functions there that answer without one.
#pragma once

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/text_editor.h"
#include "engine/result.h"
#include "io/text_file.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velmor {

class EditorWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit EditorWindow(QWidget* parent = nullptr);

  // Reads `file` into the editor, replacing its text; a failure (the file
  // cannot be read) changes nothing.
  std::optional<Failure> open(const std::filesystem::path& file);
  // A text of no file yet, unsaved.
  void start_new(const QString& text);

  const std::optional<std::filesystem::path>& file() const { return file_; }
  const TextFormat& format() const { return format_; }
  TextEditor& text() const { return *text_; }
  bool is_modified() const;

  // Guardar; true when the text is in the file.
  bool save();
  // Guardar y volver a leer.
  void save_and_reload();
  // Asks about unsaved changes, saving them if so chosen; true when the
  // window may go (nothing unsaved, saved, or discarded).
  bool may_close();

  // What the editor marks and lists: the problems of the text's bytes as
  // the file would hold them. Null: nothing is checked. The check runs on a
  // thread of Qt's pool, on a copy of the text, so that typing goes on
  // meanwhile: reading a file of 16 MB as the loader does takes longer than
  // a keystroke may (150-250 ms, docs/performance.md). A check whose text
  // changed while it ran is dropped and run again on the new text.
  using Check = std::function<std::vector<TextMark>(const std::string& bytes,
                                                    const std::filesystem::path& file)>;
  void set_check(Check check);
  // The text checked now, without waiting for the pause in typing.
  void check_now();
  // Whether a check is waiting for the pause or running.
  bool checking() const;
  // The pause in typing after which the text is checked, milliseconds.
  static constexpr int kCheckDelay = 250;

  // The bar that says the file changed on disk; hidden while it has not.
  QWidget& changed_bar() const { return *changed_bar_; }
  // Reads the file again, dropping the editor's text (the bar's button).
  void reload_from_disk();

  // The list of problems below the text.
  QListWidget& problem_list() const { return *problem_list_; }

  // Guardar y volver a leer's second half: the program window opens the file.
  std::function<void(const std::filesystem::path&)> on_reload;

  // The seams.
  enum class Unsaved { kSave, kDiscard, kCancel };
  std::function<Unsaved(QWidget& parent, const QString& name)> ask_about_unsaved;
  // A name to save a text without a file under, from `suggested`; empty: none.
  std::function<QString(QWidget& parent, const QString& suggested)> ask_file_to_save;
  // Whether to write in UTF-8 a text the file's encoding cannot hold.
  std::function<bool(QWidget& parent, const QString& encoding)> ask_to_write_utf8;
  std::function<void(const Failure&)> report;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void set_file(const std::filesystem::path& file);
  void update_title();
  void file_changed_on_disk();
  void show_problems(std::vector<TextMark> marks);
  void go_to_problem(QListWidgetItem* item);

  TextEditor* text_;
  QWidget* changed_bar_;
  QLabel* changed_label_;
  QListWidget* problem_list_;
  std::optional<std::filesystem::path> file_;
  TextFormat format_;
  std::string saved_bytes_;  // what the file holds as far as the editor knows
  QFileSystemWatcher watcher_;
  QTimer check_timer_;
  Check check_;
  QFutureWatcher<std::vector<TextMark>> check_run_;
  bool check_in_flight_ = false;  // from the run's start to its result taken
  bool check_again_ = false;      // the text changed while check_run_ ran
};

}  // namespace velmor
