/*
 * Walks two automata at once, breadth first, over pairs of state sets built as they are needed. A
 * pair where only one side accepts ends the walk, and the steps back to the start spell a shortest
 * word that tells the languages apart; when no new pair is left, no difference is reported. Each
 * side remembers its sets and moves, so a reference used again answers known moves from its table.
 * Limits on pairs, stored names and steps end the walk with a failure instead.
 */
#include "engine/language_comparison.h"

#include <algorithm>
#include <string>

#include "engine/interned.h"

namespace velmor {
namespace {

// The pairs reached, in the order reached: each knows the pair it came from
// and the symbol read, so the queue is also the record of every path.
class PairQueue {
 public:
  struct Pair {
    SubsetAutomaton::StateId a, b;
  };

  std::size_t size() const { return pairs_.size(); }
  Pair operator[](std::size_t i) const {
    const std::span<const SubsetAutomaton::StateId> pair = pairs_[static_cast<std::uint32_t>(i)];
    return {pair[0], pair[1]};
  }

  // The pair (a, b), reached from pair `from` on `symbol` when it is new:
  // its index, and whether it was.
  Interned<SubsetAutomaton::StateId>::Found reach(SubsetAutomaton::StateId a,
                                                  SubsetAutomaton::StateId b, std::uint32_t from,
                                                  char32_t symbol) {
    // Order counts, as the two ids number the sets of different automata. Only the first arrival
    // records a step, which keeps steps_ level with the pair ids and, as the pairs are taken in
    // the order reached, each path shortest.
    const SubsetAutomaton::StateId pair[] = {a, b};
    const auto found = pairs_.intern(pair);
    if (found.added) steps_.push_back({from, symbol});
    return found;
  }

  // The word read from the first pair to pair i.
  Texto path_to(std::size_t i) const {
    Texto word;
    // Each `from` is a smaller index, so the walk ends at pair 0, whose own step is not read. If
    // pair 5 came from 2 on "b" and 2 from 0 on "a", this gathers "ba", reversed to "ab".
    for (; i != 0; i = steps_[i].from) word.push_back(steps_[i].symbol);
    std::reverse(word.begin(), word.end());
    return word;
  }

