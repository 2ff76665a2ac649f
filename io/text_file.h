// An automaton file as a text to edit and write back: its characters as the
// loader decodes them (io/record_reader.h), its line ends each made one
// "\n", and the format to write it back in, so that saving a file that was
// not changed gives back its bytes.
//
// The format is the file's encoding and the kind of its first line end
// (LF, CRLF or a lone CR; LF when it has none). A file that mixes line ends
// is written back with the first kind throughout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text.h"
#include "io/record_reader.h"  // TextEncoding

namespace velmor {

enum class LineEnd { kLf, kCrLf, kCr };

struct TextFormat {
  TextEncoding encoding = TextEncoding::kUtf8;
  LineEnd line_end = LineEnd::kLf;
};

struct EditableText {
  Texto text;  // lines end in "\n"
  TextFormat format;
};

EditableText editable_text(std::string_view bytes);

// The bytes of `text` (lines ending in "\n") in `format`; nullopt when the
// encoding cannot hold one of its characters (Windows-1252 has no "ε").
std::optional<std::string> file_bytes(const Texto& text, const TextFormat& format);

// What an encoding is called in a question to the user: "Windows-1252".
std::string_view encoding_name(TextEncoding encoding);

}  // namespace velmor
