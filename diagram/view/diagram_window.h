// A top-level Qt window that shows a diagram model: its caption, client
// size, background and icon, and its visible controls in painting order,
// later ones on top.
//
// The model is fixed once the window holds it: each visible control gets its
// painter when the window is made, and a paint goes through them in order,
// drawing only those whose box touches the exposed area. Hidden controls
// (the templates, unshown rings) cost nothing. Nothing follows the window's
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
#include "diagram/view/control_painters.h"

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

  // The background and every visible control that touches `exposed`
  // (logical pixels), onto any paint device: the screen, an image, an SVG.
  void paint_client(QPainter& painter, const QRect& exposed) const;

  // Called on every request to close the window, before it closes; the
  // request is never refused.
  std::function<void()> on_close_request;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Window model_;
  PictureLibrary pictures_;
  std::vector<std::unique_ptr<ControlPainter>>
      painters_;  // the visible controls, in painting order
};

// Caption sizes from Qt's font metrics, in twips: the control's font, or the
// standard font for a control without one of its own.
MeasureText qt_measure();

}  // namespace velmor::diagram
