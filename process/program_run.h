// How a run of either program ends, whatever its mode: what it could not
// finish is one Spanish line on standard error and exit status 1, never an
// abort or a silent 0. Pure C++, shared by both programs.
//
// In order:
//   1. guard_standard_descriptors(), first thing in main: a standard
//      descriptor that the caller left closed is plugged with /dev/null
//      opened the other way round, so using it still fails, and no file
//      the program opens later (Qt's event descriptor, the input file)
//      takes its number and receives the listing meant for the terminal.
//   2. Every byte for standard output goes through write_standard_output(),
//      which keeps the first failure and writes nothing after it.
//   3. run_program() runs the mode; when its memory runs out (std::bad_alloc
//      anywhere) or an output write failed, it prints the one line and the
//      status is 1. An exception that never reaches it (thrown by a
//      destructor while another unwinds, or through code that cannot pass
//      it on) ends the run with the same line, not with an abort; and code
//      that cannot unwind at all when memory runs out (Qt's painting) ends
//      it with end_for_lack_of_memory().
//   4. A mode whose every output is written may end there with
//      end_run_now(), which makes the same checks as run_program() and
//      ends the process at once: what it holds, some hundred thousand
//      controls for a large DFA, is left to the system, not taken apart
//      piece by piece.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace velmor {

void guard_standard_descriptors();

// Writes all of `bytes` to descriptor `fd`, going on after an interrupted
// write; false, with the failed write's errno in `error`, when one fails.
bool write_all(int fd, std::string_view bytes, int& error);

// Writes all of `bytes` to standard output; false, now and for every later
// call, once a write has failed.
bool write_standard_output(std::string_view bytes);

// One line on standard error, with its line end; it takes no memory for a
// line of ordinary length.
void write_error_line(std::string_view line);

// Why a write failed (its errno), in the user's words: "no queda espacio en
// el dispositivo".
std::string why_write_failed(int error);

// `body`'s exit status, or 1 with one line on standard error (prefixed by
// `program` where the line is about the run, not the file): memory
// exhausted, an exception that escaped the program's own checks, or
// standard output that could not be written.
int run_program(std::string_view program, const std::function<int()>& body);

// `status`, or 1 with one line on standard error when anything written to
// standard output so far (stdio's buffer flushed here) did not get there.
int checked_status(std::string_view program, int status);

// Ends the process with checked_status(program, status), now: no
// destructor runs, and no exit handler.
[[noreturn]] void end_run_now(std::string_view program, int status);

// The failure for an exception that escaped the program's own checks; for
// std::bad_alloc, the lack of memory.
Failure internal_failure(const std::exception& e);

Failure out_of_memory_failure();

// The lack of memory's line on standard error and exit status 1, now,
// without taking memory or unwinding anything.
[[noreturn]] void end_for_lack_of_memory();

}  // namespace velmor
