// The program's window offscreen, on real files in a temporary folder: the
// menu bar above the main window's client area, the title, opening and
// reading again as fresh starts, a failed open that changes nothing, the
// recent files, the window without an automaton, the problems window that
// opens for errors, and "Salir" asking the editor first.
#include "app/program_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTreeWidget>
#include <fstream>

#include "app/editor_window.h"
#include "app/failure_report.h"
#include "app/problems_window.h"
#include "tests/app/recorded_failures.h"
#include "tests/app/settle.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using testing_support::settle;
using testing_support::TempDir;

using testing_support::RecordedFailures;

QStringList entries(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    QString text = action->text().remove(QLatin1Char('&'));
    if (!action->shortcut().isEmpty()) text += " " + action->shortcut().toString();
    texts << text;
  }
  return texts;
}

constexpr std::string_view kTwoStates =
    "\"A={a}\"\n\"E={p0,p1}\"\n\"Eo={p0}\"\n\"F={p1}\"\n\"d(p0,a)={p1}\"\n";

class ProgramWindowTest : public testing::Test {
 protected:
  ProgramWindowTest() : file_(dir_.write("ejercicio3.txt", samples::kExampleAfndTxt)) {}
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    settle();
  }

  // Settings of the test's own, in its folder.
  std::unique_ptr<QSettings> settings() const {
    return std::make_unique<QSettings>(
        QString::fromStdString((dir_.path() / "ajustes.ini").string()), QSettings::IniFormat);
  }
  std::unique_ptr<ProgramWindow> window_on(const std::filesystem::path& file, bool named) {
    auto window = std::make_unique<ProgramWindow>(load_automaton(file),
                                                  ProgramWindow::Source{file, named}, settings());
    return window;
  }

  TempDir dir_;
  std::filesystem::path file_;
};

TEST_F(ProgramWindowTest, TheMenuBarStandsAboveTheClientAreaWhoseControlsKeepTheirPlaces) {
  const auto window = window_on(file_, true);
  const QList<QMenu*> menus = window->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
  QStringList titles;
  for (QAction* action : window->menuBar()->actions()) titles << action->text().remove('&');
  EXPECT_EQ(titles, (QStringList{"Archivo", "Ver", "Ayuda"}));
  const auto menu = [&](const QString& title) -> const QMenu& {
    for (QAction* action : window->menuBar()->actions()) {
      if (action->text().remove('&') == title) return *action->menu();
    }
    throw std::out_of_range(title.toStdString());
  };
  EXPECT_EQ(entries(menu("Archivo")),
            (QStringList{"Nuevo Ctrl+N", "Abrir… Ctrl+O", "Abrir recientes", "Volver a leer F5",
                         "Editar Ctrl+E", "", "Salir Ctrl+Q"}));
  EXPECT_EQ(entries(menu("Ver")),
            (QStringList{"AFND", "AFD", "AFD mínimo", "", "Paso a paso", "Probar palabra", "",
                         "Conjuntos como en los libros", "", "Problemas del archivo"}));
  EXPECT_EQ(entries(menu("Ayuda")), (QStringList{"Guía del formato F1", "Acerca de"}));

  // The client area is the main window as it stands alone, below the bar;
  // the window is as much taller as the bar is high.
  MainWindow& automatas = window->automatas();
  EXPECT_EQ(window->centralWidget(), &automatas);
  EXPECT_EQ(automatas.objectName(), "Automatas");
  const int bar = window->menuBar()->sizeHint().height();
  EXPECT_GT(bar, 0);
  EXPECT_EQ(window->size(), QSize(579, 263 + bar));
  window->show();
  EXPECT_EQ(automatas.geometry(), QRect(0, bar, 579, 263));
  EXPECT_EQ(automatas.quit_button()->geometry(), QRect(496, 208, 81, 41));
  EXPECT_EQ(automatas.nfa_list()->count(), 7);
}

TEST_F(ProgramWindowTest, TheTitleNamesTheFileOnlyWhenItWasNamed) {
  EXPECT_EQ(window_on(file_, true)->windowTitle(),
            QString::fromUtf8("ejercicio3.txt — VELMOR AFND => AFD"));
  const auto file = dir_.write("AFND.TXT", samples::kExampleAfndTxt);
  const auto plain = window_on(file, false);
  EXPECT_EQ(plain->windowTitle(), "VELMOR AFND => AFD");
  ASSERT_TRUE(plain->reload());
  EXPECT_EQ(plain->windowTitle(), "VELMOR AFND => AFD") << "reading again names nothing new";
}

