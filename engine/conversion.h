// The conversion behind "AFND ==> AFD": the NFA's data in, the DFA's listing
// and data out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/automata.h"
#include "engine/listing_budget.h"
#include "engine/naming.h"
#include "engine/result.h"

namespace velmor {

// The largest work list (and so the largest number of DFA transition lines)
// the listing can hold: its count and index are 16-bit signed numbers.
inline constexpr std::size_t kMaxWorkLines = 32767;

// The bounds of one conversion: the tests lower them to exercise the
// limits on small automata.
struct Limits {
  std::size_t max_work_lines = kMaxWorkLines;
  std::size_t max_characters = kMaxListingCharacters;  // of the listing: engine/listing_budget.h
};

// Runs the whole conversion, its DFA states named as `naming` says
// (engine/naming.h). Fails when a transition line that a move takes is too
// short to hold its target list (ends the program), or when the exploration
// would need more than kMaxWorkLines work lines or the listing more than
// kMaxListingCharacters characters (ends_program is false: the window
// reports it and goes on with the NFA listed).
Result<DfaData> convert(const NfaData& nfa, Naming naming = Naming::kAsReached);

// The same within other bounds.
Result<DfaData> convert(const NfaData& nfa, std::size_t max_work_lines);
Result<DfaData> convert(const NfaData& nfa, const Limits& limits,
                        Naming naming = Naming::kAsReached);

// The DFA as its diagram reads it, for a caller that draws it and shows no
// listing: estados_afd, inicial_afd and transiciones_afd as convert() gives
// them, within the same bounds and with the same failures, and an empty
// listado.
Result<DfaData> convert_drawn(const NfaData& nfa, Naming naming = Naming::kAsReached);

// Where the listing's bytes go, in order.
class ListingOutput {
 public:
  virtual ~ListingOutput() = default;
  virtual void write(std::string_view bytes) = 0;
};

// The listing alone, for tools that print it: the items of convert().listado
// in UTF-8, each followed by "\n", handed to `out` in order, 128 KiB or so
// at a time from one reused buffer, so that a listing of many megabytes needs no more
// memory than the exploration. Every failure is known before the first
// piece: on failure nothing is handed over.
std::optional<Failure> write_listing(const NfaData& nfa, ListingOutput& out,
                                     const Limits& limits = {}, Naming naming = Naming::kAsReached);

}  // namespace velmor
