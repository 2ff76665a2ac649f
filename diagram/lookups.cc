#include "diagram/lookups.h"

namespace velmor::diagram {

RowPositions::RowPositions(const std::vector<Texto>& estados) {
  positions_.reserve(estados.size());
  // Later states overwrite earlier ones of the same name: the last one wins.
  for (std::size_t i = 0; i < estados.size(); ++i) positions_[estados[i]] = static_cast<int>(i) + 1;
}

std::optional<int> RowPositions::of(std::u32string_view estado) const {
  const auto found = positions_.find(estado);
  if (found == positions_.end()) return std::nullopt;
  return found->second;
}

std::optional<int> indice(const NfaData& nfa, const Texto& estado) {
  return RowPositions(nfa.estados_afnd).of(estado);
}

std::optional<int> indice_afd(const DfaData& dfa, const Texto& estado) {
  return RowPositions(dfa.estados_afd).of(estado);
}

}  // namespace velmor::diagram
