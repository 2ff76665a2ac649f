// The short name of a DFA state: "r" followed by its 1-based position in the
// listing's state order, as the AFD window's name labels and its legend show
// it ("r1" is always the initial state). Tables, word runs and exports of the
// DFA use the same names, so what a student reads anywhere matches the drawing.
#pragma once

#include <cstddef>
#include <string>

#include "engine/text.h"

namespace velmor {

inline Texto short_name(std::size_t position) {
  const std::string digits = std::to_string(position);
  return U"r" + Texto(digits.begin(), digits.end());
}

}  // namespace velmor
