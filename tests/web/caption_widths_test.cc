// The web page's captions measure as the desktop's: the tables of
// web/caption_advances.cc, summed, against Qt's font metrics on the same
// captions and fonts, caption by caption and diagram by diagram.
#include "web/caption_widths.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <random>
#include <string>
#include <vector>

#include "diagram/builds.h"
#include "diagram/control_listing.h"
#include "engine/conversion.h"
#include "engine/utf8.h"
#include "io/loader.h"
#include "tests/support/samples.h"
#include "view/caption_measure.h"
#include "web/caption_advances.h"

namespace velmor {
namespace {

const diagram::Font kStandard;
const diagram::Font kHeading{"MS Sans Serif", 12, true};

// Every character of the tables, alone, beside each other character, in
// random runs and in long ones, in both fonts: where Qt shapes more than
// pairs, a run shows it.
TEST(CaptionWidths, EqualQtsOnEveryTabledCharacterAndRandomRuns) {
  for (const diagram::Font& font : {kStandard, kHeading}) {
    const diagram::MeasureText qt = diagram::qt_measure();
    const diagram::MeasureText tables = web::table_measure();
    // The standard font's, a superset of what the heading ever shows.
    Texto characters;
    for (const web::CharacterAdvance& c : web::kFontAdvances.front().characters) {
      if (c.character < web::kFirstLigature) characters += c.character;
    }
    ASSERT_GT(characters.size(), 200u);
    // Ligatures among kerned neighbours, ligatures after ligatures.
    std::vector<Texto> captions = {U"",       U"Referencia:", U"r1",    U"     r12={q0,q1}",
                                   U"Äfi",    U"{fi,fl}",     U"Tffl.", U"fffifflffiff",
                                   U"fffffl", U"νfiν"};
    for (const char32_t c : characters) captions.push_back(Texto(1, c));
    for (std::size_t i = 0; i + 1 < characters.size(); i += 3) {
      for (const char32_t c : characters) captions.push_back(Texto{characters[i], c});
    }
    // Kerned pairs across the points where Qt cuts a long run of one script.
    Texto kerned;
    for (int n = 0; n < 5000; ++n) kerned += U"AV";
    captions.push_back(kerned);
    captions.push_back(U"V" + kerned);
    captions.push_back(U"ν" + kerned.substr(0, 4097) + U"ν" + kerned);
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) {
      Texto run;
      for (int length = 1 + static_cast<int>(random() % 40); length > 0; --length)
        run += characters[random() % characters.size()];
      captions.push_back(run);
    }
    for (const Texto& caption : captions) {
      ASSERT_EQ(tables(caption, font), qt(caption, font))
          << encode_utf8(caption) << " in " << font.family;
    }
  }
}

std::string listing(const diagram::Window& window, bool with_legend) {
  std::string text;
  list_controls(window, with_legend, [&](std::string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

// Both diagrams of `nfa`, measured both ways, list the same controls.
void expect_same_diagrams(const NfaData& nfa) {
  const Result<DfaData> dfa = convert(nfa);
  ASSERT_TRUE(dfa) << dfa.failure().message;
  EXPECT_EQ(listing(diagram::crear_afnd(nfa, web::table_measure()), false),
            listing(diagram::crear_afnd(nfa, diagram::qt_measure()), false));
  EXPECT_EQ(listing(diagram::crear_afd(nfa, dfa.value(), web::table_measure()), true),
            listing(diagram::crear_afd(nfa, dfa.value(), diagram::qt_measure()), true));
}

TEST(CaptionWidths, DiagramsStandWhereTheDesktopsStand) {
  const Result<NfaData> example = load_nfa_bytes(samples::kExampleAfndTxt, "AFND.TXT");
  ASSERT_TRUE(example);
  expect_same_diagrams(example.value());
  expect_same_diagrams(samples::kth_from_end(6));
  for (std::uint32_t seed = 1; seed <= 4; ++seed)
    expect_same_diagrams(samples::random_nfa(8, 3, 3, seed));
  // Names and symbols beyond ASCII, kerned pairs ("AV", "Ty") and a
  // ligature ("fl") in names and in the legend.
  expect_same_diagrams(samples::nfa_of({U"ñ", U"ε", U"V"}, U"AV", {U"Ty", U"Øb"},
                                       {U"d(AV,ñ)={AV,Ty}", U"d(AV,ε)={Øb}", U"d(Ty,V)={Øb,AV,fl}",
                                        U"d(Øb,ñ)={Ty}", U"d(fl,ñ)={fl}"}));
}

}  // namespace
}  // namespace velmor
