/*
 * Drives the main window through its button handlers and checks the lists, the buttons and the
 * diagram windows that result. Automata come from short texts passed through the real loader, and
 * failures are recorded so that a test can count them and go on. Closing a window and destroying
 * it are separate moments in Qt: tests hold windows in a QPointer and call settle() before they
 * expect one to be gone. Tests about the program's end run the real event loop with a time limit.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/failure_report.h"
#include "diagram/builds.h"
#include "engine/utf8.h"
#include "io/loader.h"
#include "tests/app/recorded_failures.h"
#include "tests/app/settle.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"
#include "view/image_menu.h"
#include "view/whole_picture.h"

namespace velmor {
namespace {

using testing_support::settle;
using testing_support::TempDir;

using samples::kExampleAfndTxt;

// The text goes through a real file, so decoding and record splitting are exercised too. A load
// that fails is thrown with its message, because gtest's ASSERT macros work only in functions that
// return void.
NfaData load_text(std::string_view bytes) {
  TempDir dir;
  Result<NfaData> nfa = load_nfa(dir.write("AFND.TXT", bytes));
  if (!nfa) throw std::runtime_error(nfa.failure().message);
  return std::move(nfa).value();
}

// Gathers the rows into one value, so a single comparison covers their number, order and text.
QStringList items(const ListBox* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i);
  return out;
}

// Runs the event loop as the program does, posting `steps` one after the
// other into it. Gives the loop's exit code: 0 when it ended because the
// last window closed, -1 when it was still running a few seconds on.
int run_program(std::vector<std::function<void()>> steps) {
  // The steps wait in the queue until exec() below starts the loop. A step that follows a close
  // therefore runs only if the loop is still alive by then.
  for (std::function<void()>& step : steps) QTimer::singleShot(0, qApp, std::move(step));
  QTimer guard;
  guard.setSingleShot(true);
  // Without this exit a window that stayed open would hang the whole test run; -1 tells that case
  // from the 0 of a normal end.
  QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
  guard.start(5000);
  return QCoreApplication::exec();
}

using testing_support::RecordedFailures;

// Notes, in order, which windows receive their close request.
class CloseRecorder : public QObject {
 public:
  // The log is held by reference, so it must outlive the recorder; several recorders can share one
  // log and so keep a common order.
  CloseRecorder(std::vector<std::string>& log, std::function<void()> on_close = {})
      : log_(log), on_close_(std::move(on_close)) {}
  // A filter sees the event before the watched window does, so on_close_ observes the state at the
  // moment the close is requested, not after it is done.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      log_.push_back(watched->objectName().toStdString());
      if (on_close_) on_close_();
    }
    // Returning false passes the event on; true would swallow it and the window would never close.
    return false;
  }

 private:
  std::vector<std::string>& log_;
  std::function<void()> on_close_;
};

// Gives each test a main window of its own on the example automaton. The diagram windows have no
// parent, so destroying window_ would not take them along; TearDown closes them while window_
// still exists, and settle() lets their deletion finish. window_ itself is skipped, being a member
// that the fixture destroys.
class AutomatasTest : public testing::Test {
 protected:
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != &window_) w->close();
    }
    settle();
  }
  MainWindow window_{load_text(kExampleAfndTxt)};
};

TEST_F(AutomatasTest, LaysOutEveryControlAtFifteenTwipsAPixel) {
  EXPECT_EQ(window_.windowTitle(), "VELMOR AFND => AFD");
  EXPECT_EQ(window_.size(), QSize(579, 263));  // 8685 x 3945 twips
  EXPECT_TRUE(window_.windowIcon().availableSizes().contains(QSize(32, 32)));
  struct Expected {
    QWidget* control;
    QWidget* container;
    QString caption;
    QRect pixels;
  };
  // Positions are relative to the container, not to the window: nfa_list at (8, 24) inside a frame
  // at (16, 8) stands at (24, 32) in the window. The empty captions of the two lists are not
  // compared, since only frames and buttons have one to check.
  const std::vector<Expected> table = {
      {window_.nfa_frame(), &window_, "AFND", {16, 8, 233, 193}},
      {window_.nfa_list(), window_.nfa_frame(), "", {8, 24, 217, 160}},
      {window_.dfa_list(), window_.dfa_frame(), "", {8, 24, 305, 160}},
      {window_.view_nfa_button(), &window_, "Ver AFND", {16, 208, 65, 41}},
      {window_.convert_button(), &window_, "AFND ==> AFD", {96, 208, 97, 41}},
      {window_.view_dfa_button(), &window_, "Ver AFD", {208, 208, 57, 41}},
      {window_.quit_button(), &window_, "Salir", {496, 208, 81, 41}},
      {window_.dfa_frame(), &window_, "AFD", {256, 8, 321, 193}},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.control->objectName().toStdString());
    EXPECT_EQ(e.control->parentWidget(), e.container);
    EXPECT_EQ(e.control->geometry(), e.pixels);
    EXPECT_FALSE(e.control->isHidden());
    EXPECT_TRUE(e.control->isEnabled());
    if (auto* frame = qobject_cast<QGroupBox*>(e.control)) {
      EXPECT_EQ(frame->title(), e.caption);
    }
    if (auto* button = qobject_cast<QPushButton*>(e.control)) {
      EXPECT_EQ(button->text(), e.caption);
    }
  }

  // Controls keep their places whatever the size of the window.
  window_.resize(900, 500);
  EXPECT_EQ(window_.quit_button()->geometry(), QRect(496, 208, 81, 41));
  // Smaller than the area the controls take up, so they are cut off rather than moved or shrunk.
  window_.resize(200, 100);
  EXPECT_EQ(window_.dfa_frame()->geometry(), QRect(256, 8, 321, 193));
}

TEST_F(AutomatasTest, FramesAndSalirUseTheComicFontAndTheListsTheStandardOne) {
  struct Expected {
    QWidget* control;
    double points;
  };
  for (const Expected& e : {Expected{window_.nfa_frame(), 12}, Expected{window_.quit_button(), 12},
                            Expected{window_.dfa_frame(), 11.25}}) {
    SCOPED_TRACE(e.control->objectName().toStdString());
    // QFont keeps the family that was asked for even when another is substituted; QFontInfo below
    // tells which one is really used.
    EXPECT_EQ(e.control->font().family(), "Comic Sans MS");
    EXPECT_DOUBLE_EQ(e.control->font().pointSizeF(), e.points);
    EXPECT_TRUE(e.control->font().bold());
    // Drawn in the free look-alike when the original is not installed.
    const QString drawn = QFontInfo(e.control->font()).family();
    EXPECT_TRUE(drawn == "Comic Sans MS" || drawn == "Comic Neue") << drawn.toStdString();
  }
  // The expected font is read from the application, so the check holds on a machine with any
  // default font.
  const QFont standard = QApplication::font();
  for (QWidget* control :
       {static_cast<QWidget*>(window_.nfa_list()), static_cast<QWidget*>(window_.dfa_list()),
        static_cast<QWidget*>(window_.view_nfa_button()),
        static_cast<QWidget*>(window_.convert_button()),
        static_cast<QWidget*>(window_.view_dfa_button())}) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_EQ(control->font().family(), standard.family());
    EXPECT_EQ(control->font().pointSizeF(), standard.pointSizeF());
    EXPECT_EQ(control->font().bold(), standard.bold());
  }
}

TEST_F(AutomatasTest, TabOrderRunsOverListsThenButtons) {
  std::vector<std::string> order;
  QWidget* w = window_.nfa_list();
  // The focus chain is a ring that also holds widgets Tab does not stop at, such as the frames;
  // those are left out by their policy. The test comes at the end of the loop because the walk
  // starts on the very widget that ends it.
  do {
    if (w->focusPolicy() & Qt::TabFocus) order.push_back(w->objectName().toStdString());
    w = w->nextInFocusChain();
  } while (w != window_.nfa_list());
  EXPECT_EQ(order, (std::vector<std::string>{"Lb_afnd", "Lb_afd", "Ver_AFND", "Tansforma",
                                             "Ver_AFD", "Command1"}));
}

TEST_F(AutomatasTest, BackgroundIsTheActiveWindowColourOfTheScheme) {
  const QPalette before = QGuiApplication::palette();
  QPalette scheme = before;
  scheme.setColor(QPalette::Active, QPalette::Window, QColor(10, 120, 200));
  // The two colours differ on purpose: a background that followed the window's real, inactive
  // state would come out red.
  scheme.setColor(QPalette::Inactive, QPalette::Window, QColor(200, 10, 10));
  QApplication::setPalette(scheme);
  // Between the frames and the buttons nothing covers the background; the
  // window is not active, and still takes the active colour.
  const QImage image = window_.grab().toImage();
  // The palette belongs to the whole application, so it is put back as soon as the picture is
  // taken, before any check.
  QApplication::setPalette(before);
  EXPECT_FALSE(window_.isActiveWindow());
  // The frames end at y = 8 + 193 = 201 and the buttons begin at 208, so row 204 is bare
  // background; (4, 4) lies above and left of the first frame.
  EXPECT_EQ(image.pixelColor(300, 204), QColor(10, 120, 200));
  EXPECT_EQ(image.pixelColor(4, 4), QColor(10, 120, 200));
}

TEST_F(AutomatasTest, StartsHiddenWithTheRecordsListedAndNothingConverted) {
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(items(window_.nfa_list()),
            (QStringList{"A={a,b}", "E={q0,q1,q2}", "Eo={q0}", "F={q2}", "d(q0,a)={q0,q1}",
                         "d(q0,b)={q0}", "d(q1,b)={q2}"}));
  EXPECT_EQ(window_.dfa_list()->count(), 0);
  EXPECT_EQ(window_.nfa_window(), nullptr);
  EXPECT_EQ(window_.dfa_window(), nullptr);
}

TEST_F(AutomatasTest, ListsShowTextsBeyondLatin1) {
  // The single byte D8 followed by a brace is not valid UTF-8, so the loader falls back to
  // Windows-1252, where it is Ø. The expected string spells the same letter in UTF-8.
  MainWindow window(
      load_text("\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n\"d(q0,a)={\xD8}\"\n"));
  EXPECT_EQ(window.nfa_list()->item(4), QString::fromUtf8("d(q0,a)={\xC3\x98}"));
}

TEST_F(AutomatasTest, ConversionListsTheDfaAndHidesItsButton) {
  window_.convert_clicked();
  // From {q0}, a leads to {q0,q1} and b back to {q0}. From {q0,q1}, b adds q1's move to q2 and
  // gives {q0,q2}, the one set that holds the final state q2. Three states times two letters,
  // after four heading lines, make ten rows.
  EXPECT_EQ(items(window_.dfa_list()),
            (QStringList{"A={a,b}", "S={{q0},{q0,q1},{q0,q2}}", "So={{q0}}", "F={{q0,q2}}",
                         "d({q0},a)={q0,q1}", "d({q0},b)={q0}", "d({q0,q1},a)={q0,q1}",
                         "d({q0,q1},b)={q0,q2}", "d({q0,q2},a)={q0,q1}", "d({q0,q2},b)={q0}"}));
  EXPECT_EQ(window_.dfa().estados_afd.size(), 3u);
  EXPECT_TRUE(window_.convert_button()->isHidden());
  EXPECT_FALSE(window_.view_nfa_button()->isHidden());
  EXPECT_FALSE(window_.view_dfa_button()->isHidden());
}

TEST_F(AutomatasTest, ConversionPastTheListLimitReportsAndTheProgramGoesOn) {
  RecordedFailures recorded;
  // With two letters the listing would need 4 + 2 × 16384 = 32772 lines, just past the 32767 that
  // the message names.
  MainWindow window(load_text(samples::afnd_txt(samples::kth_from_end(14))));  // 2^14 DFA states
  window.convert_clicked();
  ASSERT_EQ(recorded.failures.size(), 1u);
  EXPECT_FALSE(recorded.failures[0].ends_program);
  EXPECT_NE(recorded.failures[0].message.find("32767"), std::string::npos)
      << recorded.failures[0].message;
  EXPECT_EQ(window.dfa_list()->count(), 0);
  // A refused conversion leaves no partial result behind, yet its button hides as after a
  // successful one, while the AFD button stays available.
  EXPECT_TRUE(window.dfa().estados_afd.empty());
  EXPECT_TRUE(window.dfa().listado.empty());
  EXPECT_TRUE(window.convert_button()->isHidden());
  EXPECT_FALSE(window.view_dfa_button()->isHidden());
}

// 512 DFA states, each named 100,000 times in "F={...}": past the listing's
// budget, reported as the line limit is.
TEST_F(AutomatasTest, ConversionPastTheListingBudgetReportsAndTheProgramGoesOn) {
  RecordedFailures recorded;
  std::string text = samples::afnd_txt(samples::kth_from_end(9));
  std::string finals = "\"F={q0";
  for (int i = 1; i < 100'000; ++i) finals += ",q0";
  // The 8 characters replaced are the whole quoted record, quotes included. Were it not in the
  // text, find() would give npos and replace() would throw, so the test cannot pass on the
  // unchanged automaton. The new record makes 512 × 100,000 = 51.2 million names, each longer than
  // one character, which is well over 50 Mi (52.4 million) characters.
  text.replace(text.find("\"F={q9}\""), 8, finals + "}\"");
  MainWindow window(load_text(text));
  window.convert_clicked();
  ASSERT_EQ(recorded.failures.size(), 1u);
  EXPECT_FALSE(recorded.failures[0].ends_program);
  EXPECT_NE(recorded.failures[0].message.find("50 Mi"), std::string::npos)
      << recorded.failures[0].message;
  EXPECT_EQ(window.dfa_list()->count(), 0);
  EXPECT_GT(window.nfa_list()->count(), 0);
  EXPECT_TRUE(window.convert_button()->isHidden());
}

// A diagram past its budget is reported, not opened, and its button stays;
// the other diagram still opens.
TEST_F(AutomatasTest, DiagramPastItsBudgetIsReportedAndNotOpened) {
  RecordedFailures recorded;
  std::string line = "\"d(q0,a)={q0";
  // One target stands before the loop and i starts at 1, so the line ends up with kMaxControls / 2
  // targets. That many are already enough to pass the budget of controls.
  for (std::size_t i = 1; i < diagram::kMaxControls / 2; ++i) line += ",q0";
  MainWindow window(load_text("\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n" + line + "}\"\n"));
  window.show();
  window.view_nfa_clicked();
  ASSERT_EQ(recorded.failures.size(), 1u);
  EXPECT_FALSE(recorded.failures[0].ends_program);
  EXPECT_NE(recorded.failures[0].message.find("diagrama del AFND"), std::string::npos)
      << recorded.failures[0].message;
  EXPECT_FALSE(window.nfa_window());
  EXPECT_FALSE(window.view_nfa_button()->isHidden());

  // The repeated targets are a burden on the AFND diagram alone: converting and opening AFD add no
  // second failure.
  window.convert_clicked();
  window.view_dfa_clicked();
  EXPECT_EQ(recorded.failures.size(), 1u);
  EXPECT_TRUE(window.dfa_window());
}

TEST_F(AutomatasTest, ConversionFailureThatEndsTheProgramIsReported) {
  RecordedFailures recorded;
  // The initial state's move on a takes a line too short to hold a target.
  MainWindow window(load_text("\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n\"d(q0,a)\"\n"));
  window.convert_clicked();
  ASSERT_EQ(recorded.failures.size(), 1u);
  // Unlike the limits tested above, this failure is marked as ending the program; here it is only
  // recorded, so the test can go on to look at the list.
  EXPECT_TRUE(recorded.failures[0].ends_program);
  EXPECT_EQ(window.dfa_list()->count(), 0);
}

TEST_F(AutomatasTest, ViewButtonHidesWhileItsFreshWindowIsOpen) {
  // Holds functions rather than pointers because the window behind a button is a different object
  // after each opening and must be asked for again. The AFD row runs without a conversion, so its
  // window opens on an empty DFA.
  struct View {
    std::function<void()> press;
    std::function<QPushButton*()> button;
    std::function<diagram::DiagramWindow*()> window;
    QString caption;
    QSize client;
  };
  const std::vector<View> views = {
      {[&] { window_.view_nfa_clicked(); }, [&] { return window_.view_nfa_button(); },
       [&] { return window_.nfa_window(); }, "Automata Finito No Determinista", QSize(495, 308)},
      {[&] { window_.view_dfa_clicked(); }, [&] { return window_.view_dfa_button(); },
       [&] { return window_.dfa_window(); }, "Automata Finito Determinista", QSize(487, 302)},
  };
  window_.show();
  for (const View& v : views) {
    SCOPED_TRACE(v.caption.toStdString());
    v.press();
    // A QPointer turns null when its window is destroyed, which lets the test tell a window that
    // is closed from one that is gone.
    QPointer<diagram::DiagramWindow> first = v.window();
    ASSERT_TRUE(first);
    EXPECT_TRUE(v.button()->isHidden());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(first->parentWidget(), nullptr);  // no owner
    EXPECT_EQ(first->windowTitle(), v.caption);
    EXPECT_EQ(first->size(), v.client);
    EXPECT_EQ(first->windowIcon().cacheKey(), window_.windowIcon().cacheKey());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_FALSE(window_.quit_button()->isHidden());

    first->close();
    // The button is back as soon as close() returns, before the window object has been deleted.
    EXPECT_FALSE(v.button()->isHidden());
    EXPECT_EQ(v.window(), nullptr);

    v.press();
    diagram::DiagramWindow* second = v.window();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());  // the first one is still being taken down
    settle();
    EXPECT_TRUE(first.isNull());
    // The first window is destroyed while the second is open; that late end must not bring the
    // button back.
    EXPECT_TRUE(v.button()->isHidden());
    second->close();
  }
}

TEST_F(AutomatasTest, BothDiagramWindowsCanBeOpenTogether) {
  window_.view_nfa_clicked();
  window_.view_dfa_clicked();
  ASSERT_TRUE(window_.nfa_window() && window_.dfa_window());
  EXPECT_TRUE(window_.nfa_window()->isVisible());
  EXPECT_TRUE(window_.dfa_window()->isVisible());
  // Opening AFD does not convert anything, so the conversion is still on offer.
  EXPECT_FALSE(window_.convert_button()->isHidden());
}

TEST_F(AutomatasTest, DiagramWindowsCopyTheirWholePictureFromTheirContextMenu) {
  window_.convert_clicked();
  window_.view_nfa_clicked();
  window_.view_dfa_clicked();
  for (diagram::DiagramWindow* diagram : {window_.nfa_window(), window_.dfa_window()}) {
    ASSERT_NE(diagram, nullptr);
    auto* menu = diagram->findChild<diagram::ImageMenu*>();
    ASSERT_NE(menu, nullptr) << diagram->objectName().toStdString();
    // Emptied before each copy, so the picture of the first diagram cannot pass for that of the
    // second.
    QGuiApplication::clipboard()->clear();
    menu->copy_action().trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), diagram::whole_extent(*diagram).size());
  }
  EXPECT_EQ(window_.nfa_window()->objectName(), QStringLiteral("AFND")) << "offered as AFND.png";
  EXPECT_EQ(window_.dfa_window()->objectName(), QStringLiteral("AFD"));
}

// "Ver AFD mínimo" in AFD's context menu: a window of its own, built as AFD
// is, with the same menu; the entry is disabled while it is open, and
// "Salir" closes it first.
TEST_F(AutomatasTest, TheMinimalDfaOpensInAWindowOfItsOwn) {
  MainWindow window(
      load_text("\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n"
                "\"d(q0,a)={q1,q2}\"\n\"d(q0,b)={q2,q1}\"\n"));  // r2 and r3: one class
  window.convert_clicked();
  window.view_dfa_clicked();
  ASSERT_NE(window.dfa_window(), nullptr);

  window.view_minimal_dfa_clicked();
  QPointer<diagram::DiagramWindow> minimal = window.minimal_dfa_window();
  ASSERT_TRUE(minimal);
  EXPECT_TRUE(minimal->isVisible());
  EXPECT_EQ(minimal->objectName(), QStringLiteral("AFD_minimo")) << "offered as AFD_minimo.png";
  EXPECT_EQ(minimal->windowTitle(), QStringLiteral("Automata Finito Determinista Mínimo"));
  // The conversion reaches r1={q0}, r2={q1,q2}, r3={q2,q1} and r4={Ø}. r2 and r3 are both final
  // and go to r4 on either letter, so nothing tells them apart and they become m2.
  EXPECT_EQ(minimal->model().at("Referencia").caption, U"     m1={r1}     m2={r2,r3}     m3={r4}");
  EXPECT_NE(minimal->findChild<diagram::ImageMenu*>(), nullptr);
  window.view_minimal_dfa_clicked();
  EXPECT_EQ(window.minimal_dfa_window(), minimal.data()) << "not opened twice";
  minimal->close();
  EXPECT_EQ(window.minimal_dfa_window(), nullptr);

  std::vector<std::string> closed;
  CloseRecorder recorder(closed);
  // Opened again after its close above, so that quitting finds two diagrams and their order can be
  // seen. The entry for AFND is absent from the log because that window was never opened.
  window.view_minimal_dfa_clicked();
  ASSERT_NE(window.minimal_dfa_window(), nullptr);
  window.minimal_dfa_window()->installEventFilter(&recorder);
  window.dfa_window()->installEventFilter(&recorder);
  window.quit_clicked();
  EXPECT_EQ(closed, (std::vector<std::string>{"AFD_minimo", "AFD"}));
}

// The textbooks' construction chosen after the conversion: the set reached
// as q1,q2 and as q2,q1 is one DFA state; Lb_afd, AFD (where it stood, its
// title saying so) and the minimal DFA's window are built again; chosen
// off again, all is as before.
TEST_F(AutomatasTest, TheTextbooksConstructionBuildsTheDfaAndItsWindowsAgain) {
  MainWindow window(
      load_text("\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n"
                "\"d(q0,a)={q1,q2}\"\n\"d(q0,b)={q2,q1}\"\n"));
  window.convert_clicked();
  const QStringList listing = items(window.dfa_list());
  EXPECT_EQ(listing[1], "S={{q0},{q1,q2},{q2,q1},{Ø}}");
  window.view_dfa_clicked();
  // Moved away from where it opened; otherwise a new window in the default place could look like
  // one that kept its place.
  window.dfa_window()->move(window.dfa_window()->pos() + QPoint(40, 30));
  const QRect afd_place = window.dfa_window()->geometry();
  window.view_minimal_dfa_clicked();
  const QString afd_title = window.dfa_window()->windowTitle();
  QPointer<diagram::DiagramWindow> old_afd = window.dfa_window();

  window.set_naming(Naming::kAsSet);
  EXPECT_EQ(window.naming(), Naming::kAsSet);
  EXPECT_EQ(items(window.dfa_list()),
            (QStringList{"A={a,b}", "S={{q0},{q1,q2},{Ø}}", "So={{q0}}", "F={{q1,q2}}",
                         "d({q0},a)={q1,q2}", "d({q0},b)={q1,q2}", "d({q1,q2},a)={Ø}",
                         "d({q1,q2},b)={Ø}", "d({Ø},a)={Ø}", "d({Ø},b)={Ø}"}));
  ASSERT_NE(window.dfa_window(), nullptr);
  EXPECT_NE(window.dfa_window(), old_afd.data());
  // The old window may already be deleted or may still await deletion, so either is accepted as
  // long as it no longer shows.
  EXPECT_FALSE(old_afd && old_afd->isVisible());
  EXPECT_TRUE(window.dfa_window()->isVisible());
  EXPECT_TRUE(window.view_dfa_button()->isHidden());
  EXPECT_EQ(window.dfa_window()->geometry(), afd_place);
  EXPECT_EQ(window.dfa_window()->windowTitle(), afd_title + " (conjuntos)");
  EXPECT_EQ(window.dfa_window()->model().at("Referencia").caption,
            U"     r1={q0}     r2={q1,q2}     r3={Ø}");
  ASSERT_NE(window.minimal_dfa_window(), nullptr);
  // With the two orders already merged into r2, minimizing finds nothing more to join and each
  // class holds one state.
  EXPECT_EQ(window.minimal_dfa_window()->model().at("Referencia").caption,
            U"     m1={r1}     m2={r2}     m3={r3}");

  window.set_naming(Naming::kAsReached);
  EXPECT_EQ(items(window.dfa_list()), listing);
  EXPECT_EQ(window.dfa_window()->windowTitle(), afd_title);
  EXPECT_EQ(window.minimal_dfa_window()->model().at("Referencia").caption,
            U"     m1={r1}     m2={r2,r3}     m3={r4}");
}

// Before the conversion the construction chosen is the conversion's to
// come; a DFA the listing's construction cannot hold (eight states whose
// one set comes in thousands of orders) converts once the textbooks' is
// chosen, and is refused again without it.
TEST_F(AutomatasTest, TheTextbooksConstructionBeforeTheConversionAndPastTheListLimit) {
  std::string text =
      "\"A={a,b}\"\n\"E={q0,q1,q2,q3,q4,q5,q6,q7}\"\n\"Eo={q0}\"\n\"F={q7}\"\n"
      "\"d(q0,a)={q1,q2,q3,q4,q5,q6,q7,q0}\"\n\"d(q0,b)={q1}\"\n\"d(q1,b)={q0}\"\n";
  // The letter a takes q1 to q7 each to the next state, q7 going round to q0, while b swaps q0
  // with q1 and leaves the others in place. Applied to a list of all eight, these moves keep
  // changing its order but not its members.
  for (int i = 1; i < 8; ++i) {
    const std::string q = "q" + std::to_string(i);
    text += "\"d(" + q + ",a)={q" + std::to_string((i + 1) % 8) + "}\"\n";
    if (i > 1) text += "\"d(" + q + ",b)={" + q + "}\"\n";
  }
  RecordedFailures recorded;
  MainWindow refused(load_text(text));
  refused.convert_clicked();
  ASSERT_EQ(recorded.failures.size(), 1u);
  EXPECT_NE(recorded.failures[0].message.find("32767"), std::string::npos);
  // A change of construction after a refused conversion converts again by itself, without another
  // click, and this time succeeds: the failure count stays at one.
  refused.set_naming(Naming::kAsSet);
  EXPECT_EQ(recorded.failures.size(), 1u);
  EXPECT_EQ(refused.dfa().estados_afd.size(), 9u);
  // As sets there are the eight single states, reached one from another, and the full set that q0
  // gives on a, which both letters lead back to itself. Nine states times two letters are the 18
  // transitions after the four heading lines.
  EXPECT_EQ(refused.dfa_list()->count(), 4 + 18);
  refused.set_naming(Naming::kAsReached);
  EXPECT_EQ(recorded.failures.size(), 2u);
  // The refusal also clears the DFA that the other construction had produced, so no list remains
  // that disagrees with the construction chosen.
  EXPECT_EQ(refused.dfa_list()->count(), 0);
  EXPECT_TRUE(refused.dfa().estados_afd.empty());

  // The construction can also be given when the window is made; it then applies to the first
  // conversion.
  MainWindow later(load_text(text), Naming::kAsSet);
  EXPECT_EQ(later.naming(), Naming::kAsSet);
  later.convert_clicked();
  EXPECT_EQ(later.dfa().estados_afd.size(), 9u);
}

TEST_F(AutomatasTest, PictureTooLargeForAnImageIsReportedAndTheWindowStaysOpen) {
  RecordedFailures recorded;
  MainWindow window(load_text(samples::afnd_txt(samples::kth_from_end(13))));  // 8192 in a row
  window.convert_clicked();
  window.view_dfa_clicked();
  ASSERT_NE(window.dfa_window(), nullptr);
  window.dfa_window()->findChild<diagram::ImageMenu*>()->copy_action().trigger();
  // A count of one also shows that the conversion and the opening of the window went through: 8192
  // states at two letters need 16388 lines, within the list limit. Only the copy as an image is
  // refused.
  ASSERT_EQ(recorded.failures.size(), 1u);
  EXPECT_FALSE(recorded.failures[0].ends_program);
  EXPECT_NE(recorded.failures[0].message.find("píxeles"), std::string::npos);
  EXPECT_TRUE(window.dfa_window()->isVisible());
}

TEST_F(AutomatasTest, OpenDiagramKeepsItsBuildAndTheNextOpeningBuildsAfresh) {
  const auto measure = diagram::qt_measure();
  // Builds the diagram from an empty DfaData, as the window below does before the conversion, to
  // get the size its model should keep.
  const std::size_t before = diagram::crear_afd(window_.nfa(), DfaData{}, measure).order().size();
  window_.view_dfa_clicked();
  QPointer<diagram::DiagramWindow> open = window_.dfa_window();
  window_.convert_clicked();
  EXPECT_EQ(window_.dfa_window(), open.data());
  // The conversion changed the window's data, but the model of the open diagram was built earlier
  // and keeps its size.
  EXPECT_EQ(open->model().order().size(), before);

  open->close();
  window_.view_dfa_clicked();
  const std::size_t after =
      diagram::crear_afd(window_.nfa(), window_.dfa(), measure).order().size();
  EXPECT_EQ(window_.dfa_window()->model().order().size(), after);
}

TEST_F(AutomatasTest, SalirClosesAfdThenAfndThenTheMainWindow) {
  std::vector<std::string> closed;
  bool buttons_back_before_main_closed = false;
  CloseRecorder diagrams(closed);
  CloseRecorder main(closed, [&] {
    // Read when the main window's close request arrives. Both buttons being back by then shows
    // that the diagrams had finished closing first, not merely been asked to.
    buttons_back_before_main_closed =
        !window_.view_nfa_button()->isHidden() && !window_.view_dfa_button()->isHidden();
  });
  window_.setObjectName("Automatas");
  window_.installEventFilter(&main);
  window_.show();
  window_.view_nfa_clicked();
  window_.view_dfa_clicked();
  // The recorder logs object names, so they are set here to fix what the log will read.
  window_.nfa_window()->setObjectName("AFND");
  window_.dfa_window()->setObjectName("AFD");
  window_.nfa_window()->installEventFilter(&diagrams);
  window_.dfa_window()->installEventFilter(&diagrams);

  EXPECT_EQ(run_program({[&] { window_.quit_clicked(); }}), 0);
  EXPECT_EQ(closed, (std::vector<std::string>{"AFD", "AFND", "Automatas"}));
  EXPECT_TRUE(buttons_back_before_main_closed);
  EXPECT_FALSE(window_.isVisible());
}

TEST_F(AutomatasTest, SalirWithNoDiagramOpenClosesTheMainWindowAlone) {
  window_.show();
  EXPECT_EQ(run_program({[&] { window_.quit_clicked(); }}), 0);
  EXPECT_FALSE(window_.isVisible());
}

TEST(AutomatasLifecycle, ClosingTheMainWindowLeavesAnOpenDiagramAndTheProgramEndsWithIt) {
  // Allocated with new because WA_DeleteOnClose makes the window delete itself; a local variable
  // would be destroyed twice.
  QPointer<MainWindow> window = new MainWindow(load_text(kExampleAfndTxt));
  window->setAttribute(Qt::WA_DeleteOnClose);  // as the program makes it
  window->show();
  window->view_nfa_clicked();
  QPointer<diagram::DiagramWindow> afnd = window->nfa_window();
  ASSERT_TRUE(afnd);

  bool afnd_stayed = false;
  bool afnd_closed = false;
  const int code = run_program({[&] { window->close(); },
                                [&] {
                                  // The main window has closed; AFND alone keeps the
                                  // program running.
                                  afnd_stayed = afnd && afnd->isVisible();
                                  if (afnd) afnd->close();  // no main window to show a button in
                                  // Set by the step itself: had the loop ended with the main
                                  // window, this step would not have run and the flag would still
                                  // be false, though the exit code would be 0 all the same.
                                  afnd_closed = true;
                                }});
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(afnd_stayed);
  EXPECT_TRUE(afnd_closed) << "the program ended with AFND still open";
  settle();
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(afnd.isNull());
}

TEST(AutomatasLifecycle, ADiagramClosedAfterTheMainWindowShowsNoButton) {
  // Here the main window is closed but still exists, unlike in the test before, where closing also
  // deletes it.
  MainWindow window(load_text(kExampleAfndTxt));
  window.show();
  window.view_dfa_clicked();
  QPointer<diagram::DiagramWindow> afd = window.dfa_window();
  window.close();
  ASSERT_TRUE(afd);
  afd->close();
  // Closing the diagram would normally show its button again; after the main window has closed it
  // must neither do that nor bring the window back.
  EXPECT_TRUE(window.view_dfa_button()->isHidden());
  EXPECT_FALSE(window.isVisible());
  settle();
}

// An exception that escapes any event handler reaches the same report.
class Faulty : public QObject {
 public:
  // Throws only on the event the test sends and passes others to QObject, so that ordinary events
  // are handled as usual.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::out_of_range("índice 7 fuera de la lista");
    return QObject::event(e);
  }
};

TEST(FailureReport, ExceptionsEscapingAHandlerAreReportedAndEndTheProgram) {
  RecordedFailures recorded;
  Faulty faulty;
  QEvent event(QEvent::User);
  // sendEvent delivers at once through the application's notify(), so the report is complete when
  // the call returns. An exception not caught on that path would come out here and fail the test.
  QCoreApplication::sendEvent(&faulty, &event);
  ASSERT_EQ(recorded.failures.size(), 1u);
  EXPECT_TRUE(recorded.failures[0].ends_program);
  EXPECT_NE(recorded.failures[0].message.find("índice 7 fuera de la lista"), std::string::npos);
}

}  // namespace
}  // namespace velmor
