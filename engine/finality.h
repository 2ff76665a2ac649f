// Which states are final: the one rule for the listing's "F={...}", the
// rings of both diagrams and whatever else asks.
//
//   A state is final when one of the NFA state names it stands for equals
//   an element of finales.
//
// An NFA state stands for its own name. A DFA state "{list}" stands for the
// names of its list, read by position as every state list is (name i is
// part(list, 3i - 2, 2)); "{Ø}" stands for none. So an element that is no
// state name marks nothing final: "}" (from "F={}"), an empty one (from
// "F=" or a comma at the end, "F={q2,}") and any other odd text equal no
// name. For elements that are two-character names without ",",
// "{" or "}", this is exactly "the element occurs in the state's name".
//
// "F={...}" lists, for each element of finales in record order, every DFA
// state holding it, in DFA-state order: a state holding two final names, or
// a final name given twice, is listed once for each.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text.h"

namespace velmor {

// The elements of finales as distinct names, each compared whole.
class FinalNames {
 public:
  static constexpr std::uint32_t kNotFinal = ~std::uint32_t{0};

  explicit FinalNames(const std::vector<Texto>& finales);

  // Which distinct final name `nombre` is (0 to count() - 1), or kNotFinal.
  std::uint32_t of(std::u32string_view nombre) const;
  std::size_t count() const { return distinct_.size(); }

  // The DFA states of "F={...}" in listing order, given `holding`: for each
  // distinct final name (by of()), the states that hold it, in DFA-state
  // order, each once.
  std::vector<std::uint32_t> listed(const std::vector<std::vector<std::uint32_t>>& holding) const;

 private:
  std::unordered_map<Texto, std::uint32_t> distinct_;  // name to its number
  std::vector<std::uint32_t> element_;                 // by element of finales: its number
};

// Calls `name(part(list, 3i - 2, 2))` for every name i of a state list, in
// order: (length + 1) / 3 names, so "Ø" and texts of one character have none.
template <typename Name>
void for_each_name(std::u32string_view list, Name name) {
  for (std::size_t at = 0; at + 1 < list.size(); at += 3) name(list.substr(at, 2));
}

// An NFA state: its name equals an element of finales.
bool es_final(const std::vector<Texto>& finales, std::u32string_view estado);

// A DFA state name "{list}": one of the list's names equals an element.
bool es_final_afd(const std::vector<Texto>& finales, std::u32string_view estado);

// The groups (from 0) of "F={...}", in listing order, for DFA states whose
// lists are `sources(g)` for g from 0 to `groups` - 1.
template <typename Sources>
std::vector<std::uint32_t> estados_finales(const std::vector<Texto>& finales, std::size_t groups,
                                           Sources sources) {
  const FinalNames names(finales);
  std::vector<std::vector<std::uint32_t>> holding(names.count());
  for (std::uint32_t g = 0; g < groups; ++g) {
    for_each_name(sources(g), [&](std::u32string_view name) {
      const std::uint32_t f = names.of(name);
      if (f != FinalNames::kNotFinal && (holding[f].empty() || holding[f].back() != g)) {
        holding[f].push_back(g);
      }
    });
  }
  return names.listed(holding);
}

}  // namespace velmor
