// A circle shape: the largest circle that fits its box, centred, outline
// only, one pixel wide.
#pragma once

#include "view/control_painter.h"

namespace velmor::diagram {

class CirclePainter final : public ControlPainter {
 public:
  using ControlPainter::ControlPainter;
  void paint(QPainter& painter, const Look& look, const QRectF& exposed) const override;
};

}  // namespace velmor::diagram
