// What "lit" looks like: one colour, amber, as a light fill with a thick
// dark amber outline, and black on the fill. It reads on AFND's light grey
// and on AFD's face colour in a light or a dark scheme alike (the fill is
// light, its outline dark, so one of them stands out from any background),
// and in grey print as a light grey fill with a thick dark grey outline.
//
//   a state        its circle filled, outlined thick; its name in black
//   its ring       outlined thick, not filled (it lies over the name)
//   an arrow       drawn in dark amber on a broad band of the fill
//   a symbol       in black in a box of the fill, outlined thin
//   a note         "acepta", "rechaza": bold black in a box of the fill
//
// The lit look is painted under the control's own painter, which then draws
// it in the lit ink (lit_look()), so a lit control keeps its shape.
#pragma once

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>

#include "diagram/controls.h"
#include "diagram/lighting.h"
#include "view/control_look.h"

class QPainter;

namespace velmor::diagram {

class PictureLibrary;

struct LitColours {
  QColor fill;     // light amber
  QColor outline;  // dark amber
  QColor ink;      // black, on the fill
};
const LitColours& lit_colours();

// How far the lit look reaches beyond a control's reach, logical pixels.
inline constexpr double kLitReach = 4;

// The look the control's own painter draws a marked control in: an arrow
// in dark amber, the rest in black on the fill.
Look lit_look(const Look& look, const Control& control);

// What goes under a control marked `mark` whose box is `box` (logical
// pixels).
void paint_lit_under(QPainter& painter, const Control& control, Mark mark, const QRectF& box,
                     const PictureLibrary& pictures);

// The note at the top-left corner of `shown` (logical pixels).
void paint_note(QPainter& painter, const QString& note, const QRect& shown, const QFont& font);

}  // namespace velmor::diagram
