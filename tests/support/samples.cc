/*
 * Builds sample automata from lines of text and writes them out as file text. The generators for
 * NfaData make their transition lines first and hand them to nfa_of(), which derives the state
 * names and the records from them; afnd_txt() then quotes those records. long_afnd_txt() goes
 * straight to text without an NfaData. The random samples depend on their seed and on the order of
 * the draws, so moving a draw changes the automaton.
 */
#include "tests/support/samples.h"

#include <algorithm>
#include <random>
#include <set>

#include "engine/utf8.h"

namespace velmor::samples {
namespace {

// No items give an empty pair of braces, as in F={}.
Texto braced(const Texto& lead_in, const std::vector<Texto>& items) {
  Texto out = lead_in + U"{";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? U"," : U"") + items[i];
  return out + U"}";
}

Texto line(const Texto& from, const Texto& symbol, const std::vector<Texto>& targets) {
  return braced(U"d(" + from + U"," + symbol + U")=", targets);
}

// Takes i from 0 to 35: 9 gives the digit 9, 10 gives A and 35 gives Z.
Texto two_char_name(char32_t lead, int i) {
  const char32_t digit = i < 10 ? U'0' + i : U'A' + (i - 10);
  return Texto{lead, digit};
}

// Two characters each: s0..s9, sA..sZ, then t0.. for the next 36.
Texto random_state(int i) {
  // For example, 35 is sZ, 36 is t0 and 59 is tN.
  return two_char_name(char32_t(U's' + i / 36), i % 36);
}

}  // namespace

NfaData nfa_of(const std::vector<Texto>& alfabeto, const Texto& inicial,
               const std::vector<Texto>& finales, const std::vector<Texto>& lineas) {
  NfaData nfa;
  nfa.alfabeto = alfabeto;
  nfa.estado_inicial = inicial;
  nfa.finales = finales;
  nfa.transiciones_afnd = lineas;
  std::vector<Texto> names{inicial};
  for (const Texto& t : lineas) {
    // Characters 3 and 4 of d(q0,a)={q1} are the source. Targets are not read, so a state that is
    // only a target does not enter the names.
    const Texto from = part(t, 3, 2);
    if (std::find(names.begin(), names.end(), from) == names.end()) names.push_back(from);
  }
  for (const Texto& f : finales) {
    if (std::find(names.begin(), names.end(), f) == names.end()) names.push_back(f);
  }
  nfa.estados_afnd = names;
  // The four heading records come first, in this order, and the transition lines follow.
  nfa.lineas_afnd = {braced(U"A=", alfabeto), braced(U"E=", names), U"Eo={" + inicial + U"}",
                     braced(U"F=", finales)};
  nfa.lineas_afnd.insert(nfa.lineas_afnd.end(), lineas.begin(), lineas.end());
  return nfa;
}

NfaData kth_from_end(int k) {
  std::vector<Texto> lineas{line(U"q0", U"a", {U"q0", U"q1"}), line(U"q0", U"b", {U"q0"})};
  // For k = 3 this adds q1 to q2 and q2 to q3 on both symbols; qk itself gets no line. For k = 1
  // it adds nothing.
  for (int i = 1; i < k; ++i) {
    for (const Texto symbol : {U"a", U"b"}) {
      lineas.push_back(line(two_char_name(U'q', i), symbol, {two_char_name(U'q', i + 1)}));
    }
  }
  return nfa_of({U"a", U"b"}, U"q0", {two_char_name(U'q', k)}, lineas);
}

// Needs max_targets no larger than states, or the search for distinct targets could not end, and
// one_final_in above zero, as it is a divisor. The standard fixes the generator's numbers but not
// how distributions and shuffle use them, so a seed repeats its automaton only with the same
// library.
NfaData random_nfa(int states, int max_targets, int one_final_in, std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto state = random_state;
  std::vector<Texto> lineas;
  std::vector<Texto> finales;
  std::uniform_int_distribution<int> any_state(0, states - 1);
  std::uniform_int_distribution<int> how_many(1, max_targets);
  for (int s = 0; s < states; ++s) {
    for (const Texto symbol : {U"a", U"b"}) {
      std::set<int> chosen;
      const int n = how_many(random);
      while (static_cast<int>(chosen.size()) < n) chosen.insert(any_state(random));
      std::vector<Texto> targets;
      for (const int t : chosen) targets.push_back(state(t));
      // The set hands its numbers out sorted; shuffling makes the order of targets vary as well.
      std::shuffle(targets.begin(), targets.end(), random);
      lineas.push_back(line(state(s), symbol, targets));
    }
    if (random() % one_final_in == 0) finales.push_back(state(s));
  }
  return nfa_of({U"a", U"b"}, state(0), finales, lineas);
}

