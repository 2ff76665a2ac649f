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
#include <unordered_map>
#include <vector>

#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// One line of the work list, with the place where it comes apart: the
// source is part(texto, 1, igual - 3) and the target part(texto, igual + 1).
struct WorkLine {
  Texto texto;
  std::size_t igual = 0;  // 1-based position of the first "=", which may lie inside the source
};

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
  // Keeps a reference: `transiciones_afnd` must outlive the table.
  explicit MoveTable(const std::vector<Texto>& transiciones_afnd);

  // The work line of the move of `Estados` on `Letra`. Fails when a line it
  // takes is shorter than ten characters (too short for a target list).
  Result<Texto> Transicion(const Texto& Estados, const Texto& Letra) const;

  // The moves of `Estados` on every symbol of `alfabeto`, in alphabet order,
  // into `group` (cleared first). Each name's lines are looked up once for
  // all symbols. The failure is that of the first move, in alphabet order,
  // that fails. `scratch` only keeps its buffers from one call to the next.
  struct Scratch {
    std::vector<Texto> targets;
  };
  std::optional<Failure> moves(std::u32string_view Estados, const std::vector<Texto>& alfabeto,
                               std::vector<WorkLine>& group, Scratch& scratch) const;

  // Room left in every work line, so that the DFA transition line can be
  // built in its place: d({source},x)={target} is seven characters longer.
  static constexpr std::size_t kSpare = 7;

 private:
  const std::vector<Texto>& lines_;
  // Two characters packed as one key: the name at positions 3 and 4 of each
  // line with a "," at position 5, to the indices of those lines in file order.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> lines_of_name_;
};

// Removes repeated names from a state list: the first occurrence of each
// name stays in its place and later copies go, each with the character in
// front of it (its ","). Whatever follows the last whole name stays. "Ø" and
// texts of fewer than two names come back unchanged. Rewrites `Tran_e` and
// returns the same text.
Texto Elimina_repetidos(Texto& Tran_e);

}  // namespace velmor
