// A file is read whole or not at all. The kernel's own files stand in for
// one that another program changes while it is read: each is a regular file
// whose content is not the size it gives beforehand, longer (a process's
// status, of size 0) or shorter (a system attribute, of size 4096).
#include "io/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

TEST(FileBytes, AFileThatStaysAsItWasIsReadWhole) {
  testing_support::TempDir dir;
  const std::string text = "\"A={a}\"\n\"E={q0}\"\n";
  const FileBytes read = read_file_bytes(dir.write("AFND.TXT", text), 1 << 20);
  EXPECT_EQ(read.problem, ReadProblem::kNone);
  EXPECT_EQ(read.bytes, text);
}

TEST(FileBytes, AFileWhoseContentIsNotItsSizeGivesNoBytes) {
  const struct {
    const char* file;
    const char* unlike_its_size;
  } cases[] = {
      {"/proc/self/status", "longer"},
      {"/sys/devices/system/cpu/online", "shorter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    struct stat st {};
    if (::stat(c.file, &st) != 0 || !S_ISREG(st.st_mode)) {
      GTEST_SKIP() << c.file << " is not here to stand in for a file " << c.unlike_its_size
                   << " than its size";
    }
    const FileBytes read = read_file_bytes(c.file, 1 << 20);
    EXPECT_EQ(read.problem, ReadProblem::kChanged);
    EXPECT_TRUE(read.bytes.empty());
  }
}

}  // namespace
}  // namespace velmor
