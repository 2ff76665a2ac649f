// The minimal DFA: the classes and rounds of small DFAs worked by hand; the
// minimal DFA of every file checked against one built independently, by
// Brzozowski's reverse-determinize-reverse-determinize on the NFA written
// plainly here (the same language with exactly as many states, since it must
// be the same automaton up to the names of its states); Moore against
// Hopcroft; and DFAs with targets that name no state against a plain table
// of distinguishable pairs.
#include "engine/minimization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/short_name.h"
#include "engine/utf8.h"
#include "io/loader.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

using samples::nfa_of;

DfaData converted(const NfaData& nfa) {
  Result<DfaData> dfa = convert(nfa);
  EXPECT_TRUE(dfa.ok()) << (dfa.ok() ? "" : dfa.failure().message);
  return dfa.ok() ? std::move(dfa).value() : DfaData{};
}

// A partition as the course writes it: {r1,r2} {r3}.
std::string written(const Partition& partition) {
  std::string out;
  for (const std::vector<std::uint32_t>& clase : members(partition)) {
    Texto set;
    for (const std::uint32_t s : clase) set += (set.empty() ? U"{" : U",") + short_name(s + 1);
    out += (out.empty() ? "" : " ") + encode_utf8(set) + "}";
  }
  return out;
}

std::vector<std::string> written_rounds(const NfaData& nfa) {
  Result<std::vector<Partition>> rounds = moore_rounds(number_dfa(nfa, converted(nfa)));
  EXPECT_TRUE(rounds.ok());
  std::vector<std::string> out;
  if (rounds.ok()) {
    for (const Partition& round : rounds.value()) out.push_back(written(round));
  }
  return out;
}

