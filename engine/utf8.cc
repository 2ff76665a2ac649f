/*
 * Turns bytes into characters and back. decode_utf8 takes one sequence at a time off the front
 * through utf8_sequence and gives up the whole text at the first malformed one, while
 * decode_cp1252 has a character for every byte and so cannot fail. encode_utf8 makes room for the
 * longest encoding and lets write_utf8 fill it.
 */
#include "engine/utf8.h"

#include <array>

namespace velmor {

std::size_t utf8_sequence(std::string_view bytes, char32_t& c) {
  const unsigned char b = static_cast<unsigned char>(bytes[0]);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  std::size_t extra;
  // The smallest character that needs this many bytes: C0 AF would give 0x2F, below 0x80, so it is
  // refused as overlong.
  char32_t min;
  if ((b & 0xE0) == 0xC0) {
    extra = 1, c = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, c = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, c = b & 0x07, min = 0x10000;
  } else {
    // A continuation byte (10xxxxxx) or one from 0xF8 up cannot start a sequence.
    return 0;
  }
  // A sequence cut short by the end of the text is refused before the loop can read past it.
  if (extra >= bytes.size()) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    const unsigned char cont = static_cast<unsigned char>(bytes[k]);
    if ((cont & 0xC0) != 0x80) return 0;
    c = (c << 6) | (cont & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return extra + 1;
}

std::optional<Texto> decode_utf8(std::string_view bytes) {
  Texto out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t c;
    const std::size_t n = utf8_sequence(bytes, c);
    if (n == 0) return std::nullopt;
    out.push_back(c);
    bytes.remove_prefix(n);
  }
  return out;
}

Texto decode_cp1252(std::string_view bytes) {
  // 0x80..0x9F; the rest of the code page is Latin-1.
  static constexpr std::array<char32_t, 32> kHigh = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  Texto out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const unsigned char b = static_cast<unsigned char>(ch);
    // Byte 0x80 takes entry 0, U+20AC; 0xD8 lies outside the table and stands for itself, U+00D8.
    out.push_back(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t{b});
  }
  return out;
}

char* write_utf8(std::u32string_view text, char* out) {
  for (const char32_t c : text) {
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<char>(0xC0 | (c >> 6));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (c >> 12));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | (c >> 18));
      *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out(4 * text.size(), '\0');
  // Cuts off the unused tail: "Ø" reserves four bytes and keeps two.
  out.resize(write_utf8(text, out.data()) - out.data());
  return out;
}

}  // namespace velmor
