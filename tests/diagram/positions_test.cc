// The sentence a stepping window shows beside its buttons: where the
// construction or a word's run stands, on the bundled example (words ending
// in "ab"), worked by hand.
#include <gtest/gtest.h>

#include <string>

#include "diagram/construction_lighting.h"
#include "diagram/word_lighting.h"
#include "engine/conversion.h"
#include "engine/utf8.h"
#include "tests/support/samples.h"

namespace velmor::diagram {
namespace {

TEST(Positions, TheConstructionCountsItsSteps) {
  const Result<std::vector<Paso>> steps = pasos(samples::example_nfa());
  ASSERT_TRUE(steps.ok());
  EXPECT_EQ(encode_utf8(construction_position(steps.value(), 0)),
            "Antes del primer paso: el AFD empieza en r1 = {q0}");
  EXPECT_EQ(encode_utf8(construction_position(steps.value(), 1)), "Paso 1 de 6");
  EXPECT_EQ(encode_utf8(construction_position(steps.value(), 6)), "Paso 6 de 6");
}

TEST(Positions, AWordSaysWhatIsReadWhatIsLeftAndWhereBothAutomataAre) {
  const NfaData nfa = samples::example_nfa();
  const Result<DfaData> dfa = convert(nfa);
  ASSERT_TRUE(dfa.ok());
  const WordRunner runner(nfa, dfa.value());
  struct Case {
    Texto word;
    std::size_t read;
    const char* says;
  };
  const Case cases[] = {
      {U"ab", 0, "Antes del primer símbolo: el AFND está en {q0}, el AFD en r1."},
      {U"ab", 1, "Leído «a», falta «b»: el AFND está en {q0,q1}, el AFD en r2."},
      {U"ab", 2, "Leída la palabra entera, «ab»: el AFND está en {q0,q2}, el AFD en r3."},
      {U"", 0, "Leída la palabra entera, «ε»: el AFND está en {q0}, el AFD en r1."},
      // A symbol outside the alphabet stops the run before it: the last
      // position is the one before it.
      {U"ac", 1, "Leído «a», falta «c»: el AFND está en {q0,q1}, el AFD en r2."},
  };
  for (const Case& c : cases) {
    const Result<WordTrace> trace = runner.trace(c.word);
    ASSERT_TRUE(trace.ok());
    ASSERT_LT(c.read, trace.value().pasos.size()) << encode_utf8(c.word);
    EXPECT_EQ(encode_utf8(word_position(runner, c.word, trace.value(), c.read)), c.says)
        << encode_utf8(c.word) << " after " << c.read;
  }
}

}  // namespace
}  // namespace velmor::diagram