TEST(Minimization, ClassesAndRoundsWorkedByHand) {
  const struct {
    const char* what;
    NfaData nfa;
    std::vector<std::string> rounds;  // Π0, Π1, ...: the last is the classes
  } cases[] = {
      // {q0} {q0,q1} {q0,q2}: words ending in "ab", already minimal.
      {"the bundled example", samples::example_nfa(), {"{r1,r2} {r3}", "{r1} {r2} {r3}"}},
      // {q0} {q1,q2} {q2,q1} {Ø}: one set in two orders is one class.
      {"one set reached in two orders",
       nfa_of({U"a", U"b"}, U"q0", {U"q2"}, {U"d(q0,a)={q1,q2}", U"d(q0,b)={q2,q1}"}),
       {"{r1,r4} {r2,r3}", "{r1} {r2,r3} {r4}"}},
      // {q0} {q1} {Ø}: q1 reaches no final state, so it is dead like {Ø}.
      {"a state that reaches no final one joins the dead state",
       nfa_of({U"a", U"b"}, U"q0", {U"q0"}, {U"d(q0,a)={q1}", U"d(q1,a)={q1}", U"d(q1,b)={q1}"}),
       {"{r1} {r2,r3}"}},
      {"no final state: one class",
       nfa_of({U"a"}, U"q0", {}, {U"d(q0,a)={q1}", U"d(q1,a)={q0}"}),
       {"{r1,r2}"}},
      {"every state final: one class",
       nfa_of({U"a"}, U"q0", {U"q0", U"q1"}, {U"d(q0,a)={q1}", U"d(q1,a)={q0}"}),
       {"{r1,r2}"}},
      // a a a: three states told apart one round at a time.
      {"a chain takes a round per state",
       nfa_of({U"a"}, U"q0", {U"q3"}, {U"d(q0,a)={q1}", U"d(q1,a)={q2}", U"d(q2,a)={q3}"}),
       {"{r1,r2,r3,r5} {r4}", "{r1,r2,r5} {r3} {r4}", "{r1,r5} {r2} {r3} {r4}",
        "{r1} {r2} {r3} {r4} {r5}"}},
      // A final name in record 4 that is no state's marks nothing final.
      {"finality by the listing's rule",
       nfa_of({U"a"}, U"q0", {U"}", U""}, {U"d(q0,a)={q1}"}),
       {"{r1,r2,r3}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(written_rounds(c.nfa), c.rounds);
    const MinimalDfa minimal = minimize(c.nfa, converted(c.nfa));
    EXPECT_EQ(written(minimal.particion), c.rounds.back());
  }
}

TEST(Minimization, TheMinimalDfaOfTheExample) {
  const MinimalDfa minimal = minimize(samples::example_nfa(), converted(samples::example_nfa()));
  // m1 -a-> m2 -b-> m3, m3 final.
  EXPECT_EQ(minimal.siguiente, (std::vector<std::uint32_t>{1, 0, 1, 2, 1, 0}));
  EXPECT_EQ(minimal.final, (std::vector<bool>{false, false, true}));
}

TEST(Minimization, NoAlphabetNoStates) {
  const NfaData nfa = nfa_of({}, U"q0", {U"q0"}, {});
  const MinimalDfa minimal = minimize(nfa, converted(nfa));
  EXPECT_EQ(minimal.states(), 0u);
  ASSERT_TRUE(moore_rounds(number_dfa(nfa, converted(nfa))).ok());
}

TEST(Minimization, RoundsPastTheirBudgetFail) {
  const NfaData chain =
      nfa_of({U"a"}, U"q0", {U"q3"}, {U"d(q0,a)={q1}", U"d(q1,a)={q2}", U"d(q2,a)={q3}"});
  const NumberedDfa dfa = number_dfa(chain, converted(chain));  // 5 states, 4 rounds
  EXPECT_TRUE(moore_rounds(dfa, 20).ok());
  const Result<std::vector<Partition>> rounds = moore_rounds(dfa, 19);
  ASSERT_FALSE(rounds.ok());
  EXPECT_EQ(rounds.failure().message,
            "Las rondas de la minimización no caben: el AFD tiene 5 estados y en la ronda 3 aún "
            "se dividen clases, y el programa guarda como mucho 19 clases de estado en todas las "
            "rondas juntas (estados por rondas).");
  EXPECT_FALSE(rounds.failure().ends_program);
}

// ---- The independent minimal DFA ----

// The NFA as plain sets: states by name, moves by state and symbol position.
struct PlainNfa {
  std::size_t symbols = 0;
  std::set<Texto> initial;
  std::set<Texto> finals;
  std::map<std::pair<Texto, std::size_t>, std::set<Texto>> moves;
};

// d(q0,a)={q1,q2}: the state at 3, the symbol at 6, the names of the list
// at every third position from 10.
PlainNfa plain(const NfaData& nfa) {
  PlainNfa out;
  out.symbols = nfa.alfabeto.size();
  out.initial = {nfa.estado_inicial};
  out.finals.insert(nfa.finales.begin(), nfa.finales.end());
  for (const Texto& line : nfa.transiciones_afnd) {
    const Texto list = part(line, 10, line.size() - 10);
    for (std::size_t k = 0; k < nfa.alfabeto.size(); ++k) {
      if (part(line, 6, 1) != nfa.alfabeto[k]) continue;
      for (std::size_t m = 1; m <= count_names(list); ++m) {
        out.moves[{part(line, 3, 2), k}].insert(part(list, 3 * m - 2, 2));
      }
    }
  }
  return out;
}

PlainNfa reversed(const PlainNfa& nfa) {
  PlainNfa out;
  out.symbols = nfa.symbols;
  out.initial = nfa.finals;
  out.finals = nfa.initial;
  for (const auto& [from, targets] : nfa.moves) {
    for (const Texto& to : targets) out.moves[{to, from.second}].insert(from.first);
  }
  return out;
}

// Complete, the empty set a state when reached; state 0 initial.
struct PlainDfa {
  std::vector<std::vector<std::size_t>> next;
  std::vector<bool> final;
};

PlainDfa determinized(const PlainNfa& nfa) {
  PlainDfa out;
  std::map<std::set<Texto>, std::size_t> number;
  std::vector<std::set<Texto>> sets;
  const auto add = [&](const std::set<Texto>& set) {
    const auto [at, added] = number.emplace(set, sets.size());
    if (added) sets.push_back(set);
    return at->second;
  };
  add(nfa.initial);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const std::set<Texto> set = sets[i];
    bool final = false;
    for (const Texto& s : set) final = final || nfa.finals.count(s) > 0;
    out.final.push_back(final);
    out.next.emplace_back();
    for (std::size_t k = 0; k < nfa.symbols; ++k) {
      std::set<Texto> reached;
      for (const Texto& s : set) {
        const auto moves = nfa.moves.find({s, k});
        if (moves != nfa.moves.end()) reached.insert(moves->second.begin(), moves->second.end());
      }
      out.next[i].push_back(add(reached));
    }
  }
  return out;
}

PlainNfa as_nfa(const PlainDfa& dfa, std::size_t symbols) {
  const auto name = [](std::size_t s) { return Texto(1, U'0' + static_cast<char32_t>(s)); };
  PlainNfa out;
  out.symbols = symbols;
  out.initial = {name(0)};
  for (std::size_t s = 0; s < dfa.next.size(); ++s) {
    if (dfa.final[s]) out.finals.insert(name(s));
    for (std::size_t k = 0; k < symbols; ++k) out.moves[{name(s), k}] = {name(dfa.next[s][k])};
  }
  return out;
}

PlainDfa brzozowski(const NfaData& nfa) {
  const PlainNfa original = plain(nfa);
  return determinized(reversed(as_nfa(determinized(reversed(original)), original.symbols)));
}

// The same automaton up to the names of its states: pairs walked from the
// initial states must match one to one and agree on finality.
void expect_same_automaton(const MinimalDfa& minimal, const PlainDfa& expected) {
  ASSERT_EQ(minimal.states(), expected.next.size());
  if (minimal.states() == 0) return;
  std::vector<std::size_t> image(minimal.states(), ~std::size_t{0});
  std::vector<bool> taken(expected.next.size(), false);
  std::queue<std::size_t> pending;
  image[0] = 0;
  taken[0] = true;
  pending.push(0);
  while (!pending.empty()) {
    const std::size_t c = pending.front();
    pending.pop();
    ASSERT_EQ(minimal.final[c], expected.final[image[c]]) << "class m" << c + 1;
    for (std::size_t k = 0; k < minimal.symbols; ++k) {
      const std::uint32_t t = minimal.siguiente[c * minimal.symbols + k];
      ASSERT_NE(t, MinimalDfa::kNowhere);
      const std::size_t u = expected.next[image[c]][k];
      if (image[t] == ~std::size_t{0}) {
        ASSERT_FALSE(taken[u]) << "two classes for one state";
        image[t] = u;
        taken[u] = true;
        pending.push(t);
      } else {
        ASSERT_EQ(image[t], u) << "class m" << t + 1;
      }
    }
  }
}

// 1 to 6 states over up to three symbols; a pair of state and symbol has no
// line one time in five, else up to three targets in any order (so sets come
// in several orders), none at times.
NfaData random_file(std::mt19937& random) {
  const int states = 1 + static_cast<int>(random() % 6);
  const std::vector<Texto> all_symbols{U"a", U"b", U"c"};
  const std::vector<Texto> alfabeto(all_symbols.begin(),
                                    all_symbols.begin() + 1 + static_cast<int>(random() % 3));
  const auto name = [](int i) { return Texto{U's', U'0' + static_cast<char32_t>(i)}; };
  std::vector<Texto> lineas;
  std::vector<Texto> finales;
  for (int s = 0; s < states; ++s) {
    for (const Texto& symbol : alfabeto) {
      if (random() % 5 == 0) continue;
      std::vector<int> targets(static_cast<std::size_t>(random() % 4));
      for (int& t : targets) t = static_cast<int>(random() % states);
      Texto line = U"d(" + name(s) + U"," + symbol + U")={";
      for (std::size_t i = 0; i < targets.size(); ++i) line += (i ? U"," : U"") + name(targets[i]);
      lineas.push_back(line + U"}");
    }
    if (random() % 3 == 0) finales.push_back(name(s));
  }
  return nfa_of(alfabeto, name(0), finales, lineas);
}

TEST(Minimization, AsManyStatesAsTheMinimalCompleteDfaOfTheLanguage) {
  std::vector<std::pair<std::string, NfaData>> files;
  for (const char* folder : {VELMOR_EXAMPLES, VELMOR_CORPUS}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      Result<NfaData> nfa = load_nfa(entry.path());
      if (nfa.ok()) files.emplace_back(entry.path().string(), std::move(nfa).value());
    }
  }
  ASSERT_GE(files.size(), 12u);  // the examples and the corpus
  for (int k = 5; k <= 13; ++k)
    files.emplace_back("k = " + std::to_string(k), samples::kth_from_end(k));
  std::mt19937 random(21);
  for (int i = 0; i < 2000; ++i)
    files.emplace_back("random " + std::to_string(i), random_file(random));

  for (const auto& [what, nfa] : files) {
    SCOPED_TRACE(what);
    const MinimalDfa minimal = minimize(nfa, converted(nfa));
    expect_same_automaton(minimal, brzozowski(nfa));
  }
}

