// A diagram's transition lines taken apart, once for its budget, its build
// and the arrows' export, and how they meet the pairs of a state and a
// symbol.
//
// A line matches a pair when its source + "," + symbol equals the pair's
// state + "," + symbol. Every pair of a state j and a symbol k, in row and
// alphabet order, is matched against the lines in line order: that is the
// drawing order. A pair that occurs twice (a state name listed twice) finds
// the same lines twice and draws them twice.
//
// The matching is done once per line, not once per line and pair. Lines as
// the conversion writes them, and as most files list them, come in pair
// order: each line matches one pair only, of a row and an alphabet without
// repeats, and the pairs the lines match never go back. Then the lines are
// already in drawing order and each one knows its pair. Otherwise the lines
// are grouped by the text the pairs are compared with, in line order within
// a group, and each pair looks up its group. (Through the groups alone,
// --controls dfa and --png at k = 13 take 1.11-1.15x as long, whole
// process.)
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/automata.h"

namespace velmor::diagram {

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
  // pairs are compared with, in line order within a group.
  std::unordered_map<Texto, std::vector<std::size_t>> by_key;

  // Out of pair order: the lines that the pair of `estado` and `symbol`
  // matches, none when no line does; `key` is room for the text compared.
  std::span<const std::size_t> matching(std::u32string_view estado, std::u32string_view symbol,
                                        Texto& key) const;
  // The row positions of line i's targets.
  std::span<const int> targets_of(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : lines[i - 1].targets_end;
    return std::span(targets).subspan(begin, lines[i].targets_end - begin);
  }
};

// d(q0,a)={q1,q2}: the source at positions 3 and 4, the symbol at 6, the
// target list from 10 to the last character but one. A line of fewer than
// ten characters cannot hold its fixed parts and draws nothing.
LineGroups group_afnd(const NfaData& nfa);

// d({q0,q1},b)={q0,q2}, read as engine/dfa_line.h says; a line without its
// fields draws nothing. The alphabet is the NFA's.
LineGroups group_afd(const NfaData& nfa, const DfaData& dfa);

// Calls visit(j, k, symbol, targets) for every line that the pair of state
// j and symbol k matches, in drawing order, with the line's own symbol and
// its targets' row positions.
template <typename Visit>
void for_each_match(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto,
                    const LineGroups& groups, Visit visit) {
  if (groups.in_pair_order) {
    for (std::size_t i = 0; i < groups.lines.size(); ++i) {
      const LineGroups::Line& line = groups.lines[i];
      visit(line.j, line.k, line.symbol, groups.targets_of(i));
    }
    return;
  }
  if (groups.lines.empty()) return;
  Texto key;  // one buffer for every pair's
  for (std::size_t j = 1; j <= estados.size(); ++j)
    for (std::size_t k = 1; k <= alfabeto.size(); ++k)
      for (std::size_t i : groups.matching(estados[j - 1], alfabeto[k - 1], key))
        visit(static_cast<int>(j), static_cast<int>(k), groups.lines[i].symbol,
              groups.targets_of(i));
}

}  // namespace velmor::diagram
