// The limit's message names its cause in the file. A DFA that truly has too
// many states says so; an exploration that moves one set again and again
// (its group's source cannot be read back as the set) names what makes the
// reading fail: an empty or "=" first symbol, or a state name holding "=".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/conversion.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

struct LimitCase {
  const char* name;
  NfaData nfa;
  std::vector<std::string> says;
  std::vector<std::string> does_not_say;
};

class LimitMessages : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitMessages, NameTheCause) {
  const Result<DfaData> result = convert(GetParam().nfa);
  ASSERT_FALSE(result);
  const Failure& failure = result.failure();
  EXPECT_FALSE(failure.ends_program);
  EXPECT_NE(failure.message.find("más de 32767 líneas"), std::string::npos) << failure.message;
  for (const std::string& words : GetParam().says) {
    EXPECT_NE(failure.message.find(words), std::string::npos) << failure.message;
  }
  for (const std::string& words : GetParam().does_not_say) {
    EXPECT_EQ(failure.message.find(words), std::string::npos) << failure.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, LimitMessages,
    testing::Values(
        // 2^15 DFA states of two lines each: too large indeed.
        LimitCase{"TooManyStates",
                  samples::kth_from_end(15),
                  {"más de las que caben"},
                  {"una y otra vez"}},
        // "A=" as record 1, or a blank first line: the first symbol is empty.
        LimitCase{"EmptyFirstSymbol",
                  samples::nfa_of({U""}, U"q0", {U"q0"}, {U"d(q0,a)={q0}"}),
                  {"primer símbolo del alfabeto está vacío", "\"q0\" se explora una y otra vez"},
                  {"más de las que caben"}},
        LimitCase{"EmptyFirstSymbolBeforeOthers",
                  samples::nfa_of({U"", U"a"}, U"q0", {U"q0"}, {U"d(q0,a)={q1}"}),
                  {"primer símbolo del alfabeto está vacío"},
                  {}},
        // "q=" read back from the set "q0,q=" at its first "=" gives the source "q0".
        LimitCase{
            "NameHoldingEquals",
            samples::nfa_of({U"a", U"b"}, U"q0", {U"q0"}, {U"d(q0,a)={q0,q=}", U"d(q=,a)={q0,q=}"}),
            {"nombre de estado \"q=\" contiene \"=\"", "\"q0,q=\" se explora una y otra vez"},
            {"más de las que caben"}}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmor
