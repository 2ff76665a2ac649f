// A command line a program cannot read: one line on standard error, the
// program, the fault and where to read how it is used, and exit status 2.
#pragma once

#include <string>
#include <string_view>

#include "engine/line_text.h"
#include "process/mode_outcome.h"

namespace velmor {

inline constexpr int kMisused = 2;  // the exit status of a misuse

// The fault, in the words that follow "afnd2afd: ": opción desconocida "-x".
struct Misuse {
  std::string what;
};

// "afnd2afd: opción desconocida "-x"; pruebe afnd2afd --help." The fault
// quotes what was typed, which may hold a line end or bytes that are not
// UTF-8: it is written as text for a line.
inline std::string misuse_line(std::string_view program, std::string_view fault) {
  std::string line(program);
  line += ": ";
  line += line_text(fault);
  line += "; pruebe ";
  line += program;
  line += " --help.";
  return line;
}

inline ModeOutcome misused(std::string_view program, const Misuse& misuse) {
  return ModeOutcome{
      .out = {}, .messages = {misuse_line(program, misuse.what)}, .status = kMisused};
}

}  // namespace velmor
