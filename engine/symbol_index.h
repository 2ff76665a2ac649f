// Where a symbol stands in an alphabet, found in constant time: every part
// of the program that asks which symbol a character is (a move, a word's
// letter, a transition line's symbol) asks here, so that an alphabet of a
// hundred thousand symbols costs its size once and never its square.
//
// A symbol is one character. Listed twice, it stands at its first place,
// as every reader of the alphabet takes the first element that matches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text.h"

namespace velmor {

class SymbolIndex {
 public:
  static constexpr std::size_t kNone = ~std::size_t{0};

  SymbolIndex() = default;

  // The elements of one character of `alfabeto`, at their positions in it
  // (from 0); the others name no symbol.
  explicit SymbolIndex(const std::vector<Texto>& alfabeto) {
    positions_.reserve(alfabeto.size());
    for (std::size_t k = 0; k < alfabeto.size(); ++k) {
      if (alfabeto[k].size() == 1) add(alfabeto[k][0], k);
    }
  }

  // Puts `symbol` at `position` unless it already stands somewhere; true
  // when it did not.
  bool add(char32_t symbol, std::size_t position) {
    return positions_.try_emplace(symbol, static_cast<std::uint32_t>(position)).second;
  }

  // The position of `symbol`, or kNone.
  std::size_t find(char32_t symbol) const {
    const auto at = positions_.find(symbol);
    return at == positions_.end() ? kNone : at->second;
  }
  bool contains(char32_t symbol) const { return positions_.count(symbol) != 0; }
  std::size_t size() const { return positions_.size(); }

 private:
  std::unordered_map<char32_t, std::uint32_t> positions_;
};

}  // namespace velmor
