/*
 * Rounds a control's edges to whole pixels, then picks the painter for its shape. The painter is
 * built on that rounded box, and one for a picture also draws on the shared library.
 */
#include "diagram/view/control_painter.h"

#include "diagram/view/circle_painter.h"
#include "diagram/view/label_painter.h"
#include "diagram/view/picture_painter.h"
#include "diagram/view/units.h"

namespace velmor::diagram {
QRectF pixel_box(const Control& control) {
  const double left = on_pixel_grid(control.left);
  const double top = on_pixel_grid(control.top);
  const double right = on_pixel_grid(control.left + control.width);
  const double bottom = on_pixel_grid(control.top + control.height);
  return QRectF(left, top, right - left, bottom - top);
}

std::unique_ptr<ControlPainter> make_painter(const Control& control,
                                             const PictureLibrary& library) {
  const QRectF box = pixel_box(control);
  switch (control.shape) {
    case Shape::kCircle:
      return std::make_unique<CirclePainter>(box);
    case Shape::kLabel:
      return std::make_unique<LabelPainter>(box, control);
    case Shape::kPicture:
      return std::make_unique<PicturePainter>(box, control, library);
  }
  // A shape that no case covers gets no painter, so the result can be null.
  return nullptr;
}

}  // namespace velmor::diagram
