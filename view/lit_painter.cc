#include "view/lit_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "view/picture_library.h"
#include "view/picture_painter.h"

namespace velmor::diagram {
namespace {

constexpr double kOutline = 3;  // logical pixels: a lit outline
constexpr double kBand = 7;     // logical pixels: the band under a lit arrow
constexpr double kLine = 2.5;   // logical pixels: a lit arrow's line

// The circle a circle shape draws in `box`.
QRectF circle_in(const QRectF& box) {
  const double diameter = std::min(box.width(), box.height()) - kOutline;
  QRectF circle(0, 0, diameter, diameter);
  circle.moveCenter(box.center());
  return circle;
}

}  // namespace

// Amber (#ffc940) keeps black text at 13:1; its dark side (#a04f00) stands
// 3:1 off the light grey, and in grey print the two come out some 80 % and
// 35 % grey.
const LitColours& lit_colours() {
  static const LitColours colours{QColor(0xff, 0xc9, 0x40), QColor(0xa0, 0x4f, 0x00), Qt::black};
  return colours;
}

Look lit_look(const Look& look, const Control& control) {
  const LitColours& lit = lit_colours();
  return Look{control.shape == Shape::kPicture ? lit.outline : lit.ink, lit.fill,
              look.standard_font};
}

void paint_lit_under(QPainter& painter, const Control& control, Mark mark, const QRectF& box,
                     const PictureLibrary& pictures) {
  const LitColours& lit = lit_colours();
  painter.setRenderHint(QPainter::Antialiasing, true);
  switch (control.shape) {
    case Shape::kCircle: {
      if (circle_in(box).width() <= 0) return;
      painter.setPen(QPen(lit.outline, kOutline));
      painter.setBrush(mark == Mark::kFilled ? QBrush(lit.fill) : QBrush(Qt::NoBrush));
      painter.drawEllipse(circle_in(box));
      return;
    }
    case Shape::kLabel: {
      if (mark != Mark::kFilled) return;
      painter.setPen(QPen(lit.outline, 1));
      painter.setBrush(lit.fill);
      painter.drawRoundedRect(box.adjusted(-2, -1, 2, 1), 3, 3);
      return;
    }
    case Shape::kPicture: {
      const ArrowPicture* arrow = pictures.picture(control.picture);
      if (arrow == nullptr || box.isEmpty() || mark != Mark::kFilled) return;
      if (!control.stretch) painter.setClipRect(box, Qt::IntersectClip);
      const PlacedArrow placed = place_arrow(*arrow, picture_bounds(control, *arrow, box));
      // The band, then the line drawn thick on it; the picture's own
      // painter draws its line and head over them.
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(lit.fill, kBand, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPath(placed.line);
      painter.setPen(QPen(lit.outline, kLine, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
      painter.drawPath(placed.line);
      painter.setPen(QPen(lit.fill, kBand / 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(lit.fill);
      painter.drawPolygon(placed.head);
      return;
    }
  }
}

void paint_note(QPainter& painter, const QString& note, const QRect& shown, const QFont& font) {
  if (note.isEmpty()) return;
  const LitColours& lit = lit_colours();
  QFont bold = font;
  bold.setBold(true);
  const QFontMetricsF metrics(bold);
  const QRectF text(shown.left() + 8, shown.top() + 6, metrics.horizontalAdvance(note),
                    metrics.height());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(lit.outline, 2));
  painter.setBrush(lit.fill);
  painter.drawRoundedRect(text.adjusted(-5, -3, 5, 3), 4, 4);
  painter.setPen(lit.ink);
  painter.setFont(bold);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, note);
}

}  // namespace velmor::diagram
