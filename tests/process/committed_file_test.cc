// A file takes its name only once whole: written, replaced (keeping the
// mode of the file it replaces, and a link as a link), abandoned, or
// refused, no temporary file is ever left beside it, and a refusal names
// the file and says why.
#include "process/committed_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using testing_support::read_file;
using testing_support::ReadOnlyFolder;
using testing_support::TempDir;

// Directory iteration has no fixed order, so the names are sorted to let a test compare the whole
// list with ==. Every entry counts, dot files too, so a leftover under whatever name breaks the
// comparison.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CommittedFile, TakesItsNameWholeAndReplacesWhatWasThere) {
  TempDir dir;
  const std::filesystem::path picture = dir.path() / "AFD.png";
  {
    // The inner block ends the object's life before the content is read back, so the check covers
    // commit and destructor together.
    CommittedFile file(picture);
    EXPECT_TRUE(file.write("primera "));
    EXPECT_TRUE(file.write("parte"));
    EXPECT_FALSE(std::filesystem::exists(picture)) << "the name stands only once committed";
    // commit() returns an optional Failure: no value means success.
    EXPECT_FALSE(file.commit().has_value());
  }
  EXPECT_EQ(read_file(picture), "primera parte");

  ::chmod(picture.c_str(), 0600);
  // The file now has mode 0600, which a newly created file would not normally get, so finding it
  // afterwards shows it was carried over.
  CommittedFile again(picture);
  again.write("otra");
  EXPECT_FALSE(again.commit().has_value());
  EXPECT_EQ(read_file(picture), "otra");
  struct stat st {};
  ASSERT_EQ(::stat(picture.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and keeps the permission, setuid, setgid and
  // sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"AFD.png"});
}

TEST(CommittedFile, ALinkStaysALinkToTheFileReplaced) {
  TempDir dir;
  dir.write("dibujo.svg", "antes");
  // The relative target is resolved from the link's own folder, not from the working directory of
  // the test.
  std::filesystem::create_symlink("dibujo.svg", dir.path() / "AFD.svg");
  CommittedFile file(dir.path() / "AFD.svg");
  file.write("después");
  EXPECT_FALSE(file.commit().has_value());
  // is_symlink does not follow the link. A plain rename onto AFD.svg would fail here and leave
  // "antes" in dibujo.svg.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "AFD.svg"));
  EXPECT_EQ(read_file(dir.path() / "dibujo.svg"), "después");
}

TEST(CommittedFile, NotCommittedLeavesTheNameAsItWas) {
  TempDir dir;
  dir.write("AFND.png", "la de antes");
  {
    CommittedFile file(dir.path() / "AFND.png");
    file.write("a medias");
  }
  {
    // No AFD.png existed before, so abandoning this one must leave no such name at all.
    CommittedFile file(dir.path() / "AFD.png");
    file.write("a medias");
  }
  EXPECT_EQ(read_file(dir.path() / "AFND.png"), "la de antes");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"AFND.png"});
}

TEST(CommittedFile, RefusalNamesTheFileAndWhy) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "AFD.svg");
  const struct {
    std::filesystem::path path;
    std::string why;
  } cases[] = {
      {dir.path() / "no" / "hay" / "AFD.png", "la carpeta no existe"},
      {dir.path() / "AFD.svg", "ya hay una carpeta con ese nombre"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CommittedFile file(c.path);
    // The result of write() is ignored on purpose: the test expects the refusal from commit(),
    // whatever write() returned.
    file.write("algo");
    const std::optional<Failure> failure = file.commit();
    // ASSERT stops the test here, since the lines below dereference the optional.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->message, "No se puede escribir \"" + c.path.string() + "\": " + c.why + ".");
    EXPECT_FALSE(failure->ends_program);
  }
  // The list also shows that the missing folder "no" was not created along the way.
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"AFD.svg"});
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "AFD.svg"));
}

// A folder that may not be written: the refusal says why, and the file
// that was there stays as it was, with no temporary file beside it.
TEST(CommittedFile, AReadOnlyFolderKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir.write("AFND.TXT", "old");
  // Declared after dir, so it is destroyed first, while the folder still exists.
  const ReadOnlyFolder read_only(dir.path());
  if (!read_only.works()) GTEST_SKIP() << "this file system lets the folder be written";
  CommittedFile replacing(file);
  replacing.write("new");
  const std::optional<Failure> failure = replacing.commit();
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->message.find("permiso"), std::string::npos) << failure->message;
  EXPECT_EQ(read_file(file), "old");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"AFND.TXT"});
}

}  // namespace
}  // namespace velmor
