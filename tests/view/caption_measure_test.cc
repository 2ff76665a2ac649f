// Captions measured for the builds: the same size as Qt's font metrics give
// the whole caption, whether it is short, repeated, or a legend long enough
// to be measured in parts.
#include "view/caption_measure.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <string>
#include <vector>

#include "engine/utf8.h"
#include "view/control_look.h"
#include "view/units.h"

namespace velmor::diagram {
namespace {

// A legend as crear_afd writes it, of `states` entries.
Texto legend(int states) {
  Texto text;
  for (int i = 1; i <= states; ++i) {
    const std::string n = std::to_string(i);
    text += U"     r" + Texto(n.begin(), n.end()) + U"={q0,q" +
            static_cast<char32_t>(U'0' + i % 10) + U",qA,q" + static_cast<char32_t>(U'A' + i % 7) +
            U"}";
  }
  return text;
}

std::pair<float, float> whole(const Texto& caption, const Font& font) {
  const QFontMetricsF metrics(qt_font(font, QGuiApplication::font()));
  return {static_cast<float>(to_twips(metrics.horizontalAdvance(to_qstring(caption)))),
          static_cast<float>(to_twips(metrics.height()))};
}

TEST(CaptionMeasure, GivesWhatTheFontMetricsGiveTheWholeCaption) {
  const Font standard;
  const Font heading{"MS Sans Serif", 12, true};
  const Texto captions[] = {U"a", U"r12", U"Referencia:", U"", legend(30), legend(12000)};
  ASSERT_GT(captions[5].size(), 200000u) << "long enough to be measured in parts";
  for (const Font& font : {standard, heading}) {
    const MeasureText measure = qt_measure();
    for (const Texto& caption : captions) {
      SCOPED_TRACE(caption.size());
      EXPECT_EQ(measure(caption, font), whole(caption, font));
      EXPECT_EQ(measure(caption, font), whole(caption, font)) << "measured again, from the cache";
    }
  }
}

// Captions of plain ASCII are summed from their characters where that is
// exact: every one must still measure as the whole caption, pairs the
// standard fonts kern ("AV", "ke", "ff") included.
TEST(CaptionMeasure, CaptionsOfPlainAsciiMeasureAsTheWhole) {
  std::vector<Texto> captions = {U"AV", U"Te", U"WAVE", U"fi", U"ffi", U"LT",  U"r.",
                                 U"q0", U"qA", U"Yo",   U"P1", U"To",  U"xyz", U"Tr7"};
  for (int i = 1; i <= 20000; i += 1 + i / 50) {
    const std::string n = std::to_string(i);
    captions.push_back(U"r" + Texto(n.begin(), n.end()));
  }
  const std::string chars =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ {},=.:;!?'\"()-_";
  for (char a : chars)
    for (char b : chars) captions.push_back({char32_t(a), char32_t(b)});
  for (const Font& font : {Font{}, Font{"MS Sans Serif", 12, true}}) {
    const MeasureText measure = qt_measure();
    for (const Texto& caption : captions) {
      SCOPED_TRACE(encode_utf8(caption));
      ASSERT_EQ(measure(caption, font), whole(caption, font));
    }
  }
}

TEST(CaptionMeasure, TellsFontsApart) {
  const MeasureText measure = qt_measure();
  const Font standard;
  const Font heading{"MS Sans Serif", 12, true};
  EXPECT_EQ(measure(U"Referencia:", standard), whole(U"Referencia:", standard));
  EXPECT_EQ(measure(U"Referencia:", heading), whole(U"Referencia:", heading));
  EXPECT_NE(measure(U"Referencia:", standard), measure(U"Referencia:", heading));
}

}  // namespace
}  // namespace velmor::diagram
