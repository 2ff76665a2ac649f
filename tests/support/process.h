// Child processes for the tests that run the built program: started with
// fork and exec, their output in files, and every wait bounded, so that a
// child that hangs fails its test instead of holding it up.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"  // read_file

namespace velmor::testing_support {

using namespace std::chrono_literals;

struct Launch {
  std::vector<std::string> argv{};
  std::filesystem::path cwd{};               // empty: the test's own
  std::map<std::string, std::string> env{};  // added to (or replacing in) the test's environment
  std::filesystem::path out{};               // empty: /dev/null
  std::filesystem::path err{};               // empty: /dev/null
  int keep_fd = -1;                          // an inherited descriptor the child may write to
  bool close_out = false;                    // start the child with standard output closed
  std::uint64_t address_space = 0;           // bytes of address space it may have; 0: no limit
  std::filesystem::path in{};                // standard input; empty: /dev/null
};

class Process {
 public:
  explicit Process(const Launch& launch) {
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      if (!launch.env.count(entry.substr(0, entry.find('=')))) env_strings.push_back(entry);
    }
    for (const auto& [name, value] : launch.env) env_strings.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (const std::string& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env_strings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string in = launch.in.empty() ? "/dev/null" : launch.in.string();
    const std::string out = launch.out.empty() ? "/dev/null" : launch.out.string();
    const std::string err = launch.err.empty() ? "/dev/null" : launch.err.string();
    const std::string cwd = launch.cwd.string();

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      setpgid(0, 0);  // its own group, so that stopping it stops what it started
      const int in_fd = open(in.c_str(), O_RDONLY);
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(126);
      dup2(in_fd, 0);
      dup2(out_fd, 1);
      dup2(err_fd, 2);
      if (launch.close_out) close(1);
      if (launch.address_space != 0) {
        const rlimit limit{launch.address_space, launch.address_space};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
      }
      if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
      for (int fd = 3; fd < 1024; ++fd) {
        if (fd != launch.keep_fd) close(fd);
      }
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
  }
  ~Process() { stop(); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The exit status once the child has ended on its own, or nullopt when it
  // is still running after `limit`. A child killed by a signal gives
  // 128 + the signal's number.
  std::optional<int> wait_for(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!status_) {
      int raw = 0;
      const pid_t r = waitpid(pid_, &raw, WNOHANG);
      if (r == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        break;
      }
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(20ms);
    }
    return status_;
  }

  bool running() { return !wait_for(0ms); }

  // Asks the child to end (an X server then removes its lock and socket),
  // and kills it when it does not.
  void stop() {
    if (pid_ <= 0 || status_) return;
    kill(-pid_, SIGTERM);
    if (wait_for(3s)) return;
    kill(-pid_, SIGKILL);
    int raw = 0;
    waitpid(pid_, &raw, 0);
    status_ = 128 + SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// What a program left once it ended: its exit status and both outputs.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `launch` (with `out` and `err` set) to its end; nullopt, and the
// child stopped, when it is still running after `limit`.
inline std::optional<Outcome> run_to_end(const Launch& launch, std::chrono::milliseconds limit) {
  Process process(launch);
  const std::optional<int> status = process.wait_for(limit);
  if (!status) return std::nullopt;
  return Outcome{*status, read_file(launch.out), read_file(launch.err)};
}

// Polls `ready` until it holds or `limit` has passed.
inline bool eventually(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

}  // namespace velmor::testing_support
