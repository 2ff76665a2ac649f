// The listing as afnd2afd prints it, collected in one string, for tests that
// compare it whole.
#pragma once

#include <string>
#include <string_view>

#include "engine/conversion.h"

namespace velmor::testing_support {

inline Result<std::string> listing_text(const NfaData& nfa, const Limits& limits = {}) {
  struct Collect : ListingOutput {
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
  } out;
  if (std::optional<Failure> failed = write_listing(nfa, out, limits)) return *failed;
  return std::move(out.text);
}

}  // namespace velmor::testing_support
