// The conversion written the plain way, as a yardstick for the engine: every
// move scans every transition line for every name, duplicates go by the
// pairwise scan that deletes in place, the exploration calls itself after
// every new group and rescans the whole list against the first line of every
// group, and the listing is assembled step by step on texts with find and
// part. It has the same four corrections as the engine (a line is taken only
// by its head, an empty target list adds nothing, a line too short for its
// target list is reported by name, a DFA state is final when one of its
// names, read by position, is a final state rather than when a final
// element occurs in its text) and the same limit, checked where a new group
// is about to be added.
//
// Slow on purpose: its cost grows with the cube of the number of DFA states.
// The tests compare the engine against it; the benchmarks time both.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/automata.h"
#include "engine/conversion.h"
#include "engine/result.h"
#include "engine/text.h"

namespace velmor::literal {

Texto Elimina_repetidos(Texto& Tran_e);

Result<Texto> Transicion(const std::vector<Texto>& transiciones_afnd, const Texto& Estados,
                         const Texto& Letra);

Result<DfaData> convert(const NfaData& nfa, std::size_t max_work_lines = kMaxWorkLines);

}  // namespace velmor::literal
