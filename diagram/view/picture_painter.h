// An arrow picture stretched onto its box, or at its natural size from the
// box's top-left corner and clipped to the box. The clipping is done on the
// picture's outline, once, so that it holds on every paint device.
#pragma once

#include <QPainterPath>

#include "diagram/view/control_painter.h"

class QSvgRenderer;

namespace velmor::diagram {

class PicturePainter final : public ControlPainter {
 public:
  PicturePainter(QRectF box, const Control& control, const PictureLibrary& library);
  void paint(QPainter& painter, const Look& look, const QRectF& exposed) const override;

 private:
  QSvgRenderer* renderer_;   // null for a picture control without a picture
  QRectF drawn_at_;          // the picture's frame on the window, logical pixels
  bool cut_;                 // drawn_at_ reaches beyond the box
  QPainterPath inside_box_;  // with cut_: the part of the picture within the box
};

}  // namespace velmor::diagram