NfaData dense_random_nfa(std::uint32_t seed) {
  constexpr int kStates = 60;
  std::mt19937 random(seed);
  // Each pair of state and symbol gets 60 draws at 2/60, two targets on average.
  std::bernoulli_distribution reaches(2.0 / kStates);
  std::bernoulli_distribution final(0.3);
  std::vector<Texto> lineas;
  std::vector<Texto> finales;
  for (int s = 0; s < kStates; ++s) {
    for (const Texto symbol : {U"a", U"b"}) {
      std::vector<Texto> targets;
      for (int t = 0; t < kStates; ++t) {
        if (reaches(random)) targets.push_back(random_state(t));
      }
      std::shuffle(targets.begin(), targets.end(), random);
      if (!targets.empty()) lineas.push_back(line(random_state(s), symbol, targets));
    }
    if (final(random)) finales.push_back(random_state(s));
  }
  return nfa_of({U"a", U"b"}, random_state(0), finales, lineas);
}

NfaData example_nfa() {
  // The sources give q0 and q1 and the final state adds q2, so the E record comes out as in
  // kExampleAfndTxt.
  return nfa_of({U"a", U"b"}, U"q0", {U"q2"},
                {U"d(q0,a)={q0,q1}", U"d(q0,b)={q0}", U"d(q1,b)={q2}"});
}

std::string afnd_txt(const NfaData& nfa) {
  std::string out;
  // Only lineas_afnd is written; a change to the other fields alone does not show in the text.
  for (const Texto& record : nfa.lineas_afnd) out += "\"" + encode_utf8(record) + "\"\n";
  return out;
}

std::string long_afnd_txt() {
  const std::u32string pool = U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  constexpr std::size_t kStates = 3300;
  constexpr std::size_t kSymbols = 10;
  constexpr std::size_t kTargets = 165;
  std::vector<Texto> names;
  for (std::size_t i = 0; i < kStates; ++i) {
    // The 62 characters of the pool give 3,844 pairs, enough for 3,300 different names, from 00 to
    // rD.
    names.push_back(Texto{pool[i / pool.size()], pool[i % pool.size()]});
  }
  const auto list = [](const std::vector<Texto>& items) {
    Texto out;
    for (const Texto& item : items) out += (out.empty() ? U"" : U",") + item;
    return out;
  };
  std::vector<Texto> symbols;
  for (std::size_t s = 0; s < kSymbols; ++s) symbols.emplace_back(1, U'a' + s);
  std::string out = "\"A={" + encode_utf8(list(symbols)) + "}\"\n\"E={" + encode_utf8(list(names)) +
                    "}\"\n\"Eo={" + encode_utf8(names[0]) + "}\"\n\"F={" +
                    encode_utf8(names.back()) + "}\"\n";
  // The initial state's one line leads back to itself, which keeps the other states out of reach.
  out += "\"d(" + encode_utf8(names[0]) + ",a)={" + encode_utf8(names[0]) + "}\"\n";
  // The 5 stands for the four heading records and the line above, so the file ends with exactly
  // kLongAfndRecords records.
  for (std::size_t k = 0; k + 5 < kLongAfndRecords; ++k) {
    // Ten lines in a row share a source, one per symbol; the last k, 32761, uses name 3277, still
    // within the 3,300.
    Texto line = U"d(" + names[1 + k / kSymbols] + U"," + symbols[k % kSymbols] + U")={";
    for (std::size_t j = 0; j < kTargets; ++j) {
      if (j > 0) line += U',';
      // Within a line j * 13 reaches at most 2132, below 3,300, so no target repeats.
      line += names[(k * 7 + j * 13) % kStates];
    }
    out += "\"" + encode_utf8(line) + "}\"\n";
  }
  return out;
}

}  // namespace velmor::samples
