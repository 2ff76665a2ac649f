/*
 * Turns a set of state names into marks on the circles, names, rings and arrows of a drawing.
 */
#include "diagram/lighting.h"

namespace velmor::diagram {

void light_named(Lighting& lighting, const DrawingParts& parts, const std::vector<Texto>& estados,
                 const std::unordered_set<std::u32string_view>& names, int symbol) {
  for (std::size_t i = 0; i < estados.size() && i < parts.states(); ++i) {
    if (!names.contains(estados[i])) continue;
    // Row positions count from 1, so estados[0] is state 1.
    const int j = static_cast<int>(i + 1);
    lighting.light(parts.state(j));
    if (symbol == 0) continue;
    for (const ArrowParts& arrow : parts.arrows_of(j, symbol)) lighting.light(arrow);
  }
}

}  // namespace velmor::diagram
