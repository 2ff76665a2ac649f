// The four lookups the builds make on the shared automaton data: a state's
// position in the row, and whether a state is final.
//
// Positions count from 1, as the row does. A name listed twice has the later
// position, since every element is compared and the last equal one wins. The
// final test is on the text: a state is final when some entry of `finales`
// occurs within its name, which for a DFA state name {q0,q2} means holding a
// final NFA state, and which makes an empty entry (found in every name) or
// "}" (found in every DFA name) mark many states final.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/automata.h"

namespace velmor::diagram {

// Row positions by name, indexed once for a whole build: the position of the
// last state of each name.
class RowPositions {
 public:
  explicit RowPositions(const std::vector<Texto>& estados);
  std::optional<int> of(const Texto& estado) const;

 private:
  std::unordered_map<Texto, int> position_;  // 1-based
};

// The position of the last element of estados_afnd equal to `estado`; none
// when no element is.
std::optional<int> indice(const NfaData& nfa, const Texto& estado);

// The same over estados_afd.
std::optional<int> indice_afd(const DfaData& dfa, const Texto& estado);

// True when some element of finales occurs within `estado`.
bool es_final(const NfaData& nfa, const Texto& estado);

// The same test, on the NFA's finales, for a DFA state name.
bool es_final_afd(const NfaData& nfa, const Texto& estado);

}  // namespace velmor::diagram
