/*
 * Writes the output before the messages and returns the status unchanged, even after a failed
 * write.
 */
#include "process/mode_outcome.h"

#include "process/program_run.h"

namespace velmor {

int tell(const ModeOutcome& outcome) {
  write_standard_output(outcome.out);
  for (const std::string& message : outcome.messages) write_error_line(message);
  return outcome.status;
}

}  // namespace velmor
