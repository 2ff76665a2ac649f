/*
 * Builds the drawings of the three automata. Each builder lists its states in row order, marks the
 * initial one by its 1-based row and passes the diagram's arrows through merge(), which gathers
 * parallel ones under one label. The minimal DFA is first written out as a DFA, so that its arrows
 * come from the same function as the DFA's.
 */
#include "export/automaton_drawing.h"

#include <map>
#include <unordered_set>
#include <utility>

#include "diagram/drawn_transitions.h"
#include "diagram/lookups.h"
#include "engine/finality.h"
#include "engine/short_name.h"

namespace velmor::exports {
namespace {

// Parallel arrows become one edge; a symbol drawn twice between the same two
// states (a target named twice, a symbol listed twice) is written once.
std::vector<DrawnEdge> merge(const std::vector<diagram::DrawnArrow>& arrows) {
  std::vector<DrawnEdge> edges;
  std::vector<std::unordered_set<Texto>> symbols;  // of edges[i]
  std::map<std::pair<int, int>, std::size_t> index;
  for (const diagram::DrawnArrow& arrow : arrows) {
    // edges.size() is the slot that the push_back below fills; a pair already present keeps its
    // first slot, which holds the edges in the order of their first arrows.
    const auto [at, added] = index.try_emplace({arrow.j, arrow.t}, edges.size());
    if (added) {
      edges.push_back({arrow.j, arrow.t, {}});
      symbols.emplace_back();
    }
    std::unordered_set<Texto>& seen = symbols[at->second];
    // Arrows a, b, a between the same two states give the label "a,b" and a count of 2.
    if (!seen.insert(arrow.symbol).second) continue;
    Texto& label = edges[at->second].label;
    if (seen.size() > 1) label += U",";
    label += arrow.symbol;
    edges[at->second].symbols = seen.size();
  }
  return edges;
}

}  // namespace

Drawing nfa_drawing(const NfaData& nfa) {
  Drawing drawing{Automaton::kAfnd, {}, {}, {}};
  for (const Texto& estado : nfa.estados_afnd)
    drawing.states.push_back({estado, {}, es_final(nfa.finales, estado)});
  drawing.initial = diagram::indice(nfa, nfa.estado_inicial);
  drawing.edges = merge(diagram::flechas_afnd(nfa));
  return drawing;
}

Drawing dfa_drawing(const NfaData& nfa, const DfaData& dfa) {
  Drawing drawing{Automaton::kAfd, {}, {}, {}};
  for (std::size_t i = 1; i <= dfa.estados_afd.size(); ++i) {
    const Texto& estado = dfa.estados_afd[i - 1];
    drawing.states.push_back({short_name(i), estado, es_final_afd(nfa.finales, estado)});
  }
  // An automaton without states keeps `initial` empty, as there is no row 1 to point to.
  if (!drawing.states.empty()) drawing.initial = 1;
  drawing.edges = merge(diagram::flechas_afd(nfa, dfa));
  return drawing;
}

Drawing minimal_dfa_drawing(const NfaData& nfa, const MinimalDfa& minimal) {
  Drawing drawing{Automaton::kAfdMinimo, {}, {}, {}};
  for (std::size_t c = 0; c < minimal.states(); ++c) {
    drawing.states.push_back(
        {class_name(c + 1), conjunto_de_clase(minimal.estados[c]), minimal.final[c]});
  }
  if (!drawing.states.empty()) drawing.initial = 1;
  drawing.edges = merge(diagram::flechas_afd(nfa, escrito_como_afd(nfa, minimal)));
  return drawing;
}

}  // namespace velmor::exports
