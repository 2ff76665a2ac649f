// The move: the set of NFA states reached from a set of states by one
// symbol, written as a work line
//
//   source + "," + symbol + "=" + target        q0,q1,a=q1,q2
//
// where source is the set exactly as given and target lists the reached
// states in the order of their first appearance (the source's names in
// order; for each name its transition lines in file order; within a line
// the order the file writes), without repeats, or "Ø" when nothing is
// reached.
//
// A state list is read by position, never split at its commas: name i is
// part(list, 3i - 2, 2) and a list of length L holds (L + 1) / 3 names. So
// a malformed list (a three-character name, a space after a comma) is read
// the same odd way everywhere, and the results stay those of the plain
// procedure that compares names at those positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// The NFA transition lines indexed once by the state at positions 3 and 4,
// so that a move looks up each name instead of scanning every line.
//
// A line is taken for a name only by its own head: name + "," + symbol must
// stand at position 3, as in d(q0,a)={...}. A name that merely occurs inside
// a target list ("q1,a" in d(q0,b)={q1,a1}) does not make the line a move of
// that name. An empty target list ({}) is no move at all: it adds neither a
// name nor a separator.
class MoveTable {
 public:
  // Keeps views into the lines: `transiciones_afnd` must outlive the table.
  explicit MoveTable(const std::vector<Texto>& transiciones_afnd);

  // The work line of the move of `Estados` on `Letra`. Fails when a line it
  // takes is shorter than ten characters (too short for a target list).
  Result<Texto> Transicion(const Texto& Estados, const Texto& Letra) const;

  // The targets of the moves of `Estados` on every symbol of `alfabeto`, in
  // alphabet order: targets[k] for alfabeto[k] (grown when short, reused
  // from one call to the next, so that a long exploration allocates once).
  // Each name's lines are looked up once for all symbols. The failure is that
  // of the first move, in alphabet order, that fails.
  using Target = std::vector<char32_t>;
  std::optional<Failure> targets(std::u32string_view Estados, const std::vector<Texto>& alfabeto,
                                 std::vector<Target>& targets) const;

 private:
  // A line whose head is some name + ",": what follows the "," (the symbol
  // and the rest) and the line itself, for the failure of a short one.
  struct Candidate {
    std::u32string_view after_comma;
    const Texto* line;
  };
  // The candidates of one name, in file order: candidates_[begin, end).
  struct Name {
    std::uint64_t key;
    std::uint32_t begin;
    std::uint32_t end;
  };

  const Name* lookup(std::uint64_t key) const;

  std::vector<Candidate> candidates_;
  // Open addressing, at most half full; end == 0 marks a free slot.
  std::vector<Name> names_;
  std::size_t mask_ = 0;
};

// Removes repeated names from a state list: the first occurrence of each
// name stays in its place and later copies go, each with the character in
// front of it (its ","). Whatever follows the last whole name stays. "Ø" and
// texts of fewer than two names come back unchanged. Rewrites `Tran_e` and
// returns the same text.
Texto Elimina_repetidos(Texto& Tran_e);

}  // namespace velmor
