#include "engine/word_run.h"

#include "engine/dfa_line.h"
#include "engine/finality.h"
#include "engine/short_name.h"

namespace velmor {

WordRunner::WordRunner(const NfaData& nfa, const DfaData& dfa)
    : nfa_(nfa), dfa_(dfa), nfa_run_(nfa) {
  // A name listed twice stands for its last state, as in the AFD window.
  for (std::size_t g = 0; g < dfa.estados_afd.size(); ++g) positions_[dfa.estados_afd[g]] = g;
}

bool WordRunner::final_dfa_state(std::size_t position) const {
  return es_final_afd(nfa_.finales, dfa_.estados_afd[position]);
}

Result<WordRun> WordRunner::run(const Texto& word) const {
  WordRun out;
  Result<bool> nfa_verdict = nfa_run_.accepts(word);
  if (!nfa_verdict) return nfa_verdict.failure();
  out.afnd_acepta = nfa_verdict.value();

  const std::vector<Texto>& alfabeto = nfa_.alfabeto;
  const std::size_t n = alfabeto.size();
  std::size_t state = 0;  // r1
  bool walking = !dfa_.estados_afd.empty();
  if (walking) out.camino = short_name(1);
  for (const char32_t symbol : word) {
    if (!walking) break;
    std::size_t k = 0;
    while (k < n && alfabeto[k] != Texto(1, symbol)) ++k;
    walking = false;
    if (k == n) break;  // outside the alphabet
    const Texto* const line = dfa_line_of(nfa_, dfa_, state, k);
    if (line == nullptr) break;
    const std::optional<DfaLineFields> fields = read_dfa_line(*line);
    if (!fields) break;
    const auto target = positions_.find(Texto(fields->target));
    if (target == positions_.end()) break;
    state = target->second;
    walking = true;
    out.camino += U" " + alfabeto[k] + U" " + short_name(state + 1);
  }
  out.afd_acepta = walking && final_dfa_state(state);
  return out;
}

}  // namespace velmor
