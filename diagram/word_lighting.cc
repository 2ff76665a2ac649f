/*
 * Turns one step of a recorded word run into lit shapes on both drawings, and into Spanish
 * sentences for a window. The run is read from the trace, and show() clears both drawings before
 * lighting anything, so steps can be shown in any order. The closing notes and the verdict share
 * the trace's record of a symbol outside the alphabet.
 */
#include "diagram/word_lighting.h"

#include <unordered_set>

#include "engine/short_name.h"

namespace velmor::diagram {

WordLighting::WordLighting(const NfaData& nfa, const WordRunner& runner, const Texto& word,
                           const WordTrace& trace, const DrawingParts& afnd,
                           const DrawingParts& afd)
    : nfa_(nfa), runner_(runner), word_(word), trace_(trace), afnd_(afnd), afd_(afd) {}

void WordLighting::show(std::size_t read, Lighting& afnd, Lighting& afd) const {
  afnd.clear();
  afd.clear();
  // A step past the end leaves both drawings cleared.
  if (read > last()) return;
  const WordStep& step = trace_.pasos[read];
  std::unordered_set<std::u32string_view> current;
  for (const NfaRun::StateId state : step.afnd) current.insert(runner_.nfa_run().name(state));
  light_named(afnd, afnd_, nfa_.estados_afnd, current);

  if (step.afd && *step.afd < afd_.states()) {
    // Trace states count from 0, the drawing's from 1.
    const int t = static_cast<int>(*step.afd + 1);
    afd.light(afd_.state(t));
    if (step.linea) {
      const std::size_t n = nfa_.alfabeto.size();
      const int j = static_cast<int>(*step.linea / n + 1);
      for (const ArrowParts& arrow : afd_.arrows_of(j, static_cast<int>(*step.linea % n + 1))) {
        // Of the arrows for that state and symbol, only those ending at the state reached are lit.
        if (arrow.t == t) afd.light(arrow);
      }
    }
  }
  if (read == last()) {
    afnd.set_note(note(trace_.afnd_acepta));
    afd.set_note(note(trace_.afd_acepta));
  }
}

Texto WordLighting::note(bool acepta) const {
  // A symbol outside the alphabet takes precedence, whatever acepta says.
  if (trace_.fuera)
    return U"rechaza: «" + Texto(1, word_[*trace_.fuera]) + U"» no está en el alfabeto";
  return veredicto(acepta);
}

Texto WordLighting::verdict() const {
  Texto line =
      Texto(U"AFND: ") + veredicto(trace_.afnd_acepta) + U" · AFD: " + veredicto(trace_.afd_acepta);
  if (trace_.fuera) {
    line += U" (el símbolo «" + Texto(1, word_[*trace_.fuera]) +
            U"» no está en el alfabeto: la palabra se para ahí)";
  }
  return line;
}

Texto word_position(const WordRunner& runner, const Texto& word, const WordTrace& trace,
                    std::size_t read) {
  // read must be an index into trace.pasos and at most word.size().
  const WordStep& step = trace.pasos[read];
  Texto set;
  for (const NfaRun::StateId state : step.afnd) {
    if (!set.empty()) set += U',';
    set += runner.nfa_run().name(state);
  }
  const Texto in_nfa = U"el AFND está en {" + (set.empty() ? kConjuntoVacio : set) + U"}";
  // The whole-word case is tested first, so an empty word at step 0 is reported as fully read,
  // shown as kEpsilon. For "ab" at step 1, «a» is read and «b» is left.
  Texto where =
      read == word.size()
          ? U"Leída la palabra entera, «" + (word.empty() ? Texto(1, kEpsilon) : word) + U"»: "
      : read == 0 ? Texto(U"Antes del primer símbolo: ")
                  : U"Leído «" + word.substr(0, read) + U"», falta «" + word.substr(read) + U"»: ";
  where += in_nfa;
  where += step.afd ? U", el AFD en " + short_name(*step.afd + 1) : U", el AFD ya no tiene camino";
  return where + U".";
}

}  // namespace velmor::diagram
