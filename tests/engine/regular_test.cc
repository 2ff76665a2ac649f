// Which automata take the path on name ids: the decision is made on the
// texts alone, and a single odd text that a move could meet sends the whole
// automaton down the path on texts.
#include "engine/regular.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/conversion.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

struct RegularCase {
  const char* what;
  NfaData nfa;
  bool regular;
};

const std::vector<Texto> kAb = {U"a", U"b"};
const std::vector<Texto> kLines = {U"d(q0,a)={q0,q1}", U"d(q0,b)={q0}", U"d(q1,b)={q2}"};

NfaData with_lines(std::vector<Texto> extra) {
  std::vector<Texto> lines = kLines;
  lines.insert(lines.end(), extra.begin(), extra.end());
  return samples::nfa_of(kAb, U"q0", {U"q2"}, lines);
}

TEST(IsRegular, OnlyTextsAMoveCouldMeetCount) {
  const RegularCase cases[] = {
      {"the worked example", with_lines({}), true},
      {"an empty target list", with_lines({U"d(q1,a)={}"}), true},
      {"a repeated symbol", samples::nfa_of({U"a", U"a"}, U"q0", {}, kLines), true},
      {"names of any characters but , = { }", with_lines({U"d(q2,a)={\u00D80,\u00E91}"}), true},
      {"odd final elements do not matter", samples::nfa_of(kAb, U"q0", {U"}", U""}, kLines), true},
      {"a line of a symbol not in the alphabet", with_lines({U"d(q1,z)={q10}"}), true},
      {"a line whose head is no name", with_lines({U"d(q=,a)={q10}", U"xx"}), true},
      {"a line too short to be taken", with_lines({U"d(q1,"}), true},
      {"a taken line too short for its list", with_lines({U"d(q1,a)"}), false},
      {"a three-character name in a list", with_lines({U"d(q1,a)={q10,q1}"}), false},
      {"a space after a comma", with_lines({U"d(q1,a)={q1, q2}"}), false},
      {"the empty-set marker as a list", with_lines({U"d(q1,a)={\u00D8}"}), false},
      {"an = in a listed name", with_lines({U"d(q1,a)={q=}"}), false},
      {"a brace in a listed name", with_lines({U"d(q1,a)={{q}"}), false},
      {"a symbol of two characters", samples::nfa_of({U"a", U"bb"}, U"q0", {}, kLines), false},
      {"an empty symbol", samples::nfa_of({U"a", U""}, U"q0", {}, kLines), false},
      {"a symbol that is =", samples::nfa_of({U"a", U"="}, U"q0", {}, kLines), false},
      {"a symbol that is ,", samples::nfa_of({U"a", U","}, U"q0", {}, kLines), false},
      {"no symbol", samples::nfa_of({}, U"q0", {}, kLines), false},
      {"an initial state of one character", samples::nfa_of(kAb, U"q", {}, kLines), false},
      {"an initial state holding =", samples::nfa_of(kAb, U"=0", {}, kLines), false},
  };
  for (const RegularCase& c : cases) {
    EXPECT_EQ(is_regular(c.nfa), c.regular) << c.what;
  }
}

// Name ids are one byte up to 256 names, two bytes up to 65535: an
// automaton of more names takes the path on texts.
Texto many_names(int count) {
  Texto list;
  for (int i = 0; i < count; ++i) {
    if (i > 0) list += U',';
    list += char32_t(0x4E00 + i / 256);
    list += char32_t(0x4E00 + i % 256);
  }
  return list;
}

TEST(IsRegular, NameIdsAsWideAsTheNamesNeed) {
  const struct {
    int listed;  // names besides q0
    Representation representation;
  } cases[] = {
      {255, Representation::byte_ids},
      {256, Representation::wide_ids},
      {65534, Representation::wide_ids},
      {65535, Representation::texts},
  };
  for (const auto& c : cases) {
    const Texto list = many_names(c.listed);
    NfaData nfa = samples::nfa_of({U"a"}, U"q0", {}, {U"d(q0,a)={" + list + U"}"});
    EXPECT_EQ(representation_of(nfa), c.representation) << c.listed;

    // The last id still stands for its own name, and a final one is found.
    nfa.finales = {list.substr(list.size() - 2)};
    const Result<DfaData> dfa = convert(nfa);
    ASSERT_TRUE(dfa.ok()) << dfa.failure().message;
    ASSERT_EQ(dfa.value().estados_afd.size(), 3u) << c.listed;
    EXPECT_EQ(dfa.value().estados_afd[1], U"{" + list + U"}") << c.listed;
    EXPECT_EQ(dfa.value().listado[3], U"F={{" + list + U"}}") << c.listed;
  }
}

}  // namespace
}  // namespace velmor
