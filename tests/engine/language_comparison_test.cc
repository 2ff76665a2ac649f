// Two automata compared by their languages: pairs that look different and
// accept the same words, pairs that differ in one place only, the shortest
// word checked against a plain enumeration of every word on random small
// pairs, and every conversion's DFA against its NFA.
#include "engine/language_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/dfa_line.h"
#include "engine/finality.h"
#include "engine/utf8.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

using samples::nfa_of;

// The bundled example: words ending in "ab".
NfaData ends_in_ab() {
  return samples::example_nfa();
}

// Its DFA by hand, states named and ordered as a student might.
NfaData ends_in_ab_by_hand() {
  return nfa_of({U"a", U"b"}, U"x0", {U"x2"},
                {U"d(x0,a)={x1}", U"d(x0,b)={x0}", U"d(x1,a)={x1}", U"d(x1,b)={x2}",
                 U"d(x2,a)={x1}", U"d(x2,b)={x0}"});
}

Comparison compare(const NfaData& a, const NfaData& b, std::size_t max_pairs = kMaxComparedPairs,
                   std::size_t max_names = kMaxStoredNames) {
  SubsetAutomaton ref(a);
  SubsetAutomaton other(b);
  return compare_languages(ref, other, max_pairs, max_names);
}

TEST(LanguageComparison, PairsThatLookDifferentAndAcceptTheSameWords) {
  const struct {
    const char* what;
    NfaData other;
  } cases[] = {
      {"the same file", ends_in_ab()},
      {"the NFA against its DFA by hand", ends_in_ab_by_hand()},
      {"states renamed", nfa_of({U"a", U"b"}, U"p0", {U"p2"},
                                {U"d(p0,a)={p0,p1}", U"d(p0,b)={p0}", U"d(p1,b)={p2}"})},
      {"lines and targets in another order",
       nfa_of({U"b", U"a"}, U"q0", {U"q2"},
              {U"d(q1,b)={q2}", U"d(q0,b)={q0}", U"d(q0,a)={q1,q0}"})},
      {"a DFA with an unreachable extra state",
       nfa_of({U"a", U"b"}, U"x0", {U"x2", U"x9"},
              {U"d(x9,a)={x9}", U"d(x9,b)={x0}", U"d(x0,a)={x1}", U"d(x0,b)={x0}", U"d(x1,a)={x1}",
               U"d(x1,b)={x2}", U"d(x2,a)={x1}", U"d(x2,b)={x0}"})},
      {"two lines for one head",
       nfa_of({U"a", U"b"}, U"q0", {U"q2"},
              {U"d(q0,a)={q0}", U"d(q0,a)={q1}", U"d(q0,b)={q0}", U"d(q1,b)={q2}"})},
  };
  for (const auto& c : cases) {
    const Comparison r = compare(ends_in_ab(), c.other);
    EXPECT_FALSE(r.failure) << c.what << ": " << r.failure->message;
    EXPECT_FALSE(r.distinction) << c.what << ": " << encode_utf8(r.distinction->palabra);
  }
}

