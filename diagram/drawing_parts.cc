/*
 * Finds the controls that draw each state and arrow by counting places in the painting order, so
 * it must change together with the cloning order of the builds. The constructor checks only the
 * number of clones, not their names; the AFD variant then adds the legend's place and its running
 * lengths.
 */
#include "diagram/drawing_parts.h"

#include <algorithm>
#include <stdexcept>

#include "diagram/budget.h"
#include "diagram/builds.h"
#include "engine/short_name.h"

namespace velmor::diagram {

DrawingParts::DrawingParts(const Window& window, std::size_t states,
                           const std::vector<DrawnArrow>& arrows) {
  const std::span<const ControlRef> created = window.created();
  if (created.size() != clone_count(states, arrows.size())) {
    throw std::logic_error("the window was not built from these data");
  }
  // Clone c stands at this place in the painting order.
  const std::size_t first = window.order().size() - created.size();
  // With 5 design-time controls the start arrow is at 5, state 1 at 6, 7 and 8, and after two
  // states the arrows begin at 12.
  std::size_t at = first + 1;  // after the start arrow
  states_.reserve(states);
  for (std::size_t i = 0; i < states; ++i, at += 3) states_.push_back({at, at + 1, at + 2});
  arrows_.reserve(arrows.size());
  for (const DrawnArrow& arrow : arrows) {
    arrows_.push_back({at, at + 1, arrow.j, arrow.k, arrow.t});
    at += 2;
  }
}

std::size_t DrawingParts::arrows_before(int j, int k) const {
  // The binary search relies on arrows_ being sorted by j, then k. A pair without arrows gets the
  // place where they would stand, so arrows_of() returns an empty span.
  const auto before = std::lower_bound(
      arrows_.begin(), arrows_.end(), std::pair(j, k),
      [](const ArrowParts& a, std::pair<int, int> pair) { return std::pair(a.j, a.k) < pair; });
  return static_cast<std::size_t>(before - arrows_.begin());
}

std::span<const ArrowParts> DrawingParts::arrows_of(int j, int k) const {
  const std::size_t begin = arrows_before(j, k);
  std::size_t end = begin;
  while (end < arrows_.size() && arrows_[end].j == j && arrows_[end].k == k) ++end;
  return std::span(arrows_).subspan(begin, end - begin);
}

DrawingParts partes_afnd(const Window& window, const NfaData& nfa) {
  return DrawingParts(window, nfa.estados_afnd.size(), flechas_afnd(nfa));
}

DrawingParts partes_afd(const Window& window, const NfaData& nfa, const DfaData& dfa) {
  DrawingParts parts(window, dfa.estados_afd.size(), flechas_afd(nfa, dfa));
  // Each entry as crear_afd writes it: the short name for the state.
  std::size_t end = 0;
  // Entries of 10 and 12 characters give 0, 10, 22.
  parts.legend_ends_.push_back(end);
  for (std::size_t i = 1; i <= dfa.estados_afd.size(); ++i) {
    end += legend_entry_size(short_name(i).size(), dfa.estados_afd[i - 1].size());
    parts.legend_ends_.push_back(end);
  }
  const std::span<const ControlRef> order = window.order();
  for (std::size_t place = 0; place < order.size(); ++place) {
    // The caption must also have the full computed length; without such a control legend_ stays
    // empty.
    if (order[place].name == "Referencia" && order[place].control->caption.size() == end) {
      parts.legend_ = place;
    }
  }
  return parts;
}

}  // namespace velmor::diagram
