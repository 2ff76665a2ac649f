// What a mode of either program has to say once it has done its work: the
// bytes left for standard output, the lines for standard error, and the exit
// status. The modes compute it; the program writes it (tell()), checking
// every write, so no mode needs to know about files. A mode whose output is
// large writes it through write_standard_output() as it goes and leaves
// `out` empty.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velmor {

struct ModeOutcome {
  std::string out = {};  // UTF-8, LF line ends
  std::vector<std::string> messages =
      {};          // for standard error, one line each, without its line end
  int status = 0;  // 0, 1 (a failure, a difference) or 2 (misuse)
};

// One line on standard error and status 1: a failure of the file, the
// conversion or a write, in the words the window would show.
inline ModeOutcome failed(std::string message) {
  return ModeOutcome{.out = {}, .messages = {std::move(message)}, .status = 1};
}

// Writes the outcome and gives its status.
int tell(const ModeOutcome& outcome);

}  // namespace velmor
