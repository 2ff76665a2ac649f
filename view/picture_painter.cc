#include "view/picture_painter.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QTransform>
#include <cmath>

#include "view/device_lines.h"
#include "view/units.h"

namespace velmor::diagram {
namespace {

// The frame of drawing units onto `bounds`, whatever their proportions.
QTransform frame_onto(const QSizeF& frame, const QRectF& bounds) {
  return QTransform(bounds.width() / frame.width(), 0, 0, bounds.height() / frame.height(),
                    bounds.left(), bounds.top());
}

// The line's direction at its end, drawing units: from the last point before
// the end that differs from it (a curve's last control point).
QPointF last_direction(const QPainterPath& line) {
  const QPointF end = line.currentPosition();
  for (int i = line.elementCount() - 2; i >= 0; --i) {
    const QPointF before = line.elementAt(i);
    if (before != end) return end - before;
  }
  return {1, 0};
}

double angle_of(QPointF v) {
  return std::atan2(v.y(), v.x());
}

}  // namespace

PlacedArrow place_arrow(const ArrowPicture& arrow, const QRectF& bounds) {
  const QTransform stretched = frame_onto(arrow.frame, bounds);
  const QTransform natural = frame_onto(arrow.frame, QRectF(QPointF(0, 0), arrow.natural));
  const QPointF end = arrow.line.currentPosition();
  const QPointF direction = last_direction(arrow.line);

  // The direction a vector of the frame takes on the window, without the
  // move: the same for both mappings only when they share their proportions.
  const QPointF along_natural = natural.map(direction) - natural.map(QPointF(0, 0));
  const QPointF along_stretched = stretched.map(direction) - stretched.map(QPointF(0, 0));
  double turn = 0;
  if (!along_stretched.isNull() && !along_natural.isNull())
    turn = angle_of(along_stretched) - angle_of(along_natural);

  QTransform head;  // maps a frame point to the window, about the line's end
  head.translate(stretched.map(end).x(), stretched.map(end).y());
  head.rotateRadians(turn);
  head.scale(natural.m11(), natural.m22());
  head.translate(-end.x(), -end.y());
  return {stretched.map(arrow.line), head.map(arrow.head)};
}

QRectF picture_bounds(const Control& control, const ArrowPicture& arrow, const QRectF& box) {
  return control.stretch ? box : QRectF(box.topLeft(), arrow.natural);
}

PicturePainter::PicturePainter(QRectF box, const Control& control, const PictureLibrary& library)
    : ControlPainter(box) {
  const ArrowPicture* arrow = library.picture(control.picture);
  if (arrow == nullptr || box.isEmpty()) return;
  drawn_ = true;
  const QRectF drawn_at = picture_bounds(control, *arrow, box);
  arrow_ = place_arrow(*arrow, drawn_at);
  level_ = arrow_.line.boundingRect().height() == 0;
  cut_ = !box.contains(drawn_at);
}

void PicturePainter::paint(QPainter& painter, const Look& look, const QRectF&) const {
  if (!drawn_) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  const DeviceLines lines(painter);
  if (cut_) {
    if (cut_width_ != lines.width()) {
      QPainterPathStroker stroker;
      stroker.setWidth(lines.width());
      QPainterPath covered = stroker.createStroke(arrow_.line);
      QPainterPath head;
      head.addPolygon(arrow_.head);
      head.closeSubpath();
      QPainterPath within;
      within.addRect(box());
      inside_box_ = covered.united(head).intersected(within);
      cut_width_ = lines.width();
    }
    painter.fillPath(inside_box_, look.text);
    return;
  }
  QPainterPath line = arrow_.line;
  if (level_) {
    const double y = line.currentPosition().y();
    line.translate(0, lines.centre(y) - y);
  }
  painter.setPen(QPen(look.text, lines.width(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(line);
  painter.setPen(Qt::NoPen);
  painter.setBrush(look.text);
  painter.drawPolygon(arrow_.head);
}

}  // namespace velmor::diagram
