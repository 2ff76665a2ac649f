#include "shell/control_listing.h"

#include <charconv>

#include "engine/utf8.h"

namespace velmor {
namespace {

// Room for any float in fixed notation: 39 digits before the point, 45
// after it for the smallest subnormal, a sign and the point.
constexpr std::size_t kNumberRoom = 96;

char* write_number(float value, char* out) {
  if (value == 0) {  // and not "-0"
    *out = '0';
    return out + 1;
  }
  return std::to_chars(out, out + kNumberRoom, value, std::chars_format::fixed).ptr;
}

char* write_text(std::string_view text, char* out) {
  return std::copy(text.begin(), text.end(), out);
}

// One line, written at the end of `out` into room made for its longest form.
void append_line(std::string& out, std::string_view name, int index, const diagram::Control& c) {
  const std::size_t start = out.size();
  out.resize(start + name.size() + 4 * c.caption.size() + 5 * kNumberRoom);
  char* p = write_text(name, out.data() + start);
  *p++ = '\t';
  p = std::to_chars(p, p + kNumberRoom, index).ptr;
  *p++ = '\t';
  *p++ = c.visible ? '1' : '0';
  for (float value : {c.left, c.top, c.width, c.height}) {
    *p++ = '\t';
    p = write_number(value, p);
  }
  *p++ = '\t';
  p = write_utf8(c.caption, p);
  *p++ = '\n';
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace

std::string number(float value) {
  char text[kNumberRoom];
  return std::string(text, write_number(value, text));
}

std::string list_controls(const diagram::Window& window, bool with_legend) {
  std::string out;
  for (const diagram::ControlRef& ref : window.created())
    append_line(out, ref.name, ref.index, window.at(ref.name, ref.index));
  if (with_legend) {
    const Texto& legend = window.at("Referencia").caption;
    const std::size_t start = out.size();
    out.resize(start + 12 + 4 * legend.size());
    char* p = write_text("Referencia\t", out.data() + start);
    p = write_utf8(legend, p);
    *p++ = '\n';
    out.resize(static_cast<std::size_t>(p - out.data()));
  }
  return out;
}

}  // namespace velmor
