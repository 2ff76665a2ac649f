// How a control of the model gets onto the screen: one painter per visible
// control, made when the control is first painted, that paints the control
// inside its box.
//
// Boxes are in logical pixels (15 twips to a pixel), their edges rounded to
// whole pixels as a toolkit places controls. Every control paints within its
// reach, its box but for a stretched picture's arrowhead, which keeps its
// natural size and may stand out of a small box; so the reach is all a
// window needs to decide whether a control touches an exposed area, before
// any painter is made. A picture drawn at its natural size is clipped to its
// box.
//
// Everything is drawn as vectors straight onto the painter, so it stays crisp
// at any device pixel ratio and in an SVG file.
#pragma once

#include <QRectF>
#include <memory>

#include "diagram/controls.h"
#include "view/control_look.h"

class QPainter;

namespace velmor::diagram {

class PictureLibrary;

// A control's box in logical pixels.
QRectF pixel_box(const Control& control);

// Where a control may paint, logical pixels: nothing of it lies outside.
QRectF reach_of(const Control& control, const PictureLibrary& library);

class ControlPainter {
 public:
  explicit ControlPainter(QRectF box) : box_(box) {}
  virtual ~ControlPainter() = default;

  const QRectF& box() const { return box_; }  // logical pixels
  // Paints the control where it meets `exposed` (logical pixels); the
  // painter may draw more, clipped by the caller.
  virtual void paint(QPainter& painter, const Look& look, const QRectF& exposed) const = 0;

 private:
  QRectF box_;
};

// The painter for one control, pointing into `control` and `library`, which
// must outlive it.
std::unique_ptr<ControlPainter> make_painter(const Control& control, const PictureLibrary& library);

}  // namespace velmor::diagram
