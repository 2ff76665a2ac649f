// The whole conversion on any file the loader accepts, on both
// constructions (engine/naming.h): the listing streamed for afnd2afd and the
// DFA data of the window agree item by item, or both fail with the same
// message; on the textbooks' construction of a regular automaton no two DFA
// states hold the same names; and at a small work-list limit the engine
// gives exactly what the plain procedures give, listing, data or failure.
//
// The engine runs at 1024 work lines rather than the full 32767, and the
// plain procedures at 64 (their cost grows with the cube of the states), so
// that one run stays within milliseconds.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/finality.h"
#include "engine/regular.h"
#include "engine/utf8.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/literal.h"

namespace velmor {
namespace {

constexpr std::size_t kEngineLimit = 1024;
constexpr std::size_t kLiteralLimit = 64;

struct Collected : ListingOutput {
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

void check_same(const Result<DfaData>& a, const Result<DfaData>& b) {
  FUZZ_CHECK(a.ok() == b.ok());
  if (!a.ok()) {
    FUZZ_CHECK(a.failure().message == b.failure().message);
    FUZZ_CHECK(a.failure().ends_program == b.failure().ends_program);
    return;
  }
  FUZZ_CHECK(a.value().listado == b.value().listado);
  FUZZ_CHECK(a.value().estados_afd == b.value().estados_afd);
  FUZZ_CHECK(a.value().transiciones_afd == b.value().transiciones_afd);
  FUZZ_CHECK(a.value().inicial_afd == b.value().inicial_afd);
}

// Every DFA state holds names no other holds, whatever their order.
void check_one_state_a_set(const DfaData& dfa) {
  std::set<std::vector<Texto>> sets;
  for (const Texto& state : dfa.estados_afd) {
    std::vector<Texto> names;
    for_each_name(std::u32string_view(state).substr(1, state.size() - 2),
                  [&](std::u32string_view name) { names.emplace_back(name); });
    std::sort(names.begin(), names.end());
    FUZZ_CHECK(sets.insert(names).second);
  }
}

void check_listing(const NfaData& nfa, Naming naming) {
  const Result<DfaData> dfa = convert(nfa, {.max_work_lines = kEngineLimit}, naming);
  Collected streamed;
  const std::optional<Failure> stream_failed =
      write_listing(nfa, streamed, {.max_work_lines = kEngineLimit}, naming);
  FUZZ_CHECK(dfa.ok() == !stream_failed);
  if (dfa.ok()) {
    std::string listing;
    std::size_t characters = 0;
    for (const Texto& item : dfa.value().listado) {
      listing += encode_utf8(item) + "\n";
      characters += item.size() + 1;
    }
    FUZZ_CHECK(streamed.text == listing);
    // The listing's budget counts exactly what was listed.
    const Result<DfaData> one_short =
        convert(nfa, {.max_work_lines = kEngineLimit, .max_characters = characters - 1}, naming);
    FUZZ_CHECK(!one_short.ok() && !one_short.failure().ends_program);
    const std::size_t n = nfa.alfabeto.size();
    FUZZ_CHECK(dfa.value().transiciones_afd.size() == dfa.value().estados_afd.size() * n);
    FUZZ_CHECK(dfa.value().listado.size() == 4 + dfa.value().transiciones_afd.size());
    FUZZ_CHECK(dfa.value().transiciones_afd.size() <= kEngineLimit);
    if (naming == Naming::kAsSet && is_regular(nfa)) check_one_state_a_set(dfa.value());
  } else {
    FUZZ_CHECK(stream_failed->message == dfa.failure().message);
    FUZZ_CHECK(streamed.text.empty());  // nothing is handed over before a failure is known
  }
}

void check_conversion(const NfaData& nfa) {
  check_listing(nfa, Naming::kAsReached);
  check_listing(nfa, Naming::kAsSet);
  check_same(convert(nfa, kLiteralLimit), literal::convert(nfa, kLiteralLimit));
}

}  // namespace
}  // namespace velmor

FUZZ_NFA_TARGET(velmor::check_conversion)
