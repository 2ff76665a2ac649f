// A top-level Qt window that shows a diagram model: its caption, client
// size, background and icon, and its visible controls in painting order,
// later ones on top.
//
// The model is fixed once the window holds it: the window keeps the reach of
// each visible control, and a paint goes through them in order, drawing only
// those whose reach touches the exposed area, each with a painter made the
// first time it is drawn. Hidden controls (the templates, unshown rings) cost
// nothing, and neither do the many controls of a large automaton that lie
// beyond the window's edge. Nothing follows the window's
// size: a larger window shows more of the same drawing, a smaller one cuts
// it off, and there is no scrolling.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "diagram/controls.h"
#include "view/caption_measure.h"
#include "view/control_painter.h"
#include "view/picture_library.h"
#include "view/units.h"

class QPainter;

namespace velmor::diagram {

class DiagramWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DiagramWindow(Window model, QWidget* parent = nullptr);
  ~DiagramWindow() override;

  const Window& model() const { return model_; }

  // The client area as first opened, in logical pixels.
  QSize client_size() const;

  // Light grey, or the system's colour for window faces.
  QColor background_colour() const;
  // What captions, outlines and arrows are drawn in: a colour that reads on
  // the background (black on the light grey, the scheme's text colour on
  // its face colour; in a light scheme both are black).
  QColor ink_colour() const;

  // The background and every visible control that touches `exposed`
  // (logical pixels), onto any paint device: the screen, an image, an SVG.
  void paint_client(QPainter& painter, const QRect& exposed) const;

  // The tooltip of the topmost visible control under `point` (logical
  // pixels), or an empty text.
  QString tooltip_at(QPointF point) const;

  // Called on every request to close the window, before it closes; the
  // request is never refused.
  std::function<void()> on_close_request;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Window model_;
  PictureLibrary pictures_;
  // The visible controls, in painting order; each gets its painter when it
  // is first painted, so controls beyond the window's edge cost nothing.
  struct Shown {
    QRectF reach;            // logical pixels
    const Control* control;  // in model_
    mutable std::unique_ptr<ControlPainter> painter;
  };
  std::vector<Shown> shown_;
  struct Tip {
    QRectF box;                // logical pixels
    std::u32string_view text;  // in model_
  };
  std::vector<Tip> tips_;  // the visible controls with a tooltip, in painting order
};

}  // namespace velmor::diagram
