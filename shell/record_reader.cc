/*
 * Decodes a file's bytes and cuts the text into records, one with its delimiter at each call of
 * next(). Quotes decide where a record ends: "A={a,b}" in quotes is one record, while without them
 * it gives two, A={a and b}.
 */
#include "shell/record_reader.h"

#include "engine/utf8.h"

namespace velmor {

bool RecordReader::at_line_end() const {
  return pos_ < text_.size() && (text_[pos_] == U'\n' || text_[pos_] == U'\r');
}

void RecordReader::skip_delimiter() {
  if (pos_ >= text_.size()) return;
  if (text_[pos_] == U'\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == U'\n') ++pos_;  // CRLF is one line end
  } else if (text_[pos_] == U'\n' || text_[pos_] == U',') {
    ++pos_;
  }
}

Texto RecordReader::next() {
  while (pos_ < text_.size() && text_[pos_] == U' ') ++pos_;

  Texto record;
  if (pos_ < text_.size() && text_[pos_] == U'"') {
    const std::size_t close = text_.find(U'"', pos_ + 1);
    // A quote left open takes the rest of the text, line ends included.
    const std::size_t end = close == Texto::npos ? text_.size() : close;
    record = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = close == Texto::npos ? end : close + 1;
    while (pos_ < text_.size() && text_[pos_] != U',' && !at_line_end()) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != U',' && !at_line_end()) ++pos_;
    record = text_.substr(start, pos_ - start);
  }
  skip_delimiter();
  return record;
}

Texto decode_text_file(std::string_view bytes) {
  if (std::optional<Texto> text = decode_utf8(bytes)) {
    // Left in, the mark would stand before the opening quote, so next() would read the first
    // record as unquoted and end it at its first comma.
    if (!text->empty() && text->front() == U'\uFEFF') text->erase(0, 1);
    return *std::move(text);
  }
  return decode_cp1252(bytes);
}

}  // namespace velmor