TEST(LanguageComparison, PairsThatDifferInOnePlace) {
  // "The 8th symbol from the end is a" against the same without its last
  // move on b: they differ first on a word of length 8 that ends in b.
  NfaData eighth = samples::kth_from_end(8);
  NfaData eighth_but = eighth;
  eighth_but.transiciones_afnd.pop_back();  // d(q7,b)={q8}
  const struct {
    const char* what;
    NfaData ref;
    NfaData other;
    const char* palabra;
    bool ref_acepta;
    bool other_acepta;
  } cases[] = {
      {"only on the empty word", ends_in_ab(),
       nfa_of({U"a", U"b"}, U"q0", {U"q2", U"q0"},
              {U"d(q0,a)={q3,q1}", U"d(q0,b)={q3}", U"d(q3,a)={q3,q1}", U"d(q3,b)={q3}",
               U"d(q1,b)={q2}"}),
       "ε", false, true},
      {"only on a long word", eighth, eighth_but, "aaaaaaab", true, false},
      {"a symbol the reference lacks", nfa_of({U"a"}, U"q0", {U"q0"}, {U"d(q0,a)={q0}"}),
       nfa_of({U"a", U"c"}, U"q0", {U"q0"}, {U"d(q0,a)={q0}", U"d(q0,c)={q0}"}), "c", false, true},
      {"a symbol the other lacks",
       nfa_of({U"a", U"c"}, U"q0", {U"q1"}, {U"d(q0,a)={q0}", U"d(q0,c)={q1}"}),
       nfa_of({U"a"}, U"q0", {U"q1"}, {U"d(q0,a)={q0}", U"d(q0,c)={q1}"}), "c", true, false},
      {"the first word in the reference's symbol order",
       nfa_of({U"b", U"a"}, U"q0", {U"q1"}, {U"d(q0,a)={q1}", U"d(q0,b)={q1}"}),
       nfa_of({U"a", U"b"}, U"q0", {U"q1"}, {}), "b", true, false},
      {"F={} in the other file accepts nothing", ends_in_ab(),
       nfa_of({U"a", U"b"}, U"q0", {U"}"}, {U"d(q0,a)={q0,q1}", U"d(q0,b)={q0}", U"d(q1,b)={q2}"}),
       "ab", true, false},
  };
  for (const auto& c : cases) {
    const Comparison r = compare(c.ref, c.other);
    ASSERT_FALSE(r.failure) << c.what << ": " << r.failure->message;
    ASSERT_TRUE(r.distinction) << c.what;
    const Texto palabra = r.distinction->palabra;
    EXPECT_EQ(palabra.empty() ? "ε" : encode_utf8(palabra), c.palabra) << c.what;
    EXPECT_EQ(r.distinction->acepta_referencia, c.ref_acepta) << c.what;
    EXPECT_EQ(r.distinction->acepta_otro, c.other_acepta) << c.what;
  }
}

TEST(LanguageComparison, FailuresSayWhoseFileFailed) {
  const NfaData short_line = nfa_of({U"a", U"b"}, U"q0", {U"q1"}, {U"d(q0,b)={"});
  const Comparison in_other = compare(ends_in_ab(), short_line);
  ASSERT_TRUE(in_other.failure);
  EXPECT_FALSE(in_other.failure_of_reference);
  EXPECT_NE(in_other.failure->message.find("\"d(q0,b)={\""), std::string::npos);

  const Comparison in_ref = compare(short_line, ends_in_ab());
  ASSERT_TRUE(in_ref.failure);
  EXPECT_TRUE(in_ref.failure_of_reference);

  // Found before the short line is ever taken: the comparison stops there.
  const Comparison found_first =
      compare(ends_in_ab(), nfa_of({U"a", U"b"}, U"q0", {U"q0"}, {U"d(q0,b)={"}));
  ASSERT_TRUE(found_first.distinction);
  EXPECT_TRUE(found_first.distinction->palabra.empty());

  // The k-th from the end for k = 9 and 10 first differ on nine a's, which
  // the search reaches after some 260 pairs: beyond a budget of 100.
  const Comparison budget = compare(samples::kth_from_end(9), samples::kth_from_end(10), 100);
  ASSERT_TRUE(budget.failure);
  EXPECT_FALSE(budget.failure_of_reference);
  EXPECT_NE(budget.failure->message.find("100 pares"), std::string::npos)
      << budget.failure->message;
  // Their sets hold some 5 names each: 260 pairs need more than 1000.
  const Comparison names =
      compare(samples::kth_from_end(9), samples::kth_from_end(10), kMaxComparedPairs, 1000);
  ASSERT_TRUE(names.failure);
  EXPECT_FALSE(names.failure_of_reference);
  EXPECT_NE(names.failure->message.find("1000 nombres"), std::string::npos)
      << names.failure->message;

  // Some 260 pairs on two symbols are more than 100 steps.
  SubsetAutomaton nine(samples::kth_from_end(9));
  SubsetAutomaton ten(samples::kth_from_end(10));
  const Comparison steps = compare_languages(nine, ten, kMaxComparedPairs, kMaxStoredNames, 100);
  ASSERT_TRUE(steps.failure);
  EXPECT_FALSE(steps.failure_of_reference);
  EXPECT_EQ(steps.failure->message,
            "La comparación pasa de 100 pasos (uno por cada par de estados y símbolo, y uno por "
            "cada nombre de estado de un conjunto que mueve) sin llegar a una respuesta; no se ha "
            "podido comparar.");

  const Comparison enough = compare(samples::kth_from_end(9), samples::kth_from_end(10));
  ASSERT_TRUE(enough.distinction);
  EXPECT_EQ(encode_utf8(enough.distinction->palabra), "aaaaaaaaa");
}

