// The budget on the DFA listing's text: how many characters the listing may
// hold, counted from what the exploration knows before a character of it is
// written or stored.
//
// The 32767-line limit bounds the lines, not their length: a set names up to
// every NFA state, and "F={...}" repeats each DFA state once for every
// element of finales it holds, so a file of a few kilobytes can ask for a
// listing of gigabytes. The count is exact (the items' characters and one
// line end each, what a tool prints in ASCII), and it costs one pass over
// the work lines and one over the DFA states holding each distinct final
// name, never the listing itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/automata.h"
#include "engine/result.h"

namespace velmor {

// 50 Mi characters: the window holds them as UTF-32 in the listing and again
// in the transition lines, some 400 MB, and the largest listing of the
// benchmarks (42.5 MB) fits with room.
inline constexpr std::size_t kMaxListingCharacters = std::size_t{50} << 20;

// The listing's characters, in parts: its message names the larger one.
struct ListingSize {
  std::size_t f_line = 0;  // "F={...}" and its line end
  std::size_t rest = 0;    // every other item and its line end
  std::size_t total() const { return f_line + rest; }
};

// The listing would hold more than `max_characters`. The program goes on
// with the NFA listed, as at the line limit. `finales` is the number of
// elements in the final-state record.
Failure too_long_listing_failure(const ListingSize& size, std::size_t max_characters,
                                 std::size_t finales);

// Counts the listing of an exploration `list` of `nfa` as the conversion
// writes it: the alphabet record; "S={" the DFA states "}"; "So={{"
// estado_inicial "}}"; "F={" its states "}"; each line, plain ones as
// "d(" moved "," symbol ")=" target and the others as their own text.
// A DFA state is "{" + its set's text + "}", joined by ",".
//
// `list` answers groups(), size(), source(g), moved(g), target(i),
// plain(i), line_characters(i) for the others, text_characters(id) and
// finals().
template <typename Explored>
ListingSize listing_size(const NfaData& nfa, const Explored& list) {
  const auto state = [&](std::uint32_t id) { return list.text_characters(id) + 2; };
  ListingSize size;
  size.rest += (nfa.lineas_afnd.empty() ? 0 : nfa.lineas_afnd.front().size()) + 1;

  std::size_t states = 0;
  for (std::size_t g = 0; g < list.groups(); ++g) states += state(list.source(g));
  size.rest += 3 + states + (list.groups() == 0 ? 0 : list.groups() - 1) + 2;

  size.rest += 5 + nfa.estado_inicial.size() + 3;

  const auto [entries, characters] =
      list.finals().weigh([&](std::uint32_t g) { return state(list.source(g)); });
  size.f_line = 3 + characters + (entries == 0 ? 0 : entries - 1) + 2;

  const std::size_t n = nfa.alfabeto.size();
  for (std::size_t i = 0; i < list.size(); ++i) {
    size.rest += 1 + (list.plain(i) ? 2 + state(list.moved(i / n)) + 1 +
                                          nfa.alfabeto[i % n].size() + 2 + state(list.target(i))
                                    : list.line_characters(i));
  }
  return size;
}

// The check, where the conversion decides: nothing when the listing of
// `list` fits in `max_characters`.
template <typename Explored>
std::optional<Failure> check_listing_size(const NfaData& nfa, const Explored& list,
                                          std::size_t max_characters) {
  const ListingSize size = listing_size(nfa, list);
  if (size.total() <= max_characters) return std::nullopt;
  return too_long_listing_failure(size, max_characters, nfa.finales.size());
}

}  // namespace velmor
