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
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/nfa_run.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// The budget of one comparison: pairs of sets explored.
inline constexpr std::size_t kMaxComparedPairs = 1000000;

// An automaton determinized by true sets as far as it has been asked. The
// reference's is kept from one comparison to the next.
class SubsetAutomaton {
 public:
  using StateId = std::uint32_t;

  explicit SubsetAutomaton(const NfaData& nfa);

  const NfaRun& nfa() const { return run_; }
  StateId start() const { return 0; }
  bool accepting(StateId state) const { return accepting_[state]; }
  std::size_t size() const { return sets_.size(); }

  // The state reached from `state` on `symbol`.
  Result<StateId> next(StateId state, char32_t symbol);

  // Forgets every state but the initial one, so that memory stays bounded
  // when one automaton serves many comparisons.
  void forget();

 private:
  struct SetHash {
    std::size_t operator()(const NfaRun::StateSet& set) const;
  };
  StateId intern(NfaRun::StateSet set);

  NfaRun run_;
  std::vector<const NfaRun::StateSet*> sets_;  // by state: its set, the key in ids_
  std::vector<bool> accepting_;                // by state
  std::unordered_map<NfaRun::StateSet, StateId, SetHash> ids_;
  std::unordered_map<std::uint64_t, StateId> next_;  // by (state, symbol)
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

Comparison compare_languages(SubsetAutomaton& referencia, SubsetAutomaton& otro,
                             std::size_t max_pairs = kMaxComparedPairs);

// The comparison passed `max_pairs` pairs without an answer.
Failure too_many_pairs_failure(std::size_t max_pairs);

}  // namespace velmor
