#include "view/device_lines.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velmor::diagram {

DeviceLines::DeviceLines(const QPainter& painter)
    : ratio_(painter.device() ? std::max(painter.device()->devicePixelRatioF(), 1.0) : 1.0),
      device_width_(std::max(1, static_cast<int>(std::lround(ratio_)))),
      width_(device_width_ / ratio_) {}

double DeviceLines::edge(double x) const {
  return std::round(x * ratio_) / ratio_;
}

double DeviceLines::centre(double x) const {
  const double first = std::floor(x * ratio_ - device_width_ / 2.0 + 0.5);  // device pixel
  return (first + device_width_ / 2.0) / ratio_;
}

}  // namespace velmor::diagram
