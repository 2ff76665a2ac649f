// What an administrator installs: the tree `cmake --install` puts in a
// prefix, as the desktop's validators see it, and the Debian package built
// from the same build folder. A test whose tool is missing is skipped with a
// message saying which one.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using testing_support::Launch;
using testing_support::Process;
using testing_support::read_file;
using testing_support::TempDir;
using namespace std::chrono_literals;

// Every file the program brings, relative to the prefix.
const char* const kInstalled[] = {
    "bin/velmor",
    "bin/afnd2afd",
    "share/applications/velmor.desktop",
    "share/icons/hicolor/32x32/apps/velmor.png",
    "share/icons/hicolor/scalable/apps/velmor.svg",
    "share/man/man1/velmor.1.gz",
    "share/man/man1/afnd2afd.1.gz",
    "share/doc/velmor/copyright",
    "share/doc/velmor/changelog.gz",
};

struct Ran {
  std::optional<int> status;  // nullopt: it did not end within its bound
  std::string out, err;
};

// Runs `argv` (argv[0] a full path) and waits for it at most `limit`.
Ran run(std::vector<std::string> argv, std::chrono::seconds limit = 60s) {
  TempDir dir;
  Process p(Launch{.argv = std::move(argv), .out = dir.path() / "out", .err = dir.path() / "err"});
  Ran ran;
  ran.status = p.wait_for(limit);
  ran.out = read_file(dir.path() / "out");
  ran.err = read_file(dir.path() / "err");
  return ran;
}

std::string gunzip(const std::filesystem::path& file) {
  return run({TOOL_GZIP, "-dc", file.string()}).out;
}

// The value of `key` in a file of "key=value" lines (a desktop entry) or,
// with ": ", of a package's control fields.
std::string field(const std::string& text, const std::string& key,
                  const std::string& separator = "=") {
  const std::string lead = key + separator;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, lead.size(), lead) == 0 && at + lead.size() <= end) {
      return text.substr(at + lead.size(), end - at - lead.size());
    }
    at = end + 1;
  }
  return "";
}

// The text between `open` and the next `close`, or "" when `open` is absent.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return "";
  const std::size_t from = start + open.size();
  const std::size_t end = text.find(close, from);
  return end == std::string::npos ? "" : text.substr(from, end - from);
}

#define SKIP_WITHOUT(tool)       \
  if (std::string(tool).empty()) \
  GTEST_SKIP() << #tool          \
      " is missing "             \
      "(scripts/install-deps.sh installs it)"

// The build installed once into a temporary prefix for every test here.
class InstalledTree : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new TempDir;
    const Ran ran = run({CMAKE_PROGRAM, "--install", BUILD_DIR, "--prefix", root().string()});
    ASSERT_EQ(ran.status, 0) << ran.out << ran.err;
  }
  static void TearDownTestSuite() { delete prefix_; }

  static std::filesystem::path root() { return prefix_->path() / "usr"; }

  // The one metainfo file; its name is the component's identifier.
  static std::filesystem::path metainfo() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(root() / "share/metainfo")) {
      if (entry.path().string().ends_with(".metainfo.xml")) found.push_back(entry.path());
    }
    return found.size() == 1 ? found.front() : std::filesystem::path();
  }

  static TempDir* prefix_;
};
TempDir* InstalledTree::prefix_ = nullptr;

TEST_F(InstalledTree, HoldsEveryFile) {
  for (const char* file : kInstalled) {
    EXPECT_TRUE(std::filesystem::is_regular_file(root() / file)) << file;
  }
  EXPECT_FALSE(metainfo().empty()) << "no single share/metainfo/*.metainfo.xml";
  // Manual pages and changelogs are compressed as Debian ships them.
  for (const char* file : {"share/man/man1/velmor.1.gz", "share/doc/velmor/changelog.gz"}) {
    EXPECT_EQ(read_file(root() / file).substr(0, 2), "\x1f\x8b") << file;
  }
}

TEST_F(InstalledTree, MenuEntryIsValidAndNamesWhatIsInstalled) {
  SKIP_WITHOUT(TOOL_DESKTOP_FILE_VALIDATE);
  const std::filesystem::path entry = root() / "share/applications/velmor.desktop";
  const Ran ran = run({TOOL_DESKTOP_FILE_VALIDATE, entry.string()});
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out + ran.err, "");

  const std::string text = read_file(entry);
  // The program takes the file the file manager hands it.
  EXPECT_EQ(field(text, "Exec"), "velmor %f");
  EXPECT_TRUE(std::filesystem::exists(root() / "bin" / "velmor"));
  EXPECT_NE(field(text, "MimeType").find("text/plain;"), std::string::npos);
  const std::string icon = field(text, "Icon");
  for (const char* size : {"32x32/apps/", "scalable/apps/"}) {
    const auto dir = root() / "share/icons/hicolor" / size;
    EXPECT_TRUE(std::filesystem::exists(dir / (icon + ".png")) ||
                std::filesystem::exists(dir / (icon + ".svg")))
        << "no icon \"" << icon << "\" in " << size;
  }
}

TEST_F(InstalledTree, MetainfoIsValidAndLaunchesTheMenuEntry) {
  SKIP_WITHOUT(TOOL_APPSTREAMCLI);
  ASSERT_FALSE(metainfo().empty());
  const Ran ran = run({TOOL_APPSTREAMCLI, "validate", "--no-net", metainfo().string()});
  EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
  // The tree as a whole: the metainfo against the menu entry it names.
  const Ran tree = run({TOOL_APPSTREAMCLI, "validate-tree", "--no-net", prefix_->path().string()});
  EXPECT_EQ(tree.status, 0) << tree.out << tree.err;

  const std::string text = read_file(metainfo());
  const std::string launchable = between(text, "<launchable type=\"desktop-id\">", "</launchable>");
  ASSERT_FALSE(launchable.empty());
  EXPECT_TRUE(std::filesystem::exists(root() / "share/applications" / launchable)) << launchable;
  EXPECT_NE(text.find("<summary xml:lang=\"es\">"), std::string::npos);
  EXPECT_NE(text.find("<screenshot type=\"default\">"), std::string::npos);
}

