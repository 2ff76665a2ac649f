// A word run step by step on both drawings (engine/word_run.h): after k
// symbols, the NFA's drawing lights its current set of states (a true set),
// the DFA's its current state and the arrow just taken. At the end each
// drawing says in its corner how its automaton judges the word, "acepta"
// or "rechaza", and why when a symbol outside the alphabet stopped the run.
#pragma once

#include <cstddef>

#include "diagram/drawing_parts.h"
#include "diagram/lighting.h"
#include "engine/automata.h"
#include "engine/word_run.h"

namespace velmor::diagram {

class WordLighting {
 public:
  // Everything given must outlive the lighting; `afnd` and `afd` are the
  // parts of the two windows built from `nfa` and its DFA, `trace` a run of
  // `runner` on `word`.
  WordLighting(const NfaData& nfa, const WordRunner& runner, const Texto& word,
               const WordTrace& trace, const DrawingParts& afnd, const DrawingParts& afd);

  // The steps of the run: 0 (nothing read) to last().
  std::size_t last() const { return trace_.pasos.size() - 1; }

  // The drawings after `read` symbols.
  void show(std::size_t read, Lighting& afnd, Lighting& afd) const;

  // How the run ended, in one line for a window: "acepta" / "rechaza" for
  // each automaton, and the symbol that stopped it.
  Texto verdict() const;

 private:
  Texto note(bool acepta) const;

  const NfaData& nfa_;
  const WordRunner& runner_;
  const Texto& word_;
  const WordTrace& trace_;
  const DrawingParts& afnd_;
  const DrawingParts& afd_;
};

// Where a run of `runner` on `word` stands after `read` symbols, in one
// sentence for a window: what was read and what is left, the NFA's set of
// states and the DFA's state.
Texto word_position(const WordRunner& runner, const Texto& word, const WordTrace& trace,
                    std::size_t read);

}  // namespace velmor::diagram
