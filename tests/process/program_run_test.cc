// run_program() in a child process whose standard output is full or
// closed: whatever way a mode writes (the checked writer, stdio, iostreams),
// the run ends in one line and status 1, also when the mode ends the
// process itself (end_run_now()); so does lack of memory or an
// escaped exception anywhere in the mode. A mode added later gets all of
// this without doing anything.
#include "process/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using namespace std::chrono_literals;

struct Ended {
  int status = -1;  // -1: it did not end in time
  std::string err;
};

enum class Out { kFull, kClosed, kNull };

// Runs `mode` under run_program() in a child with that standard output.
Ended run_child(Out out, const std::function<int()>& mode) {
  testing_support::TempDir dir;
  const std::string err = (dir.path() / "err.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err_fd, 2);
    if (out == Out::kClosed) {
      close(1);
    } else {
      dup2(open(out == Out::kFull ? "/dev/full" : "/dev/null", O_WRONLY), 1);
    }
    guard_standard_descriptors();
    // A file opened now must not take the place of standard output.
    const int later = open("/dev/null", O_WRONLY);
    if (out == Out::kClosed && later == 1) _exit(99);
    _exit(run_program("prueba", mode));
  }
  Ended ended;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  int raw = 0;
  while (waitpid(pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
      return ended;
    }
    std::this_thread::sleep_for(10ms);
  }
  ended.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  ended.err = testing_support::read_file(err);
  return ended;
}

const std::string kListing(200000, 'x');  // more than any stream buffer holds

struct Writer {
  const char* name;
  std::function<int()> mode;
};

const Writer kWriters[] = {
    {"checked", [] { return write_standard_output(kListing), 0; }},
    {"stdio", [] { return std::fputs(kListing.c_str(), stdout), 0; }},
    {"iostream", [] { return std::cout << kListing, 0; }},
    // A mode that ends the process itself once it has written everything.
    {"checked, then ending at once",
     []() -> int {
       write_standard_output(kListing);
       end_run_now("prueba", 0);
     }},
    {"stdio, then ending at once",
     []() -> int {
       std::fputs(kListing.c_str(), stdout);
       end_run_now("prueba", 0);
     }},
};

TEST(RunProgram, EveryWayOfWritingReportsAFullOrClosedOutput) {
  for (const Writer& writer : kWriters) {
    for (const auto& [out, says] :
         {std::pair{Out::kFull, ": no queda espacio en el dispositivo."},
          std::pair{Out::kClosed, ": la salida estándar está cerrada."}}) {
      SCOPED_TRACE(std::string(writer.name) + says);
      const Ended ended = run_child(out, writer.mode);
      EXPECT_EQ(ended.status, 1);
      EXPECT_EQ(ended.err, std::string("prueba: no se puede escribir la salida") + says + "\n");
    }
    const Ended written = run_child(Out::kNull, writer.mode);
    EXPECT_EQ(written.status, 0) << writer.name << ": " << written.err;
    EXPECT_EQ(written.err, "");
  }
}

TEST(RunProgram, LackOfMemoryAndEscapedExceptionsAreOneLine) {
  const Ended no_memory = run_child(Out::kNull, []() -> int { throw std::bad_alloc(); });
  EXPECT_EQ(no_memory.status, 1);
  EXPECT_EQ(no_memory.err.rfind("No hay memoria suficiente", 0), 0u) << no_memory.err;
  EXPECT_EQ(no_memory.err.find('\n'), no_memory.err.size() - 1);

  const Ended escaped =
      run_child(Out::kNull, []() -> int { throw std::runtime_error("índice fuera de rango"); });
  EXPECT_EQ(escaped.status, 1);
  EXPECT_EQ(escaped.err, "Error interno del programa: índice fuera de rango.\n");

  // A mode's own failure status stands, and nothing is added to its words.
  EXPECT_EQ(run_child(Out::kNull, [] { return 2; }).status, 2);
}

// What never reaches run_program()'s handler ends the run the same way, not
// with an abort: an exception thrown by a destructor while another unwinds
// (as a painter that finishes its painting does when memory ran out inside
// it), and memory that runs out in several threads at once, which gives one
// line, not one a thread.
struct ThrowsWhenTakenApart {
  ~ThrowsWhenTakenApart() noexcept(false) { throw std::bad_alloc(); }
};

TEST(RunProgram, WhatNoHandlerCatchesIsOneLineToo) {
  const Ended from_destructor = run_child(Out::kNull, []() -> int {
    ThrowsWhenTakenApart painter;
    throw std::bad_alloc();
  });
  EXPECT_EQ(from_destructor.status, 1);
  EXPECT_EQ(from_destructor.err.rfind("No hay memoria suficiente", 0), 0u) << from_destructor.err;
  EXPECT_EQ(from_destructor.err.find('\n'), from_destructor.err.size() - 1) << from_destructor.err;

  const Ended in_threads = run_child(Out::kNull, []() -> int {
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([] { end_for_lack_of_memory(); });
    for (std::thread& thread : threads) thread.join();
    return 0;
  });
  EXPECT_EQ(in_threads.status, 1);
  EXPECT_EQ(in_threads.err.rfind("No hay memoria suficiente", 0), 0u) << in_threads.err;
  EXPECT_EQ(in_threads.err.find('\n'), in_threads.err.size() - 1) << in_threads.err;
}

}  // namespace
}  // namespace velmor
