// The two builds through the model: the state row, the arrows with their
// element numbers and positions, and what sets the twins apart.
#include "diagram/builds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/conversion.h"
#include "engine/minimization.h"
#include "fixtures.h"

namespace velmor::diagram {
namespace {

using testing::afd;
using testing::afnd;
using testing::arrows;
using testing::dfa;
using testing::fake_measure;
using testing::nfa;
using testing::Placed;
using testing::placed;

using Arrows = std::vector<Placed>;

// A placed picture, and a symbol label (one character: 100 x 195 by the fake
// metrics).
Placed pic(const char* array, int index, float left, float top, float width, float height) {
  return {array, index, true, left, top, width, height, ""};
}
Placed sym(int index, const char* caption, float left, float top) {
  return {"Alfabeto", index, true, left, top, 100, 195, caption};
}

// Every control a build created, with its values.
std::vector<Placed> everything(const Window& w) {
  std::vector<Placed> out;
  for (const ControlRef& r : w.created()) out.push_back(placed(w, r.name, r.index));
  return out;
}

std::vector<std::string> creation_order(const Window& w) {
  std::vector<std::string> out;
  for (const ControlRef& r : w.created())
    out.push_back(std::string(r.name) + "(" + std::to_string(r.index) + ")");
  return out;
}

// --- The minimal DFA -----------------------------------------------------

Window afd_minimo(const NfaData& n, const DfaData& d) {
  const MinimalDfa minimal = minimize(n, d);
  const DfaData lines = escrito_como_afd(n, minimal);
  return crear_afd_minimo(n, minimal, lines, group_afd(n, lines), fake_measure());
}

DfaData converted(const NfaData& n) {
  Result<DfaData> d = convert(n);
  EXPECT_TRUE(d.ok());
  return d.ok() ? std::move(d).value() : DfaData{};
}

// A DFA that is minimal already is drawn control for control as AFD draws
// it, its circles named m1, m2, ... where AFD has r1, r2, ...
TEST(MinimalDfa, AMinimalDfaIsDrawnAsTheDfaIs) {
  const NfaData n = nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {U"q2"},
                        {U"d(q0,a)={q0,q1}", U"d(q0,b)={q2}", U"d(q1,b)={q0}", U"d(q2,a)={q0}"});
  const DfaData d = converted(n);
  ASSERT_EQ(d.estados_afd.size(), 5u);
  std::vector<Placed> expected = everything(afd(n, d));
  for (Placed& p : expected) {
    if (p.array == "nom_estado") p.caption[0] = 'm';
  }
  const Window w = afd_minimo(n, d);
  EXPECT_EQ(everything(w), expected);
  EXPECT_EQ(w.at("Referencia").caption,
            U"     m1={r1}     m2={r2}     m3={r3}     m4={r4}     m5={r5}");
  EXPECT_EQ(w.at("fig_estado", 2).tooltip, Texto(U"m2 = {r2}"));
}

// One set in two orders, r2 and r3, is one circle with one ring; the arrows
// of its class are drawn once.
TEST(MinimalDfa, ClassesAreCirclesWithTheirStatesInTheLegend) {
  const NfaData n =
      nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {U"q2"}, {U"d(q0,a)={q1,q2}", U"d(q0,b)={q2,q1}"});
  const Window w = afd_minimo(n, converted(n));
  EXPECT_EQ(w.clones("fig_estado"), 3);
  EXPECT_FALSE(w.at("fig_estado_final", 1).visible);
  EXPECT_TRUE(w.at("fig_estado_final", 2).visible);
  EXPECT_FALSE(w.at("fig_estado_final", 3).visible);
  EXPECT_EQ(w.at("Referencia").caption, U"     m1={r1}     m2={r2,r3}     m3={r4}");
  EXPECT_EQ(w.clones("fig_line"), 5);    // the start arrow, then m1 -> m2 and m2 -> m3 on a and b
  EXPECT_EQ(w.clones("Fig_linemi"), 2);  // m3 on a and b
  EXPECT_EQ(w.clones("Alfabeto"), 6);
}

// --- The state row -------------------------------------------------------

