// The move of a regular automaton (engine/regular.h), on name ids: the one
// move kernel of the regular path.
//
// Every state name becomes a small id, and every symbol of the alphabet a
// letter (a symbol given twice is one letter). For each letter and name the
// table holds the ids its transition lines reach, in file order, each once:
// a later copy among the same name's lines can add nothing, as the first is
// taken before it. A letter's lists lie back to back, by name.
//
// The move of a set on a letter is the names' lists one after the other,
// each id kept the first time it comes: the plain procedure's joined target
// lists with their repeats removed, first occurrences kept in place. An
// empty result is the empty set "Ø".
//
// Under the textbooks' naming (engine/naming.h) the ids are given in the one
// order of a set's names, and a move's ids are sorted: a set is then one
// sequence however it was reached.
//
// `NameId` is std::uint8_t or std::uint16_t, as engine/regular.h chooses.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/automata.h"
#include "engine/naming.h"

namespace velmor {

template <typename NameId>
class IdMoves {
 public:
  // `nfa` must be regular.
  IdMoves(const NfaData& nfa, Naming naming);

  NameId initial() const { return initial_; }
  std::size_t names() const { return names_.size(); }
  std::u32string_view name(NameId id) const { return {names_[id].data(), 2}; }
  std::size_t symbols() const { return letter_of_.size(); }

  // The set reached from `set` on alfabeto[k]; valid until the next move.
  // At most 2^32 - 1 moves.
  std::span<const NameId> move(std::span<const NameId> set, std::size_t k);

  // What name `name` contributes to every move on alfabeto[k]: the ids its
  // lines reach, in file order, each once. A move is these lists of its
  // set's names one after the other, each id kept the first time it comes.
  std::span<const NameId> targets(NameId name, std::size_t k) const {
    const std::uint32_t* const begin = begin_.data() + letter_of_[k] * (names_.size() + 1);
    return std::span(targets_).subspan(begin[name], begin[name + 1] - begin[name]);
  }

 private:
  std::vector<std::array<char32_t, 2>> names_;  // by id
  NameId initial_ = 0;                          // the first name met, unless ids follow SetOrder
  bool sorted_ = false;                         // Naming::kAsSet: each move's ids in order
  std::vector<std::uint32_t> letter_of_;        // by symbol position k
  // By letter * (names + 1) + name, and one past a letter's last name:
  // where the name's ids start in targets_.
  std::vector<std::uint32_t> begin_;
  std::vector<NameId> targets_;
  std::uint32_t moves_ = 0;             // the moves made so far
  std::vector<std::uint32_t> kept_in_;  // by id: the last move that kept it, 0 for none
  std::vector<NameId> reached_;         // what the last move reached
};

}  // namespace velmor
