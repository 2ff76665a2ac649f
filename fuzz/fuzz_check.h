// What the fuzz targets share: the input read as "AFND.TXT" would be, and a
// check that ends the run as a finding when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/automata.h"
#include "io/loader.h"

// A property that fails is a finding: libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

namespace velmor::fuzz {

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The automaton of the input, when the loader accepts it.
inline std::optional<NfaData> load(const std::uint8_t* data, std::size_t size) {
  Result<NfaData> nfa = load_nfa_bytes(bytes_of(data, size), "AFND.TXT");
  if (!nfa) return std::nullopt;
  return std::move(nfa).value();
}

}  // namespace velmor::fuzz

// The entry point of a target that checks `check(const NfaData&)` on every
// automaton the loader accepts; inputs it refuses end the run at once.
#define FUZZ_NFA_TARGET(check)                                                        \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    if (const std::optional<velmor::NfaData> nfa = velmor::fuzz::load(data, size)) {  \
      check(*nfa);                                                                    \
    }                                                                                 \
    return 0;                                                                         \
  }
