// The exports of afnd2afd as texts: the DFA's table, the drawing both
// pictures share (which states, which edges, merged how), and the DOT and
// TikZ texts written from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/minimization.h"
#include "engine/utf8.h"
#include "export/automaton_drawing.h"
#include "export/dfa_table.h"
#include "export/dot_export.h"
#include "export/label_lines.h"
#include "export/tikz_export.h"
#include "tests/support/samples.h"

namespace velmor::exports {
namespace {

using samples::nfa_of;

// The bundled example: over a, b, the words that end in "ab".
NfaData worked() {
  return samples::example_nfa();
}

DfaData converted(const NfaData& nfa) {
  Result<DfaData> dfa = convert(nfa);
  EXPECT_TRUE(dfa.ok()) << (dfa.ok() ? "" : dfa.failure().message);
  return dfa.ok() ? std::move(dfa).value() : DfaData{};
}

// The same automaton with the final-state record read as `finales`.
NfaData with_finales(NfaData nfa, std::vector<Texto> finales) {
  nfa.finales = std::move(finales);
  return nfa;
}

std::string table_of(const NfaData& nfa) {
  return tabla_afd(nfa, converted(nfa));
}

TEST(DfaTable, TheWorkedExampleAsAStudentDrawsIt) {
  EXPECT_EQ(table_of(worked()),
            "estado\tconjunto\ta\tb\tfinal\n"
            "r1\t{q0}\tr2\tr1\tno\n"
            "r2\t{q0,q1}\tr2\tr3\tno\n"
            "r3\t{q0,q2}\tr2\tr1\tsí\n");
}

TEST(DfaTable, SmallCases) {
  struct Case {
    const char* what;
    NfaData nfa;
    std::string table;
  };
  const Case cases[] = {
      {"an empty move leads to the dead state, which leads to itself and is never final",
       nfa_of({U"a", U"b"}, U"q0", {U"q1"}, {U"d(q0,a)={q1}"}),
       "estado\tconjunto\ta\tb\tfinal\n"
       "r1\t{q0}\tr2\tr3\tno\n"
       "r2\t{q1}\tr3\tr3\tsí\n"
       "r3\t{Ø}\tr3\tr3\tno\n"},
      {"a set reached in two orders is two states, each with its own row",
       nfa_of({U"a", U"b"}, U"q0", {U"q1"}, {U"d(q0,a)={q1,q2}", U"d(q0,b)={q2,q1}"}),
       "estado\tconjunto\ta\tb\tfinal\n"
       "r1\t{q0}\tr2\tr3\tno\n"
       "r2\t{q1,q2}\tr4\tr4\tsí\n"
       "r3\t{q2,q1}\tr4\tr4\tsí\n"
       "r4\t{Ø}\tr4\tr4\tno\n"},
      {"a state listed twice in F={...} (it holds two final states) is final once",
       nfa_of({U"0", U"1"}, U"q0", {U"q1", U"q2"}, {U"d(q0,0)={q1,q2}", U"d(q1,1)={q0}"}),
       "estado\tconjunto\t0\t1\tfinal\n"
       "r1\t{q0}\tr2\tr3\tno\n"
       "r2\t{q1,q2}\tr3\tr1\tsí\n"
       "r3\t{Ø}\tr3\tr3\tno\n"},
      {"\"F={}\" names no final state (its one element is \"}\"), so no state is final",
       with_finales(worked(), {U"}"}),
       "estado\tconjunto\ta\tb\tfinal\n"
       "r1\t{q0}\tr2\tr1\tno\n"
       "r2\t{q0,q1}\tr2\tr3\tno\n"
       "r3\t{q0,q2}\tr2\tr1\tno\n"},
      {"\"F={q2,}\" names q2 alone", with_finales(worked(), {U"q2", U"}"}),
       "estado\tconjunto\ta\tb\tfinal\n"
       "r1\t{q0}\tr2\tr1\tno\n"
       "r2\t{q0,q1}\tr2\tr3\tno\n"
       "r3\t{q0,q2}\tr2\tr1\tsí\n"},
      {"a symbol listed twice has two columns, each filled from its own line",
       nfa_of({U"a", U"a"}, U"q0", {U"q0"}, {U"d(q0,a)={q0}"}),
       "estado\tconjunto\ta\ta\tfinal\n"
       "r1\t{q0}\tr1\tr1\tsí\n"},
      {"a tab as a symbol or in a state's name is escaped, so the columns stay in place",
       nfa_of({U"\t", U"b"}, U"q\t", {U"q\t"}, {U"d(q\t,\t)={q\t}"}),
       "estado\tconjunto\t\\t\tb\tfinal\n"
       "r1\t{q\\t}\tr1\tr2\tsí\n"
       "r2\t{Ø}\tr2\tr2\tno\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(table_of(c.nfa), c.table) << c.what;
}

TEST(DfaTable, TheStatesAreNumberedAsTheListingOrdersThem) {
  // 2^5 states: each row's name is its place in S={...}, and every cell
  // names the row of the set its transition line leads to.
  const NfaData nfa = samples::kth_from_end(5);
  const DfaData dfa = converted(nfa);
  const std::string table = tabla_afd(nfa, dfa);
  std::vector<std::string> rows;
  for (std::size_t at = 0, end; (end = table.find('\n', at)) != std::string::npos; at = end + 1)
    rows.push_back(table.substr(at, end - at));
  ASSERT_EQ(rows.size(), dfa.estados_afd.size() + 1);
  for (std::size_t g = 1; g <= dfa.estados_afd.size(); ++g) {
    std::string expected = "r" + std::to_string(g) + "\t" + encode_utf8(dfa.estados_afd[g - 1]);
    for (std::size_t k = 1; k <= 2; ++k) {
      const Texto& line = dfa.transiciones_afd[(g - 1) * 2 + k - 1];
      const Texto target = part(line, find(line, U"=", 1) + 1);
      std::size_t t = 1;
      while (dfa.estados_afd[t - 1] != target) ++t;
      expected += "\tr" + std::to_string(t);
    }
    expected += find(dfa.estados_afd[g - 1], U"q5", 1) ? "\tsí" : "\tno";
    EXPECT_EQ(rows[g], expected);
  }
}

// A drawing's edges as "from->to:label", in order.
std::vector<std::string> edges(const Drawing& drawing) {
  std::vector<std::string> out;
  for (const DrawnEdge& e : drawing.edges)
    out.push_back(std::to_string(e.from) + "->" + std::to_string(e.to) + ":" +
                  encode_utf8(e.label));
  return out;
}

TEST(Drawing, ParallelArrowsBecomeOneEdgeWithEverySymbolOnce) {
  const NfaData nfa = nfa_of(
      {U"a", U"b", U"c"}, U"q0", {U"q1"},
      {U"d(q0,b)={q1}", U"d(q0,a)={q1,q1}", U"d(q1,c)={q0}", U"d(q0,c)={q1}", U"d(q1,a)={q1}"});
  // In drawing order: by source, then symbol in alphabet order, so the
  // label lists the symbols as the alphabet does, whatever the line order.
  EXPECT_EQ(edges(nfa_drawing(nfa)), (std::vector<std::string>{"1->2:a,b,c", "2->2:a", "2->1:c"}));
}

TEST(Drawing, TheWindowsArrowsAndNoOthers) {
  NfaData nfa = nfa_of({U"a", U"b"}, U"q1", {U"q2"},
                       {U"d(q0,a)={q1,zz}",             // a target of no state draws nothing
                        U"d(xx,a)={q0}",                // nor a source of no state
                        U"d(q0,c)={q0}",                // nor a symbol outside the alphabet
                        U"d(q0,b)={}",                  // nor an empty target list
                        U"d(q1,b)={q0}", U"d(q2,a)"});  // nor a line too short to hold one
  // q0 listed twice stands for two circles: both draw its lines, and every
  // arrow into q0 ends at the later one.
  nfa.estados_afnd = {U"q0", U"q1", U"q2", U"q0"};
  const Drawing drawing = nfa_drawing(nfa);
  EXPECT_EQ(edges(drawing), (std::vector<std::string>{"1->2:a", "2->4:b", "4->2:a"}));
  ASSERT_EQ(drawing.states.size(), 4u);
  EXPECT_EQ(drawing.initial, 2) << "the state of record 3, not the first of the row";
  EXPECT_EQ(drawing.states[3].name, U"q0");
  EXPECT_TRUE(drawing.states[2].final);
  EXPECT_FALSE(drawing.states[0].final);

  nfa.estado_inicial = U"zz";
  EXPECT_EQ(nfa_drawing(nfa).initial, std::nullopt);
}

TEST(Drawing, TheDfaByShortNamesWithTheirSets) {
  const NfaData nfa = worked();
  const Drawing drawing = dfa_drawing(nfa, converted(nfa));
  ASSERT_EQ(drawing.states.size(), 3u);
  EXPECT_EQ(drawing.states[1].name, U"r2");
  EXPECT_EQ(drawing.states[1].set, U"{q0,q1}");
  EXPECT_TRUE(drawing.states[2].final);
  EXPECT_EQ(drawing.initial, 1);
  EXPECT_EQ(edges(drawing),
            (std::vector<std::string>{"1->2:a", "1->1:b", "2->2:a", "2->3:b", "3->2:a", "3->1:b"}));
  // "F={}" rings nothing: its element "}" is no name, though every DFA
  // state's name holds one.
  const NfaData none_final = with_finales(nfa, {U"}"});
  for (const DrawnState& state : dfa_drawing(none_final, converted(none_final)).states)
    EXPECT_FALSE(state.final) << encode_utf8(state.set);
  // Before any conversion there is nothing to draw, not even the start.
  EXPECT_EQ(dfa_drawing(nfa, DfaData{}).initial, std::nullopt);
}

TEST(Dot, TheWorkedExampleDfa) {
  const NfaData nfa = worked();
  EXPECT_EQ(dot(dfa_drawing(nfa, converted(nfa))),
            "digraph AFD {\n"
            "  rankdir=LR;\n"
            "  node [shape=circle];\n"
            "  inicio [shape=point, style=invis];\n"
            "  r1 [label=\"r1\\n{q0}\"];\n"
            "  r2 [label=\"r2\\n{q0,q1}\"];\n"
            "  r3 [label=\"r3\\n{q0,q2}\", shape=doublecircle];\n"
            "  inicio -> r1;\n"
            "  r1 -> r2 [label=\"a\"];\n"
            "  r1 -> r1 [label=\"b\"];\n"
            "  r2 -> r2 [label=\"a\"];\n"
            "  r2 -> r3 [label=\"b\"];\n"
            "  r3 -> r2 [label=\"a\"];\n"
            "  r3 -> r1 [label=\"b\"];\n"
            "}\n");
}

// The minimal DFA: the classes of a DFA with one set in two orders and a
// dead state; its table, rounds, drawing and DOT text.
NfaData two_orders() {
  return nfa_of({U"a", U"b"}, U"q0", {U"q2"}, {U"d(q0,a)={q1,q2}", U"d(q0,b)={q2,q1}"});
}

TEST(MinimalDfa, TableRoundsAndDrawing) {
  const NfaData nfa = two_orders();
  const DfaData dfa = converted(nfa);
  const MinimalDfa minimal = minimize(nfa, dfa);
  EXPECT_EQ(tabla_afd_minimo(nfa, minimal),
            "estado\tclase\ta\tb\tfinal\n"
            "m1\t{r1}\tm2\tm2\tno\n"
            "m2\t{r2,r3}\tm3\tm3\tsí\n"
            "m3\t{r4}\tm3\tm3\tno\n");
  const Result<std::vector<Partition>> rounds = moore_rounds(number_dfa(nfa, dfa));
  ASSERT_TRUE(rounds.ok());
  EXPECT_EQ(tabla_rondas(rounds.value()),
            "Π0\t{r1,r4}\t{r2,r3}\n"
            "Π1\t{r1}\t{r2,r3}\t{r4}\n");

  const Drawing drawing = minimal_dfa_drawing(nfa, minimal);
  ASSERT_EQ(drawing.states.size(), 3u);
  EXPECT_EQ(drawing.states[1].name, U"m2");
  EXPECT_EQ(drawing.states[1].set, U"{r2,r3}");
  EXPECT_TRUE(drawing.states[1].final);
  EXPECT_EQ(drawing.initial, 1);
  EXPECT_EQ(edges(drawing), (std::vector<std::string>{"1->2:a,b", "2->3:a,b", "3->3:a,b"}));
  EXPECT_EQ(dot(drawing),
            "digraph AFD_minimo {\n"
            "  rankdir=LR;\n"
            "  node [shape=circle];\n"
            "  inicio [shape=point, style=invis];\n"
            "  m1 [label=\"m1\\n{r1}\"];\n"
            "  m2 [label=\"m2\\n{r2,r3}\", shape=doublecircle];\n"
            "  m3 [label=\"m3\\n{r4}\"];\n"
            "  inicio -> m1;\n"
            "  m1 -> m2 [label=\"a,b\"];\n"
            "  m2 -> m3 [label=\"a,b\"];\n"
            "  m3 -> m3 [label=\"a,b\"];\n"
            "}\n");
  const Result<std::string> document = tikz(drawing);
  ASSERT_TRUE(document.ok());
  EXPECT_NE(document.value().find(
                "Referencia:\\\\\nm1 = \\{r1\\}\\\\\nm2 = \\{r2,r3\\}\\\\\nm3 = \\{r4\\}\n"),
            std::string::npos)
      << document.value();
}

// A move to a target that names no state (only a malformed file has one)
// goes nowhere: an empty cell and no arrow. A tab as a symbol keeps the
// header's columns.
TEST(MinimalDfa, AMoveNowhereIsAnEmptyCellAndNoArrow) {
  NumberedDfa dfa;
  dfa.symbols = 2;
  dfa.final = {false, true};
  dfa.next = {1, NumberedDfa::kNowhere, 1, 1};
  const MinimalDfa minimal = minimize(dfa);
  EXPECT_EQ(tabla_afd_minimo(nfa_of({U"a", U"\t"}, U"q0", {}, {}), minimal),
            "estado\tclase\ta\t\\t\tfinal\n"
            "m1\t{r1}\tm2\t\tno\n"
            "m2\t{r2}\tm2\tm2\tsí\n");
  const NfaData nfa = nfa_of({U"a", U"b"}, U"q0", {}, {});
  EXPECT_EQ(tabla_afd_minimo(nfa, minimal),
            "estado\tclase\ta\tb\tfinal\n"
            "m1\t{r1}\tm2\t\tno\n"
            "m2\t{r2}\tm2\tm2\tsí\n");
  EXPECT_EQ(edges(minimal_dfa_drawing(nfa, minimal)),
            (std::vector<std::string>{"1->2:a", "2->2:a,b"}));
}

TEST(Dot, NfaNodesByPositionTheirNamesQuoted) {
  NfaData nfa = nfa_of({U"\\", U"\""}, U"q\"", {U"Ø1"}, {U"d(q\",\\)={Ø1}", U"d(Ø1,\")={q\"}"});
  const std::string text = dot(nfa_drawing(nfa));
  EXPECT_NE(text.find("digraph AFND {\n"), std::string::npos);
  EXPECT_NE(text.find("  e1 [label=\"q\\\"\"];\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  e2 [label=\"Ø1\", shape=doublecircle];\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  inicio -> e1;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  e1 -> e2 [label=\"\\\\\"];\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  e2 -> e1 [label=\"\\\"\"];\n"), std::string::npos) << text;

  nfa.estado_inicial = U"zz";
  EXPECT_EQ(dot(nfa_drawing(nfa)).find("inicio"), std::string::npos)
      << "no start arrow when record 3 names no state";
}

TEST(LabelLines, ALongLabelBreaksAfterACommaOrAtTheWidth) {
  const struct {
    Texto label;
    std::size_t width;
    std::vector<Texto> lines;
  } cases[] = {
      {U"", 4, {U""}},
      {U"a,b", 3, {U"a,b"}},
      {U"a,b,c", 4, {U"a,b,", U"c"}},
      {U"{q0,q1,q2}", 7, {U"{q0,q1,", U"q2}"}},
      {U"abcdefghij", 4, {U"abcd", U"efgh", U"ij"}},  // no comma to break at
      {U",,,,,", 2, {U",,", U",,", U","}},            // a comma as a symbol
  };
  for (const auto& c : cases)
    EXPECT_EQ(label_lines(c.label, c.width), c.lines) << encode_utf8(c.label);
}

// Labels Graphviz would refuse: a control character (NUL ends its input)
// and a label past its 16 KiB of a quoted string.
TEST(Dot, EveryLabelIsOneGraphvizReadsAndShowsWhole) {
  const NfaData nfa =
      nfa_of({U"a", U"\t"}, Texto(U"q") + U'\0', {U"q1"}, {Texto(U"d(q") + U'\0' + U",\t)={q1}"});
  const std::string text = dot(nfa_drawing(nfa));
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_NE(text.find("  e1 [label=\"q\\\\x00\"];\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  e1 -> e2 [label=\"\\\\t\"];\n"), std::string::npos) << text;

  // 9000 symbols of two bytes each on one arrow: 36 KB of label.
  Drawing wide{Automaton::kAfd, {{U"r1", U"{q0}", false}}, 1, {{1, 1, {}, 9000}}};
  for (char32_t c = 0x100; c < 0x100 + 9000; ++c)
    wide.edges[0].label += Texto(c == 0x100 ? 0 : 1, U',') + c;
  const std::string long_label = dot(wide);
  const std::size_t start = long_label.find("r1 -> r1 [label=");
  ASSERT_NE(start, std::string::npos);
  std::string joined;  // the label's strings, their "\n" and " + " taken out
  std::size_t longest = 0;
  for (std::size_t at = long_label.find('"', start);
       at != std::string::npos && long_label[at] == '"';) {
    const std::size_t end = long_label.find('"', at + 1);
    std::string piece = long_label.substr(at + 1, end - at - 1);
    longest = std::max(longest, piece.size());
    if (piece.ends_with("\\n")) piece.resize(piece.size() - 2);
    joined += piece;
    at = long_label.compare(end + 1, 3, " + ") == 0 ? end + 4 : std::string::npos;
  }
  EXPECT_EQ(joined, encode_utf8(wide.edges[0].label));
  EXPECT_LE(longest, 4u * 160 + 2);
}

TEST(TexText, SpecialCharactersArePrinted) {
  const struct {
    Texto text;
    std::string tex;
  } cases[] = {
      {U"q0", "q0"},
      {U"{Ø}", "\\{\\O{}\\}"},
      {U"ø", "\\o{}"},
      {U"#$%&_", "\\#\\$\\%\\&\\_"},
      {U"\\~^", "\\textbackslash{}\\~{}\\^{}"},
      {U"<>|", "\\textless{}\\textgreater{}\\textbar{}"},
      {U"--''``", "{-}{-}{'}{'}{`}{`}"},
      {U"a b", "a\\ b"},
      {U"\"", "\\texttt{\"}"},
      {U"ñé", "ñé"},
      {U"ε\t", "\\texttt{U+03B5}\\texttt{U+0009}"},
      {U"×", "\\texttt{U+00D7}"},
  };
  for (const auto& c : cases) EXPECT_EQ(tex_text(c.text), c.tex) << encode_utf8(c.text);
}

// The lines of `text` that contain `piece`.
std::vector<std::string> lines_with(const std::string& text, const std::string& piece) {
  std::vector<std::string> out;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    if (line.find(piece) != std::string::npos) out.push_back(line);
  }
  return out;
}

TEST(Tikz, EveryKindOfEdgeInTheRow) {
  // The bundled example with every arrow kind of the windows.
  const NfaData nfa =
      nfa_of({U"a", U"b"}, U"q0", {U"q2"},
             {U"d(q0,a)={q0,q1}", U"d(q0,b)={q2}", U"d(q1,b)={q0}", U"d(q2,a)={q0}"});
  const Result<std::string> document = tikz(nfa_drawing(nfa));
  ASSERT_TRUE(document.ok());
  const std::string& text = document.value();
  EXPECT_EQ(lines_with(text, "\\node"),
            (std::vector<std::string>{"  \\node[state, initial] (e1) at (0,0) {q0};",
                                      "  \\node[state] (e2) at (1,0) {q1};",
                                      "  \\node[state, accepting] (e3) at (2,0) {q2};"}));
  EXPECT_EQ(
      lines_with(text, "\\draw"),
      (std::vector<std::string>{
          "  \\draw[->] (e1) to [loop above] node {a} (e1);", "  \\draw[->] (e1) to node {a} (e2);",
          "  \\draw[->] (e1) .. controls +(60:1.2) and +(120:1.2) .. node {b} (e3);",
          "  \\draw[->] (e2) .. controls +(210:0.4) and +(330:0.4) .. node {b} (e1);",
          "  \\draw[->] (e3) .. controls +(240:1.2) and +(300:1.2) .. node {a} (e1);"}));
  EXPECT_EQ(text.find("Referencia"), std::string::npos) << "the NFA has no sets to explain";
  EXPECT_EQ(text.rfind("\\documentclass{article}\n", 0), 0u);
  EXPECT_NE(text.find("\\usetikzlibrary{automata}\n"), std::string::npos);
  EXPECT_EQ(lines_with(text, "\\begin{tikzpicture}").size(), 1u);
  EXPECT_EQ(text.substr(text.size() - 15), "\\end{document}\n");

  // A start from the left into q1 would lie on q0's arrow to it.
  NfaData second = nfa;
  second.estado_inicial = U"q1";
  EXPECT_EQ(lines_with(tikz(nfa_drawing(second)).value(), "\\node[state, initial"),
            (std::vector<std::string>{"  \\node[state, initial below] (e2) at (1,0) {q1};"}));
}

TEST(Tikz, TheDfaWithItsLegend) {
  const NfaData nfa = nfa_of({U"a"}, U"q0", {U"q0"}, {U"d(q1,a)={q0}"});
  const Result<std::string> document = tikz(dfa_drawing(nfa, converted(nfa)));
  ASSERT_TRUE(document.ok());
  EXPECT_NE(document.value().find("Referencia:\\\\\nr1 = \\{q0\\}\\\\\nr2 = \\{\\O{}\\}\n"),
            std::string::npos)
      << document.value();
  EXPECT_EQ(lines_with(document.value(), "(e1) at").front(),
            "  \\node[state, initial, accepting] (e1) at (0,0) {r1};");
}

// `count` symbols of one character, "a,b,c".
Texto symbols(std::size_t count) {
  Texto out;
  for (std::size_t i = 0; i < count; ++i) out += Texto(i ? 1 : 0, U',') + char32_t(0x4E00 + i);
  return out;
}

// Each limit of the picture: at the limit drawn, one past it refused with
// its own line, which points at --dot.
TEST(Tikz, EachLimitDrawsUpToItAndRefusesPastIt) {
  const auto row = [](std::size_t states) {
    Drawing d{Automaton::kAfnd, {}, 1, {}};
    d.states.assign(states, DrawnState{U"q0", {}, false});
    return d;
  };
  const auto arrows = [&row](std::size_t count) {
    Drawing d = row(100);
    for (std::size_t i = 0; i < count; ++i)
      d.edges.push_back({int(i / 100) + 1, int(i % 100) + 1, U"a", 1});
    return d;
  };
  const auto on_all_arrows = [&row](std::size_t count) {
    Drawing d = row(200);
    for (std::size_t i = 0; count > 0; ++i) {
      const std::size_t here = std::min<std::size_t>(count, 400);
      d.edges.push_back({int(i % 200) + 1, int(i % 200) + 1, symbols(here), here});
      count -= here;
    }
    return d;
  };
  const struct {
    const char* what;
    Drawing at_limit;
    Drawing past_limit;
    std::string says;
  } cases[] = {
      {"states", row(200), row(201), "200 estados y este autómata tiene 201"},
      {"arrows", arrows(3000), arrows(3001), "3000 flechas y este autómata tiene 3001"},
      {"symbols on all arrows", on_all_arrows(50000), on_all_arrows(50001),
       "50000 símbolos en todas sus flechas y este autómata lleva 50001"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(tikz(c.at_limit).ok()) << c.what;
    const Result<std::string> refused = tikz(c.past_limit);
    ASSERT_FALSE(refused.ok()) << c.what;
    EXPECT_EQ(refused.failure().message, "afnd2afd: el dibujo TikZ admite hasta " + c.says +
                                             "; para autómatas grandes, use --dot.")
        << c.what;
  }
}

// An arc over the whole row rises some 2.6 m and one back sinks as far:
// with them the row takes labels of a few hundred symbols, but not the
// legend of 200 sets under it.
TEST(Tikz, ThePageHasAHeightBound) {
  Drawing d{Automaton::kAfnd, {}, 1, {{1, 200, symbols(400), 400}, {200, 1, symbols(400), 400}}};
  d.states.assign(200, DrawnState{U"r1", {}, false});
  EXPECT_TRUE(tikz(d).ok());
  d.automaton = Automaton::kAfd;
  for (DrawnState& state : d.states) state.set = U"{q0}";
  const Result<std::string> refused = tikz(d);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().message,
            "afnd2afd: el dibujo TikZ admite hasta 562 cm de alto y este tendría unos 626; para "
            "autómatas grandes, use --dot.");
}

// A long label and a long set go on lines of 40 characters, each a line of
// the source.
TEST(Tikz, LongLabelsAndSetsGoOnLines) {
  Drawing d{Automaton::kAfd,
            {{U"r1", U"{q0,q1,q2,q3,q4,q5,q6,q7,q8,q9,qA,qB,qC,qD,qE}", true}},
            1,
            {{1, 1, U"a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z", 26}}};
  const std::string text = tikz(d).value();
  EXPECT_EQ(lines_with(text, "\\draw"),
            (std::vector<std::string>{"  \\draw[->] (e1) to [loop above] node[align=center] "
                                      "{a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,\\\\%"}))
      << text;
  EXPECT_NE(text.find("\n    u,v,w,x,y,z} (e1);\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nr1 = \\{q0,q1,q2,q3,q4,q5,q6,q7,q8,q9,qA,qB,qC,\\\\\n"
                      "\\hphantom{r1 = }qD,qE\\}\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace velmor::exports
