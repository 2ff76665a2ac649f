// The move of a regular automaton (engine/regular.h), on name ids: the one
// move kernel of the regular path.
//
// Every state name becomes a small id, and every symbol of the alphabet a
// letter (a symbol given twice is one letter). For each name and letter the
// table holds the ids its transition lines reach, in file order, each once:
// a later copy among the same name's lines can add nothing, as the first is
// taken before it.
//
// The move of a set on a letter is the names' lists one after the other,
// each id kept the first time it comes; a stamp per id says whether this
// move has taken it, so nothing is rescanned. That is the plain procedure's
// joined target lists with their repeats removed, first occurrences kept in
// place. An empty result is the empty set "Ø".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/automata.h"

namespace velmor {

class IdMoves {
 public:
  using NameId = std::uint16_t;

  // `nfa` must be regular.
  explicit IdMoves(const NfaData& nfa);

  NameId initial() const { return 0; }  // the initial state's name comes first
  std::size_t names() const { return names_.size(); }
  std::u32string_view name(NameId id) const { return {names_[id].data(), 2}; }
  std::size_t symbols() const { return letter_of_.size(); }

  // The set reached from `set` on alfabeto[k]; valid until the next move.
  std::span<const NameId> move(std::span<const NameId> set, std::size_t k);

 private:
  std::vector<std::array<char32_t, 2>> names_;  // by id
  std::vector<std::uint32_t> letter_of_;        // by symbol position k
  std::size_t letters_ = 0;
  // A head's ids, and the 64-bit words of an id set they fall in: id i is
  // bit i % 64 of word i / 64.
  struct Word {
    std::uint32_t index;
    std::uint64_t bits;
  };

  // By name * letters_ + letter, and one past the last: where its ids
  // start in targets_.
  std::vector<std::uint32_t> begin_;
  std::vector<NameId> targets_;
  std::vector<std::uint32_t> taken_;  // by id: the stamp of the last move that took it
  std::uint32_t stamp_ = 0;
  // The move's result, with room for every name and one more: each id is
  // written, and the end moves past it only when it is new.
  std::vector<NameId> reached_;
};

}  // namespace velmor
