// What a mode of afnd2afd has to say: the bytes for standard output and for
// standard error, and the exit status. The modes compute it; the program
// writes it, checking every write, so no mode needs to know about files.
#pragma once

#include <string>

namespace velmor::cli {

struct ModeOutcome {
  std::string out;  // UTF-8, LF line ends
  std::string err;  // one line per message, each ending in "\n"
  int status = 0;   // 0, 1 (a failure, a difference) or 2 (misuse)
};

}  // namespace velmor::cli