// A move made reads every name of its set, and each is a step: q0 reaches
// a set of 40 names, which the third step moves in both automata, so that
// the fourth is past 10 steps, where pairs on a symbol alone would end
// within them (six: three pairs, the empty set's among them, on two
// symbols). Every move made counts: q0's two and the set's on a (42 names);
// the whole comparison, 6 + 2 * 82 steps.
TEST(LanguageComparison, AMoveMadeCountsTheNamesOfItsSet) {
  std::vector<Texto> lineas;
  Texto forty;
  for (char32_t c = U'A'; c < U'A' + 40; ++c) {
    const Texto name{U'p', c};
    forty += (forty.empty() ? U"" : U",") + name;
    for (const Texto symbol : {U"a", U"b"})
      lineas.push_back(U"d(" + name + U"," + symbol + U")={" + name + U"}");
  }
  lineas.push_back(U"d(q0,a)={" + forty + U"}");
  const NfaData nfa = nfa_of({U"a", U"b"}, U"q0", {}, lineas);
  SubsetAutomaton a(nfa);
  SubsetAutomaton b(nfa);
  const Comparison past = compare_languages(a, b, kMaxComparedPairs, kMaxStoredNames, 10);
  ASSERT_TRUE(past.failure);
  EXPECT_NE(past.failure->message.find("10 pasos"), std::string::npos) << past.failure->message;
  EXPECT_EQ(a.moved_names(), 1u + 1u + 40u);
  SubsetAutomaton c(nfa);
  SubsetAutomaton d(nfa);
  EXPECT_TRUE(compare_languages(c, d, kMaxComparedPairs, kMaxStoredNames, 169).failure);
  SubsetAutomaton e(nfa);
  SubsetAutomaton f(nfa);
  EXPECT_FALSE(compare_languages(e, f, kMaxComparedPairs, kMaxStoredNames, 170).failure);
}

// "The 8th symbol from the end is a" with 100 more symbols that no line
// reads: each leads every set to the empty set, as a symbol outside the
// alphabet does. The moves a state remembers take their room only once it
// moves, so they stay within the budget of steps, whatever the symbols.
NfaData with_unread_symbols(const NfaData& nfa, std::vector<Texto> lineas = {}) {
  std::vector<Texto> alfabeto = nfa.alfabeto;
  for (char32_t c = U'\u0100'; c < U'\u0164'; ++c) alfabeto.push_back(Texto(1, c));
  lineas.insert(lineas.begin(), nfa.transiciones_afnd.begin(), nfa.transiciones_afnd.end());
  return nfa_of(alfabeto, nfa.estado_inicial, nfa.finales, lineas);
}

