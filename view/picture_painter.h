// An arrow picture on its control: stretched onto the box, or at its
// natural size from the box's top-left corner and clipped to the box.
//
// A stretched picture's line follows its box; its arrowhead keeps the size
// it has in the picture's natural size, stands at the line's end and is
// turned along the line's last direction. So a long arch or a flat sag gets
// the same small head as a short arrow, where a head stretched with its box
// would grow into a wedge that covers labels and other arrows. The head may
// reach a little beyond the box.
//
// The clipping of a picture at its natural size is done on the picture's
// outline, so that it holds on every paint device (this Qt writes SVG files
// without clipping); once for each width of line it is painted with (one
// at 100 %, another in a zoomed view).
#pragma once

#include <QPainterPath>
#include <QPolygonF>

#include "view/control_painter.h"
#include "view/picture_library.h"

namespace velmor::diagram {

// An arrow placed on a window, logical pixels.
struct PlacedArrow {
  QPainterPath line;
  QPolygonF head;
};

// `arrow` drawn onto `bounds`: the line mapped from the picture's frame onto
// the bounds, the head at its natural size.
PlacedArrow place_arrow(const ArrowPicture& arrow, const QRectF& bounds);

// The bounds a picture control whose box is `box` draws `arrow` onto: the
// box when the control stretches its picture, else the picture's natural
// size from the box's top-left corner.
QRectF picture_bounds(const Control& control, const ArrowPicture& arrow, const QRectF& box);

class PicturePainter final : public ControlPainter {
 public:
  PicturePainter(QRectF box, const Control& control, const PictureLibrary& library);
  void paint(QPainter& painter, const Look& look, const QRectF& exposed) const override;

 private:
  bool drawn_ = false;  // a picture control with a picture and a box
  PlacedArrow arrow_;   // where the picture goes
  bool level_ = false;  // the line is horizontal: it is laid on whole device pixels
  bool cut_ = false;    // drawn at its natural size, reaching beyond the box
  // With cut_: the part of the picture within the box, for lines of
  // `cut_width_` (the painter's units).
  mutable QPainterPath inside_box_;
  mutable double cut_width_ = 0;
};

}  // namespace velmor::diagram
