// A label: its caption from the box's top-left corner; an opaque label first
// fills its box with the window's face colour. A label that sizes itself to
// its caption keeps to one line, others wrap at word breaks.
//
// A one-line caption is laid out at its first paint and kept: labels never
// painted (beyond the window's edge) cost nothing, and the legend, one line
// far longer than the window, draws only the part that is exposed.
#pragma once

#include <QString>
#include <optional>

#include "view/caption_layout.h"
#include "view/control_painter.h"

namespace velmor::diagram {

class LabelPainter final : public ControlPainter {
 public:
  LabelPainter(QRectF box, const Control& control);
  void paint(QPainter& painter, const Look& look, const QRectF& exposed) const override;

 private:
  const Control* control_;  // in the window's model: caption and font
  bool single_line_;
  bool opaque_;
  mutable std::optional<CaptionLayout> line_;  // single_line_: laid out as it is painted
};

}  // namespace velmor::diagram
