#include "view/circle_painter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "view/device_lines.h"

namespace velmor::diagram {

void CirclePainter::paint(QPainter& painter, const Look& look, const QRectF&) const {
  // The pen is centred on the outline: half a line in from the box's edge
  // keeps the whole line inside the box, and a box on device pixels keeps
  // the line on them too.
  const DeviceLines lines(painter);
  const QRectF on_device(QPointF(lines.edge(box().left()), lines.edge(box().top())),
                         QPointF(lines.edge(box().right()), lines.edge(box().bottom())));
  const double diameter = std::min(on_device.width(), on_device.height()) - lines.width();
  if (diameter <= 0) return;
  QRectF circle(0, 0, diameter, diameter);
  circle.moveCenter(on_device.center());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(look.text, lines.width()));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
}

}  // namespace velmor::diagram
