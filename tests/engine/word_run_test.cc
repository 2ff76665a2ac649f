// Words run on the NFA by its lines' heads and on the DFA the conversion
// built: verdicts, paths in short names, and the cases where the two runs
// must part (a line without its whole head) or fail (a line too short).
#include "engine/word_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/finality.h"
#include "engine/short_name.h"
#include "engine/utf8.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

using samples::nfa_of;

// The bundled example (words ending in "ab"), with other final states if
// asked.
NfaData worked(std::vector<Texto> finales = {U"q2"}) {
  NfaData nfa = samples::example_nfa();
  nfa.finales = std::move(finales);
  return nfa;
}

struct Case {
  const char* what;
  NfaData nfa;
  Texto word;
  bool afnd;
  bool afd;
  const char* camino;
};

TEST(WordRun, VerdictsAndPathsOnSmallAutomata) {
  const NfaData dead = nfa_of({U"a", U"b"}, U"q0", {U"q1"}, {U"d(q0,a)={q1}"});
  // {q1,q2} and {q2,q1} are two DFA states, r2 and r3.
  const NfaData two_orders =
      nfa_of({U"a", U"b"}, U"q0", {U"q2"}, {U"d(q0,a)={q1,q2}", U"d(q0,b)={q2,q1}"});
  const NfaData same_head =
      nfa_of({U"a"}, U"q0", {U"q2"}, {U"d(q0,a)={q1}", U"d(q0,a)={q2}", U"d(q1,a)={q1}"});
  // The two runs read lines in two ways, and where those part on a
  // malformed line the verdicts must part too, so that the check shows it:
  // the conversion takes a line by the name and symbol at positions 3 to 6
  // alone, the NFA run only by the whole head "d(" + state + "," + symbol +
  // ")={". Neither takes a line for a name found inside a target list.
  const NfaData parting = nfa_of({U"a", U"b"}, U"q0", {U"a1", U"q2"},
                                 {U"x(q0,a)={q2}", U"d(q0,b)={q1,a1}", U"d(q1,b)={q1}"});
  const Case cases[] = {
      {"the worked example", worked(), U"ab", true, true, "r1 a r2 b r3"},
      {"back to the start", worked(), U"abb", false, false, "r1 a r2 b r3 b r1"},
      {"the empty word", worked(), U"", false, false, "r1"},
      {"a symbol outside the alphabet ends the path", worked(), U"abca", false, false,
       "r1 a r2 b r3"},
      {"outside the alphabet at once", worked(), U"c", false, false, "r1"},
      {"into the dead state {Ø}", dead, U"ba", false, false, "r1 b r3 a r3"},
      {"before the dead state", dead, U"a", true, true, "r1 a r2"},
      {"a set reached in one order", two_orders, U"a", true, true, "r1 a r2"},
      {"the same set in the other order", two_orders, U"b", true, true, "r1 b r3"},
      {"two lines with one head both count", same_head, U"a", true, true, "r1 a r2"},
      {"a final state by its name only: F={}", worked({U"}"}), U"ab", false, false, "r1 a r2 b r3"},
      {"F={q2,}: only the sets holding q2", worked({U"q2", U"}"}), U"a", false, false, "r1 a r2"},
      {"F={q2,} still accepts", worked({U"q2", U"}"}), U"ab", true, true, "r1 a r2 b r3"},
      {"F=: nothing final", worked({U""}), U"ab", false, false, "r1 a r2 b r3"},
      {"an initial state that is final", worked({U"q0"}), U"", true, true, "r1"},
      {"a line without its whole head: the runs part", parting, U"a", false, true, "r1 a r2"},
      {"q1,a inside d(q0,b)={q1,a1} is no move of q1", parting, U"ba", false, false,
       "r1 b r3 a r4"},
      {"a1 is final in the set it is reached in", parting, U"b", true, true, "r1 b r3"},
      {"q1 alone is not", parting, U"bb", false, false, "r1 b r3 b r5"},
  };
  for (const Case& c : cases) {
    const Result<DfaData> dfa = convert(c.nfa);
    ASSERT_TRUE(dfa.ok()) << c.what;
    const Result<WordRun> run = WordRunner(c.nfa, dfa.value()).run(c.word);
    ASSERT_TRUE(run.ok()) << c.what << ": " << run.failure().message;
    EXPECT_EQ(run.value().afnd_acepta, c.afnd) << c.what;
    EXPECT_EQ(run.value().afd_acepta, c.afd) << c.what;
    EXPECT_EQ(encode_utf8(run.value().camino), c.camino) << c.what;
  }
}

