// "Paso a paso" and "Probar palabra" on the bundled example, offscreen: the
// table grows one row per step, the keys move as the buttons do, the
// drawings are lit while a window is open (and again when a drawing is
// opened afresh) and plain once it closes; a word's run ends with both
// verdicts, or where a symbol outside the alphabet stops it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>

#include "app/main_window.h"
#include "app/steps_window.h"
#include "app/word_window.h"
#include "diagram/drawing_parts.h"
#include "io/loader.h"
#include "tests/app/settle.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using diagram::Mark;
using testing_support::settle;

NfaData example() {
  testing_support::TempDir dir;
  return load_nfa(dir.write("AFND.TXT", samples::kExampleAfndTxt)).value();
}

// The key's action among the controls', as the window's shortcut runs it.
void press(StepControls& controls, Qt::Key key) {
  for (QAction* action : controls.actions()) {
    if (action->shortcut() == QKeySequence(key)) return action->trigger();
  }
  ADD_FAILURE() << "no action for the key";
}

class SteppingTest : public testing::Test {
 protected:
  void TearDown() override {
    window_.close_diagrams();
    settle();
  }

  // How state i of a diagram window is marked: its circle's mark.
  static Mark state_mark(const diagram::DiagramWindow& window, const diagram::DrawingParts& parts,
                         int i) {
    return window.lighting().at(parts.state(i).circle);
  }

  MainWindow window_{example()};
};

TEST_F(SteppingTest, PasoAPasoConvertsOpensBothDrawingsAndGrowsTheTable) {
  window_.view_steps_clicked();
  auto* steps = qobject_cast<StepsWindow*>(window_.steps_window());
  ASSERT_NE(steps, nullptr);
  ASSERT_EQ(window_.dfa().estados_afd.size(), 3u) << "converted first";
  ASSERT_NE(window_.nfa_window(), nullptr);
  ASSERT_NE(window_.dfa_window(), nullptr);
  const diagram::DrawingParts afnd =
      diagram::partes_afnd(window_.nfa_window()->model(), window_.nfa());
  const diagram::DrawingParts afd =
      diagram::partes_afd(window_.dfa_window()->model(), window_.nfa(), window_.dfa());
  StepControls& controls = steps->controls();
  EXPECT_EQ(controls.last(), 6u);
  EXPECT_EQ(steps->table().model()->rowCount(), 0);
  EXPECT_FALSE(controls.back_button()->isEnabled());
  // Before the first step, r1 alone.
  EXPECT_EQ(state_mark(*window_.dfa_window(), afd, 2), Mark::kHidden);

  controls.next_button()->click();  // r1 on a reaches r2, new
  EXPECT_EQ(steps->table().model()->rowCount(), 1);
  EXPECT_EQ(steps->table().model()->index(0, 4).data().toString(), QStringLiteral("q0→{q0,q1}"));
  EXPECT_EQ(state_mark(*window_.nfa_window(), afnd, 1), Mark::kFilled);
  EXPECT_EQ(state_mark(*window_.nfa_window(), afnd, 2), Mark::kPlain);
  // q0's arrows on a, what it contributes, and not its loop on b.
  for (const diagram::ArrowParts& arrow : afnd.arrows_of(1, 1)) {
    EXPECT_EQ(window_.nfa_window()->lighting().at(arrow.picture), Mark::kFilled);
  }
  EXPECT_EQ(window_.nfa_window()->lighting().at(afnd.arrows_of(1, 2).front().label), Mark::kPlain);
  EXPECT_EQ(state_mark(*window_.dfa_window(), afd, 1), Mark::kFilled);
  EXPECT_EQ(state_mark(*window_.dfa_window(), afd, 2), Mark::kFilled);
  EXPECT_EQ(state_mark(*window_.dfa_window(), afd, 3), Mark::kHidden);
  EXPECT_EQ(window_.dfa_window()->lighting().at(afd.arrows_of(1, 1).front().picture),
            Mark::kFilled);

  press(controls, Qt::Key_Right);
  press(controls, Qt::Key_Right);
  press(controls, Qt::Key_Right);  // step 4: r2 on b reaches r3, new
  EXPECT_EQ(steps->table().model()->rowCount(), 4);
  EXPECT_EQ(state_mark(*window_.nfa_window(), afnd, 2), Mark::kFilled);
  EXPECT_EQ(state_mark(*window_.dfa_window(), afd, 3), Mark::kFilled);
  press(controls, Qt::Key_Left);
  EXPECT_EQ(steps->table().model()->rowCount(), 3);
  EXPECT_EQ(state_mark(*window_.dfa_window(), afd, 3), Mark::kHidden);
  press(controls, Qt::Key_End);
  EXPECT_EQ(steps->table().model()->rowCount(), 6);
  EXPECT_FALSE(controls.next_button()->isEnabled());

  // A drawing closed and opened again is lit as well.
  window_.dfa_window()->close();
  window_.view_dfa_clicked();
  const diagram::DrawingParts again =
      diagram::partes_afd(window_.dfa_window()->model(), window_.nfa(), window_.dfa());
  EXPECT_EQ(state_mark(*window_.dfa_window(), again, 3), Mark::kFilled);
  press(controls, Qt::Key_Home);
  EXPECT_EQ(steps->table().model()->rowCount(), 0);

  window_.view_steps_clicked();
  EXPECT_EQ(window_.steps_window(), steps) << "brought to the front, not opened twice";
  steps->close();
  settle();
  EXPECT_EQ(window_.steps_window(), nullptr);
  EXPECT_TRUE(window_.dfa_window()->lighting().empty());
  EXPECT_TRUE(window_.nfa_window()->lighting().empty());
}

TEST_F(SteppingTest, ProbarPalabraRunsAWordToItsVerdicts) {
  window_.view_steps_clicked();
  window_.view_word_clicked();
  settle();
  EXPECT_EQ(window_.steps_window(), nullptr) << "one at a time";
  auto* word = qobject_cast<WordWindow*>(window_.word_window());
  ASSERT_NE(word, nullptr);
  const diagram::DrawingParts afd =
      diagram::partes_afd(window_.dfa_window()->model(), window_.nfa(), window_.dfa());
  word->field().setText(QStringLiteral("aab"));
  word->run_button().click();
  StepControls& controls = word->controls();
  EXPECT_EQ(controls.last(), 3u);
  EXPECT_EQ(state_mark(*window_.dfa_window(), afd, 1), Mark::kFilled);
  controls.end_button()->click();
  EXPECT_EQ(state_mark(*window_.dfa_window(), afd, 3), Mark::kFilled);
  EXPECT_EQ(window_.dfa_window()->lighting().note(), U"acepta");
  EXPECT_EQ(window_.nfa_window()->lighting().note(), U"acepta");
  EXPECT_EQ(word->verdict().text(), QStringLiteral("AFND: acepta · AFD: acepta"));
  press(controls, Qt::Key_Left);
  EXPECT_TRUE(word->verdict().text().isEmpty());
  EXPECT_TRUE(window_.dfa_window()->lighting().note().empty());

  // "c" is no symbol: the run stops before it, rejected by both.
  word->field().setText(QStringLiteral("acb"));
  word->run_button().click();
  EXPECT_EQ(controls.last(), 1u);
  controls.end_button()->click();
  EXPECT_NE(word->verdict().text().indexOf(QStringLiteral("«c» no está en el alfabeto")), -1)
      << word->verdict().text().toStdString();
  EXPECT_TRUE(window_.dfa_window()->lighting().note().starts_with(U"rechaza"));
}

}  // namespace
}  // namespace velmor
