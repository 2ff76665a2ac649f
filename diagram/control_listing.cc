#include "diagram/control_listing.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/utf8.h"

namespace velmor {
namespace {

// The listing goes out in pieces of about this many bytes: some hundred
// lines, so that a listing of megabytes is never held whole.
constexpr std::size_t kPiece = 64 * 1024;

// Room for any float in fixed notation: 39 digits before the point, 45
// after it for the smallest subnormal, a sign and the point.
constexpr std::size_t kNumberRoom = 96;

// Nearly every position is a whole number of twips or a half, written
// directly. Below 2^24 in size the floats next to a whole number or a half
// lie at most one apart, so no shorter decimal reads back as it: the shortest
// decimal of a whole number is its digits and that of a half ends in ".5".
// (Below 2^23 a float holds every half, from there to 2^24 whole numbers
// alone.)
bool whole_or_half(float value) {
  constexpr float kBelow = 1 << 24;
  return std::abs(value) < kBelow && std::trunc(2 * value) == 2 * value;
}

char* write_number(float value, char* out) {
  if (value == 0) {  // and not "-0"
    *out = '0';
    return out + 1;
  }
  if (whole_or_half(value)) {
    const auto halves = static_cast<std::int32_t>(2 * value);
    if (halves < 0) *out++ = '-';
    const std::uint32_t size = halves < 0 ? -static_cast<std::uint32_t>(halves) : halves;
    out = std::to_chars(out, out + kNumberRoom, size / 2).ptr;
    if (size % 2 == 0) return out;
    *out++ = '.';
    *out++ = '5';
    return out;
  }
  return std::to_chars(out, out + kNumberRoom, value, std::chars_format::fixed).ptr;
}

// The other positions are measured sizes of labels, fractions that
// std::to_chars takes long to write shortest; a diagram holds few distinct
// ones (the symbol labels of one symbol are all as wide, every label as
// high), so each is written once and copied after.
class Fractions {
 public:
  char* write(float value, char* out) {
    if (whole_or_half(value)) return write_number(value, out);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    Slot& slot = slots_[(bits * 2654435761u) >> (32 - kSlotBits)];
    if (slot.size == 0 || slot.bits != bits) {
      char* const end = write_number(value, slot.text.data());
      slot.bits = bits;
      slot.size = static_cast<std::uint8_t>(end - slot.text.data());
    }
    return std::copy_n(slot.text.data(), slot.size, out);
  }

 private:
  static constexpr int kSlotBits = 6;
  struct Slot {
    std::uint32_t bits = 0;
    std::uint8_t size = 0;  // 0: empty; every number writes at least one character
    std::array<char, kNumberRoom> text;
  };
  std::array<Slot, 1 << kSlotBits> slots_;
};

char* write_text(std::string_view text, char* out) {
  return std::copy(text.begin(), text.end(), out);
}

// Room for a line's fields before its caption: the name, the index and
// four numbers with their tabs.
constexpr std::size_t kFieldsRoom = 64 + 16 + 5 * kNumberRoom;

// The listing as it is written: pieces of about kPiece bytes handed on as
// they fill, none after one that `out` could not take. Each line is
// written straight into the buffer, which has room past kPiece for the
// longest line it takes whole.
class Pieces {
 public:
  explicit Pieces(const std::function<bool(std::string_view)>& out)
      : out_(out), buffer_(std::make_unique_for_overwrite<char[]>(kRoom)), end_(buffer_.get()) {}

  // One line: its fields, then its caption in parts that fit a piece, since
  // the legend runs to hundreds of thousands of characters.
  void line(std::string_view name, int index, const diagram::Control& c) {
    char* p = write_text(name.substr(0, 64), end_);  // names are the windows' own, short
    *p++ = '\t';
    p = std::to_chars(p, p + 16, index).ptr;
    *p++ = '\t';
    *p++ = c.visible ? '1' : '0';
    for (float value : {c.left, c.top, c.width, c.height}) {
      *p++ = '\t';
      p = fractions_.write(value, p);
    }
    *p++ = '\t';
    end_ = p;
    caption(c.caption);
  }

  // The legend's line.
  void legend(const Texto& legend) {
    end_ = write_text("Referencia\t", end_);
    caption(legend);
  }

  // What is left, handed on at the end.
  void finish() {
    if (written_ && end_ != buffer_.get()) written_ = out_(held());
  }

 private:
  static constexpr std::size_t kCaptionPart = kPiece / 4;  // characters: at most kPiece bytes
  static constexpr std::size_t kRoom = kPiece + kFieldsRoom + 4 * kCaptionPart + 1;

  void caption(std::u32string_view text) {
    while (text.size() > kCaptionPart) {
      end_ = write_utf8(text.substr(0, kCaptionPart), end_);
      hand_on_if_full();
      text.remove_prefix(kCaptionPart);
    }
    end_ = write_utf8(text, end_);
    *end_++ = '\n';
    hand_on_if_full();
  }

  std::string_view held() const {
    return {buffer_.get(), static_cast<std::size_t>(end_ - buffer_.get())};
  }

  // Below kPiece there is room for one more line's fields and a part of
  // its caption.
  void hand_on_if_full() {
    if (held().size() < kPiece) return;
    written_ = written_ && out_(held());
    end_ = buffer_.get();
  }

  const std::function<bool(std::string_view)>& out_;
  std::unique_ptr<char[]> buffer_;  // kRoom bytes
  char* end_;                       // of what the buffer holds
  Fractions fractions_;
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
