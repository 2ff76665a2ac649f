// Text as the automata are written: every value is a string of characters,
// and every length and position counts characters (never bytes), from 1.
// "Ø" is one character. Comparisons are exact and case-sensitive.
//
// The three operations below are the vocabulary in which the listing formats
// are defined (a state list's i-th name is part(list, 3i - 2, 2), and so on);
// code that builds or takes apart listing texts uses them so that it reads
// like the formats it implements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmor {

using Texto = std::u32string;

// The empty set, wherever a state list is expected. One character, so it
// counts no state names.
inline constexpr char32_t kVacio = U'\u00D8';
inline const Texto kConjuntoVacio(1, kVacio);

// Position (1-based) of the first occurrence of `pattern` at or after
// `start`, or 0 when there is none. An empty pattern is found at once, at
// `start`, in a text that is not empty.
std::size_t find(const Texto& text, const Texto& pattern, std::size_t start = 1);

// At most `length` characters from position `start` (1-based); all the rest
// when `length` is npos; empty when `start` lies beyond the end. Callers
// guarantee start >= 1: a start below 1 or a negative length is a failure of
// the caller's format, checked where the format is read.
Texto part(const Texto& text, std::size_t start, std::size_t length = Texto::npos);

// Number of state names in a state list: the integer part of
// (length + 1) / 3. Texts of length 0 or 1 (the empty text, "Ø") count none.
inline std::size_t count_names(const Texto& list) {
  return (list.size() + 1) / 3;
}

// A well-formed state list: names at every third position with commas
// between, so length 3n - 1 for some n >= 1. The empty text and "Ø" are not.
bool is_name_list(std::u32string_view list);

// A state name (the two characters at a name position) as one exact key.
inline std::uint64_t name_key(char32_t first, char32_t second) {
  return (std::uint64_t{first} << 32) | second;
}

}  // namespace velmor
