// The DFA as the transition table a student draws by hand, tab-separated so
// that it pastes into a spreadsheet:
//
//   estado  conjunto  a   b   final
//   r1      {q0}      r2  r1  no
//
// One row per DFA state in the listing's order, named by its short name
// (r1, r2, ... as in the AFD window), with its set as listed in "S={...}",
// for each symbol of the alphabet the state its transition line leads to,
// and "sí" when the state is listed in "F={...}", "no" otherwise. A symbol
// or a name that holds a tab or another control character is written with
// it escaped (engine/line_text.h), so every row keeps its columns.
#pragma once

#include <string>

#include "engine/automata.h"

namespace velmor::cli {

// UTF-8, every line (the header included) ended by "\n".
std::string tabla_afd(const NfaData& nfa, const DfaData& dfa);

}  // namespace velmor::cli
