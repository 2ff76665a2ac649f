// Lines and outlines one logical pixel wide at any device pixel ratio, laid
// on whole device pixels so that they stay crisp: at a ratio of 1 one device
// pixel, at 1.5 and 2 two of them, never a grey half-covered one.
//
// A painter scaled to zoom a drawing keeps its lines as wide as at 100 %:
// the painter's scale counts with the device's ratio in where the device
// pixels lie, not in how many a line covers. The scale is the world
// transform's, which a zoomed view sets and nothing else does.
#pragma once

class QPainter;

namespace velmor::diagram {

class DeviceLines {
 public:
  explicit DeviceLines(const QPainter& painter);

  // The width of a line, logical pixels: one logical pixel, in whole
  // device pixels.
  double width() const { return width_; }
  // The nearest edge between device pixels to `x` (logical pixels).
  double edge(double x) const;
  // Where to centre a horizontal or vertical line near `x` (logical pixels)
  // so that it covers whole device pixels.
  double centre(double x) const;

 private:
  double ratio_;      // device pixels to a unit of the painter's coordinates
  int device_width_;  // whole device pixels across a line
  double width_;      // in the painter's coordinates
};

}  // namespace velmor::diagram
