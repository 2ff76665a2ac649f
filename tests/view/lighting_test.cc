// A window's lighting on the bundled example's DFA: a hidden state is
// neither drawn nor gives its tooltip, a lit one is filled, and the legend
// cut after the states found shows their entries alone.
#include "diagram/lighting.h"

#include <gtest/gtest.h>

#include <QImage>

#include "diagram/builds.h"
#include "diagram/drawing_parts.h"
#include "engine/conversion.h"
#include "tests/support/samples.h"
#include "tests/view/client_picture.h"
#include "view/diagram_window.h"
#include "view/lit_painter.h"

namespace velmor::diagram {
namespace {

// The rightmost dark pixel of the rows from `top` to `bottom`; -1 for none.
int rightmost_ink(const QImage& image, int top, int bottom) {
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 100) right = std::max(right, x);
    }
  }
  return right;
}

TEST(Lighting, HidesLightsAndCutsWhatTheWindowDraws) {
  const NfaData nfa = samples::example_nfa();
  const DfaData dfa = convert(nfa).value();
  DiagramWindow window(crear_afd(nfa, dfa, qt_measure()));
  const DrawingParts parts = partes_afd(window.model(), nfa, dfa);
  // r3's circle spans x 267..308, y 133..174 (pixels).
  const QPointF on_r3(287, 140);
  const QImage whole = testing::client_picture(window);
  ASSERT_FALSE(window.tooltip_at(on_r3).isEmpty());
  ASSERT_LT(qGray(whole.pixel(267, 153)), 100);

  window.lighting().hide(parts.state(3));
  window.lighting().light(parts.state(2));
  ASSERT_TRUE(parts.legend());
  window.lighting().cut(*parts.legend(), parts.legend_characters(1));
  const QImage lit = testing::client_picture(window);
  EXPECT_TRUE(window.tooltip_at(on_r3).isEmpty());
  EXPECT_GT(qGray(lit.pixel(267, 153)), 200) << "r3 is not drawn";
  EXPECT_EQ(lit.pixelColor(187, 141), lit_colours().fill) << "r2 is filled";
  // The legend's line, y 32 to 45: "r1={q0}" alone, its other entries cut.
  const int all = rightmost_ink(whole, 32, 45);
  const int first = rightmost_ink(lit, 32, 45);
  EXPECT_GT(first, 100);
  EXPECT_LT(first, all - 100);

  window.lighting().clear();
  EXPECT_EQ(testing::client_picture(window), whole);
}

}  // namespace
}  // namespace velmor::diagram
