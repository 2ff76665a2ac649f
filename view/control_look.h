// The colours and fonts a diagram window lends its controls.
#pragma once

#include <QColor>
#include <QFont>

#include "diagram/controls.h"

namespace velmor::diagram {

struct Look {
  QColor text;          // captions, outlines and arrows: reads on the background
  QColor face;          // the window's background, behind an opaque label
  QFont standard_font;  // for controls without a font of their own
};

// The Qt font for a control's font; an empty family is the standard font.
// Families that Debian does not ship fall back to ones it does
// (use_font_fallbacks).
QFont qt_font(const Font& font, const QFont& standard);

}  // namespace velmor::diagram
