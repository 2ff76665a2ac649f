/*
 * Works out from grouped transition lines what a diagram would cost, and turns a cost past a limit
 * into a failure worded for the user. `too_large` holds the rules for both automata; the public
 * functions only choose the states and the diagram's name, and take the alphabet from the NFA
 * either way. The overloads without groups work them out first and pass them on.
 */
#include "diagram/budget.h"

#include <string>

namespace velmor::diagram {
namespace {

// Counts one arrow per target of each match. Two states and three arrows give 1 + 3 * 2 + 2 * 3 =
// 13 clones.
std::size_t clones(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto,
                   const LineGroups& groups) {
  // In pair order every line is matched once, with all its targets.
  if (groups.in_pair_order) return clone_count(estados.size(), groups.targets.size());
  std::size_t arrows = 0;
  for_each_match(estados, alfabeto, groups,
                 [&](int, int, std::u32string_view, std::span<const int> targets) {
                   arrows += targets.size();
                 });
  return clone_count(estados.size(), arrows);
}

// `controls` comes as text so that a lower bound, "al menos" and a number, fits the same sentence
// as an exact count.
Failure too_many_controls(const std::string& diagram, const std::string& controls) {
  return Failure{"El diagrama del " + diagram + " tendría " + controls +
                     " figuras y rótulos (tres por estado, dos por cada flecha), más de los " +
                     std::to_string(kMaxControls) + " que puede dibujar el programa; no se dibuja.",
                 /*ends_program=*/false};
}

// In order of cost: the row alone, then the pairs to match (a row within
// the budget can still meet an alphabet of thousands), then every arrow.
std::optional<Failure> too_large(const std::string& diagram, const std::vector<Texto>& estados,
                                 const std::vector<Texto>& alfabeto, const LineGroups& groups) {
  // With no arrows counted this is a lower bound: 87,381 states give exactly 262,144 and pass, one
  // more is refused here.
  const std::size_t row = clone_count(estados.size(), 0);
  if (row > kMaxControls) return too_many_controls(diagram, "al menos " + std::to_string(row));
  // The limit itself is allowed: 2048 states by 2048 symbols are exactly 2^22 pairs and go on. An
  // automaton without lines skips this check.
  if (!groups.lines.empty() && estados.size() * alfabeto.size() > kMaxPairs) {
    return Failure{"El diagrama del " + diagram + " compararía " +
                       std::to_string(estados.size() * alfabeto.size()) +
                       " pares de estado y símbolo (" + std::to_string(estados.size()) +
                       " estados por " + std::to_string(alfabeto.size()) +
                       " símbolos) con sus transiciones, más de los " + std::to_string(kMaxPairs) +
                       " que recorre el programa; no se dibuja.",
                   /*ends_program=*/false};
  }
  // Must stay after the pair check, since outside pair order this count itself matches the pairs
  // with the lines.
  const std::size_t controls = clones(estados, alfabeto, groups);
  if (controls > kMaxControls) return too_many_controls(diagram, std::to_string(controls));
  return std::nullopt;
}

}  // namespace

std::size_t controles_afnd(const NfaData& nfa) {
  return clones(nfa.estados_afnd, nfa.alfabeto, group_afnd(nfa));
}

std::size_t controles_afd(const NfaData& nfa, const DfaData& dfa) {
  return clones(dfa.estados_afd, nfa.alfabeto, group_afd(nfa, dfa));
}

std::optional<Failure> too_large_afnd(const NfaData& nfa, const LineGroups& groups) {
  return too_large("AFND", nfa.estados_afnd, nfa.alfabeto, groups);
}

std::optional<Failure> too_large_afd(const NfaData& nfa, const DfaData& dfa,
                                     const LineGroups& groups) {
  return too_large("AFD", dfa.estados_afd, nfa.alfabeto, groups);
}

std::optional<Failure> too_large_afnd(const NfaData& nfa) {
  return too_large_afnd(nfa, group_afnd(nfa));
}

std::optional<Failure> too_large_afd(const NfaData& nfa, const DfaData& dfa) {
  return too_large_afd(nfa, dfa, group_afd(nfa, dfa));
}

}  // namespace velmor::diagram
