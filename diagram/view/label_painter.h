// A label: its caption from the box's top-left corner; an opaque label first
// fills its box with the window's face colour. A label that sizes itself to
// its caption keeps to one line, others wrap at word breaks.
#pragma once

#include <QString>

#include "diagram/view/control_painter.h"

namespace velmor::diagram {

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

}  // namespace velmor::diagram
