// The bytes of a file, read whole within a size budget and without ever
// waiting on it.
//
// The order matters: the file is opened without blocking (a FIFO with no
// writer would otherwise hold open() forever), then it must be a regular
// file (a device or a pipe has no size to check and may have no end), then
// its size is checked against the budget before anything is read, and the
// reading itself stops one byte past the budget in case the file grows
// meanwhile. A file is read whole or not at all: one that another program
// shortens, lengthens or rewrites while it is read (its size or its time of
// change is not what it was before) gives no bytes, only the problem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace velmor {

enum class ReadProblem {
  kNone,
  kMissing,       // no such file (or a link to nothing)
  kDirectory,     // a folder
  kNotRegular,    // a FIFO, a device, a socket
  kNoPermission,  // the user may not read it
  kCannotOpen,    // any other refusal of open()
  kReadFailed,    // read() failed part way
  kTooLarge,      // more than the budget
  kChanged,       // shortened, grown or rewritten while it was read
};

struct FileBytes {
  ReadProblem problem = ReadProblem::kNone;
  std::string bytes;        // the whole file when problem is kNone
  std::uintmax_t size = 0;  // for kTooLarge: its size, or budget + 1 when it grew while read
};

FileBytes read_file_bytes(const std::filesystem::path& file, std::size_t budget);

// At most `budget` bytes from an open descriptor up to its end, for input
// that is not a named file (standard input); kTooLarge once there are more.
FileBytes read_descriptor_bytes(int fd, std::size_t budget);

}  // namespace velmor
