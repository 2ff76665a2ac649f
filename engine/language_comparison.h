// Two automata compared by their languages, with the shortest word that
// tells them apart: what grading a student's DFA against the teacher's NFA
// needs, whatever the names and order of the student's states.
//
// Each automaton is run as NfaRun runs it and determinized by true sets, one
// set at a time as the comparison reaches it. The pairs of sets (reference,
// other) are explored breadth first from the pair of initial states, the
// symbols in a fixed order: the reference's alphabet record, then the
// other's symbols it lacks. The first pair whose verdicts differ ends the
// search, and its path is the word: the first in length-then-symbol order,
// so every run gives the same word. A symbol outside a file's alphabet
// leads that file to the empty set.
//
// Work and memory grow with the pairs explored and the names their sets
// hold, and both have a budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/interned.h"
#include "engine/nfa_run.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// The budget of one comparison: pairs of sets explored, and state names held
// by the sets it adds to both automata (4 bytes each).
inline constexpr std::size_t kMaxComparedPairs = 1000000;
inline constexpr std::size_t kMaxStoredNames = 32000000;

// An automaton determinized by true sets as far as it has been asked. The
// reference's is kept from one comparison to the next.
class SubsetAutomaton {
 public:
  using StateId = std::uint32_t;
  static constexpr std::size_t kOutside = ~std::size_t{0};  // a symbol outside the alphabet

  explicit SubsetAutomaton(const NfaData& nfa);

  const NfaRun& nfa() const { return run_; }
  StateId start() const { return 0; }
  bool accepting(StateId state) const { return accepting_[state]; }
  std::size_t size() const { return accepting_.size(); }
  // The state names held by all the sets so far.
  std::size_t stored_names() const { return sets_.elements(); }

  // The position of `symbol` in the alphabet (NfaRun::symbols()), or kOutside.
  std::size_t symbol_index(char32_t symbol) const;

  // The state reached from `state` on the symbol at `symbol_index`; kOutside
  // leads to the empty set.
  Result<StateId> next(StateId state, std::size_t symbol_index);

  // Forgets every state but the initial one, so that memory stays bounded
  // when one automaton serves many comparisons.
  void forget();

 private:
  static constexpr StateId kUnknown = ~StateId{0};

  StateId intern(std::span<const NfaRun::StateId> set);

  NfaRun run_;
  NfaRun::StateSet initial_;
  Interned<NfaRun::StateId> sets_;  // by state: its set
  std::vector<bool> accepting_;     // by state
  std::vector<StateId> next_;       // by state * symbols + symbol index: the target, or kUnknown
  std::optional<StateId> empty_;    // the empty set, once reached
  NfaRun::StateSet reached_;        // scratch for moves
};

struct Distinction {
  Texto palabra;  // the shortest word accepted by one and rejected by the other
  bool acepta_referencia = false;
  bool acepta_otro = false;
};

struct Comparison {
  std::optional<Distinction> distinction;  // none: both accept the same words
  std::optional<Failure> failure;          // the comparison could not be finished
  bool failure_of_reference = false;       // the failure lies in the reference's file
};

// `max_pairs` and `max_names` other than the budgets exercise the limits on
// small automata.
Comparison compare_languages(SubsetAutomaton& referencia, SubsetAutomaton& otro,
                             std::size_t max_pairs = kMaxComparedPairs,
                             std::size_t max_names = kMaxStoredNames);

// The comparison passed `max_pairs` pairs, or its sets more than
// `max_names` names, without an answer.
Failure too_many_pairs_failure(std::size_t max_pairs);
Failure too_many_names_failure(std::size_t max_names);

}  // namespace velmor
