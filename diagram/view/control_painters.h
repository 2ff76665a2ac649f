// How each kind of control looks on screen: a circle shape, a label and an
// arrow picture, each one small class that paints one control of the model
// inside its box.
//
// Boxes are in logical pixels (15 twips to a pixel), their edges rounded to
// whole pixels as a toolkit places controls. Every control paints inside its
// box and nowhere else, so the box is all a window needs to decide whether a
// control touches an exposed area. That includes a picture drawn at its
// natural size: the part beyond the box is clipped.
//
// Everything is drawn as vectors straight onto the painter, so it stays crisp
// at any device pixel ratio and in an SVG file.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QSvgRenderer>
#include <array>
#include <memory>

#include "diagram/controls.h"
#include "diagram/view/units.h"

class QPainter;

namespace velmor::diagram {

// The colours and font that the window lends its controls.
struct Look {
  QColor text;          // the system's standard text colour: outlines and captions
  QColor face;          // the window's background, behind an opaque label
  QFont standard_font;  // for controls without a font of their own
};

// A control's box in logical pixels.
QRectF pixel_box(const Control& control);

// The Qt font for a control's font; an empty family is the standard font.
// Families that Debian does not ship fall back to a sans-serif it does.
QFont qt_font(const Font& font, const QFont& standard);

// The five arrow pictures, from the program's resources.
QString picture_resource(Picture picture);   // ":/velmor/fig_line.svg" ...
QSizeF natural_size_twips(Picture picture);  // the size of a picture that is not stretched

// One renderer per picture, parsed once and shared by every control that
// shows it.
class PictureLibrary {
 public:
  PictureLibrary();
  QSvgRenderer* renderer(Picture picture) const;  // null when the picture is missing

 private:
  std::array<std::unique_ptr<QSvgRenderer>, 6> renderers_;  // indexed by Picture
};

class ControlPainter {
 public:
  explicit ControlPainter(QRectF box) : box_(box) {}
  virtual ~ControlPainter() = default;

  const QRectF& box() const { return box_; }  // logical pixels; nothing is painted outside it
  virtual void paint(QPainter& painter, const Look& look) const = 0;

 private:
  QRectF box_;
};

// The largest circle that fits the box, centred, outline only, one pixel wide.
class CirclePainter final : public ControlPainter {
 public:
  using ControlPainter::ControlPainter;
  void paint(QPainter& painter, const Look& look) const override;
};

// A caption from the box's top-left corner; an opaque label first fills its
// box with the window's face colour. A label that sizes itself to its caption
// keeps to one line, others wrap at word breaks.
class LabelPainter final : public ControlPainter {
 public:
  LabelPainter(QRectF box, const Control& control);
  void paint(QPainter& painter, const Look& look) const override;

 private:
  QString caption_;
  const Font* font_;  // the control's own font, in the window's model
  bool single_line_;
  bool opaque_;
};

// An arrow picture stretched onto the box, or at its natural size from the
// box's top-left corner and clipped to the box. The clipping is done on the
// picture's outline, once, so that it holds on every paint device.
class PicturePainter final : public ControlPainter {
 public:
  PicturePainter(QRectF box, const Control& control, const PictureLibrary& library);
  void paint(QPainter& painter, const Look& look) const override;

 private:
  QSvgRenderer* renderer_;   // null for a picture control without a picture
  QRectF drawn_at_;          // the picture's frame on the window, logical pixels
  bool cut_;                 // drawn_at_ reaches beyond the box
  QPainterPath inside_box_;  // with cut_: the part of the picture within the box
};

// The painter for one control, pointing into `control` and `library`, which
// must outlive it.
std::unique_ptr<ControlPainter> make_painter(const Control& control, const PictureLibrary& library);

}  // namespace velmor::diagram