 private:
  struct Step {
    std::uint32_t from;  // the pair it was reached from
    char32_t symbol;
  };
  Interned<SubsetAutomaton::StateId> pairs_;  // each a sequence of two states
  std::vector<Step> steps_;                   // by pair
};

}  // namespace

SubsetAutomaton::SubsetAutomaton(const NfaData& nfa) : run_(nfa), initial_(run_.start()) {
  forget();
}

// Ids given out before no longer hold: the initial set becomes state 0 again, and empty_ is
// dropped because its id belonged to the old numbering.
void SubsetAutomaton::forget() {
  sets_.clear();
  accepting_.clear();
  row_of_.clear();
  next_.clear();
  empty_.reset();
  intern(initial_);
}

// A symbol no line reads counts as outside the alphabet, so next() takes it to the empty set
// without a row or a move.
std::size_t SubsetAutomaton::symbol_index(char32_t symbol) const {
  const std::size_t at = run_.symbol_index(symbol);
  return at == SymbolIndex::kNone || !run_.read_by_a_line(at) ? kOutside : at;
}

SubsetAutomaton::StateId SubsetAutomaton::intern(std::span<const NfaRun::StateId> set) {
  const auto [id, added] = sets_.intern(set);
  if (added) {
    accepting_.push_back(run_.accepting(set));
    row_of_.push_back(kUnknown);
  }
  return id;
}

Result<SubsetAutomaton::StateId> SubsetAutomaton::next(StateId state, std::size_t symbol_index) {
  if (symbol_index == kOutside) {
    if (!empty_) empty_ = intern({});
    return *empty_;
  }
  const std::size_t symbols = run_.symbols().size();
  // A state gets its row when first moved. With 3 symbols and 6 entries in next_, the new row is
  // 2, and symbol 1 lies at 2 * 3 + 1 = 7. An index other than kOutside implies a symbol, so the
  // divisor is not zero.
  if (row_of_[state] == kUnknown) {
    row_of_[state] = static_cast<StateId>(next_.size() / symbols);
    next_.resize(next_.size() + symbols, kUnknown);
  }
  const std::size_t at = std::size_t{row_of_[state]} * symbols + symbol_index;
  if (next_[at] != kUnknown) return next_[at];
  // Remembered moves returned above, so they add nothing here. A failed move leaves its entry
  // unknown and is tried again if asked for.
  moved_names_ += sets_[state].size();
  if (std::optional<Failure> failed =
          run_.move(sets_[state], run_.symbols()[symbol_index], reached_)) {
    return *std::move(failed);
  }
  const StateId id = intern(reached_);
  next_[at] = id;
  return id;
}

Failure too_many_pairs_failure(std::size_t max_pairs) {
  return Failure{"La comparación pasa de " + std::to_string(max_pairs) +
                 " pares de estados sin llegar a una respuesta; no se ha podido comparar."};
}

Failure too_many_names_failure(std::size_t max_names) {
  return Failure{"La comparación necesita guardar más de " + std::to_string(max_names) +
                 " nombres de estado en sus conjuntos sin llegar a una respuesta; no se ha podido "
                 "comparar."};
}

Failure too_many_steps_failure(std::size_t max_steps) {
  return Failure{"La comparación pasa de " + std::to_string(max_steps) +
                 " pasos (uno por cada par de estados y símbolo, y uno por cada nombre de estado "
                 "de un conjunto que mueve) sin llegar a una respuesta; no se ha podido comparar."};
}

Comparison compare_languages(SubsetAutomaton& referencia, SubsetAutomaton& otro,
                             std::size_t max_pairs, std::size_t max_names, std::size_t max_steps) {
  // The reference's symbols in their order, then the other's it lacks; each
  // with its position in either alphabet.
  struct Symbol {
    char32_t symbol;
    std::size_t in_referencia, in_otro;
  };
  std::vector<Symbol> symbols;
  // Alphabets a, b and b, c give a, b, c. This order decides which of several equally short words
  // is found.
  for (const NfaRun* run : {&referencia.nfa(), &otro.nfa()}) {
    for (const char32_t s : run->symbols()) {
      if (run == &otro.nfa() && referencia.nfa().in_alphabet(s)) continue;
      symbols.push_back({s, referencia.symbol_index(s), otro.symbol_index(s)});
    }
  }

  PairQueue pairs;
  Comparison out;
  // The reference may come with the sets of earlier comparisons.
  const std::size_t names_before = referencia.stored_names();
  const std::size_t moved_before = referencia.moved_names();
  const auto differs = [&](std::size_t i) {
    if (referencia.accepting(pairs[i].a) == otro.accepting(pairs[i].b)) return false;
    out.distinction =
        Distinction{pairs.path_to(i), referencia.accepting(pairs[i].a), otro.accepting(pairs[i].b)};
    return true;
  };

  pairs.reach(referencia.start(), otro.start(), 0, 0);
  if (differs(0)) return out;
  std::size_t pair_steps = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    for (const Symbol& s : symbols) {
      // The moves of the step before are counted here, before this one.
      ++pair_steps;
      if (pair_steps + referencia.moved_names() - moved_before + otro.moved_names() > max_steps) {
        out.failure = too_many_steps_failure(max_steps);
        return out;
      }
      const Result<SubsetAutomaton::StateId> a = referencia.next(pairs[i].a, s.in_referencia);
      if (!a) {
        out.failure = a.failure();
        out.failure_of_reference = true;
        return out;
      }
      const Result<SubsetAutomaton::StateId> b = otro.next(pairs[i].b, s.in_otro);
      if (!b) {
        out.failure = b.failure();
        return out;
      }
      // Checked after both moves, so the sets just added may already pass the limit. The reference
      // is charged only for its growth during this call, the other for all it holds.
      if (referencia.stored_names() - names_before + otro.stored_names() > max_names) {
        out.failure = too_many_names_failure(max_names);
        return out;
      }
      const auto [pair, added] =
          pairs.reach(a.value(), b.value(), static_cast<std::uint32_t>(i), s.symbol);
      if (!added) continue;
      // The limit comes before the test for a difference: with max_pairs = 1, a second pair fails
      // even if it would have given the answer.
      if (pairs.size() > max_pairs) {
        out.failure = too_many_pairs_failure(max_pairs);
        return out;
      }
      if (differs(pair)) return out;
    }
  }
  return out;
}

}  // namespace velmor
