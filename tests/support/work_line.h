// The move as the plain procedure returns it, a whole work line
// source + "," + symbol + "=" + target, for tests that compare moves.
#pragma once

#include "engine/moves.h"

namespace velmor::testing_support {

inline Result<Texto> Transicion(const MoveTable& tabla, const Texto& Estados, const Texto& Letra) {
  Texto target;
  if (std::optional<Failure> failed = tabla.move(Estados, Letra, target)) return *failed;
  return Estados + U"," + Letra + U"=" + target;
}

}  // namespace velmor::testing_support
