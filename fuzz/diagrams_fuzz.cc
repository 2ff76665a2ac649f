// Both diagram builds on any file the loader accepts, before and after the
// conversion, with a stand-in for font metrics: no input makes a build fail
// or throw, every control it lists exists, and every position and size is
// a finite number of twips.
#include <cmath>

#include "diagram/builds.h"
#include "engine/conversion.h"
#include "fuzz/fuzz_check.h"

namespace velmor {
namespace {

// The DFA diagram of a conversion within this many work lines; larger ones
// add nothing new and slow every run.
constexpr std::size_t kLimit = 2048;

// 100 twips per character and one line 195 high, bold 1000 wider: enough to
// place labels the way real metrics would.
std::pair<float, float> measure(const Texto& caption, const diagram::Font& font) {
  return {100.0f * static_cast<float>(caption.size()) + (font.bold ? 1000.0f : 0.0f), 195.0f};
}

void check_window(const diagram::Window& window) {
  for (const diagram::ControlRef& ref : window.order()) {
    FUZZ_CHECK(window.exists(ref.name, ref.index));
    const diagram::Control& c = window.at(ref.name, ref.index);
    FUZZ_CHECK(std::isfinite(c.left) && std::isfinite(c.top));
    FUZZ_CHECK(std::isfinite(c.width) && std::isfinite(c.height));
  }
}

void check_builds(const NfaData& nfa) {
  check_window(diagram::crear_afnd(nfa, measure));
  check_window(diagram::crear_afd(nfa, DfaData{}, measure));  // before the conversion
  const Result<DfaData> dfa = convert(nfa, kLimit);
  if (dfa) check_window(diagram::crear_afd(nfa, dfa.value(), measure));
}

}  // namespace
}  // namespace velmor

FUZZ_NFA_TARGET(velmor::check_builds)
