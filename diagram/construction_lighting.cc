/*
 * Derives both drawings from the number of steps done alone: `show` clears the two lightings,
 * hides what the DFA has not reached, then lights the last step. No state carries over between
 * calls, so steps can be shown in any order.
 */
#include "diagram/construction_lighting.h"

#include <string>

#include "engine/finality.h"

namespace velmor::diagram {

ConstructionLighting::ConstructionLighting(const NfaData& nfa, const std::vector<Paso>& pasos,
                                           const DrawingParts& afnd, const DrawingParts& afd)
    : nfa_(nfa), pasos_(pasos), afnd_(afnd), afd_(afd) {
  // One entry more than there are steps, indexed by steps done. Steps that find a new state, none
  // and a new one give 1, 2, 2, 3.
  found_.push_back(afd.states() == 0 ? 0 : 1);
  for (const Paso& paso : pasos) found_.push_back(found_.back() + (paso.nuevo ? 1 : 0));
}

void ConstructionLighting::show(std::size_t done, Lighting& afnd, Lighting& afd) const {
  afnd.clear();
  afd.clear();
  const std::size_t n = nfa_.alfabeto.size();
  // What the steps have not reached yet.
  for (std::size_t i = found_[done] + 1; i <= afd_.states(); ++i) {
    afd.hide(afd_.state(static_cast<int>(i)));
  }
  if (n > 0) {
    // Asks for the arrows before the next step's pair. With two symbols and three steps done that
    // is pair (2, 2), so the arrows of steps 1 to 3 stay. The guard on `n` prevents a division by
    // zero.
    const std::size_t shown =
        afd_.arrows_before(static_cast<int>(done / n + 1), static_cast<int>(done % n + 1));
    for (std::size_t m = shown; m < afd_.arrows().size(); ++m) afd.hide(afd_.arrows()[m]);
  }
  if (const auto legend = afd_.legend()) afd.cut(*legend, afd_.legend_characters(found_[done]));
  if (done == 0 || done > pasos_.size()) return;

  // Step `done` is at index `done - 1`; its state, symbol and target count from 0, the drawing's
  // from 1.
  const Paso& paso = pasos_[done - 1];
  std::unordered_set<std::u32string_view> moved;
  for_each_name_of_state(paso.conjunto, [&](std::u32string_view name) { moved.insert(name); });
  light_named(afnd, afnd_, nfa_.estados_afnd, moved, static_cast<int>(paso.simbolo + 1));

  const int j = static_cast<int>(paso.estado + 1);
  if (static_cast<std::size_t>(j) <= afd_.states()) afd.light(afd_.state(j));
  for (const ArrowParts& arrow : afd_.arrows_of(j, static_cast<int>(paso.simbolo + 1))) {
    afd.light(arrow);
  }
  if (paso.destino && *paso.destino < afd_.states()) {
    afd.light(afd_.state(static_cast<int>(*paso.destino + 1)));
  }
}

Texto construction_position(const std::vector<Paso>& pasos, std::size_t done) {
  if (done == 0) {
    return U"Antes del primer paso: el AFD empieza en r1 = " +
           (pasos.empty() ? Texto() : pasos[0].conjunto);
  }
  const std::string of = std::to_string(done) + " de " + std::to_string(pasos.size());
  return U"Paso " + Texto(of.begin(), of.end());
}

}  // namespace velmor::diagram
