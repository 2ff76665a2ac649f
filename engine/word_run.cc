/*
 * Runs a word on the NFA and the DFA side by side. walk() does the work for both public runs: it
 * moves the two automata symbol by symbol and hands each step to a visitor, from which run()
 * writes the path and trace() keeps copies. Both check the budget first, since walk() has no bound
 * of its own. The DFA's path may end early while the NFA's set goes on, so each verdict is reached
 * separately.
 */
#include "engine/word_run.h"

#include <cstdint>
#include <string>

#include "engine/dfa_line.h"
#include "engine/finality.h"
#include "engine/short_name.h"

namespace velmor {

WordRunner::WordRunner(const NfaData& nfa, const DfaData& dfa)
    : nfa_(nfa), dfa_(dfa), nfa_run_(nfa), alfabeto_(nfa.alfabeto) {
  // A name listed twice stands for its last state, as in the AFD window.
  for (std::size_t g = 0; g < dfa.estados_afd.size(); ++g) positions_[dfa.estados_afd[g]] = g;
}

bool WordRunner::final_dfa_state(std::size_t position) const {
  return es_final_afd(nfa_.finales, dfa_.estados_afd[position]);
}

std::optional<Failure> WordRunner::check_budget(const Texto& word, std::size_t max_steps) const {
  const std::uint64_t states = nfa_run_.states();
  const std::uint64_t steps = word.size() * states;  // both below 2^32
  if (steps <= max_steps) return std::nullopt;
  return Failure{"Probar la palabra de " + std::to_string(word.size()) + " letras en el AFND de " +
                 std::to_string(states) + " estados necesita " + std::to_string(steps) +
                 " pasos (letras por estados), más de los " + std::to_string(max_steps) +
                 " que admite el programa; no se ha probado."};
}

Result<WordTrace> WordRunner::walk(const Texto& word,
                                   const std::function<void(const WordStep&)>& visit) const {
  const std::size_t n = nfa_.alfabeto.size();
  WordTrace out;
  WordStep step;
  step.afnd = nfa_run_.start();
  if (!dfa_.estados_afd.empty()) step.afd = 0;  // r1
  visit(step);
  NfaRun::StateSet next;
  for (std::size_t p = 0; p < word.size(); ++p) {
    const char32_t symbol = word[p];
    const std::size_t k = alfabeto_.find(symbol);
    if (k == SymbolIndex::kNone) {
      // Both verdicts keep their initial false and this symbol gets no visit: stopping at p leaves
      // p + 1 steps, the start included.
      out.fuera = p;
      return out;
    }
    if (std::optional<Failure> failed = nfa_run_.move(step.afnd, symbol, next)) {
      return *std::move(failed);
    }
    // The new set was built apart from the one being read; swapping lets both buffers serve again
    // for the next symbol.
    step.afnd.swap(next);
    step.linea.reset();
    if (step.afd) {
      const std::size_t line = *step.afd * n + k;
      step.afd.reset();
      if (const Texto* const text = dfa_line_of(nfa_, dfa_, line / n, k)) {
        const std::optional<DfaLineFields> fields = read_dfa_line(*text);
        const auto target = fields ? positions_.find(Texto(fields->target)) : positions_.end();
        // Without a target step.afd stays empty, and no later symbol can set it again: the path
        // has ended for good.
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

Result<WordRun> WordRunner::run(const Texto& word, std::size_t max_steps) const {
  if (std::optional<Failure> past = check_budget(word, max_steps)) return *std::move(past);
  WordRun out;
  std::size_t read = 0;  // symbols read so far
  const Result<WordTrace> walked = walk(word, [&](const WordStep& step) {
    if (step.linea) {
      // The start's visit has already raised `read` to 1 when the first symbol's step arrives, so
      // word[read - 1] is the symbol just taken.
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

Result<WordTrace> WordRunner::trace(const Texto& word, std::size_t max_steps) const {
  if (std::optional<Failure> past = check_budget(word, max_steps)) return *std::move(past);
  std::vector<WordStep> pasos;
  Result<WordTrace> walked = walk(word, [&](const WordStep& step) { pasos.push_back(step); });
  if (walked) walked.value().pasos = std::move(pasos);
  return walked;
}

}  // namespace velmor
