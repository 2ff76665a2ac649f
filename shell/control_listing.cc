#include "shell/control_listing.h"

#include <charconv>

#include "engine/utf8.h"

namespace velmor {

std::string number(float value) {
  if (value == 0) return "0";  // and not "-0"
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

std::string list_controls(const diagram::Window& window, bool with_legend) {
  std::string out;
  for (const diagram::ControlRef& ref : window.created()) {
    const diagram::Control& c = window.at(ref.name, ref.index);
    out += ref.name + '\t' + std::to_string(ref.index) + '\t' + (c.visible ? '1' : '0') + '\t' +
           number(c.left) + '\t' + number(c.top) + '\t' + number(c.width) + '\t' +
           number(c.height) + '\t' + encode_utf8(c.caption) + '\n';
  }
  if (with_legend) out += "Referencia\t" + encode_utf8(window.at("Referencia").caption) + '\n';
  return out;
}

}  // namespace velmor
