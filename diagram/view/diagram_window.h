// A top-level Qt window that shows a diagram model: its caption, client
// size and background, and its visible controls in painting order.
#pragma once

#include <QWidget>
#include <functional>

#include "diagram/controls.h"

namespace velmor::diagram {

// 15 twips to a logical pixel.
inline constexpr double kTwipsPerPixel = 15.0;

class DiagramWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DiagramWindow(Window model, QWidget* parent = nullptr);

  const Window& model() const { return model_; }

  // Called on every request to close the window, before it closes; the
  // request is never refused.
  std::function<void()> on_close_request;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Window model_;
};

// Caption sizes from Qt's font metrics, in twips.
MeasureText qt_measure();

}  // namespace velmor::diagram
