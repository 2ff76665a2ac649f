// The transitions a diagram draws, one arrow each, in drawing order: which
// line leads from which circle of the row to which, on which symbol.
//
// Every pair of a state j and a symbol k, in row and alphabet order, is
// compared with every transition line in line order, as source + "," +
// symbol; every target of a matching line that names a state of the row
// gives one arrow from j to that state's position (the last state of its
// name). So a state name listed twice draws its lines from both circles, a
// target named twice draws twice, and a line of no state or no symbol draws
// nothing. The windows draw these arrows as pictures; the exports of
// afnd2afd draw the same set.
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

// NFA lines d(q0,a)={q1,q2}: the source at positions 3 and 4, the symbol at
// 6, the target list from 10 to the last character but one. A line of fewer
// than ten characters cannot hold its fixed parts and draws nothing.
std::vector<DrawnArrow> flechas_afnd(const NfaData& nfa);

// DFA lines d({q0,q1},b)={q0,q2}: by the first "=", the symbol two before
// it, the source from position 3 to the comma before the symbol, the one
// target the rest of the line. A line without "=" at position 6 or later
// draws nothing. The alphabet is the NFA's.
std::vector<DrawnArrow> flechas_afd(const NfaData& nfa, const DfaData& dfa);

}  // namespace velmor::diagram
