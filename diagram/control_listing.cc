#include "diagram/control_listing.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "diagram/fixed_decimal.h"
#include "engine/utf8.h"

namespace velmor {
namespace {

// The listing goes out in pieces of about this many bytes: some hundred
// lines, so that a listing of megabytes is never held whole.
constexpr std::size_t kPiece = 64 * 1024;

// A caption is encoded in parts of at most this many characters, at most
// kPiece bytes: the legend runs to hundreds of thousands of characters.
constexpr std::size_t kCaptionPart = kPiece / 4;

// Room for any float in fixed notation.
constexpr std::size_t kNumberRoom = kFixedDecimalRoom;

// Room for a line's fields between its name and its caption: the index,
// visible and four numbers, with their tabs.
constexpr std::size_t kFieldsRoom = 16 + 4 * (1 + kNumberRoom) + 1;

// Nearly every position is a whole number of twips or a half. Below 2^24
// in size the floats next to a whole number or a half lie at most one
// apart, so no shorter decimal reads back as it: the shortest decimal of a
// whole number is its digits and that of a half ends in ".5". (Below 2^23 a
// float holds every half, from there to 2^24 whole numbers alone.)
bool whole_or_half(float value) {
  constexpr float kBelow = 1 << 24;
  return std::abs(value) < kBelow && std::trunc(2 * value) == 2 * value;
}

char* write_number(float value, char* out) {
  if (value == 0) {  // and not "-0"
    *out = '0';
    return out + 1;
  }
  // Whole numbers and halves written from their halves buy 9-10% of
  // --controls dfa at k = 13, whole process, over the general formatting.
  if (whole_or_half(value)) {
    if (value < 0) *out++ = '-';
    const auto halves = static_cast<std::uint32_t>(std::abs(2 * value));
    out = std::to_chars(out, out + kNumberRoom, halves / 2).ptr;
    if (halves % 2 == 0) return out;
    *out++ = '.';
    *out++ = '5';
    return out;
  }
  return write_fixed_decimal(value, out);
}

// The listing as it is written: pieces of about kPiece bytes handed on as
// they fill, none after one that `out` could not take.
class Pieces {
 public:
  explicit Pieces(const std::function<bool(std::string_view)>& out) : out_(out) {
    held_.reserve(2 * kPiece);
  }

  // The fields after the name are formatted into one array and appended
  // whole.
  void line(std::string_view name, int index, const diagram::Control& c) {
    held_.append(name);
    char fields[kFieldsRoom];
    char* p = fields;
    *p++ = '\t';
    p = std::to_chars(p, fields + kFieldsRoom, index).ptr;
    *p++ = '\t';
    *p++ = c.visible ? '1' : '0';
    for (float value : {c.left, c.top, c.width, c.height}) {
      *p++ = '\t';
      p = write_number(value, p);
    }
    *p++ = '\t';
    held_.append(fields, p);
    caption(c.caption);
  }

  // The legend's line.
  void legend(const Texto& legend) {
    held_ += "Referencia\t";
    caption(legend);
  }

  // What is left, handed on at the end.
  void finish() {
    if (written_ && !held_.empty()) written_ = out_(held_);
  }

 private:
  void caption(std::u32string_view text) {
    while (!text.empty()) {
      const std::u32string_view part = text.substr(0, kCaptionPart);
      const std::size_t start = held_.size();
      held_.resize(start + 4 * part.size());
      held_.resize(static_cast<std::size_t>(write_utf8(part, held_.data() + start) - held_.data()));
      text.remove_prefix(part.size());
      if (!text.empty()) hand_on_if_full();
    }
    held_ += '\n';
    hand_on_if_full();
  }

  void hand_on_if_full() {
    if (held_.size() < kPiece) return;
    written_ = written_ && out_(held_);
    held_.clear();
  }

  const std::function<bool(std::string_view)>& out_;
  std::string held_;
  bool written_ = true;
};

}  // namespace

std::string number(float value) {
  char text[kNumberRoom];
  return std::string(text, write_number(value, text));
}

void list_controls(const diagram::Window& window, bool with_legend,
                   const std::function<bool(std::string_view)>& out) {
  Pieces pieces(out);
  for (const diagram::ControlRef& ref : window.created())
    pieces.line(ref.name, ref.index, *ref.control);
  if (with_legend) pieces.legend(window.at("Referencia").caption);
  pieces.finish();
}

}  // namespace velmor
