// The two windows as they stand before a build: frame, templates, and the
// heading and legend of AFD; and the templates as the builds use them.
#include "diagram/windows.h"

#include <gtest/gtest.h>

#include <string>

#include "diagram/builds.h"
#include "fixtures.h"

namespace velmor::diagram {
namespace {

using testing::dfa;
using testing::fake_measure;
using testing::nfa;

struct TemplateRow {
  const char* array;
  Shape shape;
  Picture picture;
  float afnd_left, afnd_top, afd_left, afd_top, width, height;
};

// Sizes are the same in both windows; only the positions differ.
const TemplateRow kTemplates[] = {
    {"fig_estado", Shape::kCircle, Picture::kNone, 1320, 360, 1560, 2040, 615, 615},
    {"fig_estado_final", Shape::kCircle, Picture::kNone, 1200, 360, 720, 2040, 855, 735},
    {"nom_estado", Shape::kLabel, Picture::kNone, 1590, 600, 720, 600, 195, 195},
    {"fig_line", Shape::kPicture, Picture::kLine, 3000, 600, 3600, 2160, 1095, 195},
    {"fig_line_atras", Shape::kPicture, Picture::kLineAtras, 3120, 240, 3720, 1800, 1110, 195},
    {"fig_line_arriba", Shape::kPicture, Picture::kLineArriba, 2160, 1320, 2520, 1200, 3375, 720},
    {"fig_line_abajo", Shape::kPicture, Picture::kLineAbajo, 2160, 2280, 2760, 2160, 3375, 720},
    {"Fig_linemi", Shape::kPicture, Picture::kLinemi, 360, 840, 480, 1080, 675, 705},
};

TEST(Windows, FramesOfBothWindows) {
  const Window afnd = ventana_afnd(fake_measure());
  EXPECT_EQ(afnd.caption(), "Automata Finito No Determinista");
  EXPECT_EQ(afnd.client_width(), 7425);
  EXPECT_EQ(afnd.client_height(), 4620);
  EXPECT_EQ(afnd.background(), Background::kLightGrey);
  const Window afd = ventana_afd(fake_measure());
  EXPECT_EQ(afd.caption(), "Automata Finito Determinista");
  EXPECT_EQ(afd.client_width(), 7305);
  EXPECT_EQ(afd.client_height(), 4530);
  EXPECT_EQ(afd.background(), Background::kButtonFace);
  EXPECT_TRUE(afnd.created().empty());
  EXPECT_TRUE(afd.created().empty());
}

// Automata that use every array of both windows: a loop, both neighbours,
// an arch and a sag, and a final state.
NfaData every_array_nfa() {
  return nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {U"q2"},
             {U"d(q0,a)={q0,q1}", U"d(q0,b)={q2}", U"d(q1,b)={q0}", U"d(q2,a)={q0}"});
}
DfaData every_array_dfa() {
  return dfa({U"{q0}", U"{q1}", U"{q2}"},
             {U"d({q0},a)={q1}", U"d({q0},b)={q2}", U"d({q1},a)={q1}", U"d({q1},b)={q0}",
              U"d({q2},a)={q0}", U"d({q2},b)={q2}"});
}

// The builds make nothing themselves: every clone has its template's shape,
// picture and stretching, and the controls they never resize (circles,
// rings, loops, the height of a straight arrow) keep its size. The templates
// stay hidden where they were laid out.
TEST(Windows, TemplatesLendTheirLookToEveryCloneAndStayHiddenWhereTheyWere) {
  const NfaData n = every_array_nfa();
  const Window afnd = crear_afnd(n, fake_measure());
  const Window afd = crear_afd(n, every_array_dfa(), fake_measure());
  for (const TemplateRow& row : kTemplates) {
    SCOPED_TRACE(row.array);
    const std::string array = row.array;
    for (const Window* w : {&afnd, &afd}) {
      const bool is_afd = w == &afd;
      SCOPED_TRACE(w->caption());
      const Control& t = w->at(row.array, 0);
      EXPECT_FALSE(t.visible);
      EXPECT_EQ(t.left, is_afd ? row.afd_left : row.afnd_left);
      EXPECT_EQ(t.top, is_afd ? row.afd_top : row.afnd_top);
      EXPECT_EQ(t.width, row.width);
      EXPECT_EQ(t.height, row.height);

      ASSERT_GT(w->clones(row.array), 0) << "the sample uses every array";
      for (int i = 1; i <= w->clones(row.array); ++i) {
        const Control& c = w->at(row.array, i);
        EXPECT_EQ(c.shape, row.shape) << i;
        EXPECT_EQ(c.picture, row.picture) << i;
        // Only the AFND's leftward arrow keeps its natural size.
        if (row.shape == Shape::kPicture) {
          EXPECT_EQ(c.stretch, !(row.picture == Picture::kLineAtras && !is_afd)) << i;
        }
        if (array == "fig_estado" || array == "fig_estado_final" || array == "Fig_linemi") {
          EXPECT_EQ(c.width, row.width) << i;
          EXPECT_EQ(c.height, row.height) << i;
        }
        if (array == "fig_line") {
          EXPECT_EQ(c.height, row.height) << i;
        }
      }
    }
  }
}

TEST(Windows, LabelTemplatesSizeThemselvesOverTheBackground) {
  const Window afnd = ventana_afnd(fake_measure());
  const Window afd = ventana_afd(fake_measure());
  for (const Window* w : {&afnd, &afd}) {
    for (const char* array : {"nom_estado", "Alfabeto"}) {
      const Control& t = w->at(array, 0);
      EXPECT_EQ(t.shape, Shape::kLabel);
      EXPECT_TRUE(t.auto_size);
      EXPECT_TRUE(t.transparent);
      EXPECT_TRUE(t.font.family.empty());
    }
    EXPECT_EQ(w->at("nom_estado", 0).caption, U"so");
  }
  EXPECT_EQ(afnd.at("Alfabeto", 0).caption, U"a");
  EXPECT_EQ(afd.at("Alfabeto", 0).caption, U"");
  const Control& a = afnd.at("Alfabeto", 0);
  EXPECT_EQ((std::vector<float>{a.left, a.top, a.width, a.height}),
            (std::vector<float>{3840, 1080, 90, 195}));
  const Control& b = afd.at("Alfabeto", 0);
  EXPECT_EQ((std::vector<float>{b.left, b.top, b.width, b.height}),
            (std::vector<float>{120, 0, 45, 195}));
  EXPECT_FALSE(afnd.exists("Label1"));
  EXPECT_FALSE(afnd.exists("Referencia"));
}

TEST(Windows, AfdHoldsTheHeadingAndAnEmptyLegendBothVisible) {
  const Window afd = ventana_afd(fake_measure());
  const Control& heading = afd.at("Label1");
  EXPECT_TRUE(heading.visible);
  EXPECT_EQ(heading.caption, U"Referencia:");
  EXPECT_EQ(heading.font.family, "MS Sans Serif");
  EXPECT_EQ(heading.font.points, 12);
  EXPECT_TRUE(heading.font.bold);
  EXPECT_TRUE(heading.auto_size);
  // Sized to its caption in the font at hand, so a wider stand-in font
  // never cuts off the colon.
  const auto [width, height] = fake_measure()(U"Referencia:", heading.font);
  EXPECT_EQ((std::vector<float>{heading.left, heading.top, heading.width, heading.height}),
            (std::vector<float>{1320, 120, width, height}));

  const Control& legend = afd.at("Referencia");
  EXPECT_TRUE(legend.visible);
  EXPECT_EQ(legend.caption, U"");
  EXPECT_TRUE(legend.font.family.empty());
  EXPECT_TRUE(legend.auto_size);
  EXPECT_FALSE(legend.transparent);
  EXPECT_EQ((std::vector<float>{legend.left, legend.top, legend.width, legend.height}),
            (std::vector<float>{1440, 480, 45, 195}));
}

}  // namespace
}  // namespace velmor::diagram
