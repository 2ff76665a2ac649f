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
// lists with their repeats removed, first occurrences kept in place. It is
// done in flat passes: the lists are copied end to end, each id's first
// position among them is found, and an id is kept where it stands at its
// first position; nothing is rescanned. An empty result is the empty set
// "Ø".
//
// `NameId` is std::uint8_t or std::uint16_t, as engine/regular.h chooses.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/automata.h"

namespace velmor {

template <typename NameId>
class IdMoves {
 public:
  // `nfa` must be regular.
  explicit IdMoves(const NfaData& nfa);

  NameId initial() const { return 0; }  // the initial state's name comes first
  std::size_t names() const { return names_.size(); }
  std::u32string_view name(NameId id) const { return {names_[id].data(), 2}; }
  std::size_t symbols() const { return letter_of_.size(); }

  // The set reached from `set` on alfabeto[k]; valid until the next move on
  // the same symbol, so that the moves of one set on every symbol can be
  // held together.
  std::span<const NameId> move(std::span<const NameId> set, std::size_t k);

 private:
  // Lists are copied sixteen bytes at a time, whatever their length: most
  // are shorter, and a fixed copy needs no branch on the length.
  static constexpr std::size_t kChunk = 16 / sizeof(NameId);

  std::vector<std::array<char32_t, 2>> names_;  // by id
  std::vector<std::uint32_t> letter_of_;        // by symbol position k
  // By letter * (names + 1) + name, and one past a letter's last name:
  // where the name's ids start in targets_.
  std::vector<std::uint32_t> begin_;
  std::vector<NameId> targets_;  // and kChunk ids of padding past the last list
  // By id: the position of its first copy in reached_, once a move has
  // written it; read only for ids the same move wrote.
  std::vector<std::uint32_t> first_at_;
  // By symbol: the move's lists end to end, then its result in their
  // place; room for every list of its letter, and a chunk past them.
  std::vector<std::vector<NameId>> reached_;
};

}  // namespace velmor
