// A file that takes its name only once it is whole. Its bytes go to a
// temporary file beside it (".NAME.velmor-PID-N", in the same folder so that
// the last step is a rename on one file system), which is flushed to the
// disk and only then renamed over NAME. Until that rename NAME stands as it
// was, absent or the previous file, and a write, flush, close or rename
// that fails leaves it so and takes the temporary file away: a full disk
// never leaves a short or empty file under a picture's name.
//
// Every step is checked, and the first failure is kept with the system's
// reason: the failure names NAME, not the temporary file, and says why in
// the user's words ("no queda espacio en el dispositivo"). Pure C++ (POSIX).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/result.h"

namespace velmor {

class CommittedFile {
 public:
  // Opens the temporary file; a failure to do so is kept for commit().
  explicit CommittedFile(std::filesystem::path path);
  // Removes the temporary file when it was not committed.
  ~CommittedFile();
  CommittedFile(const CommittedFile&) = delete;
  CommittedFile& operator=(const CommittedFile&) = delete;

  // Appends `bytes`; false, now and for every later call, once anything
  // failed.
  bool write(std::string_view bytes);

  // Flushes, closes and renames: the file under its name, or why not. A
  // failure does not end the program (a window that cannot save goes on).
  std::optional<Failure> commit();

  // Why the file cannot be committed, as far as is known before commit().
  std::optional<Failure> failure() const;

  const std::filesystem::path& path() const { return path_; }

 private:
  void fail(int error);

  std::filesystem::path path_;       // as given, for the messages
  std::filesystem::path target_;     // the file it replaces: path_, a link followed
  std::filesystem::path temporary_;  // beside target_; empty once renamed
  int fd_ = -1;
  int error_ = 0;  // errno of the first failure, or 0
};

}  // namespace velmor
