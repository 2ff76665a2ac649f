/*
 * Walks the bytes one UTF-8 sequence at a time, copying printable ones and escaping the rest;
 * UTF-32 text is encoded first. The appending form writes directly into the caller's string until
 * a character forces that slower path.
 */
#include "engine/line_text.h"

#include <cstdio>

#include "engine/utf8.h"

namespace velmor {
namespace {

bool control(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void append_escape(std::string& out, const char* format, unsigned value) {
  char digits[8];
  std::snprintf(digits, sizeof digits, format, value);
  out += digits;
}

}  // namespace

std::string line_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t c;
    const std::size_t n = utf8_sequence(bytes, c);
    if (n == 0) {
      // Without the cast, a byte like 0xff could be a negative char and print as ffffffff.
      append_escape(out, "\\x%02x", static_cast<unsigned char>(bytes[0]));
      bytes.remove_prefix(1);
      continue;
    }
    if (c == U'\t') {
      out += "\\t";
    } else if (c == U'\n') {
      out += "\\n";
    } else if (c == U'\r') {
      out += "\\r";
    } else if (control(c)) {
      append_escape(out, c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
    } else {
      out.append(bytes.substr(0, n));
    }
    bytes.remove_prefix(n);
  }
  return out;
}

std::string line_text(std::u32string_view text) {
  return line_text(encode_utf8(text));
}

// A text of printable characters (the usual case) is its UTF-8 as it is,
// written in one pass; any other goes the way of line_text().
void append_line_text(std::u32string_view text, std::string& out) {
  const std::size_t at = out.size();
  // UTF-8 needs at most four bytes per character, so the pointer writes below stay inside the
  // string.
  out.resize(at + 4 * text.size());
  char* end = out.data() + at;
  for (const char32_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      *end++ = static_cast<char>(c);
    } else if (control(c) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      // Drops the part of this text already written, keeping what the caller had before it.
      out.resize(at);
      out += line_text(text);
      return;
    } else {
      end = write_utf8(std::u32string_view(&c, 1), end);
    }
  }
  out.resize(end - out.data());
}

}  // namespace velmor
