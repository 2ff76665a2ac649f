// Whether an automaton's texts are regular: written the way the formats
// mean them, so that its states can be numbers rather than texts.
//
// Regular means: at least one symbol, every symbol one character and the
// initial state two, none of them ",", "=", "{" or "}"; and every
// transition line that a move could take (its head a name of such
// characters, "," and a symbol of the alphabet) at least ten characters
// long, with a target list that is empty or names of such characters
// joined by ","; and fewer than 65536 names in all.
//
// Then every set a move reaches is a list of such names, no work line has
// an "=" before its own, no move fails, and a set is read back from its
// line as it was written: the conversion can hold sets as sequences of name
// ids (engine/id_exploration.h). Any other automaton takes the general path
// on texts (engine/exploration.h), which reproduces every odd reading.
// Nearly every real file is regular.
//
// A regular automaton's name ids take one byte when it has at most 256
// names, two otherwise: the sets, the bulk of the conversion's memory, are
// sequences of them.
#pragma once

#include "engine/automata.h"

namespace velmor {

// How the conversion holds an automaton's sets.
enum class Representation {
  texts,     // not regular: as texts (engine/exploration.h)
  byte_ids,  // regular, at most 256 names: as one-byte name ids
  wide_ids,  // regular, more names: as two-byte name ids
};

// The one decision, on the automaton's texts alone.
Representation representation_of(const NfaData& nfa);

inline bool is_regular(const NfaData& nfa) {
  return representation_of(nfa) != Representation::texts;
}

// A character that may stand in a regular name or symbol.
inline bool plain_character(char32_t c) {
  return c != U',' && c != U'=' && c != U'{' && c != U'}';
}

}  // namespace velmor
