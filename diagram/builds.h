// The two diagram builds: the whole diagram cloned into a fresh window
// (windows.h) from its templates. A caller checks the diagram's budget
// (budget.h) before it builds.
#pragma once

#include <cstddef>
#include <string_view>

#include "diagram/budget.h"
#include "diagram/controls.h"
#include "diagram/line_groups.h"
#include "engine/automata.h"
#include "engine/minimization.h"

namespace velmor::diagram {

// What stands before each entry of AFD's legend: "     r1={q0}".
inline constexpr std::u32string_view kLegendSpaces = U"     ";

// The characters of one entry of that legend: kLegendSpaces, a caption of
// `caption` characters, "=" and what it stands for, `stands_for`.
inline std::size_t legend_entry_size(std::size_t caption, std::size_t stands_for) {
  return kLegendSpaces.size() + caption + 1 + stands_for;
}

// The whole diagram, built in a fresh window. crear_afd reads the alphabet and
// the final states from the NFA and everything else from the DFA; with an
// empty DfaData (before the conversion) it shows the start arrow and the
// heading "Referencia:" alone. The start arrow points at the initial state:
// in AFD always circle 1; in AFND from the left at circle 1 when that is the
// initial state (or the initial state names no circle), otherwise from below
// at the initial state's circle, the last of its name, as every arrow into
// it.
//
// No input makes them fail: a target that names no state of the row, an NFA
// line of fewer than ten characters and a DFA line without "=" at position 6
// or later draw nothing. Each call builds a window of its own, so the legend
// lists every state once however often the diagram is opened.
Window crear_afnd(const NfaData& nfa, MeasureText measure);
Window crear_afd(const NfaData& nfa, const DfaData& dfa, MeasureText measure);

// The same on groups of the same automaton's lines worked out once, for a
// caller that checked the budget on them.
Window crear_afnd(const NfaData& nfa, const LineGroups& groups, MeasureText measure);
Window crear_afd(const NfaData& nfa, const DfaData& dfa, const LineGroups& groups,
                 MeasureText measure);

// The minimal DFA (engine/minimization.h) in an AFD window, built as
// crear_afd builds the DFA: a circle for each class, captioned m1, m2, ...,
// the legend "     m1={r1,r3}     m2={r2}", the rings of its final classes,
// and the arrows of `lines`, the minimal DFA written as a DFA
// (escrito_como_afd), grouped as `groups` (group_afd on them).
Window crear_afd_minimo(const NfaData& nfa, const MinimalDfa& minimal, const DfaData& lines,
                        const LineGroups& groups, MeasureText measure);

}  // namespace velmor::diagram
