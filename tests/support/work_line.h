// The move as the plain procedure returns it, a whole work line
// source + "," + symbol + "=" + target, for tests that compare moves.
#pragma once

#include "engine/moves.h"

namespace velmor::testing_support {

inline Result<Texto> Transicion(const MoveTable& table, const Texto& estados, const Texto& letra) {
  Texto target;
  if (std::optional<Failure> failed = table.move(estados, letra, target)) return *failed;
  return estados + U"," + letra + U"=" + target;
}

}  // namespace velmor::testing_support
