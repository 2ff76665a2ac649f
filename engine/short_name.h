// The short name of a DFA state: "r" followed by its 1-based position in the
// listing's state order, as the AFD window's name labels and its legend show
// it ("r1" is always the initial state). Tables, word runs and exports of the
// DFA use the same names, so what a student reads anywhere matches the drawing.
#pragma once

#include <cstddef>
#include <string>

#include "engine/text.h"

namespace velmor {

// A letter and a 1-based position: r1, m12.
inline Texto numbered_name(char32_t letter, std::size_t position) {
  const std::string digits = std::to_string(position);
  return Texto(1, letter) + Texto(digits.begin(), digits.end());
}

inline Texto short_name(std::size_t position) {
  return numbered_name(U'r', position);
}

// The name of a class of equivalent DFA states, a state of the minimal DFA
// (engine/minimization.h): "m" and its position in the classes' order, "m1"
// always the class of r1.
inline Texto class_name(std::size_t position) {
  return numbered_name(U'm', position);
}

}  // namespace velmor
