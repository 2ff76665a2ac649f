#include "process/committed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/line_text.h"
#include "process/program_run.h"

namespace velmor {
namespace {

// A name no other temporary file of this process or another takes: the
// pid, and a count within the process.
std::filesystem::path temporary_beside(const std::filesystem::path& path) {
  static std::atomic<unsigned> count{0};
  const std::string name = "." + path.filename().string() + ".velmor-" +
                           std::to_string(::getpid()) + "-" + std::to_string(count++);
  return path.parent_path() / name;
}

// The file a link names, so that the picture replaces what the link points
// to and the link stays; any other path as it is.
std::filesystem::path followed(std::filesystem::path path) {
  std::error_code error;
  if (std::filesystem::is_symlink(path, error)) {
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (!error) return target;
  }
  return path;
}

}  // namespace

CommittedFile::CommittedFile(std::filesystem::path path)
    : path_(std::move(path)), target_(followed(path_)) {
  // O_EXCL: a name that happens to be taken is never written through.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    const std::filesystem::path candidate = temporary_beside(target_);
    // 0666 less the umask, as any new file; a file replaced keeps its mode.
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = candidate;
    } else if (errno != EEXIST) {
      fail(errno);
      return;
    }
  }
  if (fd_ < 0) {
    fail(EEXIST);
    return;
  }
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ::fchmod(fd_, existing.st_mode & 07777);
  }
}

CommittedFile::~CommittedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void CommittedFile::fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

bool CommittedFile::write(std::string_view bytes) {
  if (error_ != 0) return false;
  int error = 0;
  if (write_all(fd_, bytes, error)) return true;
  fail(error);
  return false;
}

std::optional<Failure> CommittedFile::failure() const {
  if (error_ == 0) return std::nullopt;
  return Failure{"No se puede escribir \"" + line_text(path_.string()) +
                     "\": " + why_write_failed(error_) + ".",
                 false};
}

std::optional<Failure> CommittedFile::commit() {
  // A file system that keeps no data of its own (a pipe's, a RAM disk's
  // without support) answers fsync with EINVAL: nothing more can be done
  // for it, and the bytes are written.
  if (error_ == 0 && ::fsync(fd_) != 0 && errno != EINVAL) fail(errno);
  if (fd_ >= 0) {
    // Some file systems (NFS) report a lost write only here.
    if (::close(fd_) != 0 && errno != EINTR) fail(errno);
    fd_ = -1;
  }
  if (error_ == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
  if (error_ != 0) return failure();
  temporary_.clear();
  // The rename itself reaches the disk with the folder; a folder that
  // cannot be opened or flushed changes nothing of what was written.
  const int folder = ::open(target_.parent_path().empty() ? "." : target_.parent_path().c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return std::nullopt;
}

}  // namespace velmor
