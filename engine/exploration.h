// The reachable sets on texts, the general path (automata that are not
// regular, engine/regular.h): from the moves of the initial state, every set
// that some move reaches gets its own group of moves, one line per symbol in
// alphabet order, until the target of every line is the source of a group.
//
// Groups come in the order their sources are first reached, breadth first:
// the lines are read from the top, the appended ones included, and a line
// whose target is not yet explored gets a group at once. A set is explored
// when its text is the source of a group, taken from the group's first line
// at its first "=". Sources are compared as whole texts, so the same set
// reached in another order is another DFA state, unless the moves write
// every set in one order (engine/naming.h, Naming::kAsSet: the table's
// choice, which the exploration does not see).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/interned.h"
#include "engine/moves.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// The closed work list. Group g (from 0) holds lines g * n to g * n + n - 1,
// n being the number of symbols; line g * n + k is the move of the group's
// set on alfabeto[k]:
//
//   source + "," + symbol + "=" + target          q0,q1,b=q0,q2
//
// Every distinct set (its text, as moved or reached or read back) is kept
// once, by id, and a line is the ids of what it reached: a closed list names
// each set many times, and the listing is written from these parts without
// building every line.
class WorkList {
 public:
  using SetId = std::uint32_t;

  // A line's parts. The source is the set exactly as it was moved; the
  // line comes apart at `equals_at`, which lies inside the source or the
  // symbol when one of them holds an "=".
  struct Parts {
    std::u32string_view source;
    std::u32string_view symbol;
    std::u32string_view target;
    std::size_t equals_at;  // 1-based position of the line's first "="
  };

  std::size_t size() const { return targets_.size(); }
  std::size_t groups() const { return moved_.size(); }
  Parts parts(std::size_t i) const;
  // Line i as the plain procedure writes it: source,symbol=target.
  Texto line(std::size_t i) const;

  // True when line i comes apart the plain way, source,x=target: no "=" in
  // its source or symbol, and a symbol of one character.
  bool plain(std::size_t i) const;

  // The text of set `id`.
  std::u32string_view set(SetId id) const {
    const std::span<const char32_t> t = sets_[id];
    return std::u32string_view(t.data(), t.size());
  }
  std::size_t sets() const { return sets_.size(); }
  std::size_t set_characters() const { return sets_.elements(); }  // of all sets together
  // The target as read back, part(L, p + 1): the set reached, unless an "="
  // in the source or the symbol shifts the reading. It is what the
  // exploration follows and what the DFA line shows.
  SetId target_id(std::size_t i) const { return targets_[i]; }
  SetId moved_id(std::size_t g) const { return moved_[g]; }
  // The group's source as read back from its first line, part(L, 1, p - 3):
  // its DFA state's name without the braces. The moved set itself unless an
  // "=" or an empty symbol shifts the reading.
  SetId source_id(std::size_t g) const { return sources_[g]; }

 private:
  friend class Explorer;

  std::size_t equals_at(std::size_t g, std::size_t k) const;

  const std::vector<Texto>* alfabeto_ = nullptr;
  std::vector<std::size_t> symbol_equals_;  // per symbol: 1-based first "=", or 0
  // Every set once: moved or reached, or a source or target read back. Two
  // are one only when equal as texts, so q1,q2 and q2,q1 are two.
  Interned<char32_t> sets_;
  std::vector<SetId> reached_;             // by line: the set the move reached
  std::vector<SetId> targets_;             // by line: the target read back
  std::vector<SetId> moved_;               // by group: the set moved
  std::vector<std::size_t> moved_equals_;  // by group: 1-based first "=" in it, or 0
  std::vector<SetId> sources_;             // by group: the source read back
};

// Seeds the work list with the moves of `estado_inicial` and explores. Fails
// when a move fails, when a line's first "=" stands before position 3, or
// when the list would pass `max_lines`; nothing past the limit is built.
// `alfabeto` must outlive the result.
Result<WorkList> Buscar_Transiciones(const MoveTable& table, const std::vector<Texto>& alfabeto,
                                     const Texto& estado_inicial, std::size_t max_lines);

}  // namespace velmor