TEST(Minimization, TheKthFromTheEndIsMinimalAlready) {
  const NfaData nfa = samples::kth_from_end(13);
  EXPECT_EQ(minimize(nfa, converted(nfa)).states(), 8192u);
}

void expect_same_classes(const NumberedDfa& dfa) {
  const MinimalDfa moore = minimize(dfa, Refinement::kMoore);
  const MinimalDfa hopcroft = minimize(dfa, Refinement::kHopcroft);
  EXPECT_EQ(moore.particion.clase, hopcroft.particion.clase);
  EXPECT_EQ(moore.particion.clases, hopcroft.particion.clases);
  EXPECT_EQ(moore.siguiente, hopcroft.siguiente);
  EXPECT_EQ(moore.final, hopcroft.final);
  // The rounds shown end in the same classes.
  const Result<std::vector<Partition>> rounds = moore_rounds(dfa);
  ASSERT_TRUE(rounds.ok());
  EXPECT_EQ(rounds.value().back().clase, moore.particion.clase);
  for (std::size_t i = 1; i < rounds.value().size(); ++i) {
    EXPECT_GT(rounds.value()[i].clases, rounds.value()[i - 1].clases) << "round " << i;
  }
}

TEST(Minimization, MooreAndHopcroftFindTheSameClasses) {
  std::mt19937 random(2021);
  for (int i = 0; i < 2000; ++i) {
    const NfaData nfa = random_file(random);
    SCOPED_TRACE("random " + std::to_string(i));
    expect_same_classes(number_dfa(nfa, converted(nfa)));
  }
  for (int k = 5; k <= 13; ++k) {
    SCOPED_TRACE("k = " + std::to_string(k));
    const NfaData nfa = samples::kth_from_end(k);
    expect_same_classes(number_dfa(nfa, converted(nfa)));
  }
  // Past kMooreMaxSteps: 2677 and 3037 states in 129 and 75 classes.
  for (const std::uint32_t seed : {1u, 2u}) {
    const NfaData nfa = samples::random_nfa(14, 2, 3, seed);
    SCOPED_TRACE("random_nfa seed " + std::to_string(seed));
    expect_same_classes(number_dfa(nfa, converted(nfa)));
  }
}