TEST(StateRow, ThreeNfaStatesWithTheLastFinal) {
  const Window w = afnd(nfa({U"a"}, {U"q0", U"q1", U"q2"}, {U"q2"}, {}));

  EXPECT_EQ(placed(w, "fig_line", 1), pic("fig_line", 1, 500, 2200, 500, 195));
  const float lefts[] = {1000, 2500, 4000};
  const char* names[] = {"q0", "q1", "q2"};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(placed(w, "fig_estado", i), pic("fig_estado", i, lefts[i - 1], 2000, 615, 615));
    EXPECT_EQ(placed(w, "nom_estado", i),
              (Placed{"nom_estado", i, true, lefts[i - 1] + 207.5f, 2200, 200, 195, names[i - 1]}));
  }
  // Rings exist for every state; those of states that are not final stay
  // hidden where the template stands.
  EXPECT_EQ(placed(w, "fig_estado_final", 3), pic("fig_estado_final", 3, 3880, 1940, 855, 735));
  for (int i : {1, 2})
    EXPECT_EQ(placed(w, "fig_estado_final", i),
              (Placed{"fig_estado_final", i, false, 1200, 360, 855, 735, ""}));

  EXPECT_EQ(creation_order(w),
            (std::vector<std::string>{"fig_line(1)", "fig_estado(1)", "nom_estado(1)",
                                      "fig_estado_final(1)", "fig_estado(2)", "nom_estado(2)",
                                      "fig_estado_final(2)", "fig_estado(3)", "nom_estado(3)",
                                      "fig_estado_final(3)"}));
}

TEST(StateRow, DfaShortNamesRingsAndLegend) {
  const NfaData n = nfa({U"a"}, {U"q0", U"q1", U"q2"}, {U"q2"}, {});
  const Window w = afd(n, dfa({U"{q0}", U"{q1,q2}", U"{\u00D8}"}, {}));

  const float lefts[] = {1207.5f, 2707.5f, 4207.5f};
  const char* names[] = {"r1", "r2", "r3"};
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(placed(w, "nom_estado", i),
              (Placed{"nom_estado", i, true, lefts[i - 1], 2200, 200, 195, names[i - 1]}));
  EXPECT_FALSE(w.at("fig_estado_final", 1).visible);
  EXPECT_EQ(placed(w, "fig_estado_final", 2), pic("fig_estado_final", 2, 2380, 1940, 855, 735));
  EXPECT_FALSE(w.at("fig_estado_final", 3).visible);

  const Texto legend = U"     r1={q0}     r2={q1,q2}     r3={\u00D8}";
  const Control& referencia = w.at("Referencia");
  EXPECT_EQ(referencia.caption, legend);
  EXPECT_TRUE(referencia.visible);
  EXPECT_EQ(referencia.width,
            100.0f * static_cast<float>(legend.size()));  // sized to the whole legend
  EXPECT_EQ(referencia.left, 1440);
  EXPECT_EQ(referencia.top, 480);
  EXPECT_EQ(w.at("Label1").caption, U"Referencia:");
}

// Each circle tells which state it is: its name in AFND; in AFD its short
// name and set, which the legend may cut off. No other control has a tip.
TEST(StateRow, CirclesCarryTheirStateAsTooltip) {
  const NfaData n = nfa({U"a"}, {U"q0", U"q1", U"q2"}, {U"q2"}, {U"d(q0,a)={q1}"});
  const Window nfa_window = afnd(n);
  const Window dfa_window = afd(n, dfa({U"{q0}", U"{q1,q2}", U"{\u00D8}"}, {U"d({q0},a)={q1,q2}"}));
  const Texto nfa_tips[] = {U"q0", U"q1", U"q2"};
  const Texto dfa_tips[] = {U"r1 = {q0}", U"r2 = {q1,q2}", U"r3 = {\u00D8}"};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(nfa_window.at("fig_estado", i).tooltip, nfa_tips[i - 1]);
    EXPECT_EQ(dfa_window.at("fig_estado", i).tooltip, dfa_tips[i - 1]);
  }
  for (const Window* w : {&nfa_window, &dfa_window}) {
    for (const ControlRef& ref : w->order()) {
      if (ref.name == "fig_estado" && ref.index > 0) continue;
      EXPECT_TRUE(w->at(ref.name, ref.index).tooltip.empty()) << ref.name << ref.index;
    }
  }
}

TEST(StateRow, ShortNamesGoOnPastNine) {
  std::vector<Texto> estados;
  for (int i = 1; i <= 11; ++i) estados.push_back(U"{s" + Texto(1, U'a' + i) + U"}");
  const Window w = afd(nfa({}, {}, {}, {}), dfa(estados, {}));
  EXPECT_EQ(w.at("nom_estado", 10).caption, U"r10");
  EXPECT_EQ(w.at("nom_estado", 11).caption, U"r11");
  // Nine entries of twelve characters ("     r1={sb}") come first.
  EXPECT_EQ(w.at("Referencia").caption.find(U"     r10={sk}     r11={sl}"), 9u * 12);
}

