// --conjuntos: the flag both programs take before or with any mode, and
// that runs the mode on the textbooks' construction, one DFA state for each
// set of NFA states whatever order it was reached in (engine/naming.h).
// It is one entry in each program's CommandLine::flags.
#pragma once

#include <string_view>

#include "engine/naming.h"
#include "process/command_line.h"

namespace velmor {

inline constexpr std::string_view kConjuntosFlag = "--conjuntos";

// How the request's mode names its DFA states.
inline Naming naming_of(const Request& request) {
  return request.has_flag(kConjuntosFlag) ? Naming::kAsSet : Naming::kAsReached;
}

}  // namespace velmor
