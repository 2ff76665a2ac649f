// The transitions a diagram draws, one arrow each, in drawing order: which
// line leads from which circle of the row to which, on which symbol.
//
// Every pair of a state j and a symbol k, in row and alphabet order, is
// compared with every transition line in line order, as source + "," +
// symbol; every target of a matching line that names a state of the row
// gives one arrow from j to that state's position (the last state of its
// name). So a state name listed twice draws its lines from both circles, a
// target named twice draws twice, and a line of no state or no symbol draws
// nothing. The windows draw these arrows as pictures; the exports of
// afnd2afd draw the same set.
//
// The matching is done once per line, not once per line and pair: the lines
// are grouped by the text the pairs are compared with, keeping line order
// within a group, and each pair looks up its group. A pair that occurs
// twice finds the same group twice and draws it twice, as the loops would.
#pragma once

#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/automata.h"

namespace velmor::diagram {

// One transition line taken apart.
struct Linea {
  Texto symbol;  // the line's own symbol: the caption of its labels
  // Row positions (1-based) of its targets in line order; a name of no state
  // is left out.
  std::vector<int> targets;
};

// The lines by source + "," + symbol. A key is a view of that text: of the
// line itself, where "," and the symbol follow the source there as in every
// well-formed line, or else of a copy kept with the groups. The groups hold
// views of the automaton's lines, and live no longer than it.
struct Groups {
  std::unordered_map<std::u32string_view, std::vector<Linea>> lines;
  std::deque<Texto> made_keys;  // the keys no line holds whole; never moved
};

// source + "," + symbol, written into `key`.
inline const Texto& join_key(std::u32string_view source, std::u32string_view symbol, Texto& key) {
  return key.assign(source).append(U",").append(symbol);
}

// NFA lines d(q0,a)={q1,q2}: the source at positions 3 and 4, the symbol at
// 6, the target list from 10 to the last character but one. A line of fewer
// than ten characters cannot hold its fixed parts and draws nothing.
Groups group_afnd(const NfaData& nfa);

// DFA lines d({q0,q1},b)={q0,q2}: the symbol stands just before ")=" at the
// first "=", the source runs from position 3 to the comma before the symbol,
// and the one target is the rest of the line. A line without "=" at position
// 6 or later has no such fields and draws nothing.
Groups group_afd(const DfaData& dfa);

// Every line a pair of state j and symbol k matches, in drawing order:
// visit(j, k, line), positions 1-based.
template <typename Visit>
void for_each_match(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto,
                    const Groups& groups, Visit visit) {
  if (groups.lines.empty()) return;
  Texto key;  // source + "," + symbol, in one buffer for every pair
  for (std::size_t j = 1; j <= estados.size(); ++j)
    for (std::size_t k = 1; k <= alfabeto.size(); ++k) {
      const auto group = groups.lines.find(join_key(estados[j - 1], alfabeto[k - 1], key));
      if (group == groups.lines.end()) continue;
      for (const Linea& line : group->second) visit(static_cast<int>(j), static_cast<int>(k), line);
    }
}

// The arrows one by one, for pictures drawn from them as a whole.
struct DrawnArrow {
  int j;         // the source's position in the row, 1-based
  int k;         // the position in alfabeto of the symbol the pair was matched on, 1-based
  int t;         // the target's position in the row, 1-based
  Texto symbol;  // the line's own symbol, the caption of the arrow's label
};

std::vector<DrawnArrow> flechas_afnd(const NfaData& nfa);

// The alphabet is the NFA's.
std::vector<DrawnArrow> flechas_afd(const NfaData& nfa, const DfaData& dfa);

}  // namespace velmor::diagram
