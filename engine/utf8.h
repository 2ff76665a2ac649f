// Conversions between the engine's texts (one char32_t per character) and
// the bytes of files, terminals and the toolkit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text.h"

namespace velmor {

// The length of the one well-formed UTF-8 sequence that `bytes` (not
// empty) starts with, its character in `c`; 0 when it starts with none.
std::size_t utf8_sequence(std::string_view bytes, char32_t& c);

// Strict UTF-8: nullopt on any malformed, overlong or surrogate sequence.
std::optional<Texto> decode_utf8(std::string_view bytes);

// Windows-1252, the code page of older files that write "Ø" as byte 0xD8.
// The five bytes that code page leaves undefined map to U+0080..U+009F.
Texto decode_cp1252(std::string_view bytes);

// The project's one UTF-8 encoder: writes `text` at `out`, which has room
// for four bytes per character, and returns the end of what it wrote.
char* write_utf8(std::u32string_view text, char* out);

// The same, as a string of its own.
std::string encode_utf8(std::u32string_view text);

}  // namespace velmor
