#include "diagram/fixed_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace velmor {

char* write_fixed_decimal(float value, char* out) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(out, out + kFixedDecimalRoom, value, std::chars_format::fixed).ptr;
#else
  return write_fixed_decimal_by_printf(value, out);
#endif
}

namespace {

// In fixed notation fewer characters means fewer digits after the point,
// and among texts of as many digits the one nearest the value wins: printf
// rounds to that one. The first count of digits whose text reads back is
// the answer, but for one case: a power of two has its next float below
// twice as near as the one above, so the nearest text may miss while the
// one a unit higher, on the far side, reads back.
char* write_text(float value, char* out) {
  char text[kFixedDecimalRoom + 8];
  if (!std::isfinite(value)) {  // "inf", "-inf", "nan"
    const int size = std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return std::copy(text, text + size, out);
  }
  const auto reads_back = [&](const char* candidate) {
    return std::strtof(candidate, nullptr) == value;
  };
  for (int digits = 0;; ++digits) {
    const int size = std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    if (reads_back(text)) return std::copy(text, text + size, out);
    if (std::fabs(std::strtod(text, nullptr)) < std::fabs(static_cast<double>(value))) {
      // One unit more in the last digit, carried leftwards.
      std::string higher(text, static_cast<std::size_t>(size));
      std::size_t at = higher.size();
      bool carry = true;
      while (carry && at > 0) {
        char& c = higher[--at];
        if (c == '.') continue;
        if (c == '-') {
          ++at;
          break;
        }
        carry = c == '9';
        c = carry ? '0' : static_cast<char>(c + 1);
      }
      if (carry) higher.insert(at, "1");
      if (reads_back(higher.c_str())) return std::copy(higher.begin(), higher.end(), out);
    }
  }
}

}  // namespace

// printf and strtof take a few microseconds a number, some tens of them a
// text; a diagram holds few distinct fractions (the labels of one symbol
// are all as wide, every label as high), so the last ones written are kept
// by their bits: the AFD's controls at k = 13 list in 10-40 ms rather than
// 600-780 in the web build.
char* write_fixed_decimal_by_printf(float value, char* out) {
  struct Written {
    std::uint32_t bits = 0;
    std::uint8_t size = 0;  // 0: empty; every text has a character at least
    char text[kFixedDecimalRoom];
  };
  thread_local std::array<Written, 64> kept;
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Written& slot = kept[(bits * 2654435761u) >> 26];
  if (slot.size == 0 || slot.bits != bits) {
    slot.bits = bits;
    slot.size = static_cast<std::uint8_t>(write_text(value, slot.text) - slot.text);
  }
  return std::copy_n(slot.text, slot.size, out);
}

}  // namespace velmor
