#include "diagram/view/circle_painter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace velmor::diagram {

void CirclePainter::paint(QPainter& painter, const Look& look, const QRectF&) const {
  // The pen is centred on the outline: half a pixel in from the box's edge
  // keeps the whole line inside the box.
  const double diameter = std::min(box().width(), box().height()) - 1.0;
  if (diameter <= 0) return;
  QRectF circle(0, 0, diameter, diameter);
  circle.moveCenter(box().center());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(look.text, 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
}

}  // namespace velmor::diagram
