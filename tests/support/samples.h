// Automata for tests, benchmarks and timing runs, built as the loader would
// leave them, with the records of "AFND.TXT" that describe them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automata.h"
#include "engine/text.h"

namespace velmor::samples {

// The NFA of the given symbols, initial state, final states and transition
// lines, with the records "A={a,b}", "E={...}" (every name in order of
// appearance), "Eo={q0}", "F={...}" and the lines.
NfaData nfa_of(const std::vector<Texto>& alfabeto, const Texto& inicial,
               const std::vector<Texto>& finales, const std::vector<Texto>& lineas);

// "The k-th symbol from the end is a" over {a, b}: states q0 to qk (after q9
// come qA, qB, ...), q0 loops on both symbols and guesses the a, qk is final.
// Its DFA has 2^k states, every set reached in one order only.
NfaData kth_from_end(int k);

// A random NFA over {a, b} with `states` states named from s0 on, each with
// 1 to `max_targets` targets per symbol and about one state in
// `one_final_in` final. Large sets of a hundred characters come out of
// 60 states.
NfaData random_nfa(int states, int max_targets, int one_final_in, std::uint32_t seed);

// The random NFA the speed goals are set on: 60 states named as above over
// {a, b}, each (state, symbol) pair reaching each state with probability
// 2/60 (no line when it reaches none), its targets in random order, each
// state final with probability 3/10. Its DFA has some 16,000 states.
NfaData dense_random_nfa(std::uint32_t seed);

// The bundled example, examples/AFND.TXT, as its bytes: the NFA over {a, b}
// whose DFA has the states {q0}, {q0,q1} and {q0,q2}.
inline constexpr std::string_view kExampleAfndTxt =
    "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n"
    "\"d(q0,a)={q0,q1}\"\n\"d(q0,b)={q0}\"\n\"d(q1,b)={q2}\"\n";

// The same automaton as the loader leaves it.
NfaData example_nfa();

// A file of some 16 MB, near the loader's budget: 32,763 transition lines
// of 165 targets each, 3,300 states over ten symbols, every line from a
// state the initial state never reaches. kLongAfndRecords records, the
// lists' capacity (kMaxRecords of io/loader.h), UTF-8, LF.
inline constexpr std::size_t kLongAfndRecords = 32767;
std::string long_afnd_txt();

// The text of "AFND.TXT" for `nfa`: every record in double quotes, one per
// line, UTF-8, LF.
std::string afnd_txt(const NfaData& nfa);

}  // namespace velmor::samples
