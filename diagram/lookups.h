// A state's position in the row, by its name, as the builds, the arrows'
// export and the DFA's table look it up.
//
// Positions count from 1, as the row does. A name listed twice has the later
// position, since every element is compared and the last equal one wins.
// Whether a state is final is the engine's one rule (engine/finality.h).
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/automata.h"

namespace velmor::diagram {

// Row positions by name, indexed once for a whole build: the position of the
// last state of each name. The names stay in `estados`, which outlives it.
class RowPositions {
 public:
  explicit RowPositions(const std::vector<Texto>& estados);
  std::optional<int> of(std::u32string_view estado) const;
  // How many distinct names the row holds.
  std::size_t names() const { return positions_.size(); }

 private:
  std::unordered_map<std::u32string_view, int> positions_;  // 1-based
};

// The position of the last element of estados_afnd equal to `estado`; none
// when no element is.
std::optional<int> indice(const NfaData& nfa, const Texto& estado);

// The same over estados_afd.
std::optional<int> indice_afd(const DfaData& dfa, const Texto& estado);

}  // namespace velmor::diagram
