/*
 * Turns the formats' 1-based positions into std::u32string's 0-based ones, which frees 0 to mean
 * "not found".
 */
#include "engine/text.h"

namespace velmor {

std::size_t find(const Texto& text, const Texto& pattern, std::size_t start) {
  if (start < 1 || start > text.size()) return 0;
  const std::size_t at = text.find(pattern, start - 1);
  return at == Texto::npos ? 0 : at + 1;
}

Texto part(const Texto& text, std::size_t start, std::size_t length) {
  if (start < 1 || start > text.size()) return Texto();
  return text.substr(start - 1, length);
}

bool is_name_list(std::u32string_view list) {
  // Five characters pass, 5 + 1 being a multiple of 3, if a comma stands at index 2.
  if (list.empty() || (list.size() + 1) % 3 != 0) return false;
  for (std::size_t at = 2; at < list.size(); at += 3) {
    if (list[at] != U',') return false;
  }
  return true;
}

}  // namespace velmor
