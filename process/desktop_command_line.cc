/*
 * Both passes stop at the first misuse and word it through the same helper, so a stray option
 * reads alike before and after Qt starts.
 */
#include "process/desktop_command_line.h"

#include <string>

namespace velmor {
namespace {

// A lone "-" is too short to be an option, so it counts as a FILE.
bool is_option(std::string_view arg) {
  return arg.size() > 1 && arg.front() == '-';
}

Misuse misplaced_or_unknown(std::string_view arg, const IsModeOption& is_mode_option) {
  if (is_mode_option(arg)) return Misuse{std::string(arg) + " va al principio de la orden"};
  return Misuse{"opción desconocida \"" + std::string(arg) + "\""};
}

}  // namespace

std::optional<Misuse> misuse_before_qt(std::span<const std::string_view> args,
                                       const IsModeOption& is_mode_option) {
  for (const std::string_view arg : args) {
    if (arg == "--") break;
    // A word with one dash passes here; if Qt leaves it in, parse_desktop rejects it.
    if (arg.starts_with("--")) return misplaced_or_unknown(arg, is_mode_option);
  }
  return std::nullopt;
}

std::variant<DesktopRequest, Misuse> parse_desktop(std::span<const std::string_view> args,
                                                   const IsModeOption& is_mode_option) {
  DesktopRequest request;
  bool options_done = false;
  // Kept apart because request.file already holds its default name.
  bool have_file = false;
  for (const std::string_view arg : args) {
    // Only the first "--" is dropped: "-- --" opens a file named "--".
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && is_option(arg)) {
      return misplaced_or_unknown(arg, is_mode_option);
    } else if (have_file) {
      return Misuse{"se abre un solo archivo cada vez"};
    } else {
      request.file = std::filesystem::path(std::string(arg));
      have_file = true;
    }
  }
  return request;
}

}  // namespace velmor
