// The minimal DFA of the conversion's DFA: its states grouped into classes of
// equivalent states, as the course teaches it, by rounds (Moore):
//
//   Π0 splits the final states from the others (the listing's rule of
//      finality, engine/finality.h);
//   Π(i+1) splits a class of Πi when its states go, on some symbol taken in
//      alphabet order, into different classes of Πi;
//   the rounds stop at the first one that changes nothing.
//
// Two states end in one class exactly when every word takes both to final
// states or both to other ones. The conversion keeps only reachable sets, so
// the classes are the states of the minimal complete DFA: the dead state {Ø}
// shares its class with every state from which no final state is reached.
//
// Classes are named m1, m2, ... in the order of their first state in the
// listing, so m1 holds r1 and is the initial state. The name depends only on
// the classes, never on how they were found: past kMooreMaxSteps the same
// function refines by Hopcroft's algorithm, which reaches the same classes
// (the coarsest partition that respects finality and every move) without
// passing through the rounds.
//
// The DFA is read as its window draws it: the move of state g (from 1) on
// alfabeto(k) is transition line (g - 1) * n + k, its target the state named
// by the rest of the line after the first "=" (engine/dfa_line.h), the last
// one of that name. A target that names no state, which only a malformed
// file gives, leads "nowhere": a class of its own from Π0 on that is never
// listed, so two states that go nowhere on a symbol agree on it.
//
// Costs at the bound, N states and n symbols with N * n within the 32767
// transition lines:
//   - reading the DFA hashes every state name and every target once, a pass
//     over the DFA's characters (at most the listing's 50 Mi; 2 ms at
//     k = 13, 22 ms on the 60-name benchmark);
//   - a round of Moore costs O(N + classes) per symbol, and there are at most
//     N rounds (a chain of states told apart one round at a time), so Moore
//     runs while N * N * n stays within kMooreMaxSteps: at most some 30 ms;
//   - Hopcroft costs O(N n log N): at most some 5 * 10^5 steps, 1-4 ms;
//   - memory, in both: a few arrays of N * n or N 32-bit numbers and the
//     index of the names, a few MiB at most;
//   - the rounds kept for showing (moore_rounds) hold one class number per
//     state and round, within kMaxRoundCells (16 MiB); their work is that
//     times n, at most some 0.3 s (2048 states in a chain on 16 symbols).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/automata.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// The classes are Moore's while the DFA's states times its transition lines
// (N * N * n, what its rounds cost at worst) stay within this; past it,
// Hopcroft's algorithm, whose cost does not grow with the number of rounds
// (a chain of N states takes Moore N rounds). 2^22: some 30 ms at worst;
// k = 9 (512 states) is Moore's, k = 11 (2048) Hopcroft's.
inline constexpr std::size_t kMooreMaxSteps = std::size_t{1} << 22;

// The rounds shown (moore_rounds) hold at most this many class numbers, one
// per state and round: 16 MiB, and a text of some 30 MB.
inline constexpr std::size_t kMaxRoundCells = std::size_t{1} << 22;

// The DFA by the positions of its states (0-based, listing order).
struct NumberedDfa {
  static constexpr std::uint32_t kNowhere = ~std::uint32_t{0};

  std::size_t symbols = 0;          // n, alfabeto's size
  std::vector<std::uint32_t> next;  // state * n + k: the target state, or kNowhere
  std::vector<bool> final;          // by state
  std::size_t states() const { return final.size(); }
};

// The conversion's DFA `dfa` of `nfa`, read as its window draws it.
NumberedDfa number_dfa(const NfaData& nfa, const DfaData& dfa);

// A partition of the DFA's states: the class of every state (0 for m1), the
// classes numbered in the order of their first state.
struct Partition {
  std::vector<std::uint32_t> clase;  // by state
  std::size_t clases = 0;
};

struct MinimalDfa {
  static constexpr std::uint32_t kNowhere = NumberedDfa::kNowhere;

  std::size_t symbols = 0;
  Partition particion;                              // the classes of the DFA's states
  std::vector<std::vector<std::uint32_t>> estados;  // by class: its states, in listing order
  std::vector<std::uint32_t> siguiente;             // class * n + k: the target class, or kNowhere
  std::vector<bool> final;                          // by class
  std::size_t states() const { return final.size(); }
};

enum class Refinement {
  kChosen,    // Moore within kMooreMaxSteps, Hopcroft past it
  kMoore,     // by rounds
  kHopcroft,  // by splitters
};

MinimalDfa minimize(const NumberedDfa& dfa, Refinement how = Refinement::kChosen);
MinimalDfa minimize(const NfaData& nfa, const DfaData& dfa);

// Moore's rounds, Π0 first; the last is the final partition, and the round
// after it, which changes nothing, is not kept. Fails when they would hold
// more than `max_cells` class numbers (states times rounds); the program
// goes on.
Result<std::vector<Partition>> moore_rounds(const NumberedDfa& dfa,
                                            std::size_t max_cells = kMaxRoundCells);

// The states of every class of `partition`, in listing order.
std::vector<std::vector<std::uint32_t>> members(const Partition& partition);

// A class as the course writes it: its states' short names in listing
// order, {r1,r3}.
Texto conjunto_de_clase(const std::vector<std::uint32_t>& estados);

// The minimal DFA written as the conversion writes a DFA, for whatever reads
// a DFA's lines (the AFD window's build, the exports' arrows): the state of
// class i is "{m<i>}" and its lines d({m1},a)={m2} stand class by class, the
// symbols in alphabet order. A move nowhere is written d({m1},a)={}, a target
// that names no class. listado stays empty; inicial_afd is So={{m1}}.
// Every line is short, whatever the classes hold.
DfaData escrito_como_afd(const NfaData& nfa, const MinimalDfa& minimal);

}  // namespace velmor
