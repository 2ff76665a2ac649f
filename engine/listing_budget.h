// The budget on the DFA listing's text: how many characters the listing may
// hold, counted (engine/listing_format.h) from what the exploration knows
// before a character of it is written or stored.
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
#include <optional>

#include "engine/listing_format.h"
#include "engine/result.h"

namespace velmor {

// 50 Mi characters: the window holds them as UTF-32 in the listing and again
// in the transition lines, some 400 MB, and the largest listing of the
// benchmarks (42.5 MB) fits with room.
inline constexpr std::size_t kMaxListingCharacters = std::size_t{50} << 20;

// The listing would hold more than `max_characters` (its size counted by
// engine/listing_format.h); the message names the larger part, "F={...}" or
// the rest. The program goes on with the NFA listed, as at the line limit.
// `finales` is the number of elements in the final-state record.
Failure too_long_listing_failure(const ListingSize& size, std::size_t max_characters,
                                 std::size_t finales);

// The check, where the conversion decides: nothing when a listing of `size`
// fits in `max_characters`.
inline std::optional<Failure> check_listing_size(const ListingSize& size,
                                                 std::size_t max_characters, std::size_t finales) {
  if (size.total() <= max_characters) return std::nullopt;
  return too_long_listing_failure(size, max_characters, finales);
}

}  // namespace velmor