// The budget is the word's letters times the NFA's states (the three of the
// example), counted before the run.
TEST(WordRun, AWordPastItsBudgetIsRefusedBeforeItIsRun) {
  const NfaData nfa = worked();
  const Result<DfaData> dfa = convert(nfa);
  ASSERT_TRUE(dfa.ok());
  const WordRunner runner(nfa, dfa.value());
  EXPECT_FALSE(runner.check_budget(U"abab", 12));
  EXPECT_TRUE(runner.run(U"abab", 12).ok());
  const Result<WordRun> past = runner.run(U"abab", 11);
  ASSERT_FALSE(past.ok());
  EXPECT_EQ(past.failure().message,
            "Probar la palabra de 4 letras en el AFND de 3 estados necesita 12 pasos (letras por "
            "estados), más de los 11 que admite el programa; no se ha probado.");
  EXPECT_EQ(runner.check_budget(U"abab", 11)->message, past.failure().message);
  // The trace the windows step through keeps a set a letter: the same budget.
  EXPECT_TRUE(runner.trace(U"abab", 12).ok());
  ASSERT_FALSE(runner.trace(U"abab", 11).ok());
  EXPECT_EQ(runner.trace(U"abab", 11).failure().message, past.failure().message);
  EXPECT_TRUE(runner.run(U"", 0).ok());
}

TEST(NfaRun, ALineTooShortFailsOnlyWhenTaken) {
  const NfaData nfa = nfa_of({U"a", U"b"}, U"q0", {U"q0"}, {U"d(q0,a)={", U"d(q0,b)={q0}"});
  const NfaRun run(nfa);
  const Result<bool> taken = run.accepts(U"ba");
  ASSERT_FALSE(taken.ok());
  EXPECT_NE(taken.failure().message.find("\"d(q0,a)={\""), std::string::npos)
      << taken.failure().message;
  const Result<bool> untouched = run.accepts(U"bb");
  ASSERT_TRUE(untouched.ok());
  EXPECT_TRUE(untouched.value());
}

TEST(NfaRun, ReadsTargetListsByPositionAndSetsAsSets) {
  // "Ø" names no state; a repeated target is one state; lines without a
  // head ("d(q0a)={q1}") are never taken.
  const NfaData nfa =
      nfa_of({U"a", U"b", U""}, U"q0", {U"q1"},
             {U"d(q0,a)={q1,q1,q0}", U"d(q1,b)={Ø}", U"d(q0b)={q1}", U"x(q0,b)={q1}"});
  const NfaRun run(nfa);
  EXPECT_EQ(run.symbols(), (std::vector<char32_t>{U'a', U'b'}));
  NfaRun::StateSet after_a;
  ASSERT_FALSE(run.move(run.start(), U'a', after_a));
  EXPECT_EQ(after_a.size(), 2u);
  EXPECT_TRUE(run.accepting(after_a));
  EXPECT_FALSE(run.accepts(U"b").value());
  EXPECT_FALSE(run.accepts(U"ab").value());
}

