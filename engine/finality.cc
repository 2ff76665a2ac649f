#include "engine/finality.h"

namespace velmor {

FinalNames::FinalNames(const std::vector<Texto>& finales) {
  element_.reserve(finales.size());
  for (const Texto& f : finales) {
    const auto [at, added] = distinct_.try_emplace(f, static_cast<std::uint32_t>(distinct_.size()));
    element_.push_back(at->second);
  }
}

std::uint32_t FinalNames::of(std::u32string_view nombre) const {
  const auto found = distinct_.find(Texto(nombre));
  return found == distinct_.end() ? kNotFinal : found->second;
}

std::vector<std::uint32_t> FinalNames::listed(
    const std::vector<std::vector<std::uint32_t>>& holding) const {
  std::size_t total = 0;
  for (const std::uint32_t f : element_) total += holding[f].size();
  std::vector<std::uint32_t> states;
  states.reserve(total);
  for (const std::uint32_t f : element_) {
    states.insert(states.end(), holding[f].begin(), holding[f].end());
  }
  return states;
}

bool es_final(const std::vector<Texto>& finales, std::u32string_view estado) {
  return FinalNames(finales).of(estado) != FinalNames::kNotFinal;
}

bool es_final_afd(const std::vector<Texto>& finales, std::u32string_view estado) {
  // "{" + list + "}": the list lies between the braces.
  const std::u32string_view list =
      estado.size() < 2 ? std::u32string_view() : estado.substr(1, estado.size() - 2);
  const FinalNames names(finales);
  bool final = false;
  for_each_name(list, [&](std::u32string_view name) {
    final = final || names.of(name) != FinalNames::kNotFinal;
  });
  return final;
}

}  // namespace velmor
