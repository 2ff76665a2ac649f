/*
 * Draws a label's caption in its box, with text and wrapping fixed at construction and colours and
 * standard font taken from the Look at each paint.
 */
#include "diagram/view/label_painter.h"

#include <QPainter>

#include "diagram/view/units.h"

namespace velmor::diagram {

LabelPainter::LabelPainter(QRectF box, const Control& control)
    : ControlPainter(box),
      caption_(to_qstring(control.caption)),
      font_(&control.font),
      single_line_(control.auto_size),
      opaque_(!control.transparent) {}

void LabelPainter::paint(QPainter& painter, const Look& look) const {
  // Comes before the empty check, so an opaque label without a caption still covers its box.
  if (opaque_) painter.fillRect(box(), look.face);
  if (caption_.isEmpty()) return;
  painter.setFont(qt_font(*font_, look.standard_font));
  painter.setPen(look.text);
  const int flags =
      Qt::AlignLeft | Qt::AlignTop | (single_line_ ? Qt::TextSingleLine : Qt::TextWordWrap);
  painter.drawText(box(), flags, caption_);
}

}  // namespace velmor::diagram
