// The parts of a built diagram, a state or an arrow, and the controls that
// draw each one, by their places in the window's painting order
// (Window::order()), for a view that lights some parts and hides others
// while the model stays as built.
//
// The builds (builds.h) clone in a fixed order: the start arrow, then for
// each state of the row its circle, name label and ring, then for each
// arrow in drawing order its picture and its symbol label. So a part's
// controls are found by counting, and the drawn arrows
// (drawn_transitions.h) say which pair of a state and a symbol each arrow
// was drawn for, and which state it reaches. Drawing order is by state,
// then symbol: the arrows of one pair stand together.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "diagram/controls.h"
#include "diagram/drawn_transitions.h"
#include "engine/automata.h"

namespace velmor::diagram {

struct StateParts {
  std::size_t circle = 0;  // fig_estado(i)
  std::size_t name = 0;    // nom_estado(i)
  std::size_t ring = 0;    // fig_estado_final(i), shown for final states only
};

struct ArrowParts {
  std::size_t picture = 0;  // the loop, straight arrow, arch or sag
  std::size_t label = 0;    // its Alfabeto label
  int j = 0;                // the source's row position, 1-based
  int k = 0;                // the symbol's position in alfabeto, 1-based
  int t = 0;                // the target's row position, 1-based
};

class DrawingParts {
 public:
  DrawingParts() = default;  // of no window: no state, no arrow
  // `window` as built for a row of `states` states with these arrows;
  // std::logic_error when its clones are not what such a build makes.
  DrawingParts(const Window& window, std::size_t states, const std::vector<DrawnArrow>& arrows);

  std::size_t states() const { return states_.size(); }
  const StateParts& state(int i) const { return states_[static_cast<std::size_t>(i - 1)]; }
  std::span<const ArrowParts> arrows() const { return arrows_; }
  // The arrows drawn for the pair of state j and symbol k, in drawing order.
  std::span<const ArrowParts> arrows_of(int j, int k) const;
  // How many arrows come before those of the pair (j, k).
  std::size_t arrows_before(int j, int k) const;

  // AFD's legend, "     r1={q0}     r2={q0,q1}...": its place, and how many
  // of its characters the entries of the first i states take (i from 0).
  // None in AFND.
  std::optional<std::size_t> legend() const { return legend_; }
  std::size_t legend_characters(std::size_t states) const { return legend_ends_[states]; }

 private:
  friend DrawingParts partes_afd(const Window&, const NfaData&, const DfaData&);

  std::vector<StateParts> states_;  // by row position - 1
  std::vector<ArrowParts> arrows_;  // in drawing order
  std::optional<std::size_t> legend_;
  std::vector<std::size_t> legend_ends_;  // by states
};

// The parts of the windows crear_afnd and crear_afd build from these data.
DrawingParts partes_afnd(const Window& window, const NfaData& nfa);
DrawingParts partes_afd(const Window& window, const NfaData& nfa, const DfaData& dfa);

}  // namespace velmor::diagram
