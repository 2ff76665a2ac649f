#include "engine/nfa_run.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/failures.h"
#include "engine/finality.h"

namespace velmor {
namespace {

// The head of a transition line: "d(" + state + "," + symbol + ")={" in its
// first nine characters.
bool has_head(const Texto& t) {
  return t.size() >= 9 && t[0] == U'd' && t[1] == U'(' && t[4] == U',' && t[6] == U')' &&
         t[7] == U'=' && t[8] == U'{';
}

std::uint64_t head_key(NfaRun::StateId from, char32_t symbol) {
  return (std::uint64_t{from} << 32) | symbol;
}

}  // namespace

NfaRun::NfaRun(const NfaData& nfa) {
  for (const Texto& element : nfa.alfabeto) {
    if (element.size() == 1 && index_.add(element[0], symbols_.size())) {
      symbols_.push_back(element[0]);
    }
  }
  read_.resize(symbols_.size());
  const FinalStates finals(nfa.finales);
  const auto intern = [&](std::u32string_view name) {
    const auto [at, added] = ids_.try_emplace(Texto(name), static_cast<StateId>(final_.size()));
    if (added) {
      final_.push_back(finals.of(name) != FinalStates::kNotFinal);
      names_.emplace_back(name);
    }
    return at->second;
  };
  initial_ = intern(nfa.estado_inicial);
  for (const Texto& t : nfa.transiciones_afnd) {
    if (!has_head(t)) continue;
    if (const std::size_t k = index_.find(t[5]); k != SymbolIndex::kNone) read_[k] = true;
    Targets& targets = heads_[head_key(intern(part(t, 3, 2)), t[5])];
    if (t.size() < 10) {
      if (!targets.short_line) targets.short_line = t;
      continue;
    }
    for_each_name(std::u32string_view(t).substr(9, t.size() - 10),
                  [&](std::u32string_view name) { targets.states.push_back(intern(name)); });
  }

  // Every state is named by now: a row of bits has its size.
  const std::size_t words = (final_.size() + 63) / 64;
  seen_.assign(words, 0);
  for (auto& [head, targets] : heads_) {
    StateSet& states = targets.states;
    std::sort(states.begin(), states.end());
    states.erase(std::unique(states.begin(), states.end()), states.end());
    // A list takes 4 bytes a state, a row 8 bytes every 64 states.
    if (states.size() < 2 * words) continue;
    targets.row.assign(words, 0);
    for (const StateId s : states) targets.row[s / 64] |= Word{1} << (s % 64);
    StateSet().swap(states);
  }
}

std::optional<Failure> NfaRun::move(std::span<const StateId> from, char32_t symbol,
                                    StateSet& reached) const {
  reached.clear();
  if (!in_alphabet(symbol)) return std::nullopt;
  // A list's new states are kept in `reached` as they come; a row's are
  // only marked, and then the marks are read back in order.
  bool read_back = false;
  for (const StateId state : from) {
    const auto found = heads_.find(head_key(state, symbol));
    if (found == heads_.end()) continue;
    const Targets& targets = found->second;
    if (targets.short_line) {
      std::fill(seen_.begin(), seen_.end(), 0);
      return short_line_failure(*targets.short_line);
    }
    if (!targets.row.empty()) {
      for (std::size_t w = 0; w < seen_.size(); ++w) seen_[w] |= targets.row[w];
      read_back = true;
      continue;
    }
    for (const StateId s : targets.states) {
      Word& marks = seen_[s / 64];
      const Word bit = Word{1} << (s % 64);
      if (marks & bit) continue;
      marks |= bit;
      reached.push_back(s);
    }
  }
  // Few states are sorted; many are read back from the marks, in order, in
  // a pass over them.
  if (read_back || 8 * reached.size() >= seen_.size()) {
    reached.clear();
    for (std::size_t w = 0; w < seen_.size(); ++w) {
      for (Word marks = std::exchange(seen_[w], 0); marks != 0; marks &= marks - 1) {
        reached.push_back(static_cast<StateId>(64 * w + std::countr_zero(marks)));
      }
    }
  } else {
    std::sort(reached.begin(), reached.end());
    for (const StateId s : reached) seen_[s / 64] = 0;
  }
  return std::nullopt;
}

bool NfaRun::accepting(std::span<const StateId> set) const {
  return std::any_of(set.begin(), set.end(), [this](StateId s) { return final_[s]; });
}

Result<bool> NfaRun::accepts(const Texto& word) const {
  StateSet set = start();
  StateSet next;
  for (const char32_t symbol : word) {
    if (std::optional<Failure> failed = move(set, symbol, next)) return *std::move(failed);
    set.swap(next);
  }
  return accepting(set);
}

}  // namespace velmor
