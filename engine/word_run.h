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
//
// The same run step by step, for the windows that show it: after each
// symbol read, the NFA's set and the DFA's state with the line just taken.
// A symbol outside the alphabet stops the run there, rejected by both.
//
// A word's run has a budget, counted before it starts: its letters times
// the NFA's states, the most names its sets can hold along the way (and so
// what the NFA's run, the DFA's names it reads and a trace's sets can cost).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/automata.h"
#include "engine/nfa_run.h"
#include "engine/result.h"
#include "engine/symbol_index.h"
#include "engine/text.h"

namespace velmor {

// "ε", how the programs write the empty word; typed, it is read as the
// empty word unless the alphabet makes it a symbol.
inline constexpr char32_t kEpsilon = U'\u03B5';

inline bool epsilon_is_symbol(const std::vector<Texto>& alfabeto) {
  return std::find(alfabeto.begin(), alfabeto.end(), Texto(1, kEpsilon)) != alfabeto.end();
}

// How an automaton judges a word, in every mode and window.
inline const char32_t* veredicto(bool acepta) {
  return acepta ? U"acepta" : U"rechaza";
}

// A word as typed ("" or "ε" for the empty word), as the runs read it.
inline Texto typed_word(Texto typed, const std::vector<Texto>& alfabeto) {
  if (typed.size() == 1 && typed[0] == kEpsilon && !epsilon_is_symbol(alfabeto)) typed.clear();
  return typed;
}

// The most steps of a word's run: letters times NFA states.
inline constexpr std::size_t kMaxWordSteps = 20000000;

struct WordRun {
  bool afnd_acepta = false;
  bool afd_acepta = false;
  Texto camino;  // short names and symbols, space-separated: r1 a r2 b r3
};

// Where a run stands after some symbols of its word.
struct WordStep {
  NfaRun::StateSet afnd;  // the NFA's set, a true set (NfaRun::name() names its states)
  // The DFA's state, from 0, and the transition line just taken (its index
  // in transiciones_afd); none once the path has ended, and no line at the
  // start.
  std::optional<std::size_t> afd;
  std::optional<std::size_t> linea;
};

struct WordTrace {
  std::vector<WordStep> pasos;  // before any symbol, then one per symbol read
  // The position in the word (from 0) of a symbol outside the alphabet,
  // where the run stopped.
  std::optional<std::size_t> fuera;
  bool afnd_acepta = false;
  bool afd_acepta = false;
};

class WordRunner {
 public:
  // `nfa` and `dfa` (the conversion of `nfa`) must outlive the runner.
  WordRunner(const NfaData& nfa, const DfaData& dfa);

  // The run of `word` within `max_steps`: the failure when it is past them.
  std::optional<Failure> check_budget(const Texto& word,
                                      std::size_t max_steps = kMaxWordSteps) const;

  // Fails when the word is past the budget, or the NFA's run takes a line
  // too short to read.
  Result<WordRun> run(const Texto& word, std::size_t max_steps = kMaxWordSteps) const;
  // The same run, every step kept.
  Result<WordTrace> trace(const Texto& word, std::size_t max_steps = kMaxWordSteps) const;

  const NfaRun& nfa_run() const { return nfa_run_; }

 private:
  // The verdicts and where the run stopped, `pasos` left empty; each step is
  // handed to `visit` as it is reached.
  Result<WordTrace> walk(const Texto& word,
                         const std::function<void(const WordStep&)>& visit) const;
  bool final_dfa_state(std::size_t position) const;

  const NfaData& nfa_;
  const DfaData& dfa_;
  NfaRun nfa_run_;
  SymbolIndex alfabeto_;                              // of nfa.alfabeto
  std::unordered_map<Texto, std::size_t> positions_;  // DFA state name to its 0-based position
};

}  // namespace velmor
