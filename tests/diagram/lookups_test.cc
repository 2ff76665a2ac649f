// Positions in the row.
#include "diagram/lookups.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace velmor::diagram {
namespace {

using testing::dfa;
using testing::nfa;

TEST(Lookups, TheLastEqualNameGivesThePosition) {
  const NfaData n = nfa({U"a"}, {U"q0", U"q1", U"q0"}, {}, {});
  // Positions count from 1, and a repeated name gives its last one: q0 stands at 1 and 3, so the
  // answer is 3.
  EXPECT_EQ(indice(n, U"q0"), 3);
  EXPECT_EQ(indice(n, U"q1"), 2);
  EXPECT_EQ(indice(n, U"Q0"), std::nullopt);  // case counts
  EXPECT_EQ(indice(n, U"q"), std::nullopt);   // whole names only
  EXPECT_EQ(indice(nfa({}, {}, {}, {}), U"q0"), std::nullopt);

  const DfaData d = dfa({U"{q0}", U"{q0,q1}", U"{q0}"}, {});
  EXPECT_EQ(indice_afd(d, U"{q0}"), 3);
  EXPECT_EQ(indice_afd(d, U"{q0,q1}"), 2);
  // The braces belong to a DFA state's name, so the bare q0 matches neither {q0} nor {q0,q1}.
  EXPECT_EQ(indice_afd(d, U"q0"), std::nullopt);
}

}  // namespace
}  // namespace velmor::diagram
