// The transitions a diagram draws, one arrow each, in drawing order: which
// line leads from which circle of the row to which, on which symbol (the
// matching of line_groups.h against every pair of a state and a
// symbol). The windows draw these arrows as pictures; the exports of
// afnd2afd draw the same set from this list.
#pragma once

#include <vector>

#include "engine/automata.h"

namespace velmor::diagram {

struct DrawnArrow {
  int j;         // the source's position in the row, 1-based
  int k;         // the position in alfabeto of the symbol the pair was matched on, 1-based
  int t;         // the target's position in the row, 1-based
  Texto symbol;  // the line's own symbol, the caption of the arrow's label
};

std::vector<DrawnArrow> flechas_afnd(const NfaData& nfa);

// The alphabet is the NFA's.
std::vector<DrawnArrow> flechas_afd(const NfaData& nfa, const DfaData& dfa);

}  // namespace velmor::diagram
