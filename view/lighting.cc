/*
 * Lights the states whose entry in estados is among the names; entry 0 stands for state 1, and
 * surplus entries are skipped.
 */
#include "view/lighting.h"

namespace velmor::diagram {

void light_named(Lighting& lighting, const DrawingParts& parts, const std::vector<Texto>& estados,
                 const std::unordered_set<std::u32string_view>& names) {
  for (std::size_t i = 0; i < estados.size() && i < parts.states(); ++i) {
    if (names.contains(estados[i])) lighting.light(parts.state(static_cast<int>(i + 1)));
  }
}

}  // namespace velmor::diagram
