#include "cli/word_mode.h"

#include <algorithm>
#include <optional>

#include "cli/word_text.h"
#include "engine/conversion.h"
#include "engine/utf8.h"
#include "engine/word_run.h"
#include "process/misuse.h"

namespace velmor::cli {

ModeOutcome word_mode(const std::vector<std::string>& words,
                      const std::function<Result<NfaData>()>& load) {
  ModeOutcome outcome;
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
  const Result<DfaData> dfa = convert(nfa.value());
  if (!dfa) return fail(dfa.failure().message, 1);
  const WordRunner runner(nfa.value(), dfa.value());

  // "ε" is how the output writes the empty word, so it is read back as one,
  // unless the alphabet makes it a symbol.
  const Texto epsilon(1, kEpsilon);
  const std::vector<Texto>& alfabeto = nfa.value().alfabeto;
  const bool epsilon_is_symbol =
      std::find(alfabeto.begin(), alfabeto.end(), epsilon) != alfabeto.end();
  for (Texto& word : decoded) {
    if (word == epsilon && !epsilon_is_symbol) word.clear();
  }

  for (const Texto& word : decoded) {
    const Result<WordRun> run = runner.run(word);
    if (!run) return fail(run.failure().message, 1);
    const WordRun& r = run.value();
    outcome.out += palabra_escrita(word) + "\t" + veredicto(r.afnd_acepta) + "\t" +
                   veredicto(r.afd_acepta) + "\t" + encode_utf8(r.camino) + "\n";
    if (r.afnd_acepta != r.afd_acepta) {
      outcome.messages.push_back("afnd2afd: el AFND y el AFD no coinciden en la palabra \"" +
                                 palabra_escrita(word) + "\": el AFND la " +
                                 veredicto(r.afnd_acepta) + " y el AFD la " +
                                 veredicto(r.afd_acepta) + ".");
      outcome.status = 1;
    }
  }
  return outcome;
}

}  // namespace velmor::cli