// A fresh start: the new file's records, the conversion offered again, the
// diagram windows of the one before closed; the file first among the recent.
TEST_F(ProgramWindowTest, OpeningAFileIsAFreshStart) {
  const auto window = window_on(file_, true);
  window->show();
  window->automatas().convert_clicked();
  window->automatas().view_nfa_clicked();
  window->automatas().view_dfa_clicked();
  QPointer<diagram::DiagramWindow> afnd = window->automatas().nfa_window();
  QPointer<diagram::DiagramWindow> afd = window->automatas().dfa_window();
  ASSERT_TRUE(afnd && afd);

  const auto other = dir_.write("otro.txt", kTwoStates);
  ASSERT_TRUE(window->open_file(other));
  settle();
  EXPECT_TRUE(afnd.isNull());
  EXPECT_TRUE(afd.isNull());
  MainWindow& fresh = window->automatas();
  EXPECT_EQ(fresh.nfa_list()->item(1), "E={p0,p1}");
  EXPECT_EQ(fresh.dfa_list()->count(), 0);
  EXPECT_FALSE(fresh.convert_button()->isHidden());
  EXPECT_FALSE(fresh.view_nfa_button()->isHidden());
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("otro.txt — VELMOR AFND => AFD"));
  EXPECT_EQ(window->recent_files().files().front(), QString::fromStdString(other.string()));
}

// "Ver > Conjuntos como en los libros": checked, the client area's DFA and
// its AFD window are built on the textbooks' construction, the choice is
// kept in the settings for the next start, and a fresh start takes it;
// --conjuntos (use_naming) chooses it for the run without keeping it.
TEST_F(ProgramWindowTest, ConjuntosComoEnLosLibrosIsRememberedAndEveryClientAreaTakesIt) {
  const auto two_orders = dir_.write("dos.txt",
                                     "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n"
                                     "\"d(q0,a)={q1,q2}\"\n\"d(q0,b)={q2,q1}\"\n");
  auto window = window_on(two_orders, true);
  QAction& entry = window->action(QStringLiteral("Conjuntos como en los libros"));
  EXPECT_TRUE(entry.isCheckable());
  EXPECT_FALSE(entry.isChecked());
  window->automatas().convert_clicked();
  window->action(QStringLiteral("AFD")).trigger();
  ASSERT_NE(window->automatas().dfa_window(), nullptr);
  const QString title = window->automatas().dfa_window()->windowTitle();
  EXPECT_EQ(window->automatas().dfa_list()->item(1), "S={{q0},{q1,q2},{q2,q1},{Ø}}");

  entry.trigger();
  EXPECT_EQ(window->automatas().naming(), Naming::kAsSet);
  EXPECT_EQ(window->automatas().dfa_list()->item(1), "S={{q0},{q1,q2},{Ø}}");
  ASSERT_NE(window->automatas().dfa_window(), nullptr);
  EXPECT_EQ(window->automatas().dfa_window()->windowTitle(), title + " (conjuntos)");
  EXPECT_TRUE(settings()->value("conjuntos").toBool());

  ASSERT_TRUE(window->open_file(file_));
  EXPECT_EQ(window->automatas().naming(), Naming::kAsSet) << "a fresh start keeps it";
  window.reset();
  settle();
  window = window_on(two_orders, true);
  EXPECT_TRUE(window->action(QStringLiteral("Conjuntos como en los libros")).isChecked());
  EXPECT_EQ(window->automatas().naming(), Naming::kAsSet) << "the next start too";

  window->action(QStringLiteral("Conjuntos como en los libros")).trigger();
  EXPECT_FALSE(settings()->value("conjuntos").toBool());
  window->use_naming(Naming::kAsSet);
  EXPECT_TRUE(window->action(QStringLiteral("Conjuntos como en los libros")).isChecked());
  EXPECT_EQ(window->automatas().naming(), Naming::kAsSet);
  EXPECT_FALSE(settings()->value("conjuntos").toBool()) << "for this run only";
}

