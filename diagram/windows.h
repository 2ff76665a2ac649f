// The two diagram windows as they stand at design time: their frame, the
// template of every control array (element 0, hidden, never moved) and, in
// AFD, the heading "Referencia:" and the legend. The builds (builds.h) clone
// everything else from these templates.
#pragma once

#include "diagram/controls.h"

namespace velmor::diagram {

// Fresh windows holding only their design-time controls. Labels keep their
// laid-out size until a caption is set through Window::set_caption.
Window ventana_afnd(MeasureText measure);
Window ventana_afd(MeasureText measure);

}  // namespace velmor::diagram
