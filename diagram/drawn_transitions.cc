// The matching is done once per line, not once per line and pair: the lines
// are grouped by the text the pairs are compared with, source + "," +
// symbol, keeping line order within a group, and each pair looks up its
// group. A pair that occurs twice (a state name listed twice) finds the same
// group twice and draws it twice, as comparing every line would.
#include "diagram/drawn_transitions.h"

#include <string>
#include <unordered_map>

#include "diagram/lookups.h"

namespace velmor::diagram {
namespace {

// One transition line taken apart.
struct Linea {
  Texto symbol;  // the line's own symbol
  // Row positions (1-based) of its targets in line order; a name of no state
  // is left out.
  std::vector<int> targets;
};

// The lines by source + "," + symbol.
using Groups = std::unordered_map<Texto, std::vector<Linea>>;

Texto match_key(const Texto& source, const Texto& symbol) {
  return source + U"," + symbol;
}

void add_target(const RowPositions& row, const Texto& estado, Linea& line) {
  if (const std::optional<int> t = row.of(estado)) line.targets.push_back(*t);
}

std::vector<DrawnArrow> match(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto,
                              const Groups& groups) {
  std::vector<DrawnArrow> arrows;
  if (groups.empty()) return arrows;
  for (std::size_t j = 1; j <= estados.size(); ++j)
    for (std::size_t k = 1; k <= alfabeto.size(); ++k) {
      const auto group = groups.find(match_key(estados[j - 1], alfabeto[k - 1]));
      if (group == groups.end()) continue;
      for (const Linea& line : group->second)
        for (int t : line.targets)
          arrows.push_back({static_cast<int>(j), static_cast<int>(k), t, line.symbol});
    }
  return arrows;
}

}  // namespace

std::vector<DrawnArrow> flechas_afnd(const NfaData& nfa) {
  const RowPositions row(nfa.estados_afnd);
  Groups groups;
  for (const Texto& line : nfa.transiciones_afnd) {
    if (line.size() < 10) continue;
    Linea taken{part(line, 6, 1), {}};
    const Texto list = part(line, 10, line.size() - 10);
    for (std::size_t m = 1; m <= count_names(list); ++m)
      add_target(row, part(list, 3 * m - 2, 2), taken);
    groups[match_key(part(line, 3, 2), taken.symbol)].push_back(std::move(taken));
  }
  return match(nfa.estados_afnd, nfa.alfabeto, groups);
}

std::vector<DrawnArrow> flechas_afd(const NfaData& nfa, const DfaData& dfa) {
  const RowPositions row(dfa.estados_afd);
  Groups groups;
  for (const Texto& line : dfa.transiciones_afd) {
    const std::size_t p = find(line, U"=", 1);
    if (p < 6) continue;
    Linea taken{part(line, p - 2, 1), {}};
    add_target(row, part(line, p + 1), taken);
    groups[match_key(part(line, 3, p - 6), taken.symbol)].push_back(std::move(taken));
  }
  return match(dfa.estados_afd, nfa.alfabeto, groups);
}

}  // namespace velmor::diagram
