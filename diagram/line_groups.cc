#include "diagram/line_groups.h"

#include <algorithm>
#include <optional>

#include "diagram/budget.h"
#include "diagram/lookups.h"
#include "engine/dfa_line.h"

namespace velmor::diagram {
namespace {

// source + "," + symbol, written into `key`.
const Texto& join_key(std::u32string_view source, std::u32string_view symbol, Texto& key) {
  return key.assign(source).append(U",").append(symbol);
}

// Whether each pair's key is its own: with no state name twice and every
// symbol one character, none twice, two pairs' keys differ in their state or
// in their last character.
bool pairs_differ(const RowPositions& row, const std::vector<Texto>& estados,
                  const std::vector<Texto>& alfabeto) {
  if (row.names() != estados.size()) return false;
  std::vector<char32_t> symbols;
  symbols.reserve(alfabeto.size());
  for (const Texto& symbol : alfabeto) {
    if (symbol.size() != 1) return false;
    symbols.push_back(symbol[0]);
  }
  std::sort(symbols.begin(), symbols.end());
  return std::adjacent_find(symbols.begin(), symbols.end()) == symbols.end();
}

// The lines as read, before they are matched: each one's source, in step
// with groups.lines.
class Grouping {
 public:
  Grouping(const std::vector<Texto>& estados, std::size_t lines) : row_(estados) {
    groups_.lines.reserve(lines);
    sources_.reserve(lines);
  }

  void add_line(std::u32string_view source, std::u32string_view symbol) {
    groups_.lines.push_back({.symbol = symbol, .targets_end = groups_.targets.size()});
    sources_.push_back(source);
  }
  // The next target of the line added last, by its row position; a name of
  // no state is left out.
  void add_target(std::u32string_view estado) {
    if (const std::optional<int> t = row_.of(estado)) {
      groups_.targets.push_back(*t);
      groups_.lines.back().targets_end = groups_.targets.size();
    }
  }

  LineGroups match(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto) && {
    groups_.in_pair_order = in_pair_order(estados, alfabeto);
    if (!groups_.in_pair_order) {
      groups_.by_key.reserve(groups_.lines.size());  // at most a group per line
      Texto key;
      for (std::size_t i = 0; i < groups_.lines.size(); ++i)
        groups_.by_key[join_key(sources_[i], groups_.lines[i].symbol, key)].push_back(i);
    }
    return std::move(groups_);
  }

 private:
  // Walks the pairs once, beside the lines: each line's pair is the next
  // one, at or after the last line's, that it matches. A pair's lines stand
  // together, so a line may match the pair of the line before it. Past the
  // budget on pairs the walk is not tried: the diagram is refused anyway.
  bool in_pair_order(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto) {
    const std::size_t n = alfabeto.size();
    const std::size_t pairs = estados.size() * n;
    if (pairs == 0 || pairs > kMaxPairs || !pairs_differ(row_, estados, alfabeto)) return false;
    std::size_t j = 0, k = 0;  // the pair (j + 1, k + 1) the walk stands on
    for (std::size_t i = 0; i < groups_.lines.size(); ++i) {
      LineGroups::Line& line = groups_.lines[i];
      if (line.symbol.size() != 1) return false;
      while (j < estados.size() &&
             !(sources_[i] == estados[j] && line.symbol[0] == alfabeto[k][0])) {
        if (++k == n) {
          k = 0;
          ++j;
        }
      }
      if (j == estados.size()) return false;
      line.j = static_cast<int>(j) + 1;
      line.k = static_cast<int>(k) + 1;
    }
    return true;
  }

  const RowPositions row_;
  LineGroups groups_;
  std::vector<std::u32string_view> sources_;  // by line
};

}  // namespace

std::span<const std::size_t> LineGroups::matching(std::u32string_view estado,
                                                  std::u32string_view symbol, Texto& key) const {
  const auto group = by_key.find(join_key(estado, symbol, key));
  if (group == by_key.end()) return {};
  return group->second;
}

LineGroups group_afnd(const NfaData& nfa) {
  Grouping grouping(nfa.estados_afnd, nfa.transiciones_afnd.size());
  for (const Texto& line : nfa.transiciones_afnd) {
    if (line.size() < 10) continue;
    const std::u32string_view text(line);  // positions below are 1-based, as in part()
    grouping.add_line(text.substr(3 - 1, 2), text.substr(6 - 1, 1));
    const std::u32string_view list = text.substr(10 - 1, line.size() - 10);
    // The m-th name of the list, part(list, 3m - 2, 2); every one starts
    // within the list.
    for (std::size_t m = 1; m <= (list.size() + 1) / 3; ++m)
      grouping.add_target(list.substr(3 * m - 2 - 1, 2));
  }
  return std::move(grouping).match(nfa.estados_afnd, nfa.alfabeto);
}

LineGroups group_afd(const NfaData& nfa, const DfaData& dfa) {
  Grouping grouping(dfa.estados_afd, dfa.transiciones_afd.size());
  for (const Texto& line : dfa.transiciones_afd) {
    const std::optional<DfaLineFields> fields = read_dfa_line(line);
    if (!fields) continue;
    grouping.add_line(fields->source, fields->symbol);
    grouping.add_target(fields->target);
  }
  return std::move(grouping).match(dfa.estados_afd, nfa.alfabeto);
}

}  // namespace velmor::diagram