TEST(LanguageComparison, SymbolsNoLineReadsLeadToTheEmptySetWithinTheBudgetOfSteps) {
  const NfaData eighth = with_unread_symbols(samples::kth_from_end(8));
  EXPECT_FALSE(compare(eighth, eighth).failure);
  EXPECT_FALSE(compare(eighth, eighth).distinction);
  EXPECT_FALSE(compare(eighth, samples::kth_from_end(8)).distinction);
  // One of them read by a line: the word of that symbol alone tells them apart.
  const Comparison read =
      compare(eighth, with_unread_symbols(samples::kth_from_end(8), {U"d(q0,\u0100)={q8}"}));
  ASSERT_TRUE(read.distinction);
  EXPECT_EQ(encode_utf8(read.distinction->palabra), "\u0100");
  EXPECT_FALSE(read.distinction->acepta_referencia);
  EXPECT_TRUE(read.distinction->acepta_otro);

  SubsetAutomaton a(eighth);
  SubsetAutomaton b(eighth);
  const Comparison past = compare_languages(a, b, kMaxComparedPairs, kMaxStoredNames, 1000);
  ASSERT_TRUE(past.failure);
  EXPECT_NE(past.failure->message.find("1000 pasos"), std::string::npos);
  // At most a row of 102 for each state moved, and a pair takes a step on
  // every symbol: no more rows than 1000 / 102 pairs, and one begun.
  EXPECT_LE(a.remembered_moves(), 1000u + 102u);
  EXPECT_LE(b.remembered_moves(), 1000u + 102u);
}

// One reference serves a whole class: what it keeps from earlier files, or
// forgets between them, never changes an answer.
TEST(LanguageComparison, TheReferenceServesManyComparisons) {
  const std::vector<NfaData> others{
      ends_in_ab_by_hand(), samples::kth_from_end(3), ends_in_ab(),
      nfa_of({U"a", U"c"}, U"q0", {U"q1"}, {U"d(q0,c)={q1}", U"d(q1,a)={q1}"}),
      samples::kth_from_end(2)};
  SubsetAutomaton kept(ends_in_ab());
  for (int pass = 0; pass < 2; ++pass) {
    for (const NfaData& other : others) {
      SubsetAutomaton other_kept(other);
      const Comparison reused = compare_languages(kept, other_kept);
      const Comparison fresh = compare(ends_in_ab(), other);
      ASSERT_EQ(reused.distinction.has_value(), fresh.distinction.has_value());
      if (fresh.distinction) {
        EXPECT_EQ(encode_utf8(reused.distinction->palabra),
                  encode_utf8(fresh.distinction->palabra));
      }
    }
    kept.forget();
    EXPECT_EQ(kept.size(), 1u);
  }
}

// A plain runner for the enumeration: sets as ordered sets of names, every
// line scanned at every step, nothing shared with the code under test.
bool plain_accepts(const NfaData& nfa, const Texto& word) {
  std::set<Texto> set{nfa.estado_inicial};
  for (const char32_t c : word) {
    bool in_alphabet = false;
    for (const Texto& s : nfa.alfabeto) in_alphabet = in_alphabet || s == Texto(1, c);
    std::set<Texto> next;
    for (const Texto& t : nfa.transiciones_afnd) {
      if (in_alphabet && t.size() >= 10 && t.substr(0, 2) == U"d(" && set.count(t.substr(2, 2)) &&
          t[4] == U',' && t[5] == c && t.substr(6, 3) == U")={") {
        const Texto list = t.substr(9, t.size() - 10);
        for (std::size_t i = 0; i + 2 <= list.size(); i += 3) next.insert(list.substr(i, 2));
      }
    }
    set = next;
  }
  for (const Texto& name : set) {
    for (const Texto& f : nfa.finales) {
      if (name == f) return true;
    }
  }
  return false;
}

// Every word over `symbols` up to `max_length`, shortest first and, within
// a length, in the order of `symbols`.
std::vector<Texto> words_in_order(const std::vector<char32_t>& symbols, std::size_t max_length) {
  std::vector<Texto> words{Texto{}};
  for (std::size_t from = 0; from < words.size(); ++from) {
    if (words[from].size() == max_length) continue;
    for (const char32_t s : symbols) words.push_back(words[from] + s);
  }
  return words;
}

