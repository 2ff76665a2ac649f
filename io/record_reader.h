// A sequential reader of comma- or line-delimited records, the way
// "AFND.TXT" is written: one quoted record per line.
//
//   - A record ends at a comma or at a line end (LF, CRLF or CR).
//   - Spaces before a record are skipped.
//   - A record that begins with a double quote ends at the next double quote;
//     it may hold commas (and line ends), and the quotes are not part of it.
//     Whatever follows the closing quote up to the next comma or line end is
//     dropped.
//   - The comma or line end that closes a record is consumed with it, so a
//     final line end yields no extra record, while an empty line is an empty
//     record.
//
// Records are taken as plain text, unchanged: an unquoted record keeps its
// trailing spaces.
#pragma once

#include <string_view>
#include <utility>

#include "engine/text.h"

namespace velmor {

class RecordReader {
 public:
  explicit RecordReader(Texto text) : text_(std::move(text)) {}

  // True once every character has been consumed; tested before each read,
  // so an empty text yields no record.
  bool at_end() const { return pos_ >= text_.size(); }

  // The next record. At the end it is empty.
  Texto next();

 private:
  bool at_line_end() const;
  void skip_delimiter();  // the comma or line end under pos_, if any

  Texto text_;
  std::size_t pos_ = 0;  // 0-based index of the next unread character
};

// The characters of a file's bytes, decided by how the file begins:
//   - a UTF-16 byte order mark (FF FE little-endian, FE FF big-endian), what
//     some editors save as "Unicode": UTF-16 in that order, the mark
//     skipped; a lone surrogate or an odd last byte reads as U+FFFD;
//   - otherwise UTF-8, its byte order mark (EF BB BF) skipped;
//   - or, when the bytes are not valid UTF-8, Windows-1252 (older files
//     write "Ø" as the single byte 0xD8).
Texto decode_text_file(std::string_view bytes);

}  // namespace velmor
