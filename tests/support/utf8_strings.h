// Engine texts as UTF-8 strings, for comparisons whose failures should read
// as text rather than as lists of code points.
#pragma once

#include <string>
#include <vector>

#include "engine/text.h"
#include "engine/utf8.h"

namespace velmor::testing_support {

inline std::string utf8(const Texto& text) {
  return encode_utf8(text);
}

inline std::vector<std::string> utf8(const std::vector<Texto>& texts) {
  std::vector<std::string> out;
  out.reserve(texts.size());
  for (const Texto& t : texts) out.push_back(encode_utf8(t));
  return out;
}

}  // namespace velmor::testing_support
