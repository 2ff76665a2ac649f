#include "process/program_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace velmor {
namespace {

constexpr int kUnknownError = -1;  // a write failed, but its errno is gone
int first_output_error = 0;        // errno of the first failed write to standard output, or 0

constexpr std::string_view kOutOfMemory =
    "No hay memoria suficiente para terminar: el autómata es demasiado grande para este equipo.";

// Ends the process with `line` and status 1. Memory may run out in several
// threads at once: the first one writes its line and ends the process, and
// the others wait for that end without a line of their own.
[[noreturn]] void end_with_line(std::string_view line) {
  static std::atomic_flag ended = ATOMIC_FLAG_INIT;
  if (ended.test_and_set()) {
    for (;;) ::pause();
  }
  write_error_line(line);
  std::_Exit(1);
}

// std::terminate's handler: an exception that found no handler on its way
// (thrown by a destructor while another one unwound, or through a function
// that cannot pass it on) ends the run as run_program() would end it.
[[noreturn]] void end_unhandled() {
  if (const std::exception_ptr escaped = std::current_exception()) {
    try {
      std::rethrow_exception(escaped);
    } catch (const std::bad_alloc&) {
      end_for_lack_of_memory();
    } catch (const std::exception& e) {
      end_with_line(internal_failure(e).message);
    } catch (...) {
    }
  }
  end_with_line("Error interno del programa.");
}

}  // namespace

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

std::string why_write_failed(int error) {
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
    case EACCES:
    case EPERM:
      return "no hay permiso para escribir en esa carpeta";
    case EROFS:
      return "el dispositivo es de solo lectura";
    case ENOENT:
    case ENOTDIR:
      return "la carpeta no existe";
    case EISDIR:
      return "ya hay una carpeta con ese nombre";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    default:
      return "error " + std::to_string(error) + " del sistema";
  }
}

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
  // Without taking memory, which may be what ran out: a line of any
  // ordinary length goes out in one write with its line end.
  int ignored = 0;
  char text[1024];
  if (line.size() < sizeof text) {
    line.copy(text, line.size());
    text[line.size()] = '\n';
    write_all(STDERR_FILENO, std::string_view(text, line.size() + 1), ignored);
    return;
  }
  write_all(STDERR_FILENO, line, ignored);
  write_all(STDERR_FILENO, "\n", ignored);
}

Failure out_of_memory_failure() {
  return Failure{std::string(kOutOfMemory)};
}

void end_for_lack_of_memory() {
  end_with_line(kOutOfMemory);
}

Failure internal_failure(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return out_of_memory_failure();
  return Failure{std::string("Error interno del programa: ") + e.what() + "."};
}

int run_program(std::string_view program, const std::function<int()>& body) {
  std::set_terminate(end_unhandled);
  int status;
  try {
    status = body();
  } catch (const std::bad_alloc&) {
    // Nothing is worth taking apart when memory ran out, and the exit's
    // own teardown may need more.
    end_for_lack_of_memory();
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
        first_output_error == kUnknownError ? "" : ": " + why_write_failed(first_output_error);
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
