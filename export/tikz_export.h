// An automaton as a LaTeX document that pdflatex compiles with TikZ and its
// automata library alone, the picture in one tikzpicture a teacher can cut
// out. The states stand in one row in the listing's order, as in the
// windows; the initial and final states are marked the TikZ way (initial,
// accepting); a loop stands above its state, an edge to the next state is
// straight, a longer one forward arcs above the row and any one backward
// sags below it. The DFA's sets follow the picture as its legend, r1 = {q0}.
//
// The page is cut to the picture, so a long row is never clipped; TeX's
// lengths end at about 5.7 m, which bounds the row to kMaxTikzStates.
#pragma once

#include <cstddef>
#include <string>

#include "engine/result.h"
#include "export/automaton_drawing.h"

namespace velmor::cli {

inline constexpr std::size_t kMaxTikzStates = 200;

// UTF-8 text of the document; a failure when the row holds more than
// kMaxTikzStates states.
Result<std::string> tikz(const Drawing& drawing);

// `text` as TeX text: the characters TeX treats specially written as the
// commands that print them, "Ø" as \O{}, the letters of Latin-1 left for
// pdflatex's UTF-8 input and anything its standard fonts cannot show as
// its code point, U+03B5.
std::string tex_text(const Texto& text);

}  // namespace velmor::cli
