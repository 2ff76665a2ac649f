// The one decision of which path an automaton takes, on its texts alone.
#include "engine/regular.h"

#include <unordered_set>

#include "engine/symbol_index.h"
#include "engine/text.h"

namespace velmor {

Representation representation_of(const NfaData& nfa) {
  if (nfa.alfabeto.empty()) return Representation::texts;
  for (const Texto& letra : nfa.alfabeto) {
    if (letra.size() != 1 || !plain_character(letra[0])) return Representation::texts;
  }
  // Built only once every element is known to be a single plain character.
  const SymbolIndex symbols(nfa.alfabeto);
  const Texto& inicial = nfa.estado_inicial;
  if (inicial.size() != 2 || !plain_character(inicial[0]) || !plain_character(inicial[1])) {
    return Representation::texts;
  }
  // Counts the distinct names that need an id: the initial state, then the heads and targets of
  // the lines kept below.
  std::unordered_set<std::uint64_t> names{name_key(inicial[0], inicial[1])};
  for (const Texto& t : nfa.transiciones_afnd) {
    // Taken by some name of a regular set on some symbol: "d(" xy "," s.
    const bool takeable = t.size() >= 6 && t[4] == U',' && plain_character(t[2]) &&
                          plain_character(t[3]) && symbols.contains(t[5]);
    // A line that no plain name and symbol can take is ignored; it does not force the text path.
    if (!takeable) continue;
    // The text path's move reports such a line as a failure when it takes it.
    if (t.size() < 10) return Representation::texts;
    const std::u32string_view list = std::u32string_view(t).substr(9, t.size() - 10);
    // An empty list adds no target, and its head is not counted unless another line or the initial
    // state names it.
    if (list.empty()) continue;
    if (!is_name_list(list)) return Representation::texts;
    // The list has passed is_name_list, so a name starts at every third position.
    for (std::size_t at = 0; at < list.size(); at += 3) {
      if (!plain_character(list[at]) || !plain_character(list[at + 1]))
        return Representation::texts;
      names.insert(name_key(list[at], list[at + 1]));
    }
    names.insert(name_key(t[2], t[3]));
  }
  // 256 names still fit the ids 0 to 255 of one byte; 257 take wide ids, and 65536 go back to
  // texts.
  if (names.size() <= 256) return Representation::byte_ids;
  return names.size() < 65536 ? Representation::wide_ids : Representation::texts;
}

}  // namespace velmor
