// How the word modes write words and verdicts: the empty word as "ε", which
// is also how it can be given back on the command line; a verdict as
// "acepta" or "rechaza".
#pragma once

#include <string>

#include "engine/text.h"
#include "engine/utf8.h"

namespace velmor::cli {

inline constexpr char32_t kEpsilon = U'\u03B5';

inline std::string veredicto(bool acepta) {
  return acepta ? "acepta" : "rechaza";
}

inline std::string palabra_escrita(const Texto& word) {
  return encode_utf8(word.empty() ? Texto(1, kEpsilon) : word);
}

}  // namespace velmor::cli
