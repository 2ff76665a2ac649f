// The move on texts, the one move kernel of the general path (automata that
// are not regular, engine/regular.h): the set of NFA states reached from a
// set of states by one symbol.
//
// The target lists the reached states in the order of their first
// appearance (the source's names in order; for each name its transition
// lines in file order; within a line the order the file writes), without
// repeats, or "Ø" when nothing is reached. Under the textbooks' naming
// (engine/naming.h) the target is then rewritten in the one order of a set.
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
#include <unordered_map>
#include <vector>

#include "engine/naming.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// The NFA transition lines indexed once by their heads, so that a move looks
// up each name instead of scanning every line.
//
// A line is taken for a name only by its own head: name + "," + symbol must
// stand at position 3, as in d(q0,a)={...}. A name that merely occurs inside
// a target list ("q1,a" in d(q0,b)={q1,a1}) does not make the line a move of
// that name. An empty target list ({}) is no move at all: it adds neither a
// name nor a separator.
class MoveTable {
 public:
  // Keeps views into the lines: `transiciones_afnd` must outlive the table.
  // With `order`, every target is arranged in it (Naming::kAsSet).
  explicit MoveTable(const std::vector<Texto>& transiciones_afnd,
                     std::optional<SetOrder> order = std::nullopt);

  // The target of the move of `estados` on `letra`, into `target`. Fails
  // when a line it takes is shorter than ten characters (too short for a
  // target list).
  std::optional<Failure> move(std::u32string_view estados, const Texto& letra, Texto& target) const;

  // What the name of two characters `nombre` contributes to every move on
  // `letra`, into `targets`: the target lists of the lines it takes, in
  // file order, with repeats removed as from a move. Empty when it takes
  // none. A move's target is these contributions of its names joined by
  // ",", repeats removed (and arranged, under the textbooks' naming). A
  // line too short to read contributes nothing here (the move that takes it
  // fails).
  void contribution(std::u32string_view nombre, const Texto& letra, Texto& targets) const;

 private:
  // The target lists of the lines `nombre` takes on `letra`, each after a
  // "," unless `target` is empty; fails at a line too short to hold one.
  std::optional<Failure> append_lists(std::u32string_view nombre, const Texto& letra,
                                      Texto& target) const;

  // A line whose head is some name + ",": what follows the "," (the symbol
  // and the rest), its target list, and the line itself for the failure of
  // one too short to hold a list.
  struct Candidate {
    std::u32string_view after_comma;
    std::u32string_view list;  // part(t, 10, length(t) - 10); empty when short
    const Texto* line;
    bool too_short;  // fewer than ten characters
  };
  // A head name's lines in file order, and the same by the first character
  // after their ",": a symbol of one or more characters is sought among the
  // lines that start with its first (in file order still), so that a move
  // costs the lines it may take, not every line of the name.
  struct Lines {
    std::vector<Candidate> all;
    std::unordered_map<char32_t, std::vector<std::uint32_t>> by_first;  // indices into all
  };
  std::unordered_map<std::uint64_t, Lines> lines_of_;  // by head name (name_key)
  std::optional<SetOrder> order_;
};

// Removes repeated names from a state list: the first occurrence of each
// name stays in its place and later copies go, each with the character in
// front of it (its ","). Whatever follows the last whole name stays. "Ø" and
// texts of fewer than two names come back unchanged. Rewrites `tran_e` and
// returns the same text.
Texto Elimina_repetidos(Texto& tran_e);

}  // namespace velmor