// Random pairs of small automata. With two states each, a set automaton has
// at most four states, so two languages that differ differ on a word of at
// most 4 + 4 - 2 = 6 symbols: the enumeration to length 6 decides every
// pair. With three states it decides those it finds a word for.
TEST(LanguageComparison, TheShortestWordIsTheFirstOfAnEnumeration) {
  std::mt19937 random(1412);
  const auto below = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  const auto automaton = [&](int states, const std::vector<Texto>& alfabeto) {
    const Texto names[] = {U"q0", U"q1", U"q2"};
    std::vector<Texto> lineas;
    for (int from = 0; from < states; ++from) {
      for (const Texto s : {U"a", U"b", U"c"}) {
        if (below(3) == 0) continue;
        Texto targets;
        for (int to = 0; to < states; ++to) {
          if (below(2)) targets += (targets.empty() ? U"" : U",") + names[to];
        }
        lineas.push_back(U"d(" + names[from] + U"," + s + U")={" + targets + U"}");
      }
    }
    std::vector<Texto> finales;
    for (int i = 0; i < states; ++i) {
      if (below(3) == 0) finales.push_back(names[i]);
    }
    if (finales.empty()) finales.push_back(U"}");
    return nfa_of(alfabeto, U"q0", finales, lineas);
  };
  const std::vector<std::vector<Texto>> alphabets{
      {U"a", U"b"}, {U"b", U"a"}, {U"a", U"b", U"c"}, {U"a"}};
  int equivalent = 0, distinct = 0;
  for (int round = 0; round < 600; ++round) {
    const int states = round < 300 ? 2 : 3;
    const std::size_t max_length = states == 2 ? 6 : 7;
    const NfaData ref = automaton(states, alphabets[below(4)]);
    // Half the time a variant of the reference, so that many pairs are
    // equivalent or nearly so.
    NfaData other = automaton(states, alphabets[below(4)]);
    if (below(2)) {
      other = ref;
      if (!other.transiciones_afnd.empty() && below(2)) {
        other.transiciones_afnd.erase(other.transiciones_afnd.begin() +
                                      below(int(other.transiciones_afnd.size())));
      }
    }
    std::vector<char32_t> symbols;
    for (const NfaData* nfa : {&ref, static_cast<const NfaData*>(&other)}) {
      for (const Texto& s : nfa->alfabeto) {
        if (std::find(symbols.begin(), symbols.end(), s[0]) == symbols.end())
          symbols.push_back(s[0]);
      }
    }
    std::optional<Texto> first;
    for (const Texto& w : words_in_order(symbols, max_length)) {
      if (plain_accepts(ref, w) != plain_accepts(other, w)) {
        first = w;
        break;
      }
    }

    const Comparison r = compare(ref, other);
    const std::string what = "round " + std::to_string(round);
    ASSERT_FALSE(r.failure) << what << ": " << r.failure->message;
    if (first) {
      ++distinct;
      ASSERT_TRUE(r.distinction) << what << ": no word, the enumeration found "
                                 << encode_utf8(*first);
      EXPECT_EQ(encode_utf8(r.distinction->palabra), encode_utf8(*first)) << what;
      EXPECT_EQ(r.distinction->acepta_referencia, plain_accepts(ref, *first)) << what;
      EXPECT_EQ(r.distinction->acepta_otro, plain_accepts(other, *first)) << what;
    } else if (states == 2) {
      ++equivalent;
      EXPECT_FALSE(r.distinction) << what << ": " << encode_utf8(r.distinction->palabra);
    } else if (r.distinction) {
      // Longer than the enumeration went, and a true distinction.
      EXPECT_GT(r.distinction->palabra.size(), max_length) << what;
      EXPECT_NE(plain_accepts(ref, r.distinction->palabra),
                plain_accepts(other, r.distinction->palabra))
          << what;
    }
  }
  EXPECT_GT(equivalent, 30);
  EXPECT_GT(distinct, 200);
}

