// The editor window offscreen, on real files in a temporary folder: a save
// writes the file whole in its encoding and line ends, asks before changing
// the encoding, and a save that fails keeps the text; closing with unsaved
// changes asks; a change on disk is offered for reading again; the checker's
// problems are marked and listed as the text is typed.
#include "app/editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTextBlock>
#include <fstream>

#include "app/program_window.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using testing_support::ReadOnlyFolder;
using testing_support::TempDir;

// Runs the event loop until `done`, or five seconds.
bool eventually(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

// An editor whose questions are answered by the test and whose failures
// are recorded.
class EditorTest : public testing::Test {
 protected:
  EditorTest() {
    editor_.report = [this](const Failure& failure) { failures_.push_back(failure); };
    editor_.ask_about_unsaved = [this](QWidget&, const QString&) {
      ++unsaved_questions_;
      return unsaved_answer_;
    };
    editor_.ask_to_write_utf8 = [this](QWidget&, const QString& encoding) {
      utf8_asked_for_ = encoding;
      return utf8_answer_;
    };
  }
  ~EditorTest() override {
    editor_.ask_about_unsaved = [](QWidget&, const QString&) {
      return EditorWindow::Unsaved::kDiscard;
    };
  }

  // Types `text` at the end of line `line` (from 1).
  void type_at_end_of(int line, const QString& text) {
    QTextCursor cursor(editor_.text().document()->findBlockByNumber(line - 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor_.text().setTextCursor(cursor);
    editor_.text().insertPlainText(text);
  }

  TempDir dir_;
  EditorWindow editor_;
  std::vector<Failure> failures_;
  EditorWindow::Unsaved unsaved_answer_ = EditorWindow::Unsaved::kCancel;
  int unsaved_questions_ = 0;
  bool utf8_answer_ = false;
  QString utf8_asked_for_;
};

// An old file in Windows-1252 with CRLF: a save writes the edit in the same
// encoding and line ends, and nothing else of the file changes.
TEST_F(EditorTest, SaveWritesTheFileInItsEncodingAndLineEnds) {
  const auto file = dir_.write("viejo.txt", "\"A={a}\"\r\n\"E={q0}\"\r\n\"F={\xD8}\"\r\n");
  ASSERT_EQ(editor_.open(file), std::nullopt);
  EXPECT_EQ(editor_.text().document()->findBlockByNumber(2).text(), QString::fromUtf8("\"F={Ø}\""));
  EXPECT_EQ(editor_.windowTitle(), QString::fromUtf8("viejo.txt[*] — Editar"));
  EXPECT_FALSE(editor_.is_modified());
  type_at_end_of(2, QStringLiteral(" "));
  EXPECT_TRUE(editor_.is_modified());
  ASSERT_TRUE(editor_.save());
  EXPECT_EQ(testing_support::read_file(file), "\"A={a}\"\r\n\"E={q0}\" \r\n\"F={\xD8}\"\r\n");
  EXPECT_FALSE(editor_.is_modified());
  EXPECT_TRUE(failures_.empty());
}

// A character the file's encoding cannot hold: the save asks before it
// writes UTF-8, and without a yes writes nothing.
TEST_F(EditorTest, ATextTheEncodingCannotHoldIsWrittenInUtf8OnlyAfterAsking) {
  const std::string old = "\"A={a}\"\r\n\"F={\xD8}\"\r\n";
  const auto file = dir_.write("viejo.txt", old);
  ASSERT_EQ(editor_.open(file), std::nullopt);
  type_at_end_of(1, QString::fromUtf8("ε"));
  EXPECT_FALSE(editor_.save());
  EXPECT_EQ(utf8_asked_for_, "Windows-1252");
  EXPECT_EQ(testing_support::read_file(file), old);
  EXPECT_TRUE(editor_.is_modified());

  utf8_answer_ = true;
  ASSERT_TRUE(editor_.save());
  EXPECT_EQ(testing_support::read_file(file), "\"A={a}\"\xCE\xB5\r\n\"F={\xC3\x98}\"\r\n");
  EXPECT_EQ(editor_.format().encoding, TextEncoding::kUtf8);
}

// A save into a folder that cannot be written says why, leaves the file as
// it was and keeps the text, unsaved.
TEST_F(EditorTest, AFailedSaveIsToldAndLosesNothing) {
  const auto file = dir_.write("AFND.TXT", samples::kExampleAfndTxt);
  ASSERT_EQ(editor_.open(file), std::nullopt);
  type_at_end_of(7, QStringLiteral("\n\"d(q2,a)={q2}\""));
  const QString typed = editor_.text().toPlainText();
  {
    const ReadOnlyFolder read_only(dir_.path());
    if (!read_only.works()) GTEST_SKIP() << "this file system lets the folder be written";
    EXPECT_FALSE(editor_.save());
  }
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_FALSE(failures_[0].ends_program);
  EXPECT_NE(failures_[0].message.find("No se puede escribir \"" + file.string() + "\""),
            std::string::npos)
      << failures_[0].message;
  EXPECT_NE(failures_[0].message.find("sigue en el editor, sin guardar"), std::string::npos)
      << failures_[0].message;
  EXPECT_NE(failures_[0].message.find("permiso"), std::string::npos) << failures_[0].message;
  EXPECT_EQ(testing_support::read_file(file), samples::kExampleAfndTxt);
  EXPECT_EQ(editor_.text().toPlainText(), typed);
  EXPECT_TRUE(editor_.is_modified());
  ASSERT_TRUE(editor_.save()) << "writable again, the same text saves";
  EXPECT_EQ(testing_support::read_file(file),
            std::string(samples::kExampleAfndTxt) + "\"d(q2,a)={q2}\"\n");
}

// Closing with unsaved changes asks: Cancelar keeps the window, Guardar
// writes before it goes, Descartar lets it go without writing.
TEST_F(EditorTest, ClosingWithUnsavedChangesAsks) {
  const auto file = dir_.write("AFND.TXT", samples::kExampleAfndTxt);
  ASSERT_EQ(editor_.open(file), std::nullopt);
  editor_.show();
  EXPECT_TRUE(editor_.close()) << "nothing to ask about";
  EXPECT_EQ(unsaved_questions_, 0);

  editor_.show();
  type_at_end_of(1, QStringLiteral("x"));
  unsaved_answer_ = EditorWindow::Unsaved::kCancel;
  EXPECT_FALSE(editor_.close());
  EXPECT_TRUE(editor_.isVisible());
  unsaved_answer_ = EditorWindow::Unsaved::kSave;
  EXPECT_TRUE(editor_.close());
  EXPECT_EQ(testing_support::read_file(file).substr(0, 10), "\"A={a,b}\"x");

  editor_.show();
  type_at_end_of(1, QStringLiteral("y"));
  unsaved_answer_ = EditorWindow::Unsaved::kDiscard;
  EXPECT_TRUE(editor_.close());
  EXPECT_EQ(testing_support::read_file(file).substr(0, 11), "\"A={a,b}\"x\n");
  EXPECT_EQ(unsaved_questions_, 3);
}

// A new automaton asks for its name at its first save, and is then that
// file's editor.
TEST_F(EditorTest, ANewTextIsSavedUnderTheNameGiven) {
  editor_.start_new(QStringLiteral("\"A={a}\"\n"));
  const auto target = dir_.path() / "nuevo.txt";
  QString offered;
  editor_.ask_file_to_save = [&](QWidget&, const QString& suggested) {
    offered = suggested;
    return QString::fromStdString(target.string());
  };
  ASSERT_TRUE(editor_.save());
  EXPECT_EQ(offered, "AFND.TXT");
  EXPECT_EQ(testing_support::read_file(target), "\"A={a}\"\n");
  EXPECT_EQ(editor_.file(), target);
  EXPECT_EQ(editor_.windowTitle(), QString::fromUtf8("nuevo.txt[*] — Editar"));
}

// Another program changes the file: the bar offers it; "Volver a leer"
// takes the file's text. The editor's own save is no change.
TEST_F(EditorTest, AChangeOnDiskIsOfferedForReadingAgain) {
  const auto file = dir_.write("AFND.TXT", samples::kExampleAfndTxt);
  ASSERT_EQ(editor_.open(file), std::nullopt);
  editor_.show();
  type_at_end_of(1, QStringLiteral(" "));
  ASSERT_TRUE(editor_.save());
  QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
  EXPECT_TRUE(editor_.changed_bar().isHidden()) << "its own save";

  std::ofstream(file, std::ios::binary) << "\"A={z}\"\n";
  ASSERT_TRUE(eventually([&] { return !editor_.changed_bar().isHidden(); }));
  EXPECT_TRUE(editor_.text().toPlainText().startsWith("\"A={a,b}\" ")) << "kept until asked";
  editor_.reload_from_disk();
  EXPECT_EQ(editor_.text().toPlainText(), "\"A={z}\"\n");
  EXPECT_TRUE(editor_.changed_bar().isHidden());
  EXPECT_FALSE(editor_.is_modified());
}

// As the text is typed the checker's problems are marked under their
// columns, with their messages as tooltips, and listed below; a double
// click on one goes to its place. The check runs on a thread of its own.
TEST_F(EditorTest, ProblemsAreMarkedAndListedAsTheTextIsTyped) {
  const auto file = dir_.write("AFND.TXT", samples::kExampleAfndTxt);
  editor_.set_check(check_text);
  ASSERT_EQ(editor_.open(file), std::nullopt);
  ASSERT_TRUE(eventually([&] { return !editor_.checking(); }));
  EXPECT_TRUE(editor_.text().marks().empty());
  EXPECT_EQ(editor_.problem_list().item(0)->text(), "Sin problemas.");

  type_at_end_of(2, QString());  // line 2: "E={q0,q1,q2}"
  QTextCursor cursor(editor_.text().document()->findBlockByNumber(1));
  cursor.setPosition(cursor.position() + 11);  // after q2
  editor_.text().setTextCursor(cursor);
  editor_.text().insertPlainText(QStringLiteral("2"));  // q22: three characters
  EXPECT_TRUE(editor_.text().marks().empty()) << "not before the pause in typing";
  ASSERT_TRUE(eventually([&] { return !editor_.text().marks().empty(); }));
  const TextMark& mark = editor_.text().marks().front();
  EXPECT_EQ(mark.line, 2u);
  EXPECT_EQ(mark.column, 11u) << "where the name q22 begins";
  EXPECT_TRUE(mark.error);
  EXPECT_NE(editor_.text().messages_at(2, 11).indexOf("q22"), -1)
      << editor_.text().messages_at(2, 11).toStdString();
  EXPECT_TRUE(editor_.text().messages_at(1, 3).isEmpty());
  EXPECT_EQ(editor_.text().extraSelections().size(),
            static_cast<qsizetype>(editor_.text().marks().size()));

  QListWidgetItem* listed = editor_.problem_list().item(0);
  EXPECT_TRUE(listed->text().startsWith(QString::fromUtf8("línea 2, columna 11: ")))
      << listed->text().toStdString();
  editor_.text().moveCursor(QTextCursor::Start);
  emit editor_.problem_list().itemActivated(listed);
  EXPECT_EQ(editor_.text().textCursor().blockNumber(), 1);
  EXPECT_EQ(editor_.text().textCursor().positionInBlock(), 10);
}

// "Guardar y volver a leer" writes the file, then the program window opens
// it afresh: from a new automaton to its lists without leaving the program.
TEST(EditorAndProgram, SaveAndReloadShowsTheTextInTheMainWindow) {
  TempDir dir;
  ProgramWindow window(std::make_unique<QSettings>(
      QString::fromStdString((dir.path() / "ajustes.ini").string()), QSettings::IniFormat));
  window.show();
  window.new_automaton();
  EditorWindow& editor = *window.editor();
  const auto target = dir.path() / "ejercicio1.txt";
  editor.ask_file_to_save = [&](QWidget&, const QString&) {
    return QString::fromStdString(target.string());
  };
  editor.text().moveCursor(QTextCursor::End);
  editor.text().insertPlainText(QStringLiteral("\"d(q2,a)={q2}\"\n"));
  editor.save_and_reload();
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("ejercicio1.txt — VELMOR AFND => AFD"));
  EXPECT_EQ(window.automatas().nfa_list()->count(), 8);
  EXPECT_TRUE(window.automatas().convert_button()->isEnabled());
  window.automatas().convert_clicked();
  EXPECT_GT(window.automatas().dfa_list()->count(), 0);
  window.automatas().view_dfa_clicked();
  EXPECT_NE(window.automatas().dfa_window(), nullptr);
  window.automatas().close_diagrams();
}

}  // namespace
}  // namespace velmor
