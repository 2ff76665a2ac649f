// The controls a diagram build created, as text: one line per control in
// creation order, tab-separated, with the values it holds now (array, index,
// visible 0/1, Left, Top, Width, Height in twips, caption), and for the AFD
// a last line with the legend.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "diagram/controls.h"

namespace velmor {

// The shortest decimal that reads back as the same float, never in
// exponent notation: 1000, 2607.5, -185; 0 for -0 too.
std::string number(float value);

// The listing, handed to `out` piece by piece in order; no piece after one
// that `out` could not take (it returns false).
void list_controls(const diagram::Window& window, bool with_legend,
                   const std::function<bool(std::string_view)>& out);

}  // namespace velmor
