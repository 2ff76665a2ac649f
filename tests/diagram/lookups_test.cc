// Positions in the row and the final test, both on the text of the names.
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
  bool final;  // es_final and es_final_afd alike: one test on the same entries
};

TEST(Lookups, AStateIsFinalWhenAnEntryOccursInItsName) {
  const FinalCase cases[] = {
      {"equal name", {U"q2"}, U"q2", true},
      {"other name", {U"q2"}, U"q1", false},
      {"any entry counts", {U"q1", U"q2"}, U"q2", true},
      {"a set holding it", {U"q2"}, U"{q1,q2}", true},
      {"a set without it", {U"q2"}, U"{q0,q1}", false},
      {"dead state", {U"q2"}, U"{\u00D8}", false},
      {"closing brace in an NFA name", {U"}"}, U"q0", false},
      {"closing brace in a DFA name", {U"}"}, U"{q0}", true},
      {"empty entry", {U""}, U"q0", true},
      {"empty entry among others", {U"q9", U""}, U"{q0}", true},
      {"part of a name", {U"q"}, U"q0", true},
      {"no entries", {}, U"q0", false},
  };
  for (const FinalCase& c : cases) {
    SCOPED_TRACE(c.why);
    const NfaData n = nfa({}, {}, c.finales, {});
    EXPECT_EQ(es_final(n, c.estado), c.final);
    EXPECT_EQ(es_final_afd(n, c.estado), c.final);
  }
}

}  // namespace
}  // namespace velmor::diagram
