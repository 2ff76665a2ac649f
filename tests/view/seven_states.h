// A seven-state NFA whose diagram reaches past every edge of its window's
// client area, and ways to find its controls in a picture of the whole.
//
// States q0 to q6 in a row, q6 final: circle 7 starts at x = 10000 twips,
// past the client area's right edge (7425); the arch from q0 to q6 rises to
// 2551 twips above its top; the sag back from q6 to q0 hangs to 7266 twips,
// past its bottom (4620); q6 has a loop.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>

#include "diagram/view/control_painters.h"
#include "diagram/view/diagram_window.h"
#include "tests/diagram/fixtures.h"

namespace velmor::diagram::testing {

inline Window seven_states_afnd() {
  return crear_afnd(nfa({U"a"}, {U"q0", U"q1", U"q2", U"q3", U"q4", U"q5", U"q6"}, {U"q6"},
                        {U"d(q0,a)={q6}", U"d(q6,a)={q0,q6}"}),
                    qt_measure());
}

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

// Where a control's box lies in a picture of `area` (logical pixels of the
// window), given in the window's logical pixels.
inline QRect in_picture(const Control& control, const QRect& area) {
  return pixel_box(control).toAlignedRect().translated(-area.topLeft());
}

// How many of the four ends (left, right, top, bottom) of the circle drawn
// in `box` (the largest that fits, centred) carry ink.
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

}  // namespace velmor::diagram::testing
