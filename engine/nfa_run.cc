#include "engine/nfa_run.h"

#include <algorithm>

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

NfaRun::NfaRun(const NfaData& nfa) : finales_(nfa.finales) {
  for (const Texto& element : nfa.alfabeto) {
    if (element.size() == 1 && !in_alphabet(element[0])) symbols_.push_back(element[0]);
  }
  initial_ = intern(nfa.estado_inicial);
  for (const Texto& t : nfa.transiciones_afnd) {
    if (!has_head(t)) continue;
    Targets& targets = heads_[head_key(intern(part(t, 3, 2)), t[5])];
    if (t.size() < 10) {
      if (!targets.has_short) targets.short_line = t;
      targets.has_short = true;
      continue;
    }
    for_each_name(std::u32string_view(t).substr(9, t.size() - 10),
                  [&](std::u32string_view name) { targets.states.push_back(intern(Texto(name))); });
  }
}

NfaRun::StateId NfaRun::intern(const Texto& name) {
  const auto [at, added] = ids_.try_emplace(name, static_cast<StateId>(final_.size()));
  if (added) {
    final_.push_back(es_final(finales_, name));
    names_.push_back(name);
  }
  return at->second;
}

bool NfaRun::in_alphabet(char32_t symbol) const {
  return std::find(symbols_.begin(), symbols_.end(), symbol) != symbols_.end();
}

std::optional<Failure> NfaRun::move(std::span<const StateId> from, char32_t symbol,
                                    StateSet& reached) const {
  reached.clear();
  if (!in_alphabet(symbol)) return std::nullopt;
  for (const StateId state : from) {
    const auto found = heads_.find(head_key(state, symbol));
    if (found == heads_.end()) continue;
    if (found->second.has_short) return short_line_failure(found->second.short_line);
    reached.insert(reached.end(), found->second.states.begin(), found->second.states.end());
  }
  std::sort(reached.begin(), reached.end());
  reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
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