// A file that cannot be loaded is told, as a failure that lets the program
// go on, and everything stays as it was, the conversion included.
TEST_F(ProgramWindowTest, AFileThatCannotBeLoadedChangesNothing) {
  RecordedFailures recorded;
  const auto window = window_on(file_, true);
  window->automatas().convert_clicked();
  MainWindow* before = &window->automatas();
  const auto short_file = dir_.write("corto.txt", "\"A={a}\"\n\"E={q0}\"\n");
  for (const std::filesystem::path& file : {dir_.path() / "falta.txt", short_file}) {
    SCOPED_TRACE(file.string());
    EXPECT_FALSE(window->open_file(file));
    EXPECT_EQ(&window->automatas(), before);
    EXPECT_EQ(window->automatas().dfa_list()->count(), 10);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("ejercicio3.txt — VELMOR AFND => AFD"));
  }
  ASSERT_EQ(recorded.failures.size(), 2u);
  EXPECT_NE(recorded.failures[0].message.find("No se encuentra"), std::string::npos);
  EXPECT_NE(recorded.failures[1].message.find("2 registros"), std::string::npos);
  for (const Failure& failure : recorded.failures) EXPECT_FALSE(failure.ends_program);

  // The file changed on disk into one that fails: reading it again keeps
  // the automaton as it was read before.
  dir_.write("ejercicio3.txt", "\"A={a}\"\n");
  EXPECT_FALSE(window->reload());
  EXPECT_EQ(window->automatas().nfa_list()->count(), 7);
}

TEST_F(ProgramWindowTest, ReadingAgainTakesTheFileAsItIsNow) {
  const auto window = window_on(file_, true);
  dir_.write("ejercicio3.txt", kTwoStates);
  ASSERT_TRUE(window->reload());
  EXPECT_EQ(window->automatas().nfa_list()->item(1), "E={p0,p1}");
}

TEST_F(ProgramWindowTest, RecentFilesKeepTheLastEightNewestFirst) {
  const std::unique_ptr<QSettings> kept = settings();
  RecentFiles recent(*kept);
  for (int i = 1; i <= 10; ++i) recent.add(QStringLiteral("/aula/%1.txt").arg(i));
  recent.add(QStringLiteral("/aula/5.txt"));
  EXPECT_EQ(recent.files(),
            (QStringList{"/aula/5.txt", "/aula/10.txt", "/aula/9.txt", "/aula/8.txt", "/aula/7.txt",
                         "/aula/6.txt", "/aula/4.txt", "/aula/3.txt"}));
  recent.remove(QStringLiteral("/aula/10.txt"));
  EXPECT_EQ(RecentFiles(*settings()).files().size(), 7) << "kept in the settings";
}

// Without an automaton only the file commands and "Salir" work; "Nuevo"
// puts the bundled example into the editor, unsaved.
TEST_F(ProgramWindowTest, WithoutAnAutomatonOnlyTheFileCommandsWork) {
  ProgramWindow window(settings());
  EXPECT_FALSE(window.has_automaton());
  EXPECT_EQ(window.windowTitle(), "VELMOR AFND => AFD");
  EXPECT_EQ(window.automatas().nfa_list()->count(), 0);
  EXPECT_FALSE(window.automatas().convert_button()->isEnabled());
  EXPECT_FALSE(window.automatas().view_nfa_button()->isEnabled());
  EXPECT_TRUE(window.automatas().quit_button()->isEnabled());
  EXPECT_FALSE(window.action("AFD").isEnabled());
  EXPECT_FALSE(window.action("Volver a leer").isEnabled());

  window.action("Nuevo").trigger();
  ASSERT_NE(window.editor(), nullptr);
  EXPECT_FALSE(window.editor()->file());
  EXPECT_TRUE(window.editor()->is_modified());
  EXPECT_EQ(window.editor()->text().toPlainText(),
            QString::fromUtf8(samples::kExampleAfndTxt.data()));
  EXPECT_EQ(window.editor()->windowTitle(), QString::fromUtf8("Autómata nuevo[*] — Editar"));
  window.editor()->ask_about_unsaved = [](QWidget&, const QString&) {
    return EditorWindow::Unsaved::kDiscard;
  };
}

