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
// a final name given twice, is listed once for each. Under the textbooks'
// naming (engine/naming.h) it lists every DFA state holding any of them, each
// once, in DFA-state order: every final name counts as one.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/naming.h"
#include "engine/text.h"

namespace velmor {

// The elements of finales as distinct names, each compared whole, and the
// DFA states that hold each. Under Naming::kAsSet there is one distinct name
// (0) that every final name is, and one element.
class FinalStates {
 public:
  static constexpr std::uint32_t kNotFinal = ~std::uint32_t{0};

  explicit FinalStates(const std::vector<Texto>& finales, Naming naming = Naming::kAsReached);

  // Which distinct final name `nombre` is (from 0), or kNotFinal.
  std::uint32_t of(std::u32string_view nombre) const;

  // DFA state `g` holds the distinct final name `f`. States are added in
  // DFA-state order; a state added twice for one name counts once.
  void add(std::uint32_t f, std::uint32_t g) {
    Holding& holding = holding_[f];
    if (holding.next > g) return;
    std::uint32_t gap = g - holding.next;
    for (; gap >= 0x80; gap >>= 7) holding.gaps.push_back(static_cast<std::uint8_t>(0x80 | gap));
    holding.gaps.push_back(static_cast<std::uint8_t>(gap));
    holding.next = g + 1;
  }

  // The distinct final names of the elements of finales, in record order.
  const std::vector<std::uint32_t>& elements() const { return element_; }

  // The DFA states holding the distinct final name `f`, in order.
  template <typename Visit>
  void for_each_holding(std::uint32_t f, Visit visit) const {
    std::uint32_t next = 0;
    std::uint32_t gap = 0;
    int shift = 0;
    for (const std::uint8_t byte : holding_[f].gaps) {
      gap |= std::uint32_t{byte & 0x7Fu} << shift;
      shift += 7;
      if (byte & 0x80) continue;
      visit(next + gap);
      next += gap + 1;
      gap = 0;
      shift = 0;
    }
  }

 private:
  // Looked up by view, without a copy of the name.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u32string_view name) const {
      return std::hash<std::u32string_view>()(name);
    }
  };
  std::unordered_map<Texto, std::uint32_t, Hash, std::equal_to<>> distinct_;  // name to its number
  std::vector<std::uint32_t> element_;  // by element of finales: its number
  // The states holding a final name, in order, each as the number of states
  // between it and the one before (from state 0 for the first), in groups of
  // seven bits, low first, bit 7 set on all but the last: most gaps fit one
  // byte, and in a large DFA most states hold most final names. Against a
  // vector of state numbers this buys 11 % of afnd2afd's peak memory on the
  // 60 names (6.7 to 6.0 MB, bench/engine/whole_process.sh).
  struct Holding {
    std::vector<std::uint8_t> gaps;
    std::uint32_t next = 0;  // one past the last state added
  };
  std::vector<Holding> holding_;  // by number
};

// Calls `name(part(list, 3i - 2, 2))` for every name i of a state list, in
// order: (length + 1) / 3 names, so "Ø" and texts of one character have none.
template <typename Name>
void for_each_name(std::u32string_view list, Name name) {
  for (std::size_t at = 0; at + 1 < list.size(); at += 3) name(list.substr(at, 2));
}

// The names of a DFA state "{list}", in order: `name(part)` as
// for_each_name() calls it on the list between the braces.
template <typename Name>
void for_each_name_of_state(std::u32string_view estado, Name name) {
  if (estado.size() >= 2) for_each_name(estado.substr(1, estado.size() - 2), name);
}

// An NFA state: its name equals an element of finales.
bool es_final(const std::vector<Texto>& finales, std::u32string_view estado);

// A DFA state name "{list}": one of the list's names equals an element.
bool es_final_afd(const std::vector<Texto>& finales, std::u32string_view estado);

// The same rule for a caller that tells a final name its own way:
// `is_final(name)` for each name of the list between the braces.
template <typename IsFinal>
bool holds_final_name(std::u32string_view estado, IsFinal is_final) {
  bool final = false;
  for_each_name_of_state(estado,
                         [&](std::u32string_view name) { final = final || is_final(name); });
  return final;
}

// The final states among DFA states whose lists are `sources(g)`, for g
// from 0 to `groups` - 1, as `naming` lists them.
template <typename Sources>
FinalStates estados_finales(const std::vector<Texto>& finales, Naming naming, std::size_t groups,
                            Sources sources) {
  FinalStates finals(finales, naming);
  for (std::uint32_t g = 0; g < groups; ++g) {
    for_each_name(sources(g), [&](std::u32string_view name) {
      const std::uint32_t f = finals.of(name);
      if (f != FinalStates::kNotFinal) finals.add(f, g);
    });
  }
  return finals;
}

}  // namespace velmor
