/*
 * Takes the words through fixed stages: decode them all, load the NFA, convert it, check every
 * budget, then run each word on both automata. A failure at any stage ends the mode through
 * `fail`. Only the last loop writes to `out`, so a failure before it leaves standard output empty.
 */
#include "cli/word_mode.h"

#include <optional>

#include "cli/word_text.h"
#include "engine/conversion.h"
#include "engine/line_text.h"
#include "engine/utf8.h"
#include "engine/word_run.h"
#include "process/misuse.h"

namespace velmor::cli {

ModeOutcome word_mode(const std::vector<std::string>& words, Naming naming,
                      const std::function<Result<NfaData>()>& load) {
  ModeOutcome outcome;
  // Returns a copy of the outcome as it stands, so a failed run in the last loop still delivers
  // the lines of the words before it.
  const auto fail = [&outcome](const std::string& message, int status) {
    outcome.messages.push_back(message);
    outcome.status = status;
    return outcome;
  };

  std::vector<Texto> decoded;
  for (const std::string& word : words) {
    std::optional<Texto> text = decode_utf8(word);
    if (!text) {
      return fail(misuse_line("afnd2afd", "la palabra de --word no está escrita en UTF-8"),
                  kMisused);
    }
    decoded.push_back(std::move(*text));
  }

  const Result<NfaData> nfa = load();
  if (!nfa) return fail(nfa.failure().message, 1);
  const Result<DfaData> dfa = convert(nfa.value(), naming);
  if (!dfa) return fail(dfa.failure().message, 1);
  const WordRunner runner(nfa.value(), dfa.value());

  // "ε" is how the output writes the empty word, so it is read back as one,
  // unless the alphabet makes it a symbol.
  for (Texto& word : decoded) word = typed_word(std::move(word), nfa.value().alfabeto);
  // Decides the quotes in the first column: the word of the one symbol ε is written "ε" in quotes
  // when this is true, so it differs from the empty word.
  const bool epsilon_symbol = epsilon_is_symbol(nfa.value().alfabeto);

  // Every word within its budget before the first line is written.
  for (const Texto& word : decoded) {
    if (std::optional<Failure> past = runner.check_budget(word)) return fail(past->message, 1);
  }
  for (const Texto& word : decoded) {
    const Result<WordRun> run = runner.run(word);
    if (!run) return fail(run.failure().message, 1);
    const WordRun& r = run.value();
    const std::string palabra = palabra_escrita(word, epsilon_symbol);
    outcome.out += palabra + "\t" + veredicto(r.afnd_acepta) + "\t" + veredicto(r.afd_acepta) +
                   "\t" + line_text(r.camino) + "\n";
    // A disagreement does not end the loop: the word keeps its line, the remaining words still
    // run, and the status stays 1 whatever they give.
    if (r.afnd_acepta != r.afd_acepta) {
      outcome.messages.push_back("afnd2afd: el AFND y el AFD no coinciden en la palabra \"" +
                                 palabra + "\": el AFND la " + veredicto(r.afnd_acepta) +
                                 " y el AFD la " + veredicto(r.afd_acepta) + ".");
      outcome.status = 1;
    }
  }
  return outcome;
}

}  // namespace velmor::cli
