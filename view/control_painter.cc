#include "view/control_painter.h"

#include "view/circle_painter.h"
#include "view/label_painter.h"
#include "view/picture_library.h"
#include "view/picture_painter.h"
#include "view/units.h"

namespace velmor::diagram {
QRectF pixel_box(const Control& control) {
  const double left = on_pixel_grid(control.left);
  const double top = on_pixel_grid(control.top);
  const double right = on_pixel_grid(control.left + control.width);
  const double bottom = on_pixel_grid(control.top + control.height);
  return QRectF(left, top, right - left, bottom - top);
}

QRectF reach_of(const Control& control, const PictureLibrary& library) {
  const QRectF box = pixel_box(control);
  if (control.shape != Shape::kPicture || !control.stretch) return box;
  const ArrowPicture* arrow = library.picture(control.picture);
  if (arrow == nullptr) return box;
  // The head stands at the line's end, inside the box, and reaches no
  // further from it than in the natural picture; a pixel more for its edge.
  const double reach = arrow->head_reach + 1;
  return box.adjusted(-reach, -reach, reach, reach);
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
  return nullptr;
}

}  // namespace velmor::diagram