TEST_F(InstalledTree, ManualPagesFormatWithoutWarnings) {
  SKIP_WITHOUT(TOOL_GROFF);
  SKIP_WITHOUT(TOOL_GZIP);
  for (const char* page : {"velmor.1.gz", "afnd2afd.1.gz"}) {
    TempDir dir;
    const auto source = dir.write("page.1", gunzip(root() / "share/man/man1" / page));
    const Ran ran = run({TOOL_GROFF, "-man", "-ww", "-z", source.string()});
    EXPECT_EQ(ran.status, 0) << page;
    EXPECT_EQ(ran.err, "") << page;
  }
}

// Every option a program's --help shows is explained in its manual page.
TEST_F(InstalledTree, ManualPagesExplainEveryOptionOfTheHelp) {
  SKIP_WITHOUT(TOOL_GZIP);
  const struct {
    const char* program;
    const char* page;
  } programs[] = {{VELMOR_PROGRAM, "velmor.1.gz"}, {AFND2AFD_PROGRAM, "afnd2afd.1.gz"}};
  for (const auto& [program, page] : programs) {
    const Ran help = run({program, "--help"});
    ASSERT_EQ(help.status, 0) << program;
    const std::string manual = gunzip(root() / "share/man/man1" / page);
    std::set<std::string> options;
    // Every "--name" of lowercase letters and dashes.
    const std::string& out = help.out;
    for (std::size_t at = out.find("--"); at != std::string::npos; at = out.find("--", at + 2)) {
      std::size_t end = at + 2;
      if (end >= out.size() || out[end] < 'a' || out[end] > 'z') continue;
      while (end < out.size() && ((out[end] >= 'a' && out[end] <= 'z') || out[end] == '-')) ++end;
      options.insert(out.substr(at, end - at));
      at = end - 2;
    }
    EXPECT_FALSE(options.empty()) << program;
    for (const std::string& name : options) {
      // Written \-\-name in the page's source.
      std::string escaped;
      for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
      EXPECT_NE(manual.find(escaped), std::string::npos) << page << " does not explain " << name;
    }
  }
}

// The package as `make deb` builds it, into a folder of its own, once for
// the tests here.
class DebianPackage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::string(TOOL_DPKG_DEB).empty()) return;
    out_ = new TempDir;
    const Ran built = run({CPACK_PROGRAM, "-G", "DEB", "-B", out_->path().string(), "--config",
                           std::string(BUILD_DIR) + "/CPackConfig.cmake"},
                          150s);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    for (const auto& entry : std::filesystem::directory_iterator(out_->path())) {
      if (entry.path().extension() == ".deb") deb_ = entry.path();
    }
    ASSERT_FALSE(deb_.empty()) << built.out;
  }
  static void TearDownTestSuite() { delete out_; }

  void SetUp() override {
    SKIP_WITHOUT(TOOL_DPKG_DEB);
    ASSERT_FALSE(deb_.empty()) << "the package was not built";
  }

  static TempDir* out_;
  static std::filesystem::path deb_;
};
TempDir* DebianPackage::out_ = nullptr;
std::filesystem::path DebianPackage::deb_;

TEST_F(DebianPackage, HoldsTheInstalledFilesAndDeclaresItsLibraries) {
  EXPECT_TRUE(deb_.filename().string().starts_with("velmor_")) << deb_;
  const Ran listed = run({TOOL_DPKG_DEB, "-c", deb_.string()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  for (const char* file : kInstalled) {
    EXPECT_NE(listed.out.find(std::string(" ./usr/") + file + "\n"), std::string::npos) << file;
  }
  EXPECT_NE(listed.out.find(" ./usr/share/metainfo/"), std::string::npos);

  const Ran control = run({TOOL_DPKG_DEB, "-f", deb_.string()});
  ASSERT_EQ(control.status, 0) << control.err;
  EXPECT_EQ(field(control.out, "Package", ": "), "velmor");
  EXPECT_NE(field(control.out, "Maintainer", ": "), "");
  // Found by dpkg-shlibdeps from what the binaries link.
  const std::string depends = field(control.out, "Depends", ": ");
  for (const char* library : {"libqt6widgets6", "libqt6svg6", "libc6"}) {
    EXPECT_NE(depends.find(library), std::string::npos) << depends;
  }
  // Qt's Spanish for its own dialogs.
  EXPECT_NE(depends.find("qt6-translations-l10n"), std::string::npos) << depends;
  EXPECT_NE(field(control.out, "Recommends", ": ").find("fonts-comic-neue"), std::string::npos);
  // The description in both languages.
  EXPECT_NE(control.out.find("finite automaton"), std::string::npos) << control.out;
  EXPECT_NE(control.out.find("autómata finito"), std::string::npos) << control.out;
}

TEST_F(DebianPackage, LintianFindsNoError) {
  SKIP_WITHOUT(TOOL_LINTIAN);
  const Ran lint = run({TOOL_LINTIAN, deb_.string()}, 150s);
  EXPECT_EQ(lint.status, 0) << lint.out << lint.err;
  EXPECT_EQ(lint.out.find("E: "), std::string::npos) << lint.out;
}

}  // namespace
}  // namespace velmor
