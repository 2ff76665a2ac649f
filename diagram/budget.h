// The budget on a diagram, checked before a build from the transition lines
// alone: how many controls the build would clone, and how many pairs of a
// state and a symbol it would match with the lines. A diagram past either
// is refused with a failure that lets the program go on without it.
#pragma once

#include <cstddef>
#include <optional>

#include "diagram/line_groups.h"
#include "engine/automata.h"
#include "engine/result.h"

namespace velmor::diagram {

// The most controls a build may clone, 2^18. Every DFA the 32767-line
// limit admits fits (at most 3 per state and 2 per line, 163,836, with one
// symbol), and so does any NFA of a like size; a build of that many takes
// about a second and a few hundred MB, where a line of millions of targets
// would take minutes and gigabytes.
inline constexpr std::size_t kMaxControls = std::size_t{1} << 18;

// A build matches every pair of a state and a symbol with the lines, so the
// pairs have a budget too, 2^22 (a few tenths of a second): a DFA has at
// most 32767 pairs, an NFA of 2048 states and as many symbols fits, and 90
// KB of 10,000 states and 10,000 symbols, 10^8 pairs, would take seconds.
inline constexpr std::size_t kMaxPairs = std::size_t{1} << 22;

// A build's clones: the start arrow, three for each state (circle, name,
// ring) and two for each arrow (its picture and its label).
inline std::size_t clone_count(std::size_t states, std::size_t arrows) {
  return 1 + 3 * states + 2 * arrows;
}

// The controls crear_afnd / crear_afd (builds.h) would clone.
std::size_t controles_afnd(const NfaData& nfa);
std::size_t controles_afd(const NfaData& nfa, const DfaData& dfa);

// Nothing when the diagram fits in kMaxControls and its pairs in kMaxPairs,
// else the failure to report.
std::optional<Failure> too_large_afnd(const NfaData& nfa);
std::optional<Failure> too_large_afd(const NfaData& nfa, const DfaData& dfa);

// The same on groups worked out once, for a caller that then builds on
// them: grouping a large automaton's lines is a good part of either.
std::optional<Failure> too_large_afnd(const NfaData& nfa, const LineGroups& groups);
std::optional<Failure> too_large_afd(const NfaData& nfa, const DfaData& dfa,
                                     const LineGroups& groups);

}  // namespace velmor::diagram
