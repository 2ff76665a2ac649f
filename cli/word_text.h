// How the word modes write words and verdicts. A word is written as text
// for a line (engine/line_text.h), so that a tab or a line end among its
// symbols cannot shift the columns. The empty word is always "ε"; when ε is
// a symbol of the alphabet, the word of that one symbol is written "ε"
// between double quotes, so the two never print alike. (On the command
// line "" is the empty word, and so is ε unless the alphabet makes it a
// symbol, engine/word_run.h.) A verdict is engine/word_run.h's, in UTF-8.
#pragma once

#include <string>
#include <vector>

#include "engine/line_text.h"
#include "engine/text.h"
#include "engine/utf8.h"
#include "engine/word_run.h"

namespace velmor::cli {

inline std::string veredicto(bool acepta) {
  return encode_utf8(velmor::veredicto(acepta));
}

inline std::string palabra_escrita(const Texto& word, bool epsilon_is_a_symbol) {
  if (word.empty()) return "ε";
  if (epsilon_is_a_symbol && word == Texto(1, kEpsilon)) return "\"ε\"";
  return line_text(word);
}

}  // namespace velmor::cli
