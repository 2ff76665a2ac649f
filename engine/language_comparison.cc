#include "engine/language_comparison.h"

#include <algorithm>
#include <string>

namespace velmor {
namespace {

std::uint32_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h);
}

std::uint32_t hash_of(std::span<const NfaRun::StateId> set) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ set.size();
  for (const NfaRun::StateId s : set) h = (h ^ s) * 0x100000001B3ull;
  return mix(h);
}

// std::ranges::equal, which the C++ library of the web build (libc++ 13)
// lacks.
bool equal_sets(std::span<const NfaRun::StateId> a, std::span<const NfaRun::StateId> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The pairs reached, in the order reached: each knows the pair it came from
// and the symbol read, so the queue is also the record of every path.
class PairQueue {
 public:
  struct Pair {
    SubsetAutomaton::StateId a, b;
    std::uint32_t from;  // the pair it was reached from; itself for the first
    char32_t symbol;
  };

  std::size_t size() const { return pairs_.size(); }
  const Pair& operator[](std::size_t i) const { return pairs_[i]; }

  bool contains(SubsetAutomaton::StateId a, SubsetAutomaton::StateId b) const {
    if (slots_.empty()) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(a, b) & mask; slots_[at] != 0; at = (at + 1) & mask) {
      const Pair& known = pairs_[slots_[at] - 1];
      if (known.a == a && known.b == b) return true;
    }
    return false;
  }

  // Adds a pair not reached before.
  void add(const Pair& pair) {
    if (2 * (pairs_.size() + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash(pair.a, pair.b) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    pairs_.push_back(pair);
    slots_[at] = static_cast<std::uint32_t>(pairs_.size());
  }

  // The word read from the first pair to pair i.
  Texto path_to(std::size_t i) const {
    Texto word;
    for (; pairs_[i].from != i; i = pairs_[i].from) word.push_back(pairs_[i].symbol);
    std::reverse(word.begin(), word.end());
    return word;
  }

 private:
  static std::uint32_t hash(std::uint32_t a, std::uint32_t b) {
    return mix((std::uint64_t{a} << 32 | b) * 0x9E3779B97F4A7C15ull);
  }
  void grow() {
    std::vector<std::uint32_t> slots(std::max<std::size_t>(64, 2 * slots_.size()), 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      std::size_t at = hash(pairs_[i].a, pairs_[i].b) & mask;
      while (slots[at] != 0) at = (at + 1) & mask;
      slots[at] = static_cast<std::uint32_t>(i + 1);
    }
    slots_.swap(slots);
  }

  std::vector<Pair> pairs_;
  std::vector<std::uint32_t> slots_;  // pair index + 1; 0: free
};

}  // namespace

SubsetAutomaton::SubsetAutomaton(const NfaData& nfa) : run_(nfa), initial_(run_.start()) {
  forget();
}

void SubsetAutomaton::forget() {
  members_.clear();
  begins_.assign(1, 0);
  hashes_.clear();
  accepting_.clear();
  slots_.assign(64, Slot{0, 0});
  next_.clear();
  empty_.reset();
  intern(initial_);
}

std::span<const NfaRun::StateId> SubsetAutomaton::members(StateId state) const {
  return std::span<const NfaRun::StateId>(members_).subspan(begins_[state],
                                                            begins_[state + 1] - begins_[state]);
}

std::size_t SubsetAutomaton::symbol_index(char32_t symbol) const {
  const std::vector<char32_t>& symbols = run_.symbols();
  const auto at = std::find(symbols.begin(), symbols.end(), symbol);
  return at == symbols.end() ? kOutside : static_cast<std::size_t>(at - symbols.begin());
}

SubsetAutomaton::StateId SubsetAutomaton::intern(std::span<const NfaRun::StateId> set) {
  const std::uint32_t hash = hash_of(set);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  for (; slots_[at].id_plus_1 != 0; at = (at + 1) & mask) {
    const StateId known = slots_[at].id_plus_1 - 1;
    if (slots_[at].hash == hash && equal_sets(members(known), set)) return known;
  }
  const StateId id = static_cast<StateId>(accepting_.size());
  members_.insert(members_.end(), set.begin(), set.end());
  begins_.push_back(static_cast<std::uint32_t>(members_.size()));
  hashes_.push_back(hash);
  accepting_.push_back(run_.accepting(set));
  next_.resize(next_.size() + run_.symbols().size(), kUnknown);
  slots_[at] = Slot{hash, id + 1};
  if (2 * accepting_.size() > slots_.size()) grow_slots();
  return id;
}

void SubsetAutomaton::grow_slots() {
  std::vector<Slot> slots(2 * slots_.size(), Slot{0, 0});
  const std::size_t mask = slots.size() - 1;
  for (StateId id = 0; id < accepting_.size(); ++id) {
    std::size_t at = hashes_[id] & mask;
    while (slots[at].id_plus_1 != 0) at = (at + 1) & mask;
    slots[at] = Slot{hashes_[id], id + 1};
  }
  slots_.swap(slots);
}

Result<SubsetAutomaton::StateId> SubsetAutomaton::next(StateId state, std::size_t symbol_index) {
  if (symbol_index == kOutside) {
    if (!empty_) empty_ = intern({});
    return *empty_;
  }
  const std::size_t at = state * run_.symbols().size() + symbol_index;
  if (next_[at] != kUnknown) return next_[at];
  if (std::optional<Failure> failed =
          run_.move(members(state), run_.symbols()[symbol_index], reached_)) {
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

Comparison compare_languages(SubsetAutomaton& referencia, SubsetAutomaton& otro,
                             std::size_t max_pairs, std::size_t max_names) {
  // The reference's symbols in their order, then the other's it lacks; each
  // with its position in either alphabet.
  struct Symbol {
    char32_t symbol;
    std::size_t in_referencia, in_otro;
  };
  std::vector<Symbol> symbols;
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
  const auto differs = [&](std::size_t i) {
    if (referencia.accepting(pairs[i].a) == otro.accepting(pairs[i].b)) return false;
    out.distinction =
        Distinction{pairs.path_to(i), referencia.accepting(pairs[i].a), otro.accepting(pairs[i].b)};
    return true;
  };

  pairs.add({referencia.start(), otro.start(), 0, 0});
  if (differs(0)) return out;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    for (const Symbol& s : symbols) {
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
      if (referencia.stored_names() - names_before + otro.stored_names() > max_names) {
        out.failure = too_many_names_failure(max_names);
        return out;
      }
      if (pairs.contains(a.value(), b.value())) continue;
      if (pairs.size() == max_pairs) {
        out.failure = too_many_pairs_failure(max_pairs);
        return out;
      }
      pairs.add({a.value(), b.value(), static_cast<std::uint32_t>(i), s.symbol});
      if (differs(pairs.size() - 1)) return out;
    }
  }
  return out;
}

}  // namespace velmor
