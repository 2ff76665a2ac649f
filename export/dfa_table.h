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
#include <vector>

#include "engine/automata.h"
#include "engine/minimization.h"

namespace velmor::exports {

// UTF-8, every line (the header included) ended by "\n".
std::string tabla_afd(const NfaData& nfa, const DfaData& dfa);

// The minimal DFA (engine/minimization.h) as the same kind of table, one row
// per class in the classes' order:
//
//   estado  clase    a   b   final
//   m1      {r1,r3}  m2  m1  no
//
// the class's name, its states in listing order, for each symbol the class
// its states go into (an empty cell where they go nowhere: a target that
// names no state), and "sí" when its states are final.
std::string tabla_afd_minimo(const NfaData& nfa, const MinimalDfa& minimal);

// Moore's rounds, one line each, the classes in their order:
//
//   Π0  {r1,r2}  {r3}
//   Π1  {r1}     {r2}  {r3}
//
// The last line is the classes of the minimal DFA.
std::string tabla_rondas(const std::vector<Partition>& rondas);

}  // namespace velmor::exports
