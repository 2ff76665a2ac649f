// An automaton as a LaTeX document that pdflatex compiles with TikZ and its
// automata library alone, the picture in one tikzpicture a teacher can cut
// out. The states stand in one row in the listing's order, as in the
// windows; the initial and final states are marked the TikZ way (initial,
// accepting); a loop stands above its state, an edge to the next state is
// straight, a longer one forward arcs above the row and any one backward
// sags below it. The DFA's sets follow the picture as its legend, r1 = {q0};
// the minimal DFA's classes the same way, m1 = {r1,r3}.
//
// The page is cut to the picture, so a long row is never clipped. TeX sets
// the bounds: its lengths end at about 5.7 m (16384 pt), its memory holds
// some 5 million words, and it reads no source line of more than 200,000
// bytes. So a label or a set longer than kTikzLine characters goes on
// lines of at most kTikzLine, each a line of the source too, which keeps a
// row of kMaxTikzStates within the width; and past any limit below the
// picture is refused, with a pointer to --dot. The height is the page's as
// the picture's own geometry and its lines of text make it (an arc over
// the whole row rises 3 m), over-estimated. Each limit was measured with
// pdflatex on the largest picture that keeps to them all.
#pragma once

#include <cstddef>
#include <string>

#include "engine/result.h"
#include "export/automaton_drawing.h"

namespace velmor::exports {

inline constexpr std::size_t kMaxTikzStates = 200;
inline constexpr std::size_t kMaxTikzEdges = 3000;     // arrows, parallel ones joined as one
inline constexpr std::size_t kMaxTikzSymbols = 50000;  // on all the arrows together
inline constexpr int kMaxTikzHeightCm = 562;           // of the page: 16000 pt
inline constexpr std::size_t kTikzLine = 40;           // characters

// UTF-8 text of the document; a failure past any of the limits above.
Result<std::string> tikz(const Drawing& drawing);

// `text` as TeX text: the characters TeX treats specially written as the
// commands that print them, "Ø" as \O{}, the letters of Latin-1 left for
// pdflatex's UTF-8 input and anything its standard fonts cannot show as
// its code point, U+03B5.
std::string tex_text(const Texto& text);

}  // namespace velmor::exports
