// The desktop program's command line, read before and after Qt takes its
// own options.
#include "process/desktop_command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velmor {
namespace {

bool mode_option(std::string_view arg) {
  return arg == "--png" || arg == "--help";
}

struct Case {
  std::vector<std::string_view> args;  // as left once Qt has taken its options
  std::optional<std::string> file;     // nullopt: a misuse
  std::string misuse_mentions = "";
};

TEST(DesktopCommandLine, ReadsAtMostOneFileAfterQtsOptions) {
  const Case cases[] = {
      {{}, "AFND.TXT"},
      {{"ejercicio 3.txt"}, "ejercicio 3.txt"},
      {{"../otra/autómata.txt"}, "../otra/autómata.txt"},
      {{"--", "-raro.txt"}, "-raro.txt"},
      {{"-"}, "-"},  // a name like any other: the program has no standard input to read
      {{"a.txt", "b.txt"}, std::nullopt, "un solo archivo"},
      {{"-x"}, std::nullopt, "opción desconocida \"-x\""},
      {{"a.txt", "--png"}, std::nullopt, "--png va al principio"},
      {{"--", "a.txt", "b.txt"}, std::nullopt, "un solo archivo"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_desktop(c.args, mode_option);
    const std::string shown = c.args.empty() ? "(none)" : std::string(c.args.front());
    if (c.file) {
      ASSERT_TRUE(std::holds_alternative<DesktopRequest>(parsed)) << shown;
      EXPECT_EQ(std::get<DesktopRequest>(parsed).file, *c.file) << shown;
    } else {
      ASSERT_TRUE(std::holds_alternative<Misuse>(parsed)) << shown;
      EXPECT_NE(std::get<Misuse>(parsed).what.find(c.misuse_mentions), std::string::npos)
          << std::get<Misuse>(parsed).what;
    }
  }
}

// Before Qt starts only the two-dash words are ours to judge: Qt's options
// and their values, and FILE, wait for Qt.
TEST(DesktopCommandLine, TellsAMisusedLongOptionBeforeQtStarts) {
  const std::vector<std::vector<std::string_view>> fine = {
      {},
      {"-style", "Fusion", "AFND.TXT"},
      {"-platform", "offscreen", "-x"},
      {"--", "--raro.txt"},
  };
  for (const auto& args : fine) EXPECT_FALSE(misuse_before_qt(args, mode_option));

  const auto unknown =
      misuse_before_qt(std::vector<std::string_view>{"-style", "Fusion", "--colour"}, mode_option);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->what, "opción desconocida \"--colour\"");
  const auto misplaced =
      misuse_before_qt(std::vector<std::string_view>{"AFND.TXT", "--help"}, mode_option);
  ASSERT_TRUE(misplaced);
  EXPECT_EQ(misplaced->what, "--help va al principio de la orden");
}

}  // namespace
}  // namespace velmor
