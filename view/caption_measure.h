// Caption sizes from Qt's font metrics, in twips, for the builds.
//
// A build sets tens of thousands of captions and few distinct ones ("a" and
// "b" on every arrow; r1, r2, ... once each). A caption of plain ASCII is the
// sum of its characters' advances wherever the font shapes no pair of its
// neighbours together; any other caption is measured once per distinct text
// and font within a build. The one long caption, the legend, runs to
// hundreds of thousands of characters: where it cannot be summed, it is
// measured in pieces cut where Qt's own shaping cuts it, so that the pieces
// add up to exactly what the whole line measures.
#pragma once

#include "diagram/controls.h"

namespace velmor::diagram {

// A fresh measure for one build: the control's font, or the standard font
// for a control without one of its own.
MeasureText qt_measure();

}  // namespace velmor::diagram
