// An automaton as the exports of afnd2afd draw it: the states in row order,
// the initial one, and one edge for every two states that some arrow of the
// window's diagram joins, labelled with all their symbols ("a,b").
//
// The arrows are the windows' own (drawn_transitions.h), so an export shows
// exactly the transitions the AFND and AFD windows show; only their pictures
// differ. States are known by their row position, never by name, since a
// name may be listed twice and then stands for two circles.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/automata.h"
#include "engine/minimization.h"

namespace velmor::exports {

enum class Automaton { kAfnd, kAfd, kAfdMinimo };

struct DrawnState {
  Texto name;  // inside the circle: the NFA state's name, the DFA state's short name r1, r2, ...,
               // or the minimal DFA's class m1, m2, ...
  Texto set;   // the DFA state's name as listed in "S={...}", {q0,q1}, or the class's DFA
               // states, {r1,r3}; empty for the NFA
  bool final;
};

struct DrawnEdge {
  int from;  // row positions, 1-based
  int to;
  Texto label;  // the symbols of every arrow from `from` to `to`, once each, in drawing order,
                // joined by ","
  std::size_t symbols = 1;  // how many the label joins
};

struct Drawing {
  Automaton automaton;
  std::vector<DrawnState> states;  // in row order
  std::optional<int> initial;      // row position of the initial state; none when it names no state
  std::vector<DrawnEdge> edges;    // in the order of their first arrows
};

// The NFA's initial state is the state of record 3 (the last of that name in
// the row, as for any arrow's target), which need not be the first state.
Drawing nfa_drawing(const NfaData& nfa);

// The DFA's initial state is r1, the first of its states.
Drawing dfa_drawing(const NfaData& nfa, const DfaData& dfa);

// The minimal DFA drawn as the DFA is, from its lines (escrito_como_afd):
// its classes m1, m2, ... with their DFA states, m1 initial.
Drawing minimal_dfa_drawing(const NfaData& nfa, const MinimalDfa& minimal);

}  // namespace velmor::exports
