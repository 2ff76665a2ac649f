// The word runs and the comparison on any file the loader accepts: an
// automaton is equivalent to itself; a distinction found against the same
// automaton with another final-state record is a word on which the two NFA
// runs really differ, with the verdicts reported; and a word run's DFA path
// is r1 and then one symbol of the word and one short name per step.
//
// The comparisons run at small budgets, so that one run stays within
// milliseconds.
#include <string>

#include "engine/conversion.h"
#include "engine/language_comparison.h"
#include "engine/word_run.h"
#include "fuzz/fuzz_check.h"

namespace velmor {
namespace {

constexpr std::size_t kPairs = 2000;
constexpr std::size_t kNames = 100000;

Comparison compared(const NfaData& a, const NfaData& b) {
  SubsetAutomaton ref(a);
  SubsetAutomaton other(b);
  return compare_languages(ref, other, kPairs, kNames);
}

void check_language(const NfaData& nfa) {
  // The same file twice: a failure can only be the reference's own (the
  // same line fails first on its side) or a budget.
  const Comparison same = compared(nfa, nfa);
  FUZZ_CHECK(!same.distinction);
  if (same.failure && !same.failure_of_reference) {
    FUZZ_CHECK(same.failure->message.find("La comparación") == 0);
  }

  NfaData other = nfa;
  if (other.finales.size() > 1) {
    other.finales.pop_back();
  } else {
    other.finales = {other.estado_inicial};
  }
  const Comparison c = compared(nfa, other);
  if (c.distinction) {
    const Result<bool> a = NfaRun(nfa).accepts(c.distinction->palabra);
    const Result<bool> b = NfaRun(other).accepts(c.distinction->palabra);
    FUZZ_CHECK(a.ok() && b.ok());
    FUZZ_CHECK(a.value() == c.distinction->acepta_referencia);
    FUZZ_CHECK(b.value() == c.distinction->acepta_otro);
    FUZZ_CHECK(a.value() != b.value());
  }

  const Result<DfaData> dfa = convert(nfa, 1024);
  if (!dfa.ok()) return;
  const WordRunner runner(nfa, dfa.value());
  Texto word;
  for (const Texto& symbol : nfa.alfabeto) word += symbol;
  word += word;
  const Result<WordRun> run = runner.run(word);
  if (!run.ok()) return;  // a line too short for the NFA's run, which the conversion never took
  // "r1", then " " + symbol + " " + short name for each symbol read: the
  // word's first symbols, in order.
  const Texto& camino = run.value().camino;
  FUZZ_CHECK(camino.rfind(U"r1", 0) == 0);
  std::size_t at = 2, read = 0;
  while (at < camino.size()) {
    FUZZ_CHECK(at + 4 <= camino.size() && camino[at] == U' ' && camino[at + 2] == U' ' &&
               camino[at + 3] == U'r');
    FUZZ_CHECK(read < word.size() && camino[at + 1] == word[read]);
    at += 4;
    FUZZ_CHECK(at < camino.size() && camino[at] >= U'1' && camino[at] <= U'9');
    while (at < camino.size() && camino[at] >= U'0' && camino[at] <= U'9') ++at;
    ++read;
  }
}

}  // namespace
}  // namespace velmor

FUZZ_NFA_TARGET(velmor::check_language)
