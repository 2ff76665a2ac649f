/*
 * Decodes bytes into text whose line ends are all single line feeds, and encodes such text back
 * into bytes. The two directions are linked only by the TextFormat: editable_text() records the
 * encoding and first line end that file_bytes() later needs. Going back, line ends are expanded
 * first, on characters, and the result is then encoded, so a CR or LF takes the width of the
 * chosen encoding. Only Windows-1252 can refuse a character.
 */
#include "io/text_file.h"

#include <array>

#include "engine/utf8.h"
#include "io/record_reader.h"

namespace velmor {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The characters with each line end (CRLF, LF, a lone CR) made one LF, and
// the kind of the first.
LineEnd to_line_feeds(Texto& text) {
  // Stays empty until a line end is met, so later ones of another kind cannot replace the first.
  std::optional<LineEnd> first;
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\r') {
      const bool pair = i + 1 < text.size() && text[i + 1] == U'\n';
      if (!first) first = pair ? LineEnd::kCrLf : LineEnd::kCr;
      if (pair) ++i;
      c = U'\n';
    } else if (c == U'\n' && !first) {
      first = LineEnd::kLf;
    }
    // Compacts in place: out never passes i, because a CRLF reads two characters and writes one.
    // "a\r\nb" becomes "a\nb" and the size drops from 4 to 3.
    text[out++] = c;
  }
  text.resize(out);
  return first.value_or(LineEnd::kLf);
}

void append_utf16(std::string& out, char32_t c, bool big_endian) {
  const auto unit = [&](char32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += big_endian ? hi : lo;
    out += big_endian ? lo : hi;
  };
  if (c < 0x10000) return unit(c);
  // Above U+FFFF the remaining 20 bits are split into two surrogates: U+1F600 leaves 0xF600,
  // giving D83D then DE00.
  c -= 0x10000;
  unit(0xD800 + (c >> 10));
  unit(0xDC00 + (c & 0x3FF));
}

// Windows-1252's byte for `c`, or nullopt.
std::optional<char> cp1252_byte(char32_t c) {
  // In these ranges the byte equals the code point; only 0x80 to 0x9F need the table.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // The characters of bytes 0x80 to 0x9F, decoded once rather than for
  // each character written.
  static const Texto kHigh = decode_cp1252(
      "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
      "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F");
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    // The index gives the byte back, which relies on one decoded character per byte: "€" is at
    // index 0, so 0x80.
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

}  // namespace

EditableText editable_text(std::string_view bytes) {
  DecodedText decoded = decode_text(bytes);
  EditableText out{std::move(decoded.text), {decoded.encoding, LineEnd::kLf}};
  out.format.line_end = to_line_feeds(out.text);
  return out;
}

std::optional<std::string> file_bytes(const Texto& text, const TextFormat& format) {
  Texto lines;
  lines.reserve(text.size() + text.size() / 16);
  for (const char32_t c : text) {
    if (c != U'\n') {
      lines += c;
    } else if (format.line_end == LineEnd::kCrLf) {
      lines += U"\r\n";
    } else {
      lines += format.line_end == LineEnd::kCr ? U'\r' : U'\n';
    }
  }
  switch (format.encoding) {
    case TextEncoding::kUtf8:
      return encode_utf8(lines);
    case TextEncoding::kUtf8WithMark:
      return std::string(kUtf8Mark) + encode_utf8(lines);
    case TextEncoding::kUtf16LittleEndian:
    case TextEncoding::kUtf16BigEndian:
    case TextEncoding::kUtf16LittleEndianUnmarked:
    case TextEncoding::kUtf16BigEndianUnmarked: {
      const bool big = format.encoding == TextEncoding::kUtf16BigEndian ||
                       format.encoding == TextEncoding::kUtf16BigEndianUnmarked;
      const bool marked = format.encoding == TextEncoding::kUtf16LittleEndian ||
                          format.encoding == TextEncoding::kUtf16BigEndian;
      std::string out;
      out.reserve(2 * lines.size() + 2);
      // The mark goes through the same byte order as the text, giving FF FE or FE FF.
      if (marked) append_utf16(out, 0xFEFF, big);
      for (const char32_t c : lines) append_utf16(out, c, big);
      return out;
    }
    case TextEncoding::kWindows1252: {
      std::string out;
      out.reserve(lines.size());
      for (const char32_t c : lines) {
        const std::optional<char> byte = cp1252_byte(c);
        // One character without a byte abandons the whole result, so the caller never gets partial
        // output.
        if (!byte) return std::nullopt;
        out += *byte;
      }
      return out;
    }
  }
  return std::nullopt;
}

std::string_view encoding_name(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return "UTF-8";
    case TextEncoding::kUtf8WithMark:
      return "UTF-8 con marca de orden";
    case TextEncoding::kUtf16LittleEndian:
    case TextEncoding::kUtf16BigEndian:
    case TextEncoding::kUtf16LittleEndianUnmarked:
    case TextEncoding::kUtf16BigEndianUnmarked:
      return "UTF-16";
    case TextEncoding::kWindows1252:
      return "Windows-1252";
  }
  return "";
}

}  // namespace velmor
