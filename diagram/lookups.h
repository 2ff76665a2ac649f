// The four lookups the builds make on the shared automaton data: a state's
// position in the row, and whether a state is final.
//
// Positions count from 1, as the row does. A name listed twice has the later
// position, since every element is compared and the last equal one wins. The
// final test is the engine's one rule (engine/finality.h): an NFA state is
// final when its name is an element of `finales`, a DFA state {q0,q2} when
// one of the names of its list is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/automata.h"

namespace velmor::diagram {

// Row positions by name, indexed once for a whole build: the position of the
// last state of each name. The names stay in `estados`, which outlives it.
//
// A large DFA's row is looked up once per transition line, so the index is
// one flat table of hashes and positions, probed in order, rather than a
// node per name.
class RowPositions {
 public:
  explicit RowPositions(const std::vector<Texto>& estados);
  std::optional<int> of(std::u32string_view estado) const;
  // How many distinct names the row holds.
  std::size_t names() const { return names_; }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    int position = 0;  // 1-based; 0: empty
  };

  // The slot of `estado`'s name, or the empty one where it would go.
  std::size_t find(std::u32string_view estado, std::uint32_t hash) const;

  const std::vector<Texto>& estados_;
  std::vector<Slot> slots_;  // a power of two, at least twice the row: never full
  std::size_t names_ = 0;
};

// The position of the last element of estados_afnd equal to `estado`; none
// when no element is.
std::optional<int> indice(const NfaData& nfa, const Texto& estado);

// The same over estados_afd.
std::optional<int> indice_afd(const DfaData& dfa, const Texto& estado);

// True when `estado`, an NFA state name, is an element of finales.
bool es_final(const NfaData& nfa, const Texto& estado);

// True when one of the names of the DFA state name `estado` is.
bool es_final_afd(const NfaData& nfa, const Texto& estado);

}  // namespace velmor::diagram
