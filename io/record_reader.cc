#include "io/record_reader.h"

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

namespace {

constexpr char32_t kReplacement = 0xFFFD;

Texto decode_utf16(std::string_view bytes, bool big_endian) {
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto hi = static_cast<unsigned char>(bytes[big_endian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[big_endian ? i + 1 : i]);
    return char32_t{hi} << 8 | lo;
  };
  const auto is_high = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  const auto is_low = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  Texto out;
  out.reserve(bytes.size() / 2 + 1);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    if (is_high(u) && i + 3 < bytes.size() && is_low(unit(i + 2))) {
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
      i += 2;
    } else {
      out.push_back(is_high(u) || is_low(u) ? kReplacement : u);
    }
  }
  if (i < bytes.size()) out.push_back(kReplacement);
  return out;
}

}  // namespace

Texto decode_text_file(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return decode_utf16(bytes.substr(2), /*big_endian=*/false);
  if (bytes.starts_with("\xFE\xFF")) return decode_utf16(bytes.substr(2), /*big_endian=*/true);
  if (std::optional<Texto> text = decode_utf8(bytes)) {
    if (!text->empty() && text->front() == U'\uFEFF') text->erase(0, 1);
    return *std::move(text);
  }
  return decode_cp1252(bytes);
}

}  // namespace velmor
