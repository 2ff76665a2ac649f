// Positions in the row and the final test.
#include "diagram/lookups.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace velmor::diagram {
namespace {

using testing::dfa;
using testing::nfa;

TEST(Lookups, TheLastEqualNameGivesThePosition) {
  const NfaData n = nfa({U"a"}, {U"q0", U"q1", U"q0"}, {}, {});
  EXPECT_EQ(indice(n, U"q0"), 3);
  EXPECT_EQ(indice(n, U"q1"), 2);
  EXPECT_EQ(indice(n, U"Q0"), std::nullopt);  // case counts
  EXPECT_EQ(indice(n, U"q"), std::nullopt);   // whole names only
  EXPECT_EQ(indice(nfa({}, {}, {}, {}), U"q0"), std::nullopt);

  const DfaData d = dfa({U"{q0}", U"{q0,q1}", U"{q0}"}, {});
  EXPECT_EQ(indice_afd(d, U"{q0}"), 3);
  EXPECT_EQ(indice_afd(d, U"{q0,q1}"), 2);
  EXPECT_EQ(indice_afd(d, U"q0"), std::nullopt);
}

struct FinalCase {
  const char* why;
  std::vector<Texto> finales;
  Texto estado;
  bool final;
};

// An NFA state is final when its name is an element of finales, whole.
TEST(Lookups, AnNfaStateIsFinalWhenItsNameIsAFinalElement) {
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
    EXPECT_EQ(es_final(nfa({}, {}, c.finales, {}), c.estado), c.final);
  }
}

// A DFA state is final when one of the names of its list, read by
// position, is; odd elements that once matched every name match none.
TEST(Lookups, ADfaStateIsFinalWhenOneOfItsNamesIs) {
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
    EXPECT_EQ(es_final_afd(nfa({}, {}, c.finales, {}), c.estado), c.final);
  }
}

}  // namespace
}  // namespace velmor::diagram