// In AFND the start arrow points at the initial state's circle: from the
// left at circle 1, as the DFA's always does, or else from below, under the
// middle of the circle that every arrow into that name reaches (the last of
// its name), as long and as thick. A name of no circle leaves it at circle 1.
TEST(StateRow, TheStartArrowPointsAtTheInitialStatesCircle) {
  const Placed at_the_first = pic("fig_line", 1, 500, 2200, 500, 195);
  const struct {
    const char* what;
    std::vector<Texto> estados;
    Texto inicial;
    Placed arrow;
    Picture picture;
  } cases[] = {
      {"first", {U"q0", U"q1", U"q2"}, U"q0", at_the_first, Picture::kLine},
      {"second",
       {U"q0", U"q1", U"q2"},
       U"q1",
       pic("fig_line", 1, 2729.5, 2615, 195, 500),
       Picture::kLineEntrada},
      {"last",
       {U"q0", U"q1", U"q2"},
       U"q2",
       pic("fig_line", 1, 4229.5, 2615, 195, 500),
       Picture::kLineEntrada},
      {"first and third",
       {U"q0", U"q1", U"q0"},
       U"q0",
       pic("fig_line", 1, 4229.5, 2615, 195, 500),
       Picture::kLineEntrada},
      {"no state", {U"q0", U"q1"}, U"q7", at_the_first, Picture::kLine},
      {"no row", {}, U"q0", at_the_first, Picture::kLine},
  };
  for (const auto& c : cases) {
    NfaData n = nfa({U"a"}, c.estados, {}, {U"d(q0,a)={q1}", U"d(q1,a)={q0}"});
    n.estado_inicial = c.inicial;
    const Window w = afnd(n);
    EXPECT_EQ(placed(w, "fig_line", 1), c.arrow) << c.what;
    EXPECT_EQ(w.at("fig_line", 1).picture, c.picture) << c.what;
    EXPECT_EQ(w.created().front().name, "fig_line") << c.what << ": still created first";
    // The arrows keep their numbers and places.
    const Window first = afnd(nfa({U"a"}, c.estados, {}, {U"d(q0,a)={q1}", U"d(q1,a)={q0}"}));
    EXPECT_EQ(arrows(w), arrows(first)) << c.what;
  }
  // Its line stands under the circle's middle, the head's tip at its edge.
  NfaData second = nfa({U"a"}, {U"q0", U"q1"}, {}, {});
  second.estado_inicial = U"q1";
  const Window row = afnd(second);
  const Control& circle = row.at("fig_estado", 2);
  const Control& arrow = row.at("fig_line", 1);
  EXPECT_EQ(arrow.left + 0.4f * arrow.width, circle.left + circle.width / 2);
  EXPECT_EQ(arrow.top, circle.top + circle.height);

  // AFD's initial state is always its first.
  const Window d = afd(nfa({U"a"}, {U"q0", U"q1"}, {}, {}), dfa({U"{q1}", U"{q0}"}, {}));
  EXPECT_EQ(placed(d, "fig_line", 1), at_the_first);
}

TEST(StateRow, FinalEntriesThatAreNoStateName) {
  const std::vector<Texto> states = {U"q0", U"q1"};
  const DfaData d = dfa({U"{q0}", U"{q0,q1}"}, {});
  auto rings = [](const Window& w) {
    return std::vector<bool>{w.at("fig_estado_final", 1).visible,
                             w.at("fig_estado_final", 2).visible};
  };
  // "}" is what a final-state record with nothing inside its braces gives,
  // and "" what "F=" gives: neither is a state, so no state gets a ring.
  const NfaData brace = nfa({U"a"}, states, {U"}"}, {});
  EXPECT_EQ(rings(afnd(brace)), (std::vector<bool>{false, false}));
  EXPECT_EQ(rings(afd(brace, d)), (std::vector<bool>{false, false}));
  const NfaData empty = nfa({U"a"}, states, {U""}, {});
  EXPECT_EQ(rings(afnd(empty)), (std::vector<bool>{false, false}));
  EXPECT_EQ(rings(afd(empty, d)), (std::vector<bool>{false, false}));
  // "F={q1,}": only q1 and the sets holding it.
  const NfaData trailing = nfa({U"a"}, states, {U"q1", U""}, {});
  EXPECT_EQ(rings(afnd(trailing)), (std::vector<bool>{false, true}));
  EXPECT_EQ(rings(afd(trailing, d)), (std::vector<bool>{false, true}));
}

