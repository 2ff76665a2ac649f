/*
 * Paints a label in up to two steps, background then caption, with a cached layout for one-line
 * captions and Qt's word wrapping for the rest.
 */
#include "view/label_painter.h"

#include <QPainter>

#include "view/units.h"

namespace velmor::diagram {

// Keeps a pointer to the control, which must outlive the painter.
LabelPainter::LabelPainter(QRectF box, const Control& control)
    : ControlPainter(box),
      control_(&control),
      single_line_(control.auto_size),
      opaque_(!control.transparent) {}

void LabelPainter::paint(QPainter& painter, const Look& look, const QRectF& exposed) const {
  if (opaque_) painter.fillRect(box().intersected(exposed), look.face);
  // Tested after the fill, so an opaque label without a caption still covers its box.
  if (control_->caption.empty()) return;
  const QFont font = qt_font(control_->font, look.standard_font);
  painter.setPen(look.text);
  if (single_line_) {
    if (!line_) line_.emplace(to_qstring(control_->caption), font);
    painter.save();
    painter.setClipRect(box(), Qt::IntersectClip);
    line_->draw(painter, box().topLeft(), exposed.left(), exposed.right());
    painter.restore();
    return;
  }
  painter.setFont(font);
  painter.drawText(box(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   to_qstring(control_->caption));
}

}  // namespace velmor::diagram
