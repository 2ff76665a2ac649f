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
//
// Beside each record the reader can tell where it stood in the text (its
// RecordPlace), for messages that point at a line and column; telling it
// changes nothing of what is read.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text.h"

namespace velmor {

// Where a record stood in the decoded text. Lines and columns count from 1,
// in characters, as an editor shows them (CRLF, LF and a lone CR each end a
// line); offsets are 0-based indices into the text.
struct RecordPlace {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t line = 1;    // of the record's first character: its opening quote when quoted
  std::size_t column = 1;  // of that character, after the skipped spaces
  std::size_t begin = 0;   // offset of that character
  bool quoted = false;
  // Offset of the closing quote: kNone when unquoted, or when no quote
  // closed the record and it ran to the end of the text.
  std::size_t close = kNone;
  // What the reader dropped after the closing quote, up to the comma or line
  // end: the offsets [dropped_begin, dropped_end), empty when nothing was.
  std::size_t dropped_begin = 0;
  std::size_t dropped_end = 0;
  // Offset of the comma or line end that closed the record, or the text's
  // size when the text ended it; and that character (U+0000 at the end).
  std::size_t end = 0;
  char32_t delimiter = 0;
  // Line ends inside the record itself (only a quoted record holds any).
  std::size_t line_ends = 0;

  // Offset of the record's first character of content.
  std::size_t content() const { return begin + (quoted ? 1 : 0); }
};

class RecordReader {
 public:
  explicit RecordReader(Texto text) : text_(std::move(text)) {}

  // True once every character has been consumed; tested before each read,
  // so an empty text yields no record.
  bool at_end() const { return pos_ >= text_.size(); }

  // The next record. At the end it is empty.
  Texto next();

  // The same record, and where it stood.
  Texto next(RecordPlace& place);

  // The text read, once reading is over (the reader is left empty).
  Texto take_text() && { return std::move(text_); }

 private:
  bool at_line_end() const;
  void skip_delimiter();  // the comma or line end under pos_, if any
  void new_line_at(std::size_t start) {
    ++line_;
    line_start_ = start;
  }

  Texto text_;
  std::size_t pos_ = 0;         // 0-based index of the next unread character
  std::size_t line_ = 1;        // the line of pos_
  std::size_t line_start_ = 0;  // offset of that line's first character
};

// The characters of a file's bytes, decided by how the file begins:
//   - a UTF-16 byte order mark (FF FE little-endian, FE FF big-endian), what
//     some editors save as "Unicode": UTF-16 in that order, the mark
//     skipped; a lone surrogate or an odd last byte reads as U+FFFD;
//   - UTF-16 without a mark, when one byte of every pair is NUL through the
//     file's first bytes (the high bytes of text that is mostly Latin-1) and
//     the other byte never is: UTF-16 in the order those NULs show;
//   - otherwise UTF-8, its byte order mark (EF BB BF) skipped;
//   - or, when the bytes are not valid UTF-8, Windows-1252 (older files
//     write "Ø" as the single byte 0xD8).
Texto decode_text_file(std::string_view bytes);

enum class TextEncoding {
  kUtf8,
  kUtf8WithMark,
  kUtf16LittleEndian,  // with its mark
  kUtf16BigEndian,
  kUtf16LittleEndianUnmarked,
  kUtf16BigEndianUnmarked,
  kWindows1252,
};

struct DecodedText {
  Texto text;
  TextEncoding encoding = TextEncoding::kUtf8;
};

// The same characters, and which of the encodings above gave them.
DecodedText decode_text(std::string_view bytes);

// What a reading leaves beside the records, for messages that point into
// the file: how it was decoded, the decoded text, and where each record
// stood in it.
struct RecordLayout {
  TextEncoding encoding = TextEncoding::kUtf8;
  Texto text;
  std::vector<RecordPlace> places;  // one per record, in file order
};

}  // namespace velmor