struct FinalCase {
  const char* why;
  std::vector<Texto> finales;
  Texto estado;
  bool final;
};

// A ring shows on an NFA state whose name is an element of finales, whole.
TEST(StateRow, RingOnAnNfaStateWhoseNameIsAFinalElement) {
  const FinalCase cases[] = {
      {"equal name", {U"q2"}, U"q2", true},
      {"other name", {U"q2"}, U"q1", false},
      {"any element counts", {U"q1", U"q2"}, U"q2", true},
      {"case counts", {U"Q2"}, U"q2", false},
      {"\"}\" from F={}", {U"}"}, U"q0", false},
      {"empty element from F=", {U""}, U"q0", false},
      {"part of a name", {U"q"}, U"q0", false},
      {"no elements", {}, U"q0", false},
  };
  for (const FinalCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(afnd(nfa({}, {c.estado}, c.finales, {})).at("fig_estado_final", 1).visible, c.final);
  }
}

// A ring shows on a DFA state when one of the names of its list, read by
// position, is final; odd elements that once matched every name match none.
TEST(StateRow, RingOnADfaStateWhenOneOfItsNamesIsFinal) {
  const FinalCase cases[] = {
      {"a set holding it", {U"q2"}, U"{q1,q2}", true},
      {"a set without it", {U"q2"}, U"{q0,q1}", false},
      {"the initial state alone", {U"q0"}, U"{q0}", true},
      {"dead state", {U"q2"}, U"{\u00D8}", false},
      {"\"}\" from F={}", {U"}"}, U"{q0}", false},
      {"empty element from F=", {U""}, U"{q0}", false},
      {"F={q2,}: q2 still counts", {U"q2", U""}, U"{q1,q2}", true},
      {"F={q2,}: the empty element adds nothing", {U"q2", U""}, U"{q0,q1}", false},
      {"part of a name", {U"q"}, U"{q0}", false},
      {"across a comma", {U"0,"}, U"{q0,q1}", false},
      {"a brace and a name", {U"{q"}, U"{q0}", false},
      {"names by position, not by splitting", {U"q1"}, U"{q0q1}", false},
  };
  for (const FinalCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(
        afd(nfa({}, {}, c.finales, {}), dfa({c.estado}, {})).at("fig_estado_final", 1).visible,
        c.final);
  }
}

TEST(StateRow, DfaBeforeTheConversionShowsTheStartArrowAndHeadingAlone) {
  const Window w = afd(nfa({U"a", U"b"}, {U"q0", U"q1"}, {U"q1"}, {U"d(q0,a)={q1}"}), DfaData{});
  EXPECT_EQ(creation_order(w), (std::vector<std::string>{"fig_line(1)"}));
  std::vector<std::string> shown;
  for (const ControlRef& r : w.order())
    if (w.at(r.name, r.index).visible) shown.emplace_back(r.name);
  EXPECT_EQ(shown, (std::vector<std::string>{"Label1", "Referencia", "fig_line"}));
  EXPECT_EQ(w.at("Referencia").caption, U"");
}

// --- The arrows ----------------------------------------------------------

const NfaData kFiveArrows =
    nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {U"q2"},
        {U"d(q0,a)={q0,q1}", U"d(q0,b)={q2}", U"d(q1,b)={q0}", U"d(q2,a)={q0}"});

TEST(Arrows, NfaWithEveryKindOfArrow) {
  EXPECT_EQ(arrows(afnd(kFiveArrows)), (Arrows{
                                           pic("Fig_linemi", 1, 1000, 1300, 675, 705),
                                           sym(1, "a", 1215, 1100),
                                           pic("fig_line", 2, 1615, 2100, 885, 195),
                                           sym(2, "a", 1615, 1900),
                                           pic("fig_line_arriba", 1, 1515, 1049, 2585, 1051),
                                           sym(3, "b", 2607.5f, 849),
                                           pic("fig_line_atras", 1, 1615, 2400, 885, 195),
                                           sym(4, "b", 2015, 2600),
                                           pic("fig_line_abajo", 1, 1515, 2615, 2585, 1051),
                                           sym(5, "a", 2407.5f, 3666),
                                       }));
}

