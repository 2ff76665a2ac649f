#include "io/record_reader.h"

#include <algorithm>
#include <optional>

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
    new_line_at(pos_);
  } else if (text_[pos_] == U'\n') {
    new_line_at(++pos_);
  } else if (text_[pos_] == U',') {
    ++pos_;
  }
}

Texto RecordReader::next() {
  RecordPlace unused;
  return next(unused);
}

Texto RecordReader::next(RecordPlace& place) {
  while (pos_ < text_.size() && text_[pos_] == U' ') ++pos_;

  place = RecordPlace{};
  place.line = line_;
  place.column = pos_ - line_start_ + 1;
  place.begin = pos_;
  Texto record;
  if (pos_ < text_.size() && text_[pos_] == U'"') {
    place.quoted = true;
    // The closing quote, counting the line ends on the way: a quoted record
    // may run over several lines.
    const std::size_t lines_before = line_;
    std::size_t close = pos_ + 1;
    for (; close < text_.size() && text_[close] != U'"'; ++close) {
      if (text_[close] == U'\r') {
        if (close + 1 < text_.size() && text_[close + 1] == U'\n') ++close;
        new_line_at(close + 1);
      } else if (text_[close] == U'\n') {
        new_line_at(close + 1);
      }
    }
    place.line_ends = line_ - lines_before;
    record = text_.substr(pos_ + 1, close - pos_ - 1);
    if (close < text_.size()) {
      place.close = close;
      pos_ = close + 1;
    } else {
      pos_ = close;
    }
    place.dropped_begin = pos_;
    while (pos_ < text_.size() && text_[pos_] != U',' && !at_line_end()) ++pos_;
    place.dropped_end = pos_;
  } else {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != U',' && !at_line_end()) ++pos_;
    record = text_.substr(start, pos_ - start);
  }
  place.end = pos_;
  place.delimiter = pos_ < text_.size() ? text_[pos_] : 0;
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

// UTF-16 without a mark: in the first bytes, the byte of every pair that
// would be a character's high byte is NUL for at least three pairs in four
// (Latin-1 text, with room for a few other characters such as typographic
// quotes), and the other byte is never NUL. Text in any other encoding holds
// no NUL at all, so no file without NULs is taken for UTF-16.
std::optional<bool> unmarked_utf16_big_endian(std::string_view bytes) {
  constexpr std::size_t kSample = 512;
  const std::size_t pairs = std::min(bytes.size(), kSample) / 2;
  if (pairs < 2) return std::nullopt;
  std::size_t nul_first = 0;
  std::size_t nul_second = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    nul_first += bytes[2 * i] == '\0';
    nul_second += bytes[2 * i + 1] == '\0';
  }
  const auto mostly = [&](std::size_t nuls) { return 4 * nuls >= 3 * pairs; };
  if (nul_first == 0 && mostly(nul_second)) return false;
  if (nul_second == 0 && mostly(nul_first)) return true;
  return std::nullopt;
}

}  // namespace

DecodedText decode_text(std::string_view bytes) {
  using enum TextEncoding;
  if (bytes.starts_with("\xFF\xFE")) {
    return {decode_utf16(bytes.substr(2), /*big_endian=*/false), kUtf16LittleEndian};
  }
  if (bytes.starts_with("\xFE\xFF")) {
    return {decode_utf16(bytes.substr(2), /*big_endian=*/true), kUtf16BigEndian};
  }
  if (const std::optional<bool> big_endian = unmarked_utf16_big_endian(bytes)) {
    return {decode_utf16(bytes, *big_endian),
            *big_endian ? kUtf16BigEndianUnmarked : kUtf16LittleEndianUnmarked};
  }
  if (std::optional<Texto> text = decode_utf8(bytes)) {
    if (!text->empty() && text->front() == U'\uFEFF') {
      text->erase(0, 1);
      return {*std::move(text), kUtf8WithMark};
    }
    return {*std::move(text), kUtf8};
  }
  return {decode_cp1252(bytes), kWindows1252};
}

Texto decode_text_file(std::string_view bytes) {
  return decode_text(bytes).text;
}

}  // namespace velmor
