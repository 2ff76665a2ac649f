// A seven-state NFA whose diagram reaches past every edge of its window's
// client area, and where its controls lie in a picture of the whole.
//
// States q0 to q6 in a row, q6 final: circle 7 starts at x = 10000 twips,
// past the client area's right edge (7425); the arch from q0 to q6 rises to
// 2551 twips above its top; the sag back from q6 to q0 hangs to 7266 twips,
// past its bottom (4620); q6 has a loop.
#pragma once

#include <QRect>

#include "tests/diagram/fixtures.h"
#include "tests/support/ink.h"
#include "view/control_painter.h"
#include "view/diagram_window.h"

namespace velmor::diagram::testing {

using testing_support::ink_near;
using testing_support::outline_ends_inked;

inline Window seven_states_afnd() {
  return crear_afnd(nfa({U"a"}, {U"q0", U"q1", U"q2", U"q3", U"q4", U"q5", U"q6"}, {U"q6"},
                        {U"d(q0,a)={q6}", U"d(q6,a)={q0,q6}"}),
                    qt_measure());
}

// Where a control's box lies in a picture of `area`, the part of the
// window's drawing (in its logical pixels) that the picture shows.
inline QRect in_picture(const Control& control, const QRect& area) {
  return pixel_box(control).toAlignedRect().translated(-area.topLeft());
}

}  // namespace velmor::diagram::testing
