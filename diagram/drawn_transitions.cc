#include "diagram/drawn_transitions.h"

#include <string>

#include "diagram/lookups.h"

namespace velmor::diagram {
namespace {

// The key of a line's source and symbol, both views of the line.
std::u32string_view match_key(std::u32string_view source, std::u32string_view symbol,
                              Groups& groups) {
  const char32_t* const after = source.data() + source.size();
  if (symbol.size() == 1 && symbol.data() == after + 1 && *after == U',')
    return {source.data(), source.size() + 2};
  return join_key(source, symbol, groups.made_keys.emplace_back());
}

// The targets of a line by their row positions (indice / indice_afd); a name
// of no state is left out.
void add_target(const RowPositions& row, std::u32string_view estado, Linea& line) {
  if (const std::optional<int> t = row.of(estado)) line.targets.push_back(*t);
}

std::vector<DrawnArrow> arrows(const std::vector<Texto>& estados,
                               const std::vector<Texto>& alfabeto, const Groups& groups) {
  std::vector<DrawnArrow> out;
  for_each_match(estados, alfabeto, groups, [&](int j, int k, const Linea& line) {
    for (int t : line.targets) out.push_back({j, k, t, line.symbol});
  });
  return out;
}

}  // namespace

Groups group_afnd(const NfaData& nfa) {
  const RowPositions row(nfa.estados_afnd);
  Groups groups;
  for (const Texto& line : nfa.transiciones_afnd) {
    if (line.size() < 10) continue;
    const std::u32string_view text(line);  // positions below are 1-based, as in part()
    Linea taken{part(line, 6, 1), {}};
    const Texto list = part(line, 10, line.size() - 10);
    for (std::size_t m = 1; m <= count_names(list); ++m)
      add_target(row, part(list, 3 * m - 2, 2), taken);
    groups.lines[match_key(text.substr(3 - 1, 2), text.substr(6 - 1, 1), groups)].push_back(
        std::move(taken));
  }
  return groups;
}

Groups group_afd(const DfaData& dfa) {
  const RowPositions row(dfa.estados_afd);
  Groups groups;
  for (const Texto& line : dfa.transiciones_afd) {
    const std::size_t p = find(line, U"=", 1);
    if (p < 6) continue;
    const std::u32string_view text(line);  // positions below are 1-based, as in part()
    const std::u32string_view symbol = text.substr(p - 2 - 1, 1);
    Linea taken{Texto(symbol), {}};
    add_target(row, text.substr(p + 1 - 1), taken);
    groups.lines[match_key(text.substr(3 - 1, p - 6), symbol, groups)].push_back(std::move(taken));
  }
  return groups;
}

std::vector<DrawnArrow> flechas_afnd(const NfaData& nfa) {
  return arrows(nfa.estados_afnd, nfa.alfabeto, group_afnd(nfa));
}

std::vector<DrawnArrow> flechas_afd(const NfaData& nfa, const DfaData& dfa) {
  return arrows(dfa.estados_afd, nfa.alfabeto, group_afd(dfa));
}

}  // namespace velmor::diagram
