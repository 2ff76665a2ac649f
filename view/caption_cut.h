// How far the first characters of a one-line caption reach, for a label
// painted only as far as them: the legend as far as the states found so
// far. The widths are measured a piece at a time, from the nearest cut
// measured before, so that stepping along a legend of hundreds of
// thousands of characters measures each piece once. Cuts come before a
// space (an entry begins with five), and a line's stretches never shape
// across a space (view/caption_layout.h), so the pieces add up to the
// width of the whole.
#pragma once

#include <QFont>
#include <cstddef>
#include <map>
#include <string_view>

namespace velmor::diagram {

class CaptionCut {
 public:
  // Logical pixels; the same caption and font every time, until reset().
  // Only the piece not measured before is made a QString.
  double width(std::u32string_view caption, const QFont& font, std::size_t characters);
  void reset() { measured_ = {{0, 0.0}}; }

 private:
  std::map<std::size_t, double> measured_{{0, 0.0}};  // characters, width
};

}  // namespace velmor::diagram
