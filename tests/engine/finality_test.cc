// The DFA states that "F={...}" lists, as FinalStates keeps them: each
// final name's states in the order added, once each, however far apart.
#include "engine/finality.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmor {
namespace {

// For each element of finales, every state holding it.
std::vector<std::uint32_t> listed(const FinalStates& finals) {
  std::vector<std::uint32_t> states;
  for (const std::uint32_t f : finals.elements()) {
    finals.for_each_holding(f, [&](std::uint32_t g) { states.push_back(g); });
  }
  return states;
}

TEST(FinalStates, StatesComeBackInOrderWhateverTheirGaps) {
  // Gaps on both sides of every width the gaps are kept in.
  const std::vector<std::uint32_t> states = {
      0, 1, 128, 129, 257, 16640, 16641, 2113793, 2113794, 270549122, 270549123, 4294967294u};
  FinalStates finals({U"q1"});
  const std::uint32_t f = finals.of(U"q1");
  for (const std::uint32_t g : states) {
    finals.add(f, g);
    finals.add(f, g);  // a state that holds the name twice is listed once
  }
  EXPECT_EQ(listed(finals), states);
}

TEST(FinalStates, EachElementListsItsStatesInRecordOrder) {
  // "q2" given twice is listed twice; "q9" holds no state; "}" is no name.
  FinalStates finals({U"q2", U"q1", U"q9", U"q2", U"}"});
  EXPECT_EQ(finals.of(U"q9"), 2u);
  EXPECT_EQ(finals.of(U"q3"), FinalStates::kNotFinal);
  finals.add(finals.of(U"q1"), 0);
  finals.add(finals.of(U"q2"), 1);
  finals.add(finals.of(U"q1"), 1);
  finals.add(finals.of(U"q2"), 300);
  EXPECT_EQ(listed(finals), (std::vector<std::uint32_t>{1, 300, 0, 1, 1, 300}));
}

}  // namespace
}  // namespace velmor
