#include "engine/language_comparison.h"

#include <string>

namespace velmor {
namespace {

std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
  return (std::uint64_t{a} << 32) | b;
}

// The reference's symbols in their order, then the other's it lacks.
std::vector<char32_t> word_symbols(const NfaRun& referencia, const NfaRun& otro) {
  std::vector<char32_t> symbols = referencia.symbols();
  for (const char32_t s : otro.symbols()) {
    if (!referencia.in_alphabet(s)) symbols.push_back(s);
  }
  return symbols;
}

}  // namespace

std::size_t SubsetAutomaton::SetHash::operator()(const NfaRun::StateSet& set) const {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ set.size();
  for (const NfaRun::StateId s : set) h = (h ^ s) * 0x100000001B3ull + (h >> 29);
  return static_cast<std::size_t>(h);
}

SubsetAutomaton::SubsetAutomaton(const NfaData& nfa) : run_(nfa) {
  intern(run_.start());
}

SubsetAutomaton::StateId SubsetAutomaton::intern(NfaRun::StateSet set) {
  const auto [at, added] = ids_.try_emplace(std::move(set), static_cast<StateId>(sets_.size()));
  if (added) {
    sets_.push_back(&at->first);
    accepting_.push_back(run_.accepting(at->first));
  }
  return at->second;
}

Result<SubsetAutomaton::StateId> SubsetAutomaton::next(StateId state, char32_t symbol) {
  const std::uint64_t key = (std::uint64_t{state} << 32) | symbol;
  if (const auto known = next_.find(key); known != next_.end()) return known->second;
  Result<NfaRun::StateSet> reached = run_.move(*sets_[state], symbol);
  if (!reached) return reached.failure();
  const StateId id = intern(std::move(reached).value());
  next_.emplace(key, id);
  return id;
}

void SubsetAutomaton::forget() {
  NfaRun::StateSet initial = *sets_.front();
  sets_.clear();
  accepting_.clear();
  ids_.clear();
  next_.clear();
  intern(std::move(initial));
}

Failure too_many_pairs_failure(std::size_t max_pairs) {
  return Failure{"La comparación pasa de " + std::to_string(max_pairs) +
                 " pares de estados sin llegar a una respuesta; no se ha podido comparar."};
}

Comparison compare_languages(SubsetAutomaton& referencia, SubsetAutomaton& otro,
                             std::size_t max_pairs) {
  const std::vector<char32_t> symbols = word_symbols(referencia.nfa(), otro.nfa());

  // Every pair reached, in the order reached; the queue is its own record of
  // the paths: each pair knows the pair it came from and the symbol read.
  struct Pair {
    SubsetAutomaton::StateId a, b;
    std::size_t from;  // index of the pair it was reached from; itself for the first
    char32_t symbol;
  };
  std::vector<Pair> pairs;
  std::unordered_map<std::uint64_t, std::size_t> seen;
  Comparison out;

  const auto differs = [&](const Pair& p) {
    return referencia.accepting(p.a) != otro.accepting(p.b);
  };
  const auto distinction = [&](std::size_t i) {
    Distinction d{Texto{}, referencia.accepting(pairs[i].a), otro.accepting(pairs[i].b)};
    for (; pairs[i].from != i; i = pairs[i].from) d.palabra.push_back(pairs[i].symbol);
    d.palabra.assign(d.palabra.rbegin(), d.palabra.rend());
    return d;
  };

  pairs.push_back({referencia.start(), otro.start(), 0, 0});
  seen.emplace(pair_key(referencia.start(), otro.start()), 0);
  if (differs(pairs[0])) {
    out.distinction = distinction(0);
    return out;
  }
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    for (const char32_t symbol : symbols) {
      const Result<SubsetAutomaton::StateId> a = referencia.next(pairs[i].a, symbol);
      if (!a) {
        out.failure = a.failure();
        out.failure_of_reference = true;
        return out;
      }
      const Result<SubsetAutomaton::StateId> b = otro.next(pairs[i].b, symbol);
      if (!b) {
        out.failure = b.failure();
        return out;
      }
      if (!seen.try_emplace(pair_key(a.value(), b.value()), pairs.size()).second) continue;
      if (pairs.size() == max_pairs) {
        out.failure = too_many_pairs_failure(max_pairs);
        return out;
      }
      pairs.push_back({a.value(), b.value(), i, symbol});
      if (differs(pairs.back())) {
        out.distinction = distinction(pairs.size() - 1);
        return out;
      }
    }
  }
  return out;
}

}  // namespace velmor
