// The two diagram builds: the whole diagram cloned into a fresh window
// (windows.h) from its templates.
#pragma once

#include <cstddef>
#include <optional>

#include "diagram/controls.h"
#include "diagram/lookups.h"
#include "engine/automata.h"
#include "engine/result.h"

namespace velmor::diagram {

// The whole diagram, built in a fresh window. crear_afd reads the alphabet and
// the final states from the NFA and everything else from the DFA; with an
// empty DfaData (before the conversion) it shows the start arrow and the
// heading "Referencia:" alone.
//
// No input makes them fail: a target that names no state of the row, an NFA
// line of fewer than ten characters and a DFA line without "=" at position 6
// or later draw nothing. Each call builds a window of its own, so the legend
// lists every state once however often the diagram is opened.
Window crear_afnd(const NfaData& nfa, MeasureText measure);
Window crear_afd(const NfaData& nfa, const DfaData& dfa, MeasureText measure);

// The budget on a diagram: the most controls a build may clone, 2^18. Every
// DFA the 32767-line limit admits fits (at most 3 per state and 2 per line,
// 163,836, with one symbol), and so does any NFA of a like size; a build of
// that many takes about a second and a few hundred MB, where a line of
// millions of targets would take minutes and gigabytes.
inline constexpr std::size_t kMaxControls = std::size_t{1} << 18;

// A build matches every pair of a state and a symbol with the lines, so the
// pairs have a budget too, 2^22 (a few tenths of a second): a DFA has at
// most 32767 pairs, an NFA of 2048 states and as many symbols fits, and 90
// KB of 10,000 states and 10,000 symbols, 10^8 pairs, would take seconds.
inline constexpr std::size_t kMaxPairs = std::size_t{1} << 22;

// The controls crear_afnd / crear_afd would clone: the start arrow, three
// per state (circle, name, ring) and two per arrow (picture, label).
std::size_t controles_afnd(const NfaData& nfa);
std::size_t controles_afd(const NfaData& nfa, const DfaData& dfa);

// The check every caller makes before a build, from the transition lines
// alone: nothing when the diagram fits in kMaxControls and its pairs in
// kMaxPairs, else the failure to report (the program goes on, without that
// diagram).
std::optional<Failure> too_large_afnd(const NfaData& nfa);
std::optional<Failure> too_large_afd(const NfaData& nfa, const DfaData& dfa);

}  // namespace velmor::diagram
