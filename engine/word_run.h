// A word run on both automata, so that each checks the other: on the NFA
// directly by its transition lines (NfaRun), and on the DFA the conversion
// built, state by state along its transition lines, with the path written
// in the DFA's short names, "r1 a r2 b r3".
//
// The DFA starts at r1 (its initial state, the first of its states) and
// takes, for each symbol, the line of its state on that symbol
// (dfa_line_of(), engine/dfa_line.h). The line's target is the
// state named by the rest of the line after its first "=", read as the AFD
// window reads it, so the path follows the drawn arrows. A symbol outside
// the alphabet rejects and ends the path where it stands; so does a target
// that names no state (only a malformed file has one). A DFA state is final
// by the one rule of finality.h.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "engine/automata.h"
#include "engine/nfa_run.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

struct WordRun {
  bool afnd_acepta = false;
  bool afd_acepta = false;
  Texto camino;  // short names and symbols, space-separated: r1 a r2 b r3
};

class WordRunner {
 public:
  // `nfa` and `dfa` (the conversion of `nfa`) must outlive the runner.
  WordRunner(const NfaData& nfa, const DfaData& dfa);

  // Fails when the NFA's run takes a line too short to read.
  Result<WordRun> run(const Texto& word) const;

 private:
  bool final_dfa_state(std::size_t position) const;

  const NfaData& nfa_;
  const DfaData& dfa_;
  NfaRun nfa_run_;
  std::unordered_map<Texto, std::size_t> positions_;  // DFA state name to its 0-based position
};

}  // namespace velmor
