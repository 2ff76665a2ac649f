// The reachable sets: from the moves of the initial state, every set that
// some move reaches gets its own group of moves, one line per symbol in
// alphabet order, until the target of every line is the source of a group.
//
// Groups come in the order their sources are first reached, breadth first:
// the lines are read from the top, the appended ones included, and a line
// whose target is not yet explored gets a group at once. A set is explored
// when its text is the source of a group, taken from the group's first line
// at its first "=". Sources are compared as whole texts, so the same set
// reached in another order is another DFA state.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/moves.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// The one rule for "same DFA state": exact, case-sensitive equality of the
// source texts (q1,q2 and q2,q1 are two states).
inline bool mismo_estado(std::u32string_view a, std::u32string_view b) {
  return a == b;
}

// The closed work list: group g (from 0) holds lines g * n to g * n + n - 1,
// n being the number of symbols. Fails when a move fails, when a line's first
// "=" stands before position 3, or when the list would pass `max_lines`;
// nothing past the limit is ever built.
Result<std::vector<WorkLine>> Buscar_Transiciones(const MoveTable& tabla,
                                                  const std::vector<Texto>& alfabeto,
                                                  const Texto& estado_inicial,
                                                  std::size_t max_lines);

}  // namespace velmor
