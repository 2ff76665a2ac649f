// The engine's one hash of a sequence: the standard library's hash of its
// bytes, for the table that finds sets and pairs (engine/interned.h).
// Elements are plain integers without padding, so equal sequences have
// equal bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace velmor {

template <typename Element>
std::size_t hash_of(std::span<const Element> sequence) {
  const std::string_view bytes(reinterpret_cast<const char*>(sequence.data()),
                               sequence.size_bytes());
  return std::hash<std::string_view>()(bytes);
}

}  // namespace velmor
