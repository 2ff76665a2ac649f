// What a mode of afnd2afd has to say: the bytes for standard output, the
// lines for standard error, and the exit status. The modes compute it; the program
// writes it, checking every write, so no mode needs to know about files.
#pragma once

#include <string>
#include <vector>

namespace velmor::cli {

struct ModeOutcome {
  std::string out;                    // UTF-8, LF line ends
  std::vector<std::string> messages;  // for standard error, one line each, without its line end
  int status = 0;                     // 0, 1 (a failure, a difference) or 2 (misuse)
};

}  // namespace velmor::cli