// Any DFA, unreachable states and targets that name no state among them,
// against the plain rule: two states are told apart when one is final and
// the other not, or when on some symbol their targets are told apart, or
// one goes nowhere and the other does not.
TEST(Minimization, TargetsThatNameNoStateAgainstDistinguishablePairs) {
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    NumberedDfa dfa;
    const std::size_t states = 1 + random() % 30;
    dfa.symbols = 1 + random() % 3;
    for (std::size_t s = 0; s < states; ++s) dfa.final.push_back(random() % 3 == 0);
    for (std::size_t i = 0; i < states * dfa.symbols; ++i) {
      dfa.next.push_back(random() % 8 == 0 ? NumberedDfa::kNowhere
                                           : static_cast<std::uint32_t>(random() % states));
    }
    SCOPED_TRACE("dfa " + std::to_string(i));
    expect_same_classes(dfa);

    std::vector<std::vector<bool>> apart(states, std::vector<bool>(states));
    for (std::size_t p = 0; p < states; ++p) {
      for (std::size_t q = 0; q < states; ++q) apart[p][q] = dfa.final[p] != dfa.final[q];
    }
    for (bool changed = true; changed;) {
      changed = false;
      for (std::size_t p = 0; p < states; ++p) {
        for (std::size_t q = 0; q < states; ++q) {
          for (std::size_t k = 0; k < dfa.symbols && !apart[p][q]; ++k) {
            const std::uint32_t a = dfa.next[p * dfa.symbols + k];
            const std::uint32_t b = dfa.next[q * dfa.symbols + k];
            const bool nowhere_a = a == NumberedDfa::kNowhere;
            const bool nowhere_b = b == NumberedDfa::kNowhere;
            if (nowhere_a != nowhere_b || (!nowhere_a && apart[a][b])) {
              apart[p][q] = true;
              changed = true;
            }
          }
        }
      }
    }
    const MinimalDfa minimal = minimize(dfa);
    for (std::size_t p = 0; p < states; ++p) {
      for (std::size_t q = 0; q < states; ++q) {
        EXPECT_EQ(minimal.particion.clase[p] == minimal.particion.clase[q], !apart[p][q])
            << "r" << p + 1 << " and r" << q + 1;
      }
    }
  }
}

}  // namespace
}  // namespace velmor
