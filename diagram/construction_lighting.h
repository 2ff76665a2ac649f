// The construction step by step on both drawings: after step s, the NFA's
// drawing lights the names of the set moved and the arrows they draw on the
// step's symbol (what each contributes), and the DFA's lights the state
// moved, the arrow the step adds and the state it reaches; the DFA shows
// only what the steps so far have found (its states as they are reached,
// its arrows as they are added, its legend as far as the states found),
// while the model stays whole.
//
// Step s (from 1) is the move of state r(g + 1) on alfabeto[k], with
// s - 1 = g * n + k (engine/steps.h); its arrow is the one drawn for the
// pair (g + 1, k + 1). Before the first step (s = 0) the DFA shows r1 alone.
#pragma once

#include <cstddef>
#include <vector>

#include "diagram/drawing_parts.h"
#include "diagram/lighting.h"
#include "engine/automata.h"
#include "engine/steps.h"

namespace velmor::diagram {

class ConstructionLighting {
 public:
  // Everything given must outlive the lighting; `afnd` and `afd` are the
  // parts of the two windows built from `nfa` and its DFA.
  ConstructionLighting(const NfaData& nfa, const std::vector<Paso>& pasos, const DrawingParts& afnd,
                       const DrawingParts& afd);

  std::size_t steps() const { return pasos_.size(); }

  // The drawings after `done` steps (0 to steps()).
  void show(std::size_t done, Lighting& afnd, Lighting& afd) const;

 private:
  const NfaData& nfa_;
  const std::vector<Paso>& pasos_;
  const DrawingParts& afnd_;
  const DrawingParts& afd_;
  std::vector<std::size_t> found_;  // by steps done: the DFA states found so far
};

// Where the construction stands after `done` of its steps, in one sentence
// for a window.
Texto construction_position(const std::vector<Paso>& pasos, std::size_t done);

}  // namespace velmor::diagram
