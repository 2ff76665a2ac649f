// An allocation that fails ends the run with the one line once the program
// asked for it, and gives nothing back to its caller before, nor where the
// caller said it has its own answer. Larger than any address space, the
// request fails without a memory limit.
#include "process/failed_allocation.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELMOR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELMOR_SANITIZED 1
#endif
#endif

namespace velmor {
namespace {

constexpr std::size_t kMoreThanAnyAddressSpace = std::size_t{1} << 62;

// Keeps the compiler from taking the request away.
void* volatile kept;

TEST(FailedAllocation, EndsTheRunInOneLineOnceAskedFor) {
#ifdef VELMOR_SANITIZED
  GTEST_SKIP() << "the sanitizer provides malloc itself";
#endif
  testing_support::TempDir dir;
  const std::string err = (dir.path() / "err.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err_fd, 2);
    kept = std::malloc(kMoreThanAnyAddressSpace);
    if (kept != nullptr) _exit(10);  // before the request, the caller gets nothing
    end_run_on_failed_allocation();
    {
      const FallibleAllocations answered_by_the_caller;
      kept = std::malloc(kMoreThanAnyAddressSpace);
      if (kept != nullptr) _exit(12);
    }
    kept = std::calloc(kMoreThanAnyAddressSpace / 8, 8);
    _exit(11);  // not reached
  }
  int raw = 0;
  ASSERT_EQ(waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const std::string said = testing_support::read_file(err);
  EXPECT_EQ(said.rfind("No hay memoria suficiente", 0), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
}  // namespace velmor
