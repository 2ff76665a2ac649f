// The parts of a built diagram found by counting its clones: each state's
// and each arrow's controls are the ones the build made for it.
#include "diagram/drawing_parts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/diagram/fixtures.h"

namespace velmor::diagram {
namespace {

// What stands at a place of the painting order: "fig_estado(2)".
std::string at(const Window& window, std::size_t place) {
  const ControlRef& ref = window.order()[place];
  return std::string(ref.name) + "(" + std::to_string(ref.index) + ")";
}

// The arrows of the DFA's specified example: every kind once, a loop on r2
// and one on r3, one arrow to each pair.
TEST(DrawingParts, AreTheControlsTheBuildMadeForEachStateAndArrow) {
  const NfaData nfa = testing::nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {U"q2"}, {});
  const DfaData dfa = testing::dfa({U"{q0}", U"{q1}", U"{q2}"},
                                   {U"d({q0},a)={q1}", U"d({q0},b)={q2}", U"d({q1},a)={q1}",
                                    U"d({q1},b)={q0}", U"d({q2},a)={q0}", U"d({q2},b)={q2}"});
  const Window window = testing::afd(nfa, dfa);
  const DrawingParts parts = partes_afd(window, nfa, dfa);
  ASSERT_EQ(parts.states(), 3u);
  for (int i = 1; i <= 3; ++i) {
    const std::string n = "(" + std::to_string(i) + ")";
    EXPECT_EQ(at(window, parts.state(i).circle), "fig_estado" + n);
    EXPECT_EQ(at(window, parts.state(i).name), "nom_estado" + n);
    EXPECT_EQ(at(window, parts.state(i).ring), "fig_estado_final" + n);
  }
  const char* const pictures[] = {"fig_line(2)",       "fig_line_arriba(1)", "Fig_linemi(1)",
                                  "fig_line_atras(1)", "fig_line_abajo(1)",  "Fig_linemi(2)"};
  ASSERT_EQ(parts.arrows().size(), 6u);
  for (std::size_t m = 0; m < 6; ++m) {
    const ArrowParts& arrow = parts.arrows()[m];
    EXPECT_EQ(at(window, arrow.picture), pictures[m]) << m;
    EXPECT_EQ(at(window, arrow.label), "Alfabeto(" + std::to_string(m + 1) + ")");
    EXPECT_EQ(window.order()[arrow.label].control->caption, nfa.alfabeto[arrow.k - 1]);
    EXPECT_EQ(static_cast<std::size_t>(2 * (arrow.j - 1) + arrow.k - 1), m);
  }
  EXPECT_EQ(parts.arrows()[1].t, 3);
  ASSERT_EQ(parts.arrows_of(2, 2).size(), 1u);
  EXPECT_EQ(at(window, parts.arrows_of(2, 2).front().picture), "fig_line_atras(1)");
  EXPECT_EQ(parts.arrows_before(3, 1), 4u);
}

// A target list of two and a pair without a line: the pair's arrows stand
// together, and a pair without one has none.
TEST(DrawingParts, AnNfaPairCanHaveManyArrowsOrNone) {
  const NfaData nfa = testing::nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {},
                                   {U"d(q0,a)={q0,q1}", U"d(q1,b)={q2}", U"d(q0,a)={q2}"});
  const Window window = testing::afnd(nfa);
  const DrawingParts parts = partes_afnd(window, nfa);
  ASSERT_EQ(parts.arrows_of(1, 1).size(), 3u);
  EXPECT_EQ(parts.arrows_of(1, 1)[2].t, 3);
  EXPECT_TRUE(parts.arrows_of(1, 2).empty());
  EXPECT_EQ(parts.arrows_before(1, 2), 3u);
  EXPECT_EQ(at(window, parts.arrows_of(2, 2).front().picture), "fig_line(3)");
  // Another automaton's window does not fit.
  EXPECT_THROW(partes_afnd(testing::afnd(testing::nfa({U"a"}, {U"q0"}, {}, {})), nfa),
               std::logic_error);
}

}  // namespace
}  // namespace velmor::diagram