// The problems window opens by itself for a file with errors, beside the
// window and not over it, and not for warnings alone; a double click on a
// problem opens the editor at its place.
TEST_F(ProgramWindowTest, TheProblemsWindowOpensForErrorsAndLeadsToTheirPlace) {
  const auto warned = dir_.write("aviso.txt", "\"A={a}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"F={}\"\n");
  const auto only_warnings = window_on(warned, true);
  only_warnings->show();
  ASSERT_FALSE(only_warnings->file_problems().empty()) << "F={} is empty: a warning";
  EXPECT_EQ(only_warnings->problems(), nullptr);
  only_warnings->close();

  const auto wrong = dir_.write("mal.txt", "\"A={a}\"\n\"E={q0,q11}\"\n\"Eo={q0}\"\n\"F={q0}\"\n");
  const auto window = window_on(wrong, true);
  EXPECT_EQ(window->problems(), nullptr) << "not before the window is shown";
  window->show();
  ProblemsWindow* problems = window->problems();
  ASSERT_NE(problems, nullptr);
  EXPECT_TRUE(problems->isVisible());
  EXPECT_FALSE(problems->frameGeometry().intersects(window->frameGeometry()));
  QTreeWidgetItem* first = problems->table().topLevelItem(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(0), "2");
  EXPECT_EQ(first->text(1), "8") << "where the name q11 begins";
  EXPECT_TRUE(first->text(2).startsWith("Error: ")) << first->text(2).toStdString();

  emit problems->table().itemActivated(first, 0);
  ASSERT_NE(window->editor(), nullptr);
  EXPECT_EQ(window->editor()->file(), wrong);
  EXPECT_EQ(window->editor()->text().textCursor().blockNumber(), 1);
  EXPECT_EQ(window->editor()->text().textCursor().positionInBlock(), 7);
  // The same problems, marked in the editor and listed below its text.
  QElapsedTimer waited;
  waited.start();
  while (window->editor()->checking() && waited.elapsed() < 5000) QCoreApplication::processEvents();
  EXPECT_EQ(window->editor()->text().marks().size(), window->file_problems().size());
  EXPECT_EQ(window->editor()->problem_list().count(),
            static_cast<int>(window->file_problems().size()));
}

// "Salir" asks the editor about unsaved changes first; "Cancelar" keeps
// every window open, "Descartar" lets them go.
TEST_F(ProgramWindowTest, SalirAsksTheEditorFirst) {
  auto* window = window_on(file_, true).release();
  window->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<ProgramWindow> alive = window;
  window->show();
  window->action("AFD mínimo").trigger();
  ASSERT_NE(window->automatas().minimal_dfa_window(), nullptr) << "from the Ver menu";
  window->edit();
  EditorWindow* editor = window->editor();
  ASSERT_NE(editor, nullptr);
  editor->text().appendPlainText("\"d(q2,a)={q2}\"");
  EditorWindow::Unsaved answer = EditorWindow::Unsaved::kCancel;
  int asked = 0;
  editor->ask_about_unsaved = [&](QWidget&, const QString& name) {
    EXPECT_EQ(name, "ejercicio3.txt");
    ++asked;
    return answer;
  };
  window->automatas().view_nfa_clicked();
  window->automatas().quit_button()->click();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_NE(window->automatas().nfa_window(), nullptr) << "nothing closed before the question";

  answer = EditorWindow::Unsaved::kDiscard;
  window->action("Salir").trigger();
  settle();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(testing_support::read_file(file_), samples::kExampleAfndTxt)
      << "discarded, not written";
}

// A theme's larger standard font does not reach the buttons, whose captions
// were laid out for the standard size.
TEST(ButtonFont, StaysWhateverTheApplicationsFont) {
  const QFont before = QApplication::font();
  QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 16));
  MainWindow window(samples::example_nfa());
  QApplication::setFont(before);
  for (QPushButton* button :
       {window.view_nfa_button(), window.convert_button(), window.view_dfa_button()}) {
    EXPECT_EQ(button->font().family(), "Sans Serif");
    EXPECT_EQ(button->font().pointSizeF(), 9);
  }
}

}  // namespace
}  // namespace velmor
