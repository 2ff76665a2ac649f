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

Result<WordTrace> WordRunner::walk(const Texto& word,
                                   const std::function<void(const WordStep&)>& visit) const {
  const std::vector<Texto>& alfabeto = nfa_.alfabeto;
  const std::size_t n = alfabeto.size();
  WordTrace out;
  WordStep step;
  step.afnd = nfa_run_.start();
  if (!dfa_.estados_afd.empty()) step.afd = 0;  // r1
  visit(step);
  NfaRun::StateSet next;
  for (std::size_t p = 0; p < word.size(); ++p) {
    const char32_t symbol = word[p];
    std::size_t k = 0;
    while (k < n && alfabeto[k] != Texto(1, symbol)) ++k;
    if (k == n) {
      out.fuera = p;
      return out;
    }
    if (std::optional<Failure> failed = nfa_run_.move(step.afnd, symbol, next)) {
      return *std::move(failed);
    }
    step.afnd.swap(next);
    step.linea.reset();
    if (step.afd) {
      const std::size_t line = *step.afd * n + k;
      step.afd.reset();
      if (const Texto* const text = dfa_line_of(nfa_, dfa_, line / n, k)) {
        const std::optional<DfaLineFields> fields = read_dfa_line(*text);
        const auto target = fields ? positions_.find(Texto(fields->target)) : positions_.end();
        if (target != positions_.end()) {
          step.afd = target->second;
          step.linea = line;
        }
      }
    }
    visit(step);
  }
  out.afnd_acepta = nfa_run_.accepting(step.afnd);
  out.afd_acepta = step.afd && final_dfa_state(*step.afd);
  return out;
}

Result<WordRun> WordRunner::run(const Texto& word) const {
  WordRun out;
  std::size_t read = 0;  // symbols read so far
  const Result<WordTrace> walked = walk(word, [&](const WordStep& step) {
    if (step.linea) {
      out.camino += U" " + Texto(1, word[read - 1]) + U" " + short_name(*step.afd + 1);
    } else if (read == 0 && step.afd) {
      out.camino = short_name(1);
    }
    ++read;
  });
  if (!walked) return walked.failure();
  out.afnd_acepta = walked.value().afnd_acepta;
  out.afd_acepta = walked.value().afd_acepta;
  return out;
}

Result<WordTrace> WordRunner::trace(const Texto& word) const {
  std::vector<WordStep> pasos;
  Result<WordTrace> walked = walk(word, [&](const WordStep& step) { pasos.push_back(step); });
  if (walked) walked.value().pasos = std::move(pasos);
  return walked;
}

}  // namespace velmor
