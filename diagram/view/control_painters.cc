/*
 * Turns one control of the model into an object that can paint itself. The control's twips become
 * a pixel box, its shape selects the painter, and the painter's constructor settles what does not
 * depend on the window: caption, picture frame, clipped outline. Colours and the standard font
 * arrive with each paint call. Pictures are parsed once into a library that must exist before the
 * painters, since they keep bare pointers to its renderers.
 */
#include "diagram/view/control_painters.h"

#include <QPainter>
#include <QPen>
#include <cmath>

#include "diagram/view/picture_outline.h"
#include "diagram/view/program_look.h"

namespace velmor::diagram {

namespace {}  // namespace

QRectF pixel_box(const Control& control) {
  const double left = on_pixel_grid(control.left);
  const double top = on_pixel_grid(control.top);
  // The far edge is rounded as a position, not the width as a length, so controls that share an
  // edge in twips share it in pixels too.
  const double right = on_pixel_grid(control.left + control.width);
  const double bottom = on_pixel_grid(control.top + control.height);
  return QRectF(left, top, right - left, bottom - top);
}

QFont qt_font(const Font& font, const QFont& standard) {
  // Returns before size and weight are applied: without a family, the control's points and bold
  // have no effect.
  if (font.family.empty()) return standard;
  use_font_fallbacks();
  QFont qfont(QString::fromStdString(font.family));
  qfont.setStyleHint(QFont::SansSerif);
  // Qt accepts only point sizes above zero; otherwise the font keeps its default size.
  if (font.points > 0) qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  return qfont;
}

QString picture_resource(Picture picture) {
  switch (picture) {
    case Picture::kLine:
      return QStringLiteral(":/velmor/fig_line.svg");
    case Picture::kLineAtras:
      return QStringLiteral(":/velmor/fig_line_atras.svg");
    case Picture::kLineArriba:
      return QStringLiteral(":/velmor/fig_line_arriba.svg");
    case Picture::kLineAbajo:
      return QStringLiteral(":/velmor/fig_line_abajo.svg");
    case Picture::kLinemi:
      return QStringLiteral(":/velmor/fig_linemi.svg");
    case Picture::kNone:
      break;
  }
  return {};
}

// At 15 twips to a pixel, kLine's 1116 by 200 come to 74.4 by about 13.3 pixels.
QSizeF natural_size_twips(Picture picture) {
  switch (picture) {
    case Picture::kLine:
      return {1116, 200};
    case Picture::kLineAtras:
      return {1110, 200};
    case Picture::kLineArriba:
      return {4179, 764};
    case Picture::kLineAbajo:
      return {4179, 764};
    case Picture::kLinemi:
      return {918, 960};
    case Picture::kNone:
      break;
  }
  return {};
}

PictureLibrary::PictureLibrary() {
  for (Picture picture : {Picture::kLine, Picture::kLineAtras, Picture::kLineArriba,
                          Picture::kLineAbajo, Picture::kLinemi}) {
    auto renderer = std::make_unique<QSvgRenderer>(picture_resource(picture));
    // A picture that fails to load leaves its slot null, as kNone's is, and its controls paint
    // nothing.
    if (renderer->isValid()) renderers_[static_cast<std::size_t>(picture)] = std::move(renderer);
  }
}

QSvgRenderer* PictureLibrary::renderer(Picture picture) const {
  return renderers_[static_cast<std::size_t>(picture)].get();
}

void CirclePainter::paint(QPainter& painter, const Look& look) const {
  // The pen is centred on the outline: half a pixel in from the box's edge
  // keeps the whole line inside the box.
  const double diameter = std::min(box().width(), box().height()) - 1.0;
  // A box 20 by 30 pixels gives a diameter of 19, and the pen's width brings it to 20. A box one
  // pixel wide or less leaves no circle to draw.
  if (diameter <= 0) return;
  QRectF circle(0, 0, diameter, diameter);
  circle.moveCenter(box().center());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(look.text, 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
}

LabelPainter::LabelPainter(QRectF box, const Control& control)
    : ControlPainter(box),
      caption_(to_qstring(control.caption)),
      font_(&control.font),
      single_line_(control.auto_size),
      opaque_(!control.transparent) {}

void LabelPainter::paint(QPainter& painter, const Look& look) const {
  if (opaque_) painter.fillRect(box(), look.face);
  if (caption_.isEmpty()) return;
  painter.setFont(qt_font(*font_, look.standard_font));
  painter.setPen(look.text);
  const int flags =
      Qt::AlignLeft | Qt::AlignTop | (single_line_ ? Qt::TextSingleLine : Qt::TextWordWrap);
  painter.drawText(box(), flags, caption_);
}

// cut_ reads drawn_at_, so drawn_at_ must stay declared before it in the class. An unstretched
// kLine, 74.4 pixels wide, is cut by a box 60 wide.
PicturePainter::PicturePainter(QRectF box, const Control& control, const PictureLibrary& library)
    : ControlPainter(box),
      renderer_(library.renderer(control.picture)),
      drawn_at_(control.stretch
                    ? box
                    : QRectF(box.topLeft(), to_pixels(natural_size_twips(control.picture)))),
      cut_(!box.contains(drawn_at_)) {
  if (renderer_ != nullptr && cut_) {
    QPainterPath within;
    within.addRect(box);
    inside_box_ = picture_outline(*renderer_, drawn_at_).intersected(within);
  }
}

void PicturePainter::paint(QPainter& painter, const Look&) const {
  if (renderer_ == nullptr || box().isEmpty()) return;
  if (cut_) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The clipped outline is filled in plain black, whatever colours the picture or the look has.
    painter.fillPath(inside_box_, Qt::black);
    return;
  }
  // QSvgRenderer maps the picture's frame onto the bounds it is given,
  // whatever their proportions.
  renderer_->render(&painter, drawn_at_);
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
