// The whole conversion: the order of the groups, the DFA states and their
// names, F with its repetitions, the listing, the failures and the limit.
#include "engine/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/exploration.h"
#include "engine/moves.h"
#include "engine/utf8.h"
#include "tests/support/samples.h"
#include "tests/support/utf8_strings.h"

namespace velmor {
namespace {

using samples::nfa_of;
using testing_support::utf8;

// Unwraps a conversion that is expected to succeed. ASSERT_TRUE cannot be used in a function that
// returns a value, so a failed conversion is recorded with its message and an empty DfaData goes
// back to the caller; value() is reached only when there is one.
DfaData converted(const NfaData& nfa) {
  Result<DfaData> dfa = convert(nfa);
  EXPECT_TRUE(dfa.ok()) << dfa.failure().message;
  return dfa.ok() ? dfa.value() : DfaData{};
}

// The sources of the groups, in group order.
std::vector<std::string> sources(const NfaData& nfa) {
  std::vector<std::string> out;
  for (const Texto& name : converted(nfa).estados_afd) out.push_back(encode_utf8(name));
  return out;
}

const NfaData kWorked = samples::example_nfa();

TEST(Conversion, WorkedExampleGivesTheWholeListingAndData) {
  const DfaData dfa = converted(kWorked);
  const std::vector<std::string> lines = {"d({q0},a)={q0,q1}",    "d({q0},b)={q0}",
                                          "d({q0,q1},a)={q0,q1}", "d({q0,q1},b)={q0,q2}",
                                          "d({q0,q2},a)={q0,q1}", "d({q0,q2},b)={q0}"};
  // The listing is four records, A, S, So and F, followed by the transition lines, so the same
  // `lines` serve for its tail and for transiciones_afd. inicial_afd is the whole So record, not
  // the bare name.
  std::vector<std::string> listing = {"A={a,b}", "S={{q0},{q0,q1},{q0,q2}}", "So={{q0}}",
                                      "F={{q0,q2}}"};
  listing.insert(listing.end(), lines.begin(), lines.end());
  EXPECT_EQ(utf8(dfa.listado), listing);
  EXPECT_EQ(utf8(dfa.estados_afd), (std::vector<std::string>{"{q0}", "{q0,q1}", "{q0,q2}"}));
  EXPECT_EQ(utf8(dfa.transiciones_afd), lines);
  EXPECT_EQ(encode_utf8(dfa.inicial_afd), "So={{q0}}");
}

// Runs the exploration alone, where sets have no braces yet. A group is one set's lines, one per
// symbol, written source,symbol=target. q0 on a reaches q0,q1, which is new and becomes the second
// group; q0 on b reaches q0 again and adds no group; q0,q1 on b reaches q0,q2, the third group.
// Both targets of that one are known, so the list ends at 3 x 2 = 6 lines.
TEST(Conversion, ExplorationAppendsGroupsBreadthFirst) {
  const MoveTable tabla(kWorked.transiciones_afnd);
  const Result<WorkList> list =
      Buscar_Transiciones(tabla, kWorked.alfabeto, kWorked.estado_inicial, kMaxWorkLines);
  ASSERT_TRUE(list.ok());
  std::vector<Texto> texts;
  for (std::size_t i = 0; i < list.value().size(); ++i) texts.push_back(list.value().line(i));
  EXPECT_EQ(utf8(texts),
            (std::vector<std::string>{"q0,a=q0,q1", "q0,b=q0", "q0,q1,a=q0,q1", "q0,q1,b=q0,q2",
                                      "q0,q2,a=q0,q1", "q0,q2,b=q0"}));
  // Each set is kept once: q0, q0,q1 and q0,q2.
  EXPECT_EQ(list.value().sets(), 3u);
}

struct OrderCase {
  const char* what;
  NfaData nfa;
  std::vector<std::string> states;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.what;
}

class GroupOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(GroupOrder, StatesComeInTheOrderFirstReached) {
  EXPECT_EQ(sources(GetParam().nfa), GetParam().states) << GetParam().what;
}

// States are told apart by their text, order of names included. In the third case q0 gives {q1,q2}
// on a and {q2} on b; {q1,q2} then gives {q2,q1} on a, q1's target followed by q2's, and {q1} on
// b. {Ø} comes last because it is first reached from {q1} on b, and {q1} is the fifth group.
INSTANTIATE_TEST_SUITE_P(
    Exploration, GroupOrder,
    ::testing::Values(
        OrderCase{"every target is the initial state",
                  nfa_of({U"a", U"b"}, U"q0", {}, {U"d(q0,a)={q0}", U"d(q0,b)={q0}"}),
                  {"{q0}"}},
        OrderCase{
            "an initial state without moves", nfa_of({U"a", U"b"}, U"q0", {}, {}), {"{q0}", "{Ø}"}},
        OrderCase{"one set reached in two orders is two states",
                  nfa_of({U"a", U"b"}, U"q0", {},
                         {U"d(q0,a)={q1,q2}", U"d(q0,b)={q2}", U"d(q2,a)={q1}", U"d(q2,b)={q1}",
                          U"d(q1,a)={q2}"}),
                  {"{q0}", "{q1,q2}", "{q2}", "{q2,q1}", "{q1}", "{Ø}"}},
        OrderCase{"a target back at the initial state is explored",
                  nfa_of({U"a"}, U"q0", {}, {U"d(q0,a)={q1}", U"d(q1,a)={q0}"}),
                  {"{q0}", "{q1}"}},
        OrderCase{"one symbol: every line is a group's first",
                  nfa_of({U"a"}, U"q0", {}, {U"d(q0,a)={q1,q2}", U"d(q1,a)={q2}", U"d(q2,a)={q3}"}),
                  {"{q0}", "{q1,q2}", "{q2,q3}", "{q3}", "{Ø}"}},
        OrderCase{"a repeated symbol gives a repeated line in every group",
                  nfa_of({U"a", U"a"}, U"q0", {}, {U"d(q0,a)={q1}"}),
                  {"{q0}", "{q1}", "{Ø}"}}));

struct ListingCase {
  const char* what;
  NfaData nfa;
  std::vector<std::string> listing;
};

void PrintTo(const ListingCase& c, std::ostream* os) {
  *os << c.what;
}

class Listing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listing, IsExactlyAsWritten) {
  EXPECT_EQ(utf8(converted(GetParam().nfa).listado), GetParam().listing) << GetParam().what;
}

const std::vector<Texto> kTwoFinalsLines = {U"d(q0,0)={q1,q2}", U"d(q1,1)={q0}"};

// F is gathered by final state first and by DFA state second, and repeats stay. For the finals q2,
// q1 and the states {q0}, {q1}, {q1,q2}, q2 gives {q1,q2} and q1 gives {q1} and {q1,q2}, hence
// F={{q1,q2},{q1},{q1,q2}}. A final counts only as a whole name of the set: "0," occurs in the
// text q0,q1 yet makes nothing final.
INSTANTIATE_TEST_SUITE_P(
    Assembly, Listing,
    ::testing::Values(
        ListingCase{"a state holding two final states is listed twice",
                    nfa_of({U"0", U"1"}, U"q0", {U"q1", U"q2"}, kTwoFinalsLines),
                    {"A={0,1}", "S={{q0},{q1,q2},{Ø}}", "So={{q0}}", "F={{q1,q2},{q1,q2}}",
                     "d({q0},0)={q1,q2}", "d({q0},1)={Ø}", "d({q1,q2},0)={Ø}", "d({q1,q2},1)={q0}",
                     "d({Ø},0)={Ø}", "d({Ø},1)={Ø}"}},
        ListingCase{"F follows the order of the final states",
                    nfa_of({U"a"}, U"q0", {U"q2", U"q1"},
                           {U"d(q0,a)={q1}", U"d(q1,a)={q1,q2}", U"d(q2,a)={q2}"}),
                    {"A={a}", "S={{q0},{q1},{q1,q2}}", "So={{q0}}", "F={{q1,q2},{q1},{q1,q2}}",
                     "d({q0},a)={q1}", "d({q1},a)={q1,q2}", "d({q1,q2},a)={q1,q2}"}},
        ListingCase{
            "no DFA state holds a final state; the dead state never does",
            nfa_of({U"a"}, U"q0", {U"q9"}, {}),
            {"A={a}", "S={{q0},{Ø}}", "So={{q0}}", "F={}", "d({q0},a)={Ø}", "d({Ø},a)={Ø}"}},
        ListingCase{
            "both orders of one set are final",
            nfa_of({U"a", U"b"}, U"q0", {U"q2"}, {U"d(q0,a)={q1,q2}", U"d(q0,b)={q2,q1}"}),
            {"A={a,b}", "S={{q0},{q1,q2},{q2,q1},{Ø}}", "So={{q0}}", "F={{q1,q2},{q2,q1}}",
             "d({q0},a)={q1,q2}", "d({q0},b)={q2,q1}", "d({q1,q2},a)={Ø}", "d({q1,q2},b)={Ø}",
             "d({q2,q1},a)={Ø}", "d({q2,q1},b)={Ø}", "d({Ø},a)={Ø}", "d({Ø},b)={Ø}"}},
        ListingCase{"a final listed twice lists its sets twice",
                    nfa_of({U"a"}, U"q0", {U"q1", U"q1"}, {U"d(q0,a)={q1}", U"d(q1,a)={q1,q0}"}),
                    {"A={a}", "S={{q0},{q1},{q1,q0}}", "So={{q0}}", "F={{q1},{q1,q0},{q1},{q1,q0}}",
                     "d({q0},a)={q1}", "d({q1},a)={q1,q0}", "d({q1,q0},a)={q1,q0}"}},
        ListingCase{"F={}: the element \"}\" is no state, nothing is final",
                    nfa_of({U"a"}, U"q0", {U"}"}, {U"d(q0,a)={q0,q1}"}),
                    {"A={a}", "S={{q0},{q0,q1}}", "So={{q0}}", "F={}", "d({q0},a)={q0,q1}",
                     "d({q0,q1},a)={q0,q1}"}},
        ListingCase{"F=: the empty element is no state, nothing is final",
                    nfa_of({U"a"}, U"q0", {U""}, {U"d(q0,a)={q0,q1}"}),
                    {"A={a}", "S={{q0},{q0,q1}}", "So={{q0}}", "F={}", "d({q0},a)={q0,q1}",
                     "d({q0,q1},a)={q0,q1}"}},
        ListingCase{"F={q1,}: only the sets holding q1",
                    nfa_of({U"a"}, U"q0", {U"q1", U""}, {U"d(q0,a)={q0,q1}"}),
                    {"A={a}", "S={{q0},{q0,q1}}", "So={{q0}}", "F={{q0,q1}}", "d({q0},a)={q0,q1}",
                     "d({q0,q1},a)={q0,q1}"}},
        ListingCase{"a final element across a comma is no name",
                    nfa_of({U"a"}, U"q0", {U"0,"}, {U"d(q0,a)={q0,q1}"}),
                    {"A={a}", "S={{q0},{q0,q1}}", "So={{q0}}", "F={}", "d({q0},a)={q0,q1}",
                     "d({q0,q1},a)={q0,q1}"}}));

TEST(Assembly, CopiesTheAlphabetRecordUnchanged) {
  NfaData nfa = nfa_of({U"a"}, U"q0", {}, {U"d(q0,a)={q0}"});
  // The record's text changes while alfabeto itself still holds just a, so the conversion runs as
  // before and any tidying of the spaces or the prefix would show in listado[0].
  nfa.lineas_afnd[0] = U"  alfabeto: a ,  \u00D8 ";
  EXPECT_EQ(encode_utf8(converted(nfa).listado[0]), "  alfabeto: a ,  Ø ");
}

TEST(Assembly, TheInitialStateIsAlwaysTheInitialNameAlone) {
  const NfaData nfa = nfa_of({U"a"}, U"q1", {}, {U"d(q1,a)={q2,q1}", U"d(q2,a)={q1}"});
  const DfaData dfa = converted(nfa);
  EXPECT_EQ(encode_utf8(dfa.estados_afd.front()), "{q1}");
  // rfind from position 0 can match only at the start, so this pins the first state of S and
  // leaves the rest open. {q2,q1} also holds q1 but comes later and stays out of So.
  EXPECT_EQ(encode_utf8(dfa.listado[1]).rfind("S={{q1},", 0), 0u);
  EXPECT_EQ(encode_utf8(dfa.listado[2]), "So={{q1}}");
}

// The short line is met in the second group: q0 on a gives q1, and moving q1 takes "d(q1,a)",
// which has no target list. The failure must quote that line.
TEST(Failures, AShortTakenLineEndsTheProgramAndIsNamed) {
  const NfaData nfa = nfa_of({U"a"}, U"q0", {}, {U"d(q0,a)={q1}", U"d(q1,a)"});
  const Result<DfaData> dfa = convert(nfa);
  ASSERT_FALSE(dfa.ok());
  EXPECT_TRUE(dfa.failure().ends_program);
  EXPECT_NE(dfa.failure().message.find("\"d(q1,a)\""), std::string::npos);
}

TEST(Failures, AnEqualsBeforePositionThreeEndsTheProgram) {
  // The initial state's name holds "=", so its first line cannot be taken apart.
  Result<DfaData> dfa = convert(nfa_of({U"a"}, U"=0", {}, {}));
  // The first "=" of a line must stand at position 3 or later, counted from 1, which leaves room
  // for the comma and the symbol before it. In "=0,a=Ø" it stands at 1.
  ASSERT_FALSE(dfa.ok());
  EXPECT_TRUE(dfa.failure().ends_program);
  EXPECT_NE(dfa.failure().message.find("\"=0,a=Ø\""), std::string::npos) << dfa.failure().message;
  EXPECT_NE(dfa.failure().message.find("posición 1"), std::string::npos);

  // A later line of a group: an empty initial state moved on an empty symbol.
  dfa = convert(nfa_of({U"a", U""}, U"", {}, {}));
  // The line for a, ",a=Ø", has its "=" at position 3 and passes; the one for the empty symbol,
  // ",=Ø", has it at 2 and fails.
  ASSERT_FALSE(dfa.ok());
  EXPECT_NE(dfa.failure().message.find("\",=Ø\""), std::string::npos) << dfa.failure().message;
}

TEST(Limit, TheListHoldsExactlyTheBound) {
  // Three sets by two symbols make six lines, so a bound of 6 is met exactly and 5 is one too few.
  // The space after the 5 in the expected text keeps a number such as 50 from matching.
  EXPECT_TRUE(convert(kWorked, 6).ok());
  const Result<DfaData> dfa = convert(kWorked, 5);
  ASSERT_FALSE(dfa.ok());
  EXPECT_FALSE(dfa.failure().ends_program);
  EXPECT_NE(dfa.failure().message.find("más de 5 "), std::string::npos) << dfa.failure().message;
}

// The initial state's group alone has a line per symbol: an alphabet of
// more symbols than the bound is refused with the limit's plain message on
// either path, and one of as many converts.
TEST(Limit, AnAlphabetPastTheBoundIsRefusedWithTheLimitsMessage) {
  // Every move leads back to the initial state, so one group of three lines is the whole list. A
  // symbol without a move would reach Ø, whose own group would need three more lines and break the
  // bound.
  const NfaData at_bound[] = {
      nfa_of({U"a", U"b", U"c"}, U"q0", {}, {U"d(q0,a)={q0}", U"d(q0,b)={q0}", U"d(q0,c)={q0}"}),
      nfa_of({U"a", U"b", U"c"}, U"q{", {}, {U"d(q{,a)={q{}", U"d(q{,b)={q{}", U"d(q{,c)={q{}"}),
  };
  for (const NfaData& nfa : at_bound) {
    const Result<DfaData> dfa = convert(nfa, 3);
    EXPECT_TRUE(dfa.ok()) << dfa.failure().message;
  }
  // Four symbols against a bound of 3. The other oddities here must not change the answer: the
  // last automaton holds a line cut off after its opening brace, and still the limit is reported,
  // not a short line, which would set ends_program.
  const struct {
    const char* what;
    NfaData nfa;
  } past_bound[] = {
      {"regular", nfa_of({U"a", U"b", U"c", U"d"}, U"q0", {}, {U"d(q0,a)={q0}"})},
      {"on texts", nfa_of({U"a", U"b", U"c", U"ab"}, U"q{", {}, {U"d(q{,a)={q{}"})},
      {"an empty first symbol", nfa_of({U"", U"a", U"b", U"c"}, U"q0", {}, {U"d(q0,a)={q0}"})},
      {"a line too short for its list",
       nfa_of({U"a", U"b", U"c", U"d"}, U"q0", {}, {U"d(q0,a)={"})},
  };
  for (const auto& c : past_bound) {
    const Result<DfaData> dfa = convert(c.nfa, 3);
    ASSERT_FALSE(dfa.ok()) << c.what;
    EXPECT_EQ(dfa.failure().message,
              "El AFD necesita más de 3 líneas de transición, más de las que caben en la lista; no "
              "se ha convertido el AFND.")
        << c.what;
    EXPECT_FALSE(dfa.failure().ends_program) << c.what;
  }
}

TEST(Limit, ASourceHoldingEqualsNeverGetsExploredAndFillsTheList) {
  // The group of q0,=1 is read back as the source "q", so its target stays
  // unexplored and asks for the same group again until the list is full.
  const NfaData nfa = nfa_of({U"a"}, U"q0", {}, {U"d(q0,a)={q0,=1}"});
  // In a line starting "q0,=1,a=" the first "=" is at position 4, inside the source. No limit is
  // passed, so the default bound is what ends the exploration.
  const Result<DfaData> dfa = convert(nfa);
  ASSERT_FALSE(dfa.ok());
  EXPECT_FALSE(dfa.failure().ends_program);
}

// Two symbols and 2^13 = 8192 states give 16384 lines, and the four records before them make
// 16388. Going from 13 to 14 doubles the states, and 2^14 x 2 = 32768 lines is one over the bound
// of 32767.
TEST(Limit, KthFromEndConvertsAtThirteenAndStopsAtFourteen) {
  const DfaData dfa = converted(samples::kth_from_end(13));
  ASSERT_EQ(dfa.estados_afd.size(), 8192u);
  EXPECT_EQ(dfa.transiciones_afd.size(), 16384u);
  EXPECT_EQ(dfa.listado.size(), 16388u);
  // A std::set drops equal names, so an unchanged count means that no state is listed twice.
  EXPECT_EQ(std::set<Texto>(dfa.estados_afd.begin(), dfa.estados_afd.end()).size(), 8192u);
  // Half of the sets hold the final state qD.
  const Texto& f = dfa.listado[3];
  // F has one opening brace of its own and one per state listed, so 4096 of the 8192 states are
  // final.
  EXPECT_EQ(std::count(f.begin(), f.end(), U'{'), 1 + 4096);
  // Closed: every target is the name of a DFA state.
  const std::set<Texto> names(dfa.estados_afd.begin(), dfa.estados_afd.end());
  for (const Texto& line : dfa.transiciones_afd) {
    ASSERT_TRUE(names.contains(line.substr(line.find(U")=") + 2))) << encode_utf8(line);
  }
  EXPECT_EQ(encode_utf8(dfa.transiciones_afd[2]), "d({q0,q1},a)={q0,q1,q2}");

  const Result<DfaData> too_big = convert(samples::kth_from_end(14));
  ASSERT_FALSE(too_big.ok());
  EXPECT_FALSE(too_big.failure().ends_program);
  EXPECT_NE(too_big.failure().message.find("32767"), std::string::npos);
}

// What a diagram reads is the whole conversion's own, on either path of the
// exploration, and so are the failures; only the listing is left out.
TEST(Conversion, TheDrawnDataAreTheWholeConversionsOwn) {
  const NfaData cases[] = {
      kWorked,
      samples::kth_from_end(9),
      samples::random_nfa(12, 3, 3, 7),
      // Names holding "=" or a longer symbol take the path over texts.
      nfa_of({U"a", U"b"}, U"q0", {U"q1"}, {U"d(q0,a)={q0,q1}", U"d(q1,b)={=1}"}),
      nfa_of({U"ab"}, U"q0", {}, {U"d(q0,a)={q1}"}),
      // Failures: a short line taken, "=" too early, the list's bound.
      nfa_of({U"a"}, U"q0", {}, {U"d(q0,a)={q1}", U"d(q1,a)"}),
      nfa_of({U"a"}, U"=0", {}, {}),
      samples::kth_from_end(14),
  };
  for (const NfaData& nfa : cases) {
    // The cases carry no label, so the first transition line names them in a failure; an automaton
    // without transitions gets an empty text instead of a read past the end.
    SCOPED_TRACE(encode_utf8(nfa.transiciones_afnd.empty() ? Texto() : nfa.transiciones_afnd[0]));
    const Result<DfaData> whole = convert(nfa);
    const Result<DfaData> drawn = convert_drawn(nfa);
    ASSERT_EQ(drawn.ok(), whole.ok());
    if (!whole.ok()) {
      EXPECT_EQ(drawn.failure().message, whole.failure().message);
      EXPECT_EQ(drawn.failure().ends_program, whole.failure().ends_program);
      continue;
    }
    EXPECT_EQ(utf8(drawn.value().estados_afd), utf8(whole.value().estados_afd));
    EXPECT_EQ(encode_utf8(drawn.value().inicial_afd), encode_utf8(whole.value().inicial_afd));
    EXPECT_EQ(utf8(drawn.value().transiciones_afd), utf8(whole.value().transiciones_afd));
    EXPECT_TRUE(drawn.value().listado.empty());
  }
}

}  // namespace
}  // namespace velmor