// The DFA the conversion lists, written back as a student would hand it in
// (each DFA state under a two-character name of its own, one line per DFA
// transition line, the final states by the listing's rule), accepts the
// words of its NFA: on random NFAs and on some samples. With another
// verdict for one of its states it does not, and the word found says why.
TEST(LanguageComparison, EveryConversionAcceptsTheWordsOfItsNfa) {
  const auto as_handed_in = [](const NfaData& nfa, const DfaData& dfa) {
    const auto name = [](std::size_t g) {
      return Texto{char32_t(U'A' + g / 10 % 26), char32_t(U'0' + g % 10)};
    };
    std::vector<Texto> lineas, finales;
    const std::size_t n = nfa.alfabeto.size();
    for (std::size_t g = 0; g < dfa.estados_afd.size(); ++g) {
      if (es_final_afd(nfa.finales, dfa.estados_afd[g])) finales.push_back(name(g));
      for (std::size_t k = 0; k < n; ++k) {
        const Texto& line = *dfa_line_of(nfa, dfa, g, k);
        const Texto target = part(line, find(line, U"=", 1) + 1);
        const std::size_t to = std::find(dfa.estados_afd.begin(), dfa.estados_afd.end(), target) -
                               dfa.estados_afd.begin();
        lineas.push_back(U"d(" + name(g) + U"," + nfa.alfabeto[k] + U")={" + name(to) + U"}");
      }
    }
    if (finales.empty()) finales.push_back(U"}");
    return nfa_of(nfa.alfabeto, name(0), finales, lineas);
  };

  std::mt19937 random(2026);
  const auto below = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  std::vector<NfaData> nfas{samples::example_nfa(), samples::kth_from_end(7),
                            samples::random_nfa(6, 3, 3, 11)};
  const Texto names[] = {U"q0", U"q1", U"q2", U"q3", U"q4"};
  while (nfas.size() < 200) {
    std::vector<Texto> lineas;
    for (int i = below(12); i > 0; --i) {
      Texto targets;
      for (int j = below(4); j > 0; --j)
        targets += (targets.empty() ? U"" : U",") + names[below(5)];
      lineas.push_back(U"d(" + names[below(5)] + U"," + (below(2) ? U"a" : U"b") + U")={" +
                       targets + U"}");
    }
    std::vector<Texto> finales;
    for (const Texto& n : names) {
      if (below(4) == 0) finales.push_back(n);
    }
    if (finales.empty()) finales.push_back(U"}");
    nfas.push_back(nfa_of({U"a", U"b"}, U"q0", finales, lineas));
  }

  for (std::size_t i = 0; i < nfas.size(); ++i) {
    const Result<DfaData> dfa = convert(nfas[i]);
    ASSERT_TRUE(dfa.ok()) << dfa.failure().message;
    NfaData handed_in = as_handed_in(nfas[i], dfa.value());
    const Comparison same = compare(nfas[i], handed_in);
    ASSERT_FALSE(same.failure) << i << ": " << same.failure->message;
    EXPECT_FALSE(same.distinction) << i << ": " << encode_utf8(same.distinction->palabra);

    // Another verdict for one DFA state: every DFA state is reached, so the
    // languages now differ, on the words that reach that state.
    const Texto state =
        handed_in.transiciones_afnd[below(int(handed_in.transiciones_afnd.size()))].substr(2, 2);
    std::vector<Texto>& finales = handed_in.finales;
    const auto at = std::find(finales.begin(), finales.end(), state);
    if (at == finales.end()) {
      finales.push_back(state);
    } else {
      finales.erase(at);
    }
    const Comparison other = compare(nfas[i], handed_in);
    ASSERT_FALSE(other.failure) << i << ": " << other.failure->message;
    ASSERT_TRUE(other.distinction) << i;
    const Texto& w = other.distinction->palabra;
    EXPECT_EQ(other.distinction->acepta_referencia, plain_accepts(nfas[i], w)) << i;
    EXPECT_EQ(other.distinction->acepta_otro, plain_accepts(handed_in, w)) << i;
    EXPECT_NE(plain_accepts(nfas[i], w), plain_accepts(handed_in, w)) << i;
  }
}

}  // namespace
}  // namespace velmor