// The run kept step by step: the same verdicts and path; one step more
// than the symbols read, up to the first outside the alphabet; each step's
// DFA state the set of the NFA's states at that step (as a set), reached by
// the line of the state before on the symbol read.
void expect_trace_follows_the_run(const WordRunner& runner, const DfaData& dfa, const Texto& word,
                                  const WordRun& run, const std::string& what) {
  const Result<WordTrace> trace = runner.trace(word);
  ASSERT_TRUE(trace.ok()) << what;
  const WordTrace& t = trace.value();
  EXPECT_EQ(t.afnd_acepta, run.afnd_acepta) << what;
  EXPECT_EQ(t.afd_acepta, run.afd_acepta) << what;
  const std::size_t outside = word.find_first_not_of(U"abc");
  EXPECT_EQ(t.fuera, outside == Texto::npos ? std::nullopt : std::optional(outside)) << what;
  ASSERT_EQ(t.pasos.size(), (t.fuera ? *t.fuera : word.size()) + 1) << what;
  Texto camino;
  for (std::size_t p = 0; p < t.pasos.size(); ++p) {
    const WordStep& step = t.pasos[p];
    if (!step.afd) break;
    camino += (p == 0 ? U"" : U" " + Texto(1, word[p - 1]) + U" ") + short_name(*step.afd + 1);
    std::set<Texto> dfa_names, nfa_names;
    const Texto& estado = dfa.estados_afd[*step.afd];  // {q0,q1}
    for_each_name(std::u32string_view(estado).substr(1, estado.size() - 2),
                  [&](std::u32string_view name) { dfa_names.insert(Texto(name)); });
    for (const NfaRun::StateId s : step.afnd) nfa_names.insert(runner.nfa_run().name(s));
    EXPECT_EQ(dfa_names, nfa_names) << what << " at " << p;
    if (p == 0) continue;
    ASSERT_TRUE(step.linea) << what;
    const Texto& line = dfa.transiciones_afd[*step.linea];
    EXPECT_TRUE(line.starts_with(U"d(" + dfa.estados_afd[*t.pasos[p - 1].afd] + U"," +
                                 Texto(1, word[p - 1]) + U")="))
        << what << ": " << encode_utf8(line);
    EXPECT_TRUE(line.ends_with(U"=" + dfa.estados_afd[*step.afd])) << what;
  }
  EXPECT_EQ(encode_utf8(camino), encode_utf8(run.camino)) << what;
}

// Random well-formed automata: names q0 to q3, symbols a, b (and sometimes
// c), repeated heads, repeated targets and empty target lists, final-state records with odd
// elements ("}" from "F={}" or "F={q2,}"). The NFA's and the DFA's verdicts
// must agree on every word, and a word within the alphabet gives a path of
// one state per symbol read.
TEST(WordRun, NfaAndDfaAgreeOnRandomWordsOfRandomAutomata) {
  std::mt19937 random(20261222);
  const auto below = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  const std::vector<Texto> names{U"q0", U"q1", U"q2", U"q3"};
  int accepted = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<Texto> alfabeto{U"a", U"b"};
    if (below(3) == 0) alfabeto.push_back(U"c");
    std::vector<Texto> lineas;
    const int n_lineas = below(9);
    for (int i = 0; i < n_lineas; ++i) {
      Texto targets;
      const int n_targets = below(4);
      for (int j = 0; j < n_targets; ++j) targets += (j ? U"," : U"") + names[below(4)];
      lineas.push_back(U"d(" + names[below(4)] + U"," + alfabeto[below(int(alfabeto.size()))] +
                       U")={" + targets + U"}");
    }
    std::vector<Texto> finales;
    for (const Texto& name : names) {
      if (below(3) == 0) finales.push_back(name);
    }
    if (finales.empty() || below(5) == 0) finales.push_back(U"}");
    const NfaData nfa = nfa_of(alfabeto, U"q0", finales, lineas);
    const Result<DfaData> dfa = convert(nfa);
    ASSERT_TRUE(dfa.ok()) << dfa.failure().message;
    const WordRunner runner(nfa, dfa.value());
    for (int w = 0; w < 20; ++w) {
      Texto word;
      const int length = below(7);
      bool within = true;
      for (int i = 0; i < length; ++i) {
        if (below(15) == 0) {
          word.push_back(U'z');
          within = false;
        } else {
          word.push_back(alfabeto[below(int(alfabeto.size()))][0]);
        }
      }
      const Result<WordRun> run = runner.run(word);
      ASSERT_TRUE(run.ok()) << run.failure().message;
      const std::string what = "round " + std::to_string(round) + ", word " + encode_utf8(word);
      EXPECT_EQ(run.value().afnd_acepta, run.value().afd_acepta) << what;
      if (within) {
        std::size_t spaces = 0;
        for (const char32_t c : run.value().camino) spaces += c == U' ';
        EXPECT_EQ(spaces, 2 * word.size()) << what << ": " << encode_utf8(run.value().camino);
      }
      accepted += run.value().afnd_acepta;
      expect_trace_follows_the_run(runner, dfa.value(), word, run.value(), what);
    }
  }
  EXPECT_GT(accepted, 500) << "the sample should accept some words";
}

