#include "io/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velmor {
namespace {

ReadProblem open_problem(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ReadProblem::kMissing;
    case EACCES:
    case EPERM:
      return ReadProblem::kNoPermission;
    default:
      return ReadProblem::kCannotOpen;
  }
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to the end into `out`, which may already have room reserved.
void read_to_end(int fd, std::size_t budget, FileBytes& out) {
  constexpr std::size_t kPiece = 1 << 16;
  for (;;) {
    const std::size_t have = out.bytes.size();
    // Up to one byte past the budget: enough to tell that there is more.
    const std::size_t want = std::min(kPiece, budget + 1 - have);
    out.bytes.resize(have + want);
    const ssize_t got = ::read(fd, out.bytes.data() + have, want);
    if (got < 0 && errno == EINTR) {
      out.bytes.resize(have);
      continue;
    }
    if (got < 0) {
      out.bytes.clear();
      out.problem = ReadProblem::kReadFailed;
      return;
    }
    out.bytes.resize(have + static_cast<std::size_t>(got));
    if (got == 0) return;
    if (out.bytes.size() > budget) {
      out.bytes.clear();
      out.problem = ReadProblem::kTooLarge;
      out.size = budget + 1;
      return;
    }
  }
}

// Whether the file is other than it was when `before` was taken: `read`
// bytes where it had another size, or a size or time of change of its own
// since.
bool changed_while_read(int fd, const struct stat& before, std::size_t read) {
  struct stat after {};
  if (read != static_cast<std::uintmax_t>(before.st_size) || ::fstat(fd, &after) != 0) return true;
  return after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
         after.st_mtim.tv_nsec != before.st_mtim.tv_nsec;
}

}  // namespace

FileBytes read_descriptor_bytes(int fd, std::size_t budget) {
  FileBytes out;
  read_to_end(fd, budget, out);
  return out;
}

FileBytes read_file_bytes(const std::filesystem::path& file, std::size_t budget) {
  FileBytes out;
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    out.problem = open_problem(errno);
    return out;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    out.problem = ReadProblem::kReadFailed;
    return out;
  }
  if (S_ISDIR(st.st_mode)) {
    out.problem = ReadProblem::kDirectory;
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.problem = ReadProblem::kNotRegular;
    return out;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > budget) {
    out.problem = ReadProblem::kTooLarge;
    out.size = static_cast<std::uintmax_t>(st.st_size);
    return out;
  }
  // A regular file never makes a read wait; the flag only served open().
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  out.bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
  read_to_end(fd.get(), budget, out);
  if (out.problem == ReadProblem::kNone && changed_while_read(fd.get(), st, out.bytes.size())) {
    out.bytes.clear();
    out.problem = ReadProblem::kChanged;
  }
  return out;
}

}  // namespace velmor
