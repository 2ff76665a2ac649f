// The desktop program's command line: Qt's options (written with one dash,
// as Qt documents them: -style Fusion), then at most one FILE, the
// automaton to open, with "--" before a FILE that begins with "-". Nothing
// here touches Qt.
//
// It is read twice. Before Qt starts, only the words with two dashes, which
// are ours alone: a misuse among them is told at once, even where Qt could
// not start for want of a display. Once Qt has taken its own options out,
// the rest.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "process/headless_command_line.h"

namespace velmor {

struct DesktopRequest {
  std::filesystem::path file = "AFND.TXT";  // relative to the working folder
};

// `is_mode_option` names the headless modes' options, which come first on
// a command line of their own and so are a misuse anywhere else.
using IsModeOption = std::function<bool(std::string_view)>;

// Before Qt starts: the first option with two dashes that the program does
// not take here.
std::optional<Misuse> misuse_before_qt(std::span<const std::string_view> args,
                                       const IsModeOption& is_mode_option);

// What is left once Qt has taken its options.
std::variant<DesktopRequest, Misuse> parse_desktop(std::span<const std::string_view> args,
                                                   const IsModeOption& is_mode_option);

}  // namespace velmor
