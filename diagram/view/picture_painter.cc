/*
 * Settles at construction whether an arrow picture fits its box, and paints accordingly: a whole
 * picture through the shared renderer, a cut one as a black fill of the outline prepared
 * beforehand.
 */
#include "diagram/view/picture_painter.h"

#include <QPainter>
#include <QSvgRenderer>

#include "diagram/view/picture_library.h"
#include "diagram/view/picture_outline.h"
#include "diagram/view/units.h"

namespace velmor::diagram {

PicturePainter::PicturePainter(QRectF box, const Control& control, const PictureLibrary& library)
    : ControlPainter(box),
      renderer_(library.renderer(control.picture)),
      drawn_at_(control.stretch
                    ? box
                    : QRectF(box.topLeft(), to_pixels(natural_size_twips(control.picture)))),
      cut_(!box.contains(drawn_at_)) {
  // A picture 200 twips high in a box of 195 already counts as cut: 13.33 pixels against 13. A
  // stretched one is drawn at the box itself and needs no outline.
  if (renderer_ != nullptr && cut_) {
    QPainterPath within;
    within.addRect(box);
    inside_box_ = picture_outline(*renderer_, drawn_at_).intersected(within);
  }
}

void PicturePainter::paint(QPainter& painter, const Look&, const QRectF&) const {
  if (renderer_ == nullptr || box().isEmpty()) return;
  if (cut_) {
    // The hint is left set here; paint_client's restore() undoes it.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(inside_box_, Qt::black);
    return;
  }
  // QSvgRenderer maps the picture's frame onto the bounds it is given,
  // whatever their proportions.
  renderer_->render(&painter, drawn_at_);
}

}  // namespace velmor::diagram
