// The two diagram builds: the whole diagram cloned into a fresh window
// (windows.h) from its templates.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// A diagram's transition lines taken apart, once for its budget and its
// build, and how they meet the pairs of a state and a symbol.
//
// A line matches a pair when its source + "," + symbol equals the pair's
// state + "," + symbol. Lines as the conversion writes them, and as most
// files list them, come in pair order: each line matches one pair only, of
// a row and an alphabet without repeats, and the pairs the lines match
// never go back. Then the lines are the arrows' own order and each one
// knows its pair. Otherwise the lines are grouped by that text, and each
// pair looks up its group.
//
// The views are of the automaton's lines, which must outlive the groups,
// unchanged.
struct LineGroups {
  struct Line {
    std::u32string_view symbol;  // the line's own symbol: the caption of its labels
    // In pair order: the pair it matches, state j and symbol k (1-based).
    int j = 0;
    int k = 0;
    std::size_t targets_end = 0;  // its targets end here in `targets`, where the next line's start
  };
  std::vector<Line> lines;  // the lines that draw, in line order
  // Row positions (1-based) of every line's targets, line after line, each
  // line's in its own order; a name of no state is left out.
  std::vector<int> targets;
  bool in_pair_order = false;
  // Out of pair order: the lines (indices into `lines`) by the text their
  // pairs are compared with, in line order within a group. A key is a view
  // of that text in the line itself, where "," and the symbol follow the
  // source there, or else of a copy kept in made_keys.
  std::unordered_map<std::u32string_view, std::vector<std::size_t>> by_key;
  std::deque<Texto> made_keys;  // never moved
};

LineGroups group_afnd(const NfaData& nfa);
LineGroups group_afd(const NfaData& nfa, const DfaData& dfa);

// The same check and build on groups worked out once for both, for a caller
// that makes both: grouping a large automaton's lines is a good part of
// either.
std::optional<Failure> too_large_afnd(const NfaData& nfa, const LineGroups& groups);
std::optional<Failure> too_large_afd(const NfaData& nfa, const DfaData& dfa,
                                     const LineGroups& groups);
Window crear_afnd(const NfaData& nfa, const LineGroups& groups, MeasureText measure);
Window crear_afd(const NfaData& nfa, const DfaData& dfa, const LineGroups& groups,
                 MeasureText measure);

}  // namespace velmor::diagram
