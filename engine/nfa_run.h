// The NFA run on its own transition lines, independently of the conversion:
// from the initial state of record 3, symbol by symbol, the set of states
// reached through the lines whose head is d(state,symbol)={, accepted when
// that set holds a final state.
//
// A line is taken only by its head, the nine characters "d(" + state + "," +
// symbol + ")={" (never by a text found elsewhere in the line), and its
// target list is read by position as everywhere else: name i is
// part(list, 3i - 2, 2). A symbol outside the alphabet record reaches the
// empty set, so the word is rejected. Sets here are true sets: the order in
// which names are reached does not matter.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/automata.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

class NfaRun {
 public:
  using StateId = std::uint32_t;
  // State ids in increasing order, each once.
  using StateSet = std::vector<StateId>;

  explicit NfaRun(const NfaData& nfa);

  // The symbols of the alphabet record in its order, each once (an element
  // left empty by a short record is no symbol).
  const std::vector<char32_t>& symbols() const { return symbols_; }
  bool in_alphabet(char32_t symbol) const;

  // The set holding the initial state alone.
  StateSet start() const { return {initial_}; }

  // The states reached from `from` on `symbol`, into `reached` (cleared
  // first). Fails when a line taken has a head but is too short to hold a
  // target list, as the conversion does.
  std::optional<Failure> move(std::span<const StateId> from, char32_t symbol,
                              StateSet& reached) const;

  // A set holds a final state: one of its names is a final state by name.
  bool accepting(std::span<const StateId> set) const;

  // The word run from the start, one character a symbol.
  Result<bool> accepts(const Texto& word) const;

  // The state's name, as the file writes it.
  const Texto& name(StateId state) const { return names_[state]; }

 private:
  StateId intern(const Texto& name);

  struct Targets {
    StateSet states;   // every target of the lines with this head, unsorted
    Texto short_line;  // a line with this head too short to read, if any
    bool has_short = false;
  };

  std::vector<Texto> finales_;
  std::vector<char32_t> symbols_;
  std::unordered_map<Texto, StateId> ids_;  // by state name
  std::vector<bool> final_;                 // by id
  std::vector<Texto> names_;                // by id
  StateId initial_ = 0;
  std::unordered_map<std::uint64_t, Targets> heads_;  // by (from id, symbol)
};

}  // namespace velmor
