// How a DFA state is named: the one choice between the two subset
// constructions the programs offer.
//
//   kAsReached  the listing's: a set is its names in the order the move
//               reached them (engine/moves.h), so the same set reached in
//               another order is another DFA state, {q1,q2} beside {q2,q1}.
//               "F={...}" lists a state once for each final name it holds.
//   kAsSet      the textbooks': a set is written in one order whatever order
//               it was reached in, so that a set is one DFA state. The order
//               is that of SetOrder below. "F={...}" lists each final DFA
//               state once, in the order of "S={...}".
//
// Everything else is the same: the exploration (breadth first, symbols in
// alphabet order), the listing's format and its budgets; the initial state
// is its one name either way.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/automata.h"
#include "engine/text.h"

namespace velmor {

enum class Naming { kAsReached, kAsSet };

// The one order of a set's names under Naming::kAsSet: first the state names
// of record 2 (estados_afnd) in its order, then the names that are not among
// them in the order the file first writes them (the initial state, then each
// transition line's head and its target list, in file order). A name read by
// position that the file never writes whole (from a target list that is not
// a list of two-character names) comes after all of those, by its characters.
class SetOrder {
 public:
  explicit SetOrder(const NfaData& nfa);

  // Whether name `a` comes before name `b`: each is part(list, 3i - 2, 2)
  // of some list, two characters.
  bool before(std::u32string_view a, std::u32string_view b) const;

  // Rewrites a state list with its names in this order, "," between them;
  // whatever follows its last whole name stays at its end. "Ø" and lists of
  // fewer than two names come back unchanged.
  void arrange(Texto& list) const;

 private:
  static constexpr std::uint32_t kNeverWritten = ~std::uint32_t{0};

  std::uint32_t rank(std::u32string_view name) const;
  void add(std::u32string_view name);

  std::unordered_map<std::uint64_t, std::uint32_t> rank_;  // by name_key
};

}  // namespace velmor