// Larger random automata, where a move adds a head's targets as a list or
// as a row of bits and reads its states back by sorting or from the marks:
// 6, 130 and 600 names (one to ten words of 64 states), each head
// reaching one state or a random part of all of them. The NFA's
// run must agree with the DFA of the conversion, word after word.
TEST(WordRun, NfaAndDfaAgreeOnLargerAutomataOfEveryDensity) {
  std::mt19937 random(20261226);
  const auto below = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  const std::vector<Texto> alfabeto{U"a", U"b"};
  int converted = 0;
  int accepted = 0;
  for (int round = 0; round < 45; ++round) {
    const int n = std::vector<int>{6, 130, 600}[round % 3];
    std::vector<Texto> names;
    for (int i = 0; i < n; ++i)
      names.push_back(Texto{char32_t(U'A' + i / 40), char32_t(U'A' + i % 40)});
    const int dense_in = 1 + below(6);  // one head in so many reaches a random part of all
    std::vector<Texto> lineas;
    for (const Texto& from : names) {
      for (const Texto& symbol : alfabeto) {
        if (below(4) == 0) continue;
        Texto targets;
        const auto add = [&targets](const Texto& name) {
          targets += (targets.empty() ? U"" : U",") + name;
        };
        if (below(dense_in) == 0) {
          const int part = 1 + below(100);
          for (const Texto& to : names)
            if (below(100) < part) add(to);
        } else {
          // Often among the first few, so that small sets come back.
          add(names[below(below(2) == 0 ? std::min(n, 8) : n)]);
        }
        lineas.push_back(U"d(" + from + U"," + symbol + U")={" + targets + U"}");
      }
    }
    std::vector<Texto> finales;  // a third of the names, so that a state more or less shows
    for (const Texto& name : names) {
      if (below(3) == 0) finales.push_back(name);
    }
    const NfaData nfa = nfa_of(alfabeto, names[0], finales, lineas);
    const Result<DfaData> dfa = convert(nfa, 2000);
    if (!dfa.ok()) continue;  // a DFA of more than 1000 states
    ++converted;
    const WordRunner runner(nfa, dfa.value());
    for (int w = 0; w < 5; ++w) {
      // Every prefix of the word, so that each move is checked.
      Texto word;
      for (int i = 0; i < 40; ++i) {
        const Result<WordRun> run = runner.run(word);
        ASSERT_TRUE(run.ok()) << run.failure().message;
        EXPECT_EQ(run.value().afnd_acepta, run.value().afd_acepta)
            << "round " << round << ", word " << encode_utf8(word);
        accepted += run.value().afnd_acepta;
        word.push_back(alfabeto[below(2)][0]);
      }
    }
  }
  EXPECT_GT(converted, 30) << "most samples should convert";
  EXPECT_GT(accepted, 1000) << "the sample should accept some words";
}

}  // namespace
}  // namespace velmor
