// Caption sizes for the builds without Qt, from the desktop's tables
// (caption_advances.h), shaped as Qt shapes them: cut into runs of one
// script (and of at most 4096 characters), each run into characters and
// ligatures, whose advances add up with the adjustments of neighbouring
// pairs. On captions of tabled characters the sizes equal the desktop's
// (view/caption_measure.cc) to the bit; a character outside the tables,
// which the desktop draws in some other installed font, counts as wide as
// "M".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "diagram/controls.h"

namespace velmor::web {

diagram::MeasureText table_measure();

// A length of the tables (64ths of a pixel) in twips, the model's unit.
float twips(std::int64_t sixty_fourths);

// Which of kFontAdvances measures `font`: the model's fonts are all tabled;
// another would be measured in the standard font, the first.
std::size_t table_index(const diagram::Font& font);

// Where Qt cuts a caption into the runs it shapes apart (of one script, of
// at most kLongestShapedRun characters): each run's first character and its
// distance from the caption's left edge, in twips. The page draws a long
// caption (the legend, 200,000 characters at k = 13) run by run, each put
// in only while in view.
struct CaptionPiece {
  std::size_t start = 0;  // in characters
  float left = 0;         // in twips
};
std::vector<CaptionPiece> caption_pieces(std::u32string_view caption, const diagram::Font& font);

}  // namespace velmor::web
