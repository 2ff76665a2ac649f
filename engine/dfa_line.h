// A DFA transition line, d({q0,q1},b)={q0,q2}, read back into its fields the
// way the AFD window reads it, so every reader of the DFA (the drawing, the
// table, the word runs) follows the same arrows.
//
// The line is taken apart at its first "=": the symbol stands just before
// ")=", the source runs from position 3 to the comma before the symbol, and
// the one target is the rest of the line after the "=". A line whose first
// "=" stands before position 6 has no such fields.
#pragma once

#include <optional>
#include <string_view>

#include "engine/automata.h"
#include "engine/text.h"

namespace velmor {

struct DfaLineFields {
  std::u32string_view source;  // the set between "d(" and ",": {q0,q1}
  std::u32string_view symbol;  // one character
  std::u32string_view target;  // the DFA state the line leads to: {q0,q2}
};

// Views into `line`, which must outlive them.
inline std::optional<DfaLineFields> read_dfa_line(std::u32string_view line) {
  const std::size_t p = line.find(U'=') + 1;  // 1-based; 0 when there is none
  if (p < 6) return std::nullopt;
  // Positions below are 1-based, as in part().
  return DfaLineFields{.source = line.substr(3 - 1, p - 6),
                       .symbol = line.substr(p - 2 - 1, 1),
                       .target = line.substr(p + 1 - 1)};
}

// The transition line of DFA state g on alfabeto(k), both from 1: line
// (g - 1) * n + k, n being the alphabet's size, as the conversion writes the
// lines group by group, the symbols in alphabet order, so that each pair has
// exactly its own line even when a symbol is listed twice. Here `state` and
// `symbol` count from 0; nullptr past the last line.
inline const Texto* dfa_line_of(const NfaData& nfa, const DfaData& dfa, std::size_t state,
                                std::size_t symbol) {
  const std::size_t line = state * nfa.alfabeto.size() + symbol;
  return line < dfa.transiciones_afd.size() ? &dfa.transiciones_afd[line] : nullptr;
}

}  // namespace velmor
