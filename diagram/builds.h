// The two diagram builds: a fresh window with its templates, and the whole
// diagram cloned into it.
#pragma once

#include "diagram/controls.h"
#include "engine/automata.h"

namespace velmor::diagram {

// Fresh windows holding only their design-time controls (templates and, in
// AFD, the legend's labels).
Window ventana_afnd(MeasureText measure);
Window ventana_afd(MeasureText measure);

// The whole diagram, built in a fresh window. crear_afd reads the alphabet and
// the final states from the NFA and everything else from the DFA; with an
// empty DfaData (before the conversion) it shows the start arrow and the
// heading "Referencia:" alone.
Window crear_afnd(const NfaData& nfa, MeasureText measure);
Window crear_afd(const NfaData& nfa, const DfaData& dfa, MeasureText measure);

}  // namespace velmor::diagram
