/*
 * Flattens the matches of states and symbols into one arrow per target; the two public functions
 * differ only in the row of states and the line groups they pass.
 */
#include "diagram/drawn_transitions.h"

#include <span>
#include <string_view>

#include "diagram/line_groups.h"

namespace velmor::diagram {
namespace {

std::vector<DrawnArrow> arrows(const std::vector<Texto>& estados,
                               const std::vector<Texto>& alfabeto, const LineGroups& groups) {
  std::vector<DrawnArrow> out;
  for_each_match(estados, alfabeto, groups,
                 [&](int j, int k, std::u32string_view symbol, std::span<const int> targets) {
                   // Targets 1 and 3 give two arrows with the same j and k; each owns a copy of
                   // the symbol.
                   for (int t : targets) out.push_back({j, k, t, Texto(symbol)});
                 });
  return out;
}

}  // namespace

std::vector<DrawnArrow> flechas_afnd(const NfaData& nfa) {
  return arrows(nfa.estados_afnd, nfa.alfabeto, group_afnd(nfa));
}

std::vector<DrawnArrow> flechas_afd(const NfaData& nfa, const DfaData& dfa) {
  return arrows(dfa.estados_afd, nfa.alfabeto, group_afd(nfa, dfa));
}

}  // namespace velmor::diagram
