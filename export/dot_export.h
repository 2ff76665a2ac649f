// An automaton in Graphviz's DOT language, for automata of any size, where
// the window's row of circles stops being readable: laid out left to
// right, final states as double circles, an arrow from an invisible node
// into the initial state, and one edge per pair of states labelled with all
// its symbols. Nodes are named by row position (e1, e2, ... for the NFA;
// r1, r2, ... for the DFA, whose nodes also show their sets; m1, m2, ... for
// the minimal DFA, with their classes), so a state name listed twice stays
// two nodes and no name needs quoting as a node.
#pragma once

#include <string>
#include <string_view>

#include "export/automaton_drawing.h"

namespace velmor::exports {

// UTF-8 text of one digraph named "AFND", "AFD" or "AFD_minimo", ready for `dot -Tsvg`.
std::string dot(const Drawing& drawing);

}  // namespace velmor::exports