TEST(Arrows, DfaWithEveryKindOfArrow) {
  const NfaData n = nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {}, {});
  const DfaData d =
      dfa({U"{q0}", U"{q1}", U"{q2}"}, {U"d({q0},a)={q1}", U"d({q0},b)={q2}", U"d({q1},a)={q1}",
                                        U"d({q1},b)={q0}", U"d({q2},a)={q0}", U"d({q2},b)={q2}"});
  EXPECT_EQ(arrows(afd(n, d)), (Arrows{
                                   pic("fig_line", 2, 1615, 2100, 885, 195),
                                   sym(1, "a", 1615, 1900),
                                   pic("fig_line_arriba", 1, 1515, 1049, 2585, 1051),
                                   sym(2, "b", 2907.5f, 849),
                                   pic("Fig_linemi", 1, 2500, 1300, 675, 705),
                                   sym(3, "a", 3015, 1100),
                                   pic("fig_line_atras", 1, 1615, 2400, 885, 195),
                                   sym(4, "b", 2015, 2250),
                                   pic("fig_line_abajo", 1, 1515, 2615, 2585, 373),
                                   sym(5, "a", 2707.5f, 2988),
                                   pic("Fig_linemi", 2, 4000, 1300, 675, 705),
                                   sym(6, "b", 4715, 1100),
                               }));
}

TEST(Arrows, DrawnBySourceThenSymbolThenLineThenTarget) {
  // Listed out of order: the row and the alphabet decide, and lines of one
  // pair keep their own order.
  const NfaData n = nfa({U"a", U"b"}, {U"q0", U"q1"}, {},
                        {U"d(q1,a)={q0}", U"d(q0,b)={q1}", U"d(q0,a)={q1,q0}", U"d(q0,a)={q0}"});
  std::vector<std::string> order;
  for (const Placed& p : arrows(afnd(n)))
    order.push_back(p.array + "(" + std::to_string(p.index) + ")" + p.caption);
  EXPECT_EQ(order, (std::vector<std::string>{"fig_line(2)", "Alfabeto(1)a", "Fig_linemi(1)",
                                             "Alfabeto(2)a", "Fig_linemi(2)", "Alfabeto(3)a",
                                             "fig_line(3)", "Alfabeto(4)b", "fig_line_atras(1)",
                                             "Alfabeto(5)a"}));
}

TEST(Arrows, TwoSymbolsToOneTargetOverlapWithLabelsSideBySide) {
  const NfaData n = nfa({U"a", U"b"}, {U"q0", U"q1"}, {}, {U"d(q0,a)={q1}", U"d(q0,b)={q1}"});
  EXPECT_EQ(arrows(afnd(n)), (Arrows{
                                 pic("fig_line", 2, 1615, 2100, 885, 195),
                                 sym(1, "a", 1615, 1900),
                                 pic("fig_line", 3, 1615, 2100, 885, 195),
                                 sym(2, "b", 1765, 1900),
                             }));
}

TEST(Arrows, ATargetNamedTwiceIsDrawnTwiceInOnePlace) {
  const NfaData n = nfa({U"a"}, {U"q0", U"q1"}, {}, {U"d(q0,a)={q1,q1}"});
  EXPECT_EQ(arrows(afnd(n)), (Arrows{
                                 pic("fig_line", 2, 1615, 2100, 885, 195),
                                 sym(1, "a", 1615, 1900),
                                 pic("fig_line", 3, 1615, 2100, 885, 195),
                                 sym(2, "a", 1615, 1900),
                             }));
}

TEST(Arrows, ASymbolListedTwiceDrawsItsLinesForEachPosition) {
  const NfaData n = nfa({U"a", U"b", U"a"}, {U"q0", U"q1"}, {}, {U"d(q0,a)={q1}"});
  EXPECT_EQ(arrows(afnd(n)), (Arrows{
                                 pic("fig_line", 2, 1615, 2100, 885, 195),
                                 sym(1, "a", 1615, 1900),
                                 pic("fig_line", 3, 1615, 2100, 885, 195),
                                 sym(2, "a", 1915, 1900),
                             }));
}

TEST(Arrows, AStateNameListedTwiceDrawsFromBothAndEndsAtTheLater) {
  const NfaData n = nfa({U"a"}, {U"q0", U"q1", U"q0"}, {}, {U"d(q0,a)={q1}", U"d(q1,a)={q0}"});
  const Window w = afnd(n);
  EXPECT_EQ(w.at("nom_estado", 1).caption, U"q0");
  EXPECT_EQ(w.at("nom_estado", 3).caption, U"q0");
  EXPECT_EQ(arrows(w), (Arrows{
                           pic("fig_line", 2, 1615, 2100, 885, 195),  // from circle 1 to 2
                           sym(1, "a", 1615, 1900),
                           pic("fig_line", 3, 3115, 2100, 885, 195),  // q1 into the later q0
                           sym(2, "a", 3115, 1900),
                           pic("fig_line_atras", 1, 3115, 2400, 885, 195),  // from circle 3 to 2
                           sym(3, "a", 3815, 2600),
                       }));
}

