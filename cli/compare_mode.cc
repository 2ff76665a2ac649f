/*
 * Grades files against one reference by the languages they accept. The reference is loaded once
 * and its SubsetAutomaton outlives the loop, so sets explored for one file can serve the next,
 * while each file gets its own. Result lines gather in the outcome in file order; a differing or
 * failing file sets status 1 and the loop goes on, whereas a failing reference returns at once
 * with 2.
 */
#include "cli/compare_mode.h"

#include "cli/word_text.h"
#include "engine/language_comparison.h"
#include "engine/line_text.h"

namespace velmor::cli {

ComparedFile compared_file(LoadedFile&& loaded, const std::vector<Problem>& problems) {
  const Problem* error = first_error(problems);
  // The error is copied out of the vector, so the result holds no pointer into the caller's
  // problems.
  return {nfa_of(std::move(loaded)), error ? std::optional<Problem>(*error) : std::nullopt};
}

ModeOutcome compare_mode(const std::string& reference, const std::vector<std::string>& files,
                         const std::function<ComparedFile(const std::string&)>& load) {
  ModeOutcome outcome;
  const ComparedFile read_reference = load(reference);
  const Result<NfaData>& ref = read_reference.nfa;
  if (!ref || read_reference.error) {
    outcome.messages.push_back(ref ? "La referencia \"" + line_text(reference) +
                                         "\" tiene errores: corríjala antes de comparar con ella."
                                   : ref.failure().message);
    outcome.status = 2;
    return outcome;
  }
  SubsetAutomaton referencia(ref.value());

  for (const std::string& file : files) {
    const std::string name = line_text(file);
    const ComparedFile read = load(file);
    const Result<NfaData>& nfa = read.nfa;
    if (!nfa || read.error) {
      // Here read.error is dereferenced only when the automaton loaded, and then the condition
      // above guarantees it is set.
      outcome.out +=
          name + "\terror\t" + (nfa ? reader_line(*read.error) : nfa.failure().message) + "\n";
      outcome.status = 1;
      continue;
    }
    // The reference's sets are kept for the next file, within the budget.
    if (referencia.size() > kMaxComparedPairs || referencia.stored_names() > kMaxStoredNames ||
        referencia.remembered_moves() > kMaxComparisonSteps) {
      referencia.forget();
    }
    SubsetAutomaton otro(nfa.value());
    const Comparison c = compare_languages(referencia, otro);
    // Lines already written for earlier files stay in the output, and 2 replaces a 1 they may have
    // set.
    if (c.failure && c.failure_of_reference) {
      outcome.messages.push_back(c.failure->message);
      outcome.status = 2;
      return outcome;
    }
    if (c.failure) {
      outcome.out += name + "\terror\t" + c.failure->message + "\n";
      outcome.status = 1;
    } else if (c.distinction) {
      const Distinction& d = *c.distinction;
      // One alphabet holding ε as a symbol is enough to change how the word is written.
      outcome.out += name + "\tdistintos\t" +
                     palabra_escrita(d.palabra, epsilon_is_symbol(ref.value().alfabeto) ||
                                                    epsilon_is_symbol(nfa.value().alfabeto)) +
                     "\t" + veredicto(d.acepta_referencia) + "\t" + veredicto(d.acepta_otro) + "\n";
      outcome.status = 1;
    } else {
      outcome.out += name + "\tequivalentes\n";
    }
  }
  return outcome;
}

}  // namespace velmor::cli
