#include "view/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <string>
#include <vector>

namespace velmor {
namespace {

std::string reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "no hay permiso para escribir en la carpeta";
    case EROFS:
      return "el disco es de solo lectura";
    case ENOSPC:
    case EDQUOT:
      return "no queda sitio en el disco";
    case ENOENT:
    case ENOTDIR:
      return "la carpeta no existe";
    case EISDIR:
      return "es una carpeta";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    default:
      return "falló la escritura";
  }
}

// The file a name stands for: the last target of a chain of links, or the
// name itself when it names nothing yet.
std::filesystem::path written_file(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_symlink(file, error)) return file;
  const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
  return error ? file : target;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// The mode a new file gets: what the process's mask lets through of rw for
// everyone.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::filesystem::path& file,
                                                 std::string_view bytes) {
  const std::filesystem::path target = written_file(file);
  struct stat existing {};
  const bool replaces = ::stat(target.c_str(), &existing) == 0;
  if (replaces && S_ISDIR(existing.st_mode)) return reason(EISDIR);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return reason(errno);
  temporary = name.data();

  const mode_t mode = replaces ? existing.st_mode & 07777 : new_file_mode();
  const bool written = write_all(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  const int write_error = errno;
  if (::close(fd) != 0 && written) {
    const int close_error = errno;
    ::unlink(temporary.c_str());
    return reason(close_error);
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return reason(write_error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temporary.c_str());
    return reason(rename_error);
  }
  // The new name on the disk too; a folder that cannot be flushed (some
  // file systems refuse) still holds the file.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

std::filesystem::path to_path(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace velmor
