#include "shell/control_listing.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// A caption in UTF-8 and the line's end.
void append_caption(std::string& out, const Texto& caption) {
  const std::size_t start = out.size();
  out.resize(start + 4 * caption.size() + 1);
  char* p = write_utf8(caption, out.data() + start);
  *p++ = '\n';
  out.resize(static_cast<std::size_t>(p - out.data()));
}

// Room for a line's fields before its caption: the name, the index and
// four numbers with their tabs.
constexpr std::size_t kFieldsRoom = 64 + 16 + 5 * kNumberRoom;

// One line at the end of `out`: its fields through a buffer of their own, its
// caption into room made for its longest encoding.
void append_line(std::string& out, std::string_view name, int index, const diagram::Control& c,
                 Fractions& fractions) {
  char fields[kFieldsRoom];
  const std::string_view shown_name = name.substr(0, 64);  // names are the windows' own, short
  char* p = write_text(shown_name, fields);
  *p++ = '\t';
  p = std::to_chars(p, p + 16, index).ptr;
  *p++ = '\t';
  *p++ = c.visible ? '1' : '0';
  for (float value : {c.left, c.top, c.width, c.height}) {
    *p++ = '\t';
    p = fractions.write(value, p);
  }
  *p++ = '\t';
  out.append(fields, p);
  append_caption(out, c.caption);
}

}  // namespace

std::string number(float value) {
  char text[kNumberRoom];
  return std::string(text, write_number(value, text));
}

void list_controls(const diagram::Window& window, bool with_legend,
                   const std::function<bool(std::string_view)>& out) {
  std::string piece;
  piece.reserve(2 * kPiece);
  Fractions fractions;
  bool written = true;
  auto hand_on_full_piece = [&] {
    if (piece.size() < kPiece) return;
    written = written && out(piece);
    piece.clear();
  };
  for (const diagram::ControlRef& ref : window.created()) {
    append_line(piece, ref.name, ref.index, *ref.control, fractions);
    hand_on_full_piece();
  }
  if (with_legend) {
    piece += "Referencia\t";
    append_caption(piece, window.at("Referencia").caption);
  }
  if (written && !piece.empty()) out(piece);
}

}  // namespace velmor
