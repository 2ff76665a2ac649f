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
// Work and memory grow with the pairs explored, the names their sets hold
// and the steps taken, and each has a budget. A step is a pair read on a
// symbol, and each name of a set moved: a move not made before reads every
// name of its set. A state's moves are remembered, in a row of one per
// symbol, from its first move on, so the rows never hold more than the
// steps taken.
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

// The budget of one comparison: pairs of sets explored, state names held
// by the sets it adds to both automata (4 bytes each), and steps (a pair on
// a symbol, remembered in both automata at 4 bytes each, and a name of a
// set moved).
inline constexpr std::size_t kMaxComparedPairs = 1000000;
inline constexpr std::size_t kMaxStoredNames = 32000000;
inline constexpr std::size_t kMaxComparisonSteps = 32000000;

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
  // The moves remembered so far, made or not yet.
  std::size_t remembered_moves() const { return next_.size(); }
  // The names of the sets of every move made so far.
  std::size_t moved_names() const { return moved_names_; }

  // The position of `symbol` in the alphabet (NfaRun::symbols()); kOutside
  // for a symbol outside it, and for one that no line reads, as both lead
  // every set to the empty set.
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
  std::vector<StateId> row_of_;     // by state: its row in next_, or kUnknown before its first move
  std::vector<StateId> next_;       // by row * symbols + symbol index: the target, or kUnknown
  std::optional<StateId> empty_;    // the empty set, once reached
  std::size_t moved_names_ = 0;
  NfaRun::StateSet reached_;  // scratch for moves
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

// `max_pairs`, `max_names` and `max_steps` other than the budgets exercise
// the limits on small automata.
Comparison compare_languages(SubsetAutomaton& referencia, SubsetAutomaton& otro,
                             std::size_t max_pairs = kMaxComparedPairs,
                             std::size_t max_names = kMaxStoredNames,
                             std::size_t max_steps = kMaxComparisonSteps);

// The comparison passed `max_pairs` pairs, its sets more than `max_names`
// names, or its steps `max_steps`, without an answer.
Failure too_many_pairs_failure(std::size_t max_pairs);
Failure too_many_names_failure(std::size_t max_names);
Failure too_many_steps_failure(std::size_t max_steps);

}  // namespace velmor
