// Caption sizes from Qt's font metrics, in twips, for the builds.
//
// A build sets tens of thousands of captions and few distinct ones ("a" and
// "b" on every arrow; r1, r2, ... once each), so each distinct caption and
// font is measured once within a build. The one long caption, the legend,
// runs to hundreds of thousands of characters and is measured in parts at
// once on a few threads: it is cut between two spaces, where no font joins
// or kerns glyphs, so the parts' advances (whole 64ths of a pixel each) add
// up to exactly the whole line's.
#pragma once

#include "diagram/controls.h"

namespace velmor::diagram {

// A fresh measure for one build: the control's font, or the standard font
// for a control without one of its own.
MeasureText qt_measure();

}  // namespace velmor::diagram
