// The exploration of a regular automaton (engine/regular.h) on sets of name
// ids: the same groups, in the same order, as the general path on texts
// (engine/exploration.h), without a text until the listing is written.
//
// A set is an interned sequence of name ids, in the order its names were
// first produced. In a regular automaton every set reached is read back
// from its line as it was written, so every set gets its group, and the
// groups come in the order their sets were first reached: a set's id is its
// group's number, the initial state's set being 0. The empty sequence is
// the empty set "Ø".
//
// What a set adds to "F={...}" is worked out once, when it is first
// interned: the distinct final names among its names (engine/finality.h).
//
// The naming (engine/naming.h) is the moves' and the final states' alone:
// under Naming::kAsSet every move gives its set in the one order of a set's
// names, and the exploration is the same.
//
// `NameId` is std::uint8_t or std::uint16_t, as engine/regular.h chooses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/automata.h"
#include "engine/finality.h"
#include "engine/id_moves.h"
#include "engine/interned.h"
#include "engine/naming.h"
#include "engine/result.h"

namespace velmor {

template <typename NameId>
class IdWorkList {
 public:
  using SetId = std::uint32_t;

  std::size_t groups() const { return sets_.size(); }
  std::size_t size() const { return targets_.size(); }
  // Line g * n + k is the move of set g on alfabeto[k], n being the number
  // of symbols; its target is this set.
  SetId target(std::size_t line) const { return targets_[line]; }
  std::span<const NameId> set(SetId id) const { return sets_[id]; }
  std::u32string_view name(NameId id) const { return moves_.name(id); }
  // The move table the sets were moved by.
  const IdMoves<NameId>& moves() const { return moves_; }
  std::size_t elements() const { return sets_.elements(); }  // names in all sets together
  // The groups of "F={...}".
  const FinalStates& finals() const { return finals_; }

 private:
  template <typename Id>
  friend Result<IdWorkList<Id>> explore_by_ids(const NfaData& nfa, std::size_t max_lines,
                                               Naming naming);
  IdWorkList(const NfaData& nfa, Naming naming)
      : moves_(nfa, naming), finals_(nfa.finales, naming) {}

  IdMoves<NameId> moves_;
  Interned<NameId> sets_;
  std::vector<SetId> targets_;  // by line
  FinalStates finals_;
};

// Seeds with the initial state and explores. Fails only when the work list
// would pass `max_lines`; nothing past the limit is built. `nfa` must be
// regular.
template <typename NameId>
Result<IdWorkList<NameId>> explore_by_ids(const NfaData& nfa, std::size_t max_lines,
                                          Naming naming = Naming::kAsReached);

}  // namespace velmor
