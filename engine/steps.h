// The subset construction step by step, as a student works it by hand: for
// each DFA state in the listing's order and each symbol in alphabet order,
// one step, the move of the state's set on the symbol. A step says what
// each NFA name of the set contributes, the set reached as the listing's
// line writes it (in the order its names were reached: the same set in
// another order is another state), the DFA state that is, and whether this
// step is the first to reach it.
//
// The steps are not worked out again: they are the exploration that writes
// the listing, read line by line (engine/conversion.cc), and a name's
// contribution is read from the move table that made the line. So the
// targets in step order are the listing's transition lines in order, and
// the destinations are the cells of the DFA's table (export/dfa_table.h)
// read row by row. Step i (from 0) is work line i: DFA state i / n on
// alfabeto[i % n], n being the number of symbols.
//
// Under the textbooks' naming (engine/naming.h) the steps are that
// construction's: every set reached written in one order.
//
// The steps have the listing's bounds (32767 lines, its characters) and a
// budget of their own on their characters, counted before the first step
// is handed over: a set of many names, each reaching many, makes a long
// "aportes".
//
//   paso  estado  conjunto  símbolo  aportes              llega     destino  nuevo
//   1     r1      {q0}      a        q0→{q0,q1}           {q0,q1}   r2       sí
//   4     r2      {q0,q1}   b        q0→{q0} q1→{q2}      {q0,q2}   r3       sí
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/automata.h"
#include "engine/conversion.h"
#include "engine/naming.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

struct Paso {
  std::size_t estado = 0;   // the DFA state moved, from 0: r<estado + 1>
  std::size_t simbolo = 0;  // the symbol's position in alfabeto, from 0
  Texto conjunto;           // the state moved as "S={...}" names it: {q0,q1}
  // Each NFA name of the set in its order, "→" and what its lines reach
  // on the symbol in braces ({} for nothing), " " between: q0→{q0} q1→{q2}.
  Texto aportes;
  Texto llega;  // the state reached, as the listing's line names it: {q0,q2}
  // The DFA state reached, from 0, as the table finds it by name (the last
  // of that name); none only for a target that names no state.
  std::optional<std::size_t> destino;
  bool nuevo = false;  // the first step that reaches it (r1 is there before any)
};

// The characters the steps may take, 100 Mi: twice the listing's budget,
// since a step names two states where a transition line does, beside the
// contributions; the windows hold them as UTF-32, some 400 MB at most.
inline constexpr std::size_t kMaxStepCharacters = std::size_t{100} << 20;

struct StepLimits {
  Limits conversion;                                // the exploration's own bounds
  std::size_t max_characters = kMaxStepCharacters;  // the steps' columns, counted from above
};

// Hands every step to `visit`, in order, once the exploration has ended and
// every bound has been checked; on failure nothing is handed over. The Paso
// is reused from step to step. Defined beside the listing, in
// engine/conversion.cc.
std::optional<Failure> for_each_step(const NfaData& nfa, const StepLimits& limits,
                                     const std::function<void(const Paso&)>& visit,
                                     Naming naming = Naming::kAsReached);

// Every step, for the windows that show them one at a time.
Result<std::vector<Paso>> pasos(const NfaData& nfa, const StepLimits& limits = {},
                                Naming naming = Naming::kAsReached);

// afnd2afd --steps: the header and one tab-separated row per step, each
// ended by "\n", in UTF-8, every column through line_text()
// (engine/line_text.h), handed to `out` in pieces of 128 KiB or so.
std::optional<Failure> write_steps(const NfaData& nfa, ListingOutput& out,
                                   const StepLimits& limits = {},
                                   Naming naming = Naming::kAsReached);

// One row of write_steps(), step `number` (from 1), with its line end, at
// the end of `out`.
void append_step_row(const NfaData& nfa, std::size_t number, const Paso& paso, std::string& out);

// The header of write_steps(), without its line end.
inline constexpr std::string_view kStepsHeader =
    "paso\testado\tconjunto\tsímbolo\taportes\tllega\tdestino\tnuevo";

}  // namespace velmor
