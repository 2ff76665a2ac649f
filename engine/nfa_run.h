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
//
// A move costs the heads of the set's states and what their targets add:
// each head's targets are kept once each, as a list, or as a row of bits
// over every state when that takes no more room, so that a set of a
// thousand states each reaching all thousand adds them word by word rather
// than name by name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/automata.h"
#include "engine/result.h"
#include "engine/symbol_index.h"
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
  bool in_alphabet(char32_t symbol) const { return index_.contains(symbol); }
  // The position of `symbol` in symbols(), or SymbolIndex::kNone.
  std::size_t symbol_index(char32_t symbol) const { return index_.find(symbol); }
  // Some line has a head on symbols()[symbol_index]: without one, the
  // symbol leads every set to the empty set.
  bool read_by_a_line(std::size_t symbol_index) const { return read_[symbol_index]; }

  // The states named anywhere: the initial one, and those of every head and
  // target list. No set holds more.
  std::size_t states() const { return final_.size(); }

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
  using Word = std::uint64_t;  // 64 states of a row of bits

  struct Targets {
    StateSet states;                  // every target of the lines with this head, each once; or
    std::vector<Word> row;            // the same as bits by state id, when that is no larger
    std::optional<Texto> short_line;  // a line with this head too short to read
  };

  std::vector<char32_t> symbols_;
  SymbolIndex index_;                       // of symbols_
  std::vector<bool> read_;                  // by symbol index: some head has it
  std::unordered_map<Texto, StateId> ids_;  // by state name
  std::vector<bool> final_;                 // by id
  std::vector<Texto> names_;                // by id
  StateId initial_ = 0;
  std::unordered_map<std::uint64_t, Targets> heads_;  // by (from id, symbol)
  // The states a move has reached, as bits by id: all clear between moves.
  // A run serves one caller at a time.
  mutable std::vector<Word> seen_;
};

}  // namespace velmor