TEST(Arrows, RightNeighboursNumberFromTwoAfterTheStartArrow) {
  const NfaData n = nfa({U"a"}, {U"q0", U"q1", U"q2", U"q3"}, {},
                        {U"d(q0,a)={q1}", U"d(q1,a)={q2}", U"d(q2,a)={q3}"});
  const Window w = afnd(n);
  EXPECT_EQ(w.clones("fig_line"), 4);
  EXPECT_EQ(w.clones("Alfabeto"), 3);
  for (int i : {2, 3, 4})
    EXPECT_EQ(placed(w, "fig_line", i),
              pic("fig_line", i, 1500.0f * static_cast<float>(i - 1) + 115, 2100, 885, 195));
}

TEST(Arrows, LoopLabelsMoveLeftWithTheSizeOfTheRow) {
  std::vector<Texto> nfa_states, dfa_states;
  for (char32_t c = U'0'; c <= U'9'; ++c) {
    nfa_states.push_back(Texto(U"q") + c);
    dfa_states.push_back(U"{q" + Texto(1, c) + U"}");
  }
  const NfaData n = nfa({U"a"}, nfa_states, {}, {U"d(q0,a)={q0}"});
  // 200 per state in the NFA, past the left edge with ten; 100 in the DFA.
  EXPECT_EQ(placed(afnd(n), "Alfabeto", 1), sym(1, "a", -185, 1100));
  EXPECT_EQ(placed(afd(n, dfa(dfa_states, {U"d({q0},a)={q0}"})), "Alfabeto", 1),
            sym(1, "a", 815, 1100));
}

struct NothingDrawn {
  const char* why;
  std::vector<Texto> lines;
};

TEST(Arrows, LinesThatDrawNothingAndFailNothing) {
  const NothingDrawn nfa_cases[] = {
      {"empty target list", {U"d(q0,a)={}"}},
      {"unknown source", {U"d(q7,a)={q1}"}},
      {"unknown symbol", {U"d(q0,c)={q1}"}},
      {"target of no state", {U"d(q0,a)={q7}"}},
      {"one character of a target", {U"d(q0,a)={q}"}},
      {"too short for its fixed parts", {U"", U"d", U"d(q0,a)=", U"d(q0,a)={"}},
  };
  for (const NothingDrawn& c : nfa_cases) {
    SCOPED_TRACE(c.why);
    EXPECT_TRUE(arrows(afnd(nfa({U"a", U"b"}, {U"q0", U"q1"}, {}, c.lines))).empty());
  }
  const NothingDrawn dfa_cases[] = {
      {"unknown source", {U"d({q7},a)={q1}"}},
      {"unknown symbol", {U"d({q0},c)={q1}"}},
      {"target of no state", {U"d({q0},a)={q7}"}},
      {"no target", {U"d({q0},a)="}},
      {"no \"=\"", {U"d({q0},a){q1}", U""}},
      {"\"=\" too early for its fields", {U"d(=", U"d({=}", U"=d({q0},a)={q1}"}},
  };
  const NfaData alphabet = nfa({U"a", U"b"}, {}, {}, {});
  for (const NothingDrawn& c : dfa_cases) {
    SCOPED_TRACE(c.why);
    EXPECT_TRUE(arrows(afd(alphabet, dfa({U"{q0}", U"{q1}"}, c.lines))).empty());
  }
}

TEST(Arrows, AnUnknownTargetLeavesTheOthersOfItsLine) {
  const NfaData n = nfa({U"a"}, {U"q0", U"q1"}, {}, {U"d(q0,a)={q7,q1}"});
  EXPECT_EQ(arrows(afnd(n)),
            (Arrows{pic("fig_line", 2, 1615, 2100, 885, 195), sym(1, "a", 1615, 1900)}));
}

TEST(Arrows, NothingWithoutStatesOrSymbols) {
  EXPECT_TRUE(arrows(afnd(nfa({}, {U"q0"}, {}, {U"d(q0,a)={q0}"}))).empty());
  const Window w = afnd(nfa({U"a"}, {}, {}, {U"d(q0,a)={q0}"}));
  EXPECT_EQ(creation_order(w), (std::vector<std::string>{"fig_line(1)"}));
}

