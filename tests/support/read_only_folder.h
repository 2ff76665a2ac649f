// A folder made read-only for the length of a test: its write permission
// taken away and, for root (whom permissions do not stop), the file
// system's immutable flag set on it. Both are undone when the object goes.
// works() says whether writing into it is refused in fact; a test that
// needs the refusal skips where it is not (a file system without the flag).
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace velmor::testing_support {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::permissions(folder_,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    if (geteuid() == 0) immutable_ = set_immutable(true);
    const std::filesystem::path probe = folder_ / ".probe";
    works_ = !std::ofstream(probe).is_open();
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
  }
  ~ReadOnlyFolder() {
    if (immutable_) set_immutable(false);
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool works() const { return works_; }

 private:
  bool set_immutable(bool on) {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::filesystem::path folder_;
  bool immutable_ = false;
  bool works_ = false;
};

}  // namespace velmor::testing_support
