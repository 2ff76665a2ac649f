// Finding what a picture of a diagram shows: ink (the black of outlines,
// arrows and captions) near a point, and the outline of a circle drawn in a
// box, the largest circle that fits it, centred.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>

namespace velmor::testing_support {

inline bool dark(const QImage& image, QPoint at) {
  return image.rect().contains(at) && qGray(image.pixel(at)) < 100;
}

// Ink within one pixel of `at`, allowing for how an edge falls on pixels.
inline bool ink_near(const QImage& image, QPoint at) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dark(image, at + QPoint(dx, dy))) return true;
    }
  }
  return false;
}

// How many of the four ends (left, right, top, bottom) of the circle drawn
// in `box` carry ink.
inline int outline_ends_inked(const QImage& image, const QRect& box) {
  const int across = std::min(box.width(), box.height());
  QRect circle(0, 0, across, across);
  circle.moveCenter(box.center());
  const QPoint c = circle.center();
  const QPoint ends[] = {{circle.left(), c.y()},
                         {circle.right(), c.y()},
                         {c.x(), circle.top()},
                         {c.x(), circle.bottom()}};
  int inked = 0;
  for (const QPoint& end : ends) inked += ink_near(image, end) ? 1 : 0;
  return inked;
}

}  // namespace velmor::testing_support