// Lines in pair order are drawn from their places; any other order through
// the groups by text. Both must draw alike: each automaton below is drawn
// as it stands and again with a stray line at the end that matches no pair
// and draws nothing, which takes it out of pair order.
TEST(Arrows, LinesInPairOrderDrawAsGroupedLinesDo) {
  struct Case {
    const char* why;
    NfaData automaton;
  };
  const Case cases[] = {
      {"every pair once", nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {},
                              {U"d(q0,a)={q0,q1}", U"d(q0,b)={q2}", U"d(q1,a)={q2}",
                               U"d(q1,b)={q0,q1,q2}", U"d(q2,a)={q2}", U"d(q2,b)={q1}"})},
      {"pairs left out",
       nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {}, {U"d(q0,b)={q2}", U"d(q2,a)={q0,q1}"})},
      {"two lines of one pair together",
       nfa({U"a", U"b"}, {U"q0", U"q1"}, {}, {U"d(q0,a)={q1}", U"d(q0,a)={q0}", U"d(q1,b)={q0}"})},
      {"targets of no state",
       nfa({U"a"}, {U"q0", U"q1"}, {}, {U"d(q0,a)={q7,q1}", U"d(q1,a)={zz}"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    NfaData stray = c.automaton;
    stray.transiciones_afnd.push_back(U"d(q9,a)={q0}");
    ASSERT_TRUE(group_afnd(c.automaton).in_pair_order);
    ASSERT_FALSE(group_afnd(stray).in_pair_order);
    EXPECT_EQ(arrows(afnd(c.automaton)), arrows(afnd(stray)));
    EXPECT_EQ(controles_afnd(c.automaton), controles_afnd(stray));

    // The same automaton's DFA, its lines as the conversion writes them.
    const Result<DfaData> converted = convert(c.automaton);
    ASSERT_TRUE(converted);
    DfaData stray_dfa = converted.value();
    stray_dfa.transiciones_afd.push_back(U"d({q9},a)={q0}");
    ASSERT_TRUE(group_afd(c.automaton, converted.value()).in_pair_order);
    ASSERT_FALSE(group_afd(c.automaton, stray_dfa).in_pair_order);
    EXPECT_EQ(arrows(afd(c.automaton, converted.value())), arrows(afd(c.automaton, stray_dfa)));
  }
  // Out of pair order are also a row or an alphabet with a name twice, whose
  // pairs share their texts, and lines whose pairs go back.
  EXPECT_FALSE(group_afnd(nfa({U"a"}, {U"q0", U"q0"}, {}, {U"d(q0,a)={q0}"})).in_pair_order);
  EXPECT_FALSE(group_afnd(nfa({U"a", U"a"}, {U"q0"}, {}, {U"d(q0,a)={q0}"})).in_pair_order);
  EXPECT_FALSE(group_afnd(nfa({U"a"}, {U"q0", U"q1"}, {}, {U"d(q1,a)={q0}", U"d(q0,a)={q0}"}))
                   .in_pair_order);
}

// The placements for a row of six states in closed form, j the source, t
// the target, k the symbol's position; e = j - t for a sag.
struct Closed {
  int j, t, k;
  Placed arrow;
  float label_left, label_top;
};

std::vector<Closed> closed_forms(bool dfa_twin) {
  const float n = 6;
  std::vector<Closed> out;
  auto add = [&](int j, int t, int k, Placed arrow, float left, float top) {
    out.push_back({j, t, k, arrow, left, top});
  };
  for (auto [j, k] : {std::pair{4, 3}, std::pair{1, 1}}) {
    const float left = 1500.0f * j + 115 + 200.0f * k - (dfa_twin ? 100 : 200) * n;
    add(j, j, k, pic("Fig_linemi", 1, 1500.0f * j - 500, 1300, 675, 705), left, 1100);
  }
  add(2, 3, 2, pic("fig_line", 2, 1500.0f * 2 + 115, 2100, 885, 195), 1500.0f * 2 - 35 + 150 * 2,
      1900);
  add(5, 4, 3, pic("fig_line_atras", 1, 1500.0f * 5 - 1385, 2400, 885, 195),
      1500.0f * 5 - 385 - 300 * 3, dfa_twin ? 2250 : 2600);
  for (auto [j, t, k] : {std::tuple{1, 4, 2}, std::tuple{3, 5, 1}}) {
    const float d = static_cast<float>(t - j);
    add(j, t, k,
        pic("fig_line_arriba", 1, 1500.0f * j + 15, 2849 - 900 * d, 1500 * d - 415, 900 * d - 749),
        1500.0f * j + 750 * d - (dfa_twin ? 192.5f : 492.5f) + 200.0f * k - 100 * n,
        2649 - 900 * d);
  }
  for (auto [j, t, k] : {std::tuple{6, 2, 3}, std::tuple{4, 2, 2}}) {
    const float e = static_cast<float>(j - t);
    const float height = dfa_twin ? 100.0f * j + 73 : 900 * e - 749;
    add(j, t, k, pic("fig_line_abajo", 1, 1500.0f * t + 15, 2615, 1500 * e - 415, height),
        1500.0f * j - 750 * e - (dfa_twin ? 192.5f : 492.5f) + 200.0f * k - 100 * n,
        dfa_twin ? 2688 + 100.0f * j : 1866 + 900 * e);
  }
  return out;
}

TEST(Arrows, EveryKindInBothTwinsFollowsTheClosedForms) {
  const std::vector<Texto> alfabeto = {U"a", U"b", U"c"};
  std::vector<Texto> nfa_states, dfa_states;
  for (char32_t c = U'0'; c < U'6'; ++c) {
    nfa_states.push_back(Texto(U"q") + c);
    dfa_states.push_back(U"{" + nfa_states.back() + U"}");
  }
  for (bool dfa_twin : {false, true}) {
    for (const Closed& c : closed_forms(dfa_twin)) {
      SCOPED_TRACE((dfa_twin ? "AFD j=" : "AFND j=") + std::to_string(c.j) +
                   " t=" + std::to_string(c.t) + " k=" + std::to_string(c.k));
      const Texto symbol = alfabeto[static_cast<std::size_t>(c.k - 1)];
      const auto state = [&](int i) { return nfa_states[static_cast<std::size_t>(i - 1)]; };
      // d(q0,a)={q1} in the NFA, d({q0},a)={q1} in the DFA.
      const Texto line = dfa_twin
                             ? U"d({" + state(c.j) + U"}," + symbol + U")={" + state(c.t) + U"}"
                             : U"d(" + state(c.j) + U"," + symbol + U")={" + state(c.t) + U"}";
      const NfaData n = nfa(alfabeto, nfa_states, {}, {line});
      const Window w = dfa_twin ? afd(n, dfa(dfa_states, {line})) : afnd(n);
      EXPECT_EQ(arrows(w),
                (Arrows{c.arrow, sym(1, std::string(1, static_cast<char>(symbol[0])).c_str(),
                                     c.label_left, c.label_top)}));
    }
  }
}

// --- Lifecycle -----------------------------------------------------------

TEST(Lifecycle, EveryBuildIsAFreshWindowFromTheDataAsTheyStand) {
  const NfaData n = nfa({U"a"}, {U"q0", U"q1"}, {U"q1"}, {U"d(q0,a)={q1}", U"d(q1,a)={q1}"});
  const Window before = afd(n, DfaData{});
  const DfaData d = dfa({U"{q0}", U"{q1}"}, {U"d({q0},a)={q1}", U"d({q1},a)={q1}"});
  const Window first = afd(n, d);
  const Window second = afd(n, d);

  EXPECT_EQ(creation_order(before), (std::vector<std::string>{"fig_line(1)"}));
  EXPECT_EQ(creation_order(second), creation_order(first));
  EXPECT_EQ(arrows(second), arrows(first));
  for (const Window* w : {&first, &second})
    EXPECT_EQ(w->at("Referencia").caption, U"     r1={q0}     r2={q1}");

  // Nothing of one build reaches the next, whichever diagram came between:
  // every control of a rebuilt AFND is where the first build put it.
  const Window afnd_first = afnd(n);
  const Window afd_between = afd(n, d);
  const Window afnd_second = afnd(n);
  EXPECT_EQ(everything(afnd_second), everything(afnd_first));
  EXPECT_EQ(everything(afd_between), everything(first));

  // A build reads the data as they stand then: a line added since shows in
  // the next build.
  NfaData grown = n;
  grown.transiciones_afnd.push_back(U"d(q1,a)={q0}");
  const Window afnd_grown = afnd(grown);
  EXPECT_EQ(afnd_grown.clones("fig_line_atras"), afnd_first.clones("fig_line_atras") + 1);
}

}  // namespace
}  // namespace velmor::diagram
