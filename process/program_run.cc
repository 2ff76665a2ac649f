#include "process/program_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace velmor {
namespace {

constexpr int kUnknownError = -1;  // a write failed, but its errno is gone
int first_output_error = 0;        // errno of the first failed write to standard output, or 0

bool write_all(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Why a write failed, in the user's words.
std::string why_not_written(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "no queda espacio en el dispositivo";
    case EBADF:
      return "la salida estándar está cerrada";
    case EPIPE:
      return "nadie lee la salida";
    case EFBIG:
      return "el archivo de salida ha llegado a su tamaño máximo";
    case EIO:
      return "error de entrada o salida del dispositivo";
    default:
      return "error " + std::to_string(error) + " del sistema";
  }
}

}  // namespace

void guard_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number, which is `fd` itself since those below are open.
    const int plug = ::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (plug >= 0 && plug != fd) {
      ::dup2(plug, fd);
      ::close(plug);
    }
  }
}

bool write_standard_output(std::string_view bytes) {
  if (first_output_error != 0) return false;
  return write_all(STDOUT_FILENO, bytes, first_output_error);
}

void write_error_line(std::string_view line) {
  std::string text(line);
  text.push_back('\n');
  int ignored = 0;
  write_all(STDERR_FILENO, text, ignored);
}

Failure out_of_memory_failure() {
  return Failure{
      "No hay memoria suficiente para terminar: el autómata es demasiado grande para este "
      "equipo."};
}

Failure internal_failure(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return out_of_memory_failure();
  return Failure{std::string("Error interno del programa: ") + e.what() + "."};
}

int run_program(std::string_view program, const std::function<int()>& body) {
  int status;
  try {
    status = body();
  } catch (const std::exception& e) {
    // Whatever the mode held is gone by now, so the line can be written.
    write_error_line(internal_failure(e).message);
    return 1;
  } catch (...) {
    write_error_line("Error interno del programa.");
    return 1;
  }
  return checked_status(program, status);
}

int checked_status(std::string_view program, int status) {
  // Anything a mode wrote through stdio or iostreams instead. A write that
  // failed earlier leaves only the stream's error flag behind, not its
  // cause; an empty write still tells a closed descriptor.
  errno = 0;
  if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && first_output_error == 0) {
    first_output_error = errno != 0                          ? errno
                         : ::write(STDOUT_FILENO, "", 0) < 0 ? errno
                                                             : kUnknownError;
  }
  if (first_output_error != 0) {
    const std::string why =
        first_output_error == kUnknownError ? "" : ": " + why_not_written(first_output_error);
    write_error_line(std::string(program) + ": no se puede escribir la salida" + why + ".");
    return status == 0 ? 1 : status;
  }
  return status;
}

void end_run_now(std::string_view program, int status) {
  status = checked_status(program, status);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace velmor
