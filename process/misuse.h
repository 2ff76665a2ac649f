// The one line both programs write on standard error for a command line
// they cannot read, before ending with status 2: the program, the fault,
// and where to read how it is used.
#pragma once

#include <string>
#include <string_view>

namespace velmor {

inline constexpr int kMisused = 2;  // the exit status of a misuse

// "afnd2afd: opción desconocida "-x"; pruebe afnd2afd --help."
inline std::string misuse_line(std::string_view program, std::string_view fault) {
  std::string line(program);
  line += ": ";
  line += fault;
  line += "; pruebe ";
  line += program;
  line += " --help.";
  return line;
}

}  // namespace velmor
