// The final-state rule: names compared whole, a DFA state's read by position.
#include "engine/finality.h"

#include <algorithm>

namespace velmor {

FinalStates::FinalStates(const std::vector<Texto>& finales, Naming naming) {
  const bool one_name = naming == Naming::kAsSet;
  for (const Texto& f : finales) {
    const std::uint32_t number = one_name ? 0 : static_cast<std::uint32_t>(distinct_.size());
    const auto [at, added] = distinct_.try_emplace(f, number);
    if (!one_name || element_.empty()) element_.push_back(at->second);
  }
  holding_.resize(element_.empty() ? 0 : one_name ? 1 : distinct_.size());
}

std::uint32_t FinalStates::of(std::u32string_view nombre) const {
  const auto found = distinct_.find(nombre);
  return found == distinct_.end() ? kNotFinal : found->second;
}

// These two answer for one state at a time, so they compare the elements
// one by one rather than build the index of FinalStates.
bool es_final(const std::vector<Texto>& finales, std::u32string_view estado) {
  return std::any_of(finales.begin(), finales.end(),
                     [&](const Texto& f) { return std::u32string_view(f) == estado; });
}

bool es_final_afd(const std::vector<Texto>& finales, std::u32string_view estado) {
  return holds_final_name(estado,
                          [&](std::u32string_view name) { return es_final(finales, name); });
}

}  // namespace velmor
