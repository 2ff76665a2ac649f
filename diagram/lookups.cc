#include "diagram/lookups.h"

#include <bit>
#include <functional>

#include "engine/finality.h"

namespace velmor::diagram {

namespace {

std::uint32_t hash_of(std::u32string_view estado) {
  return static_cast<std::uint32_t>(std::hash<std::u32string_view>{}(estado));
}

}  // namespace

RowPositions::RowPositions(const std::vector<Texto>& estados) : estados_(estados) {
  slots_.resize(std::bit_ceil(2 * estados.size() + 1));
  // Later states overwrite earlier ones of the same name: the last one wins.
  for (std::size_t i = 0; i < estados.size(); ++i) {
    const std::uint32_t hash = hash_of(estados[i]);
    Slot& slot = slots_[find(estados[i], hash)];
    if (slot.position == 0) ++names_;
    slot = {hash, static_cast<int>(i) + 1};
  }
}

std::size_t RowPositions::find(std::u32string_view estado, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.position == 0) return at;
    if (slot.hash == hash && estados_[static_cast<std::size_t>(slot.position - 1)] == estado)
      return at;
  }
}

std::optional<int> RowPositions::of(std::u32string_view estado) const {
  const Slot& slot = slots_[find(estado, hash_of(estado))];
  if (slot.position == 0) return std::nullopt;
  return slot.position;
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
