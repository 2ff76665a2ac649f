// The budget on a diagram: the count against what the builds clone, the
// edges of both budgets and the failures past them.
#include "diagram/budget.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/conversion.h"
#include "fixtures.h"

namespace velmor::diagram {
namespace {

using testing::afd;
using testing::afnd;
using testing::dfa;
using testing::nfa;

// The count is what the build then clones: a state listed twice, a target
// of no state, a short line and a line of no state all as the build has them.
TEST(Budget, CountsWhatTheBuildClones) {
  const NfaData odd = nfa({U"a", U"b"}, {U"q0", U"q1", U"q0"}, {U"q1"},
                          {U"d(q0,a)={q0,q1,zz}", U"d(q1,b)={q0,q0}", U"d(q1", U"d(zz,a)={q0}"});
  EXPECT_EQ(controles_afnd(odd), afnd(odd).created().size());
  const Result<DfaData> converted = convert(odd);
  ASSERT_TRUE(converted);
  EXPECT_EQ(controles_afd(odd, converted.value()), afd(odd, converted.value()).created().size());
  EXPECT_EQ(controles_afd(odd, DfaData{}), afd(odd, DfaData{}).created().size());
}

// One line of `targets` targets q0: every target is a loop on q0.
NfaData one_line(std::size_t targets) {
  Texto line = U"d(q0,a)={q0";
  for (std::size_t i = 1; i < targets; ++i) line += U",q0";
  return nfa({U"a"}, {U"q0"}, {}, {line + U"}"});
}

// The start arrow and q0 take 4; 131,070 arrows fill the budget exactly.
TEST(Budget, DrawsUpToTheBudgetAndRefusesOneArrowMore) {
  const NfaData full = one_line((kMaxControls - 4) / 2);
  EXPECT_FALSE(too_large_afnd(full));
  EXPECT_EQ(afnd(full).created().size(), kMaxControls);

  const std::optional<Failure> over = too_large_afnd(one_line((kMaxControls - 4) / 2 + 1));
  ASSERT_TRUE(over);
  EXPECT_FALSE(over->ends_program);
  for (const char* words : {"diagrama del AFND", "262146 figuras", "más de los 262144"})
    EXPECT_NE(over->message.find(words), std::string::npos) << over->message;
}

TEST(Budget, RefusesADfaDiagramOneArrowPast) {
  const NfaData n = nfa({U"a"}, {U"q0"}, {}, {});
  const std::vector<Texto> lines((kMaxControls - 4) / 2 + 1, U"d({q0},a)={q0}");
  const std::optional<Failure> over = too_large_afd(n, dfa({U"{q0}"}, lines));
  ASSERT_TRUE(over);
  EXPECT_NE(over->message.find("diagrama del AFD tendría 262146"), std::string::npos)
      << over->message;
  EXPECT_FALSE(
      too_large_afd(n, dfa({U"{q0}"}, std::vector<Texto>(lines.begin(), lines.end() - 1))));
}

// 2048 states by 2048 symbols fill the pairs' budget; one symbol more
// passes it, however few the lines.
TEST(Budget, RefusesPairsPastTheirBudget) {
  const auto square = [](std::size_t symbols) {
    return nfa(std::vector<Texto>(symbols, U"a"), std::vector<Texto>(2048, U"q0"), {},
               {U"d(q0,b)={q0}"});
  };
  EXPECT_FALSE(too_large_afnd(square(2048)));
  const std::optional<Failure> over = too_large_afnd(square(2049));
  ASSERT_TRUE(over);
  EXPECT_FALSE(over->ends_program);
  for (const char* words :
       {"compararía 4196352 pares", "2048 estados por 2049 símbolos", "más de los 4194304"})
    EXPECT_NE(over->message.find(words), std::string::npos) << over->message;
  // Without a line there is nothing to match.
  EXPECT_FALSE(
      too_large_afnd(nfa(std::vector<Texto>(4096, U"a"), std::vector<Texto>(2048, U"q0"), {}, {})));
}

// A row past the budget by itself is refused without matching its pairs
// with the alphabet: here 87,382 states by 100,000 symbols.
TEST(Budget, ARowPastTheBudgetIsRefusedWithoutMatching) {
  std::vector<Texto> states((kMaxControls - 1) / 3 + 1, U"q0");
  const NfaData n =
      nfa(std::vector<Texto>(100'000, U"a"), std::move(states), {}, {U"d(q0,a)={q0}"});
  const std::optional<Failure> over = too_large_afnd(n);
  ASSERT_TRUE(over);
  EXPECT_NE(over->message.find("al menos 262147"), std::string::npos) << over->message;
}

}  // namespace
}  // namespace velmor::diagram
