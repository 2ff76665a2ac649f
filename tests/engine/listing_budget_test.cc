// The listing's budget: counted exactly, on either path, before anything is
// written; a listing past it is refused with a message that names the part
// that grew, and the largest listings of the benchmarks stay admitted.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "tests/support/listing_text.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

using testing_support::listing_text;

std::size_t characters(const DfaData& dfa) {
  std::size_t n = 0;
  for (const Texto& item : dfa.listado) n += item.size() + 1;
  return n;
}

struct Sized {
  const char* name;
  NfaData nfa;
};

void PrintTo(const Sized& sized, std::ostream* os) {
  *os << sized.name;
}

class ExactBudget : public testing::TestWithParam<Sized> {};

// A budget of exactly the listing's characters admits it; one fewer
// refuses it, in the window's data and in the streamed listing alike.
TEST_P(ExactBudget, AdmitsTheListingAndNotOneCharacterLess) {
  const NfaData& nfa = GetParam().nfa;
  const Result<DfaData> full = convert(nfa);
  ASSERT_TRUE(full) << full.failure().message;
  const std::size_t size = characters(full.value());

  const Result<DfaData> at = convert(nfa, {.max_characters = size});
  ASSERT_TRUE(at);
  EXPECT_EQ(at.value().listado, full.value().listado);
  EXPECT_TRUE(listing_text(nfa, {.max_characters = size}));

  const Result<DfaData> below = convert(nfa, {.max_characters = size - 1});
  ASSERT_FALSE(below);
  EXPECT_FALSE(below.failure().ends_program);
  EXPECT_NE(below.failure().message.find("tendría " + std::to_string(size) + " caracteres"),
            std::string::npos)
      << below.failure().message;
  const Result<std::string> streamed = listing_text(nfa, {.max_characters = size - 1});
  ASSERT_FALSE(streamed);
  EXPECT_EQ(streamed.failure().message, below.failure().message);
}

INSTANTIATE_TEST_SUITE_P(
    Automata, ExactBudget,
    testing::Values(
        Sized{"Example", samples::example_nfa()}, Sized{"KthFromEnd7", samples::kth_from_end(7)},
        Sized{"Random30", samples::random_nfa(30, 4, 3, 11)},
        // Non-ASCII names count one character each.
        Sized{"NonAsciiNames",
              samples::nfa_of({U"a", U"ñ"}, U"é0", {U"é1"},
                              {U"d(é0,a)={é0,é1}", U"d(é0,ñ)={Ø}", U"d(é1,ñ)={é0}"})},
        // Finals given twice and a name that is no state.
        Sized{"RepeatedFinals", samples::nfa_of({U"a", U"b"}, U"q0", {U"q1", U"q1", U"zz", U"q0"},
                                                {U"d(q0,a)={q0,q1}", U"d(q1,b)={q0}"})},
        // F's first element holds no state, so its first listed state comes
        // from a later element, which is given again.
        Sized{"FirstFinalHoldsNone",
              samples::nfa_of({U"a", U"b"}, U"q0", {U"zz", U"q1", U"zz", U"q1"},
                              {U"d(q0,a)={q0,q1}", U"d(q1,b)={q0}"})},
        // The general path: an empty last symbol (its lines are written
        // as they stand, not put together) and names holding "{" or of one
        // character.
        Sized{"EmptyLastSymbol",
              samples::nfa_of({U"a", U""}, U"q0", {U"q1"}, {U"d(q0,a)={q0,q1}", U"d(q1,a)={q0}"})},
        Sized{"OddNames", samples::nfa_of({U"a", U"b"}, U"q0", {U"q{"},
                                          {U"d(q0,a)={q0,q{,r}", U"d(q{,b)={q0,q}"})},
        Sized{"NoLines", samples::nfa_of({U"a"}, U"q0", {}, {})}),
    [](const testing::TestParamInfo<Sized>& info) { return std::string(info.param.name); });

// "k-th from the end" for k = 9, its F record naming "q0" (held by every
// DFA state) `copies` times.
NfaData kth_with_finals(std::size_t copies) {
  NfaData nfa = samples::kth_from_end(9);
  nfa.finales.assign(copies, U"q0");
  return nfa;
}

struct Refused {
  const char* name;
  NfaData nfa;
  std::vector<std::string> says;
};

void PrintTo(const Refused& refused, std::ostream* os) {
  *os << refused.name;
}

class RefusedListings : public testing::TestWithParam<Refused> {};

TEST_P(RefusedListings, FailBeforeAByteIsWritten) {
  const Result<DfaData> dfa = convert(GetParam().nfa);
  ASSERT_FALSE(dfa);
  EXPECT_FALSE(dfa.failure().ends_program);
  for (const std::string& words : GetParam().says) {
    EXPECT_NE(dfa.failure().message.find(words), std::string::npos) << dfa.failure().message;
  }
  struct Counted : ListingOutput {
    void write(std::string_view bytes) override { written += bytes.size(); }
    std::size_t written = 0;
  } out;
  const std::optional<Failure> streamed = write_listing(GetParam().nfa, out);
  ASSERT_TRUE(streamed);
  EXPECT_EQ(streamed->message, dfa.failure().message);
  EXPECT_EQ(out.written, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    PastTheBudget, RefusedListings,
    testing::Values(
        // 512 DFA states, each named 100,000 times in F: 947 MB.
        Refused{"FinalsRepeated",
                kth_with_finals(100'000),
                {"947252506 caracteres", "más de los 52428800 (50 Mi)", "la línea F={...} sola",
                 "100000 nombres", "no se ha convertido el AFND"}},
        // 200 names in sets of up to 200, 105 of them final: 425 MB from a
        // file of 12 KB.
        Refused{"LongSets",
                samples::random_nfa(200, 10, 2, 1),
                {"425238372 caracteres", "más de los 52428800 (50 Mi)", "105 nombres"}},
        // Just past the budget, with no final state: 54.5 M characters of
        // sets, from 12 KB.
        Refused{"JustPast",
                samples::random_nfa(230, 7, 100'000, 4),
                {"54551322 caracteres", "conjuntos de estados son demasiado largos"}}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// The largest listing the benchmarks convert, 42.5 MB, is admitted.
TEST(AdmittedListings, TheDenseBenchmarkOfSixtyNames) {
  const Result<std::string> text = listing_text(samples::dense_random_nfa(28));
  ASSERT_TRUE(text) << text.failure().message;
  EXPECT_GT(text.value().size(), std::size_t{40} << 20);
}

}  // namespace
}  // namespace velmor
