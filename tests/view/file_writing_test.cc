// The one way files are written: whole or not at all, on real files in a
// temporary folder.
#include "view/file_writing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/read_only_folder.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using testing_support::ReadOnlyFolder;
using testing_support::TempDir;

// The names in a folder: a temporary file left behind shows here.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no set order, so the names are sorted to compare equal to a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

mode_t mode_of(const std::filesystem::path& file) {
  // Zeroed first, so a failed stat yields mode 0 rather than stray bits.
  struct stat st {};
  ::stat(file.c_str(), &st);
  // Drops the file type and keeps the permission, set-id and sticky bits: 0100640 gives 0640.
  return st.st_mode & 07777;
}

TEST(FileWriting, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "AFND.TXT";
  ASSERT_EQ(write_file_atomically(file, "\"A={a}\"\r\n"), std::nullopt);
  EXPECT_EQ(testing_support::read_file(file), "\"A={a}\"\r\n");
  // umask can be read only by setting it, so the old value is put back at once. With a mask of 022
  // a new file should have 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(mode_of(file), 0666 & ~mask);

  ::chmod(file.c_str(), 0640);
  // The length is given because the text starts with a zero byte, where a plain literal would end.
  ASSERT_EQ(write_file_atomically(file, std::string("\0\xFF", 2)), std::nullopt);
  EXPECT_EQ(testing_support::read_file(file), std::string("\0\xFF", 2));
  EXPECT_EQ(mode_of(file), 0640u);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"AFND.TXT"});
}

TEST(FileWriting, WritesThroughALinkAndKeepsTheLink) {
  TempDir dir;
  const auto target = dir.write("real.txt", "old");
  const std::filesystem::path link = dir.path() / "AFND.TXT";
  // The relative target resolves against the link's own folder, not the working directory.
  std::filesystem::create_symlink("real.txt", link);
  ASSERT_EQ(write_file_atomically(link, "new"), std::nullopt);
  // Renaming a new file over the link would leave a regular file here and "old" in the target.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(testing_support::read_file(target), "new");
}

// Each failure says why, and leaves the folder as it was.
TEST(FileWriting, AFailureLeavesTheOldFileAndNoTemporaryOne) {
  TempDir dir;
  EXPECT_EQ(write_file_atomically(dir.path() / "falta" / "AFND.TXT", "x"),
            std::optional<std::string>("la carpeta no existe"));
  std::filesystem::create_directory(dir.path() / "carpeta");
  EXPECT_EQ(write_file_atomically(dir.path() / "carpeta", "x"),
            std::optional<std::string>("es una carpeta"));
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"carpeta"});

  // Written before the folder is made read-only, since creating it needs write access there.
  const auto file = dir.write("AFND.TXT", "old");
  const ReadOnlyFolder read_only(dir.path());
  if (!read_only.works()) GTEST_SKIP() << "this file system lets the folder be written";
  const std::optional<std::string> why = write_file_atomically(file, "new");
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("permiso"), std::string::npos) << *why;
  EXPECT_EQ(testing_support::read_file(file), "old");
  // Byte order puts the capital "A" before the small "c".
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"AFND.TXT", "carpeta"}));
}

}  // namespace
}  // namespace velmor
