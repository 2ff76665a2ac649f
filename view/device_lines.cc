#include "view/device_lines.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace velmor::diagram {

namespace {

double device_ratio(const QPainter& painter) {
  return painter.device() ? std::max(painter.device()->devicePixelRatioF(), 1.0) : 1.0;
}

// The zoom of a view's painter; 1 for any transform that is not a plain
// scale and move.
double zoom_of(const QPainter& painter) {
  const QTransform& world = painter.worldTransform();
  if (world.type() > QTransform::TxScale || world.m11() <= 0) return 1.0;
  return world.m11();
}

}  // namespace

DeviceLines::DeviceLines(const QPainter& painter)
    : ratio_(device_ratio(painter) * zoom_of(painter)),
      device_width_(std::max(1, static_cast<int>(std::lround(device_ratio(painter))))),
      width_(device_width_ / ratio_) {}

double DeviceLines::edge(double x) const {
  return std::round(x * ratio_) / ratio_;
}

double DeviceLines::centre(double x) const {
  const double first = std::floor(x * ratio_ - device_width_ / 2.0 + 0.5);  // device pixel
  return (first + device_width_ / 2.0) / ratio_;
}

}  // namespace velmor::diagram
