#include "diagram/lookups.h"

#include "engine/finality.h"

namespace velmor::diagram {

RowPositions::RowPositions(const std::vector<Texto>& estados) {
  // Later states overwrite earlier ones of the same name: the last one wins.
  position_.reserve(estados.size());
  for (std::size_t i = 0; i < estados.size(); ++i) position_[estados[i]] = static_cast<int>(i) + 1;
}

std::optional<int> RowPositions::of(std::u32string_view estado) const {
  const auto found = position_.find(estado);
  if (found == position_.end()) return std::nullopt;
  return found->second;
}

std::optional<int> indice(const NfaData& nfa, const Texto& estado) {
  return RowPositions(nfa.estados_afnd).of(estado);
}

std::optional<int> indice_afd(const DfaData& dfa, const Texto& estado) {
  return RowPositions(dfa.estados_afd).of(estado);
}

bool es_final(const NfaData& nfa, const Texto& estado) {
  return velmor::es_final(nfa.finales, estado);
}

bool es_final_afd(const NfaData& nfa, const Texto& estado) {
  return velmor::es_final_afd(nfa.finales, estado);
}

}  // namespace velmor::diagram
