// Pictures of the whole diagram, checked on their pixels: a seven-state NFA
// reaching past every edge of its window shows all of it, as an image and as
// SVG, on the window's background with a clean margin; a diagram too large
// for an image is refused with a message; a write that cannot be done says
// so.
#include "view/whole_picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "diagram/builds.h"
#include "engine/conversion.h"
#include "tests/support/temp_dir.h"
#include "tests/view/seven_states.h"

namespace velmor::diagram {
namespace {

using testing::in_picture;
using testing::ink_near;
using testing::outline_ends_inked;
using testing_support::TempDir;

QImage rendered(const QByteArray& svg) {
  QSvgRenderer renderer(svg);
  EXPECT_TRUE(renderer.isValid());
  // The file's width and height are in millimetres; its view box is in
  // logical pixels.
  QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// Every pixel of the band kWholeMargin wide along the picture's edges.
bool margin_is(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool in_band = x < kWholeMargin || y < kWholeMargin ||
                           x >= image.width() - kWholeMargin || y >= image.height() - kWholeMargin;
      if (in_band && image.pixelColor(x, y) != colour) return false;
    }
  }
  return true;
}

// A point on the arch and one on the sag, from their pictures' frames of
// 592 x 104 units: the arch's top at (307, 2), the sag's bottom near
// (274, 100).
QPoint arch_apex(const Window& model, const QRect& area) {
  const QRect arch = in_picture(model.at("fig_line_arriba", 1), area);
  return {arch.left() + arch.width() * 307 / 592, arch.top() + arch.height() * 2 / 104};
}

QPoint sag_bottom(const Window& model, const QRect& area) {
  const QRect sag = in_picture(model.at("fig_line_abajo", 1), area);
  return {sag.left() + sag.width() * 274 / 592, sag.top() + sag.height() * 100 / 104};
}

TEST(WholePicture, ReachesPastEveryEdgeOfTheClientArea) {
  DiagramWindow window(testing::seven_states_afnd());
  const QRect area = whole_extent(window);
  EXPECT_LT(area.top(), 0) << "the arch rises above the window";
  EXPECT_GT(area.right(), window.client_size().width()) << "the row runs past its right edge";
  EXPECT_GT(area.bottom(), window.client_size().height()) << "the sag hangs below it";
  EXPECT_GT(area.left(), 0) << "the start arrow, the leftmost control, lies inside";

  // Each edge lies one margin beyond the outermost control on its side.
  const auto box = [&](const char* name, int index) {
    return pixel_box(window.model().at(name, index)).toAlignedRect();
  };
  const QRect inside = area.adjusted(kWholeMargin, kWholeMargin, -kWholeMargin, -kWholeMargin);
  EXPECT_EQ(inside.left(), box("fig_line", 1).left()) << "the start arrow";
  EXPECT_EQ(inside.top(), box("Alfabeto", 1).top()) << "the arch's label";
  EXPECT_EQ(inside.right(), box("fig_estado_final", 7).right()) << "the ring of q6";
  EXPECT_EQ(inside.bottom(), box("Alfabeto", 2).bottom()) << "the sag's label";
}

TEST(WholePicture, ImageHoldsTheSeventhCircleItsRingTheArchAndTheSag) {
  DiagramWindow window(testing::seven_states_afnd());
  const Window& model = window.model();
  const QRect area = whole_extent(window);
  Result<QImage> image = picture_image(window, area);
  ASSERT_TRUE(image) << image.failure().message;
  const QImage& picture = image.value();
  ASSERT_EQ(picture.size(), area.size());

  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(outline_ends_inked(picture, in_picture(model.at("fig_estado", i), area)), 4)
        << "circle " << i;
  }
  EXPECT_EQ(outline_ends_inked(picture, in_picture(model.at("fig_estado_final", 7), area)), 4)
      << "the ring of q6";

  // The arch's apex and the sag's lowest point, both outside the client area.
  EXPECT_TRUE(ink_near(picture, arch_apex(model, area)));
  EXPECT_TRUE(ink_near(picture, sag_bottom(model, area)));
  EXPECT_FALSE(ink_near(picture, arch_apex(model, area) + QPoint(0, 20))) << "under the apex";

  EXPECT_TRUE(margin_is(picture, window.background_colour()));
}

TEST(WholePicture, SvgHoldsTheSameDrawing) {
  DiagramWindow window(testing::seven_states_afnd());
  const QRect area = whole_extent(window);
  const QImage picture = rendered(picture_svg(window, area));
  ASSERT_EQ(picture.size(), area.size());
  EXPECT_EQ(outline_ends_inked(picture, in_picture(window.model().at("fig_estado", 7), area)), 4);
  EXPECT_TRUE(ink_near(picture, arch_apex(window.model(), area)));
  EXPECT_TRUE(margin_is(picture, window.background_colour()));
}

// The budget's count is never less than what the generator writes, and
// not far above it: a picture is refused only when its SVG comes near the
// budget. Counted at the window's size and whole, for the NFA (arrows and
// short captions) and the DFA (its legend, one long caption).
TEST(WholePicture, SvgBudgetCountsAtLeastWhatIsWrittenAndNotFarMore) {
  const NfaData nfa = testing::nfa({U"a", U"b"}, {U"q0", U"q1", U"q2"}, {U"q2"},
                                   {U"d(q0,a)={q0,q1}", U"d(q0,b)={q0}", U"d(q1,b)={q2}"});
  const Result<DfaData> dfa = convert(nfa);
  ASSERT_TRUE(dfa);
  DiagramWindow afnd(testing::seven_states_afnd());
  DiagramWindow afd(crear_afd(nfa, dfa.value(), qt_measure()));
  for (const DiagramWindow* window : {&afnd, &afd}) {
    for (const QRect& area : {QRect(QPoint(0, 0), window->client_size()), whole_extent(*window)}) {
      SCOPED_TRACE(window->windowTitle().toStdString() + " " + std::to_string(area.width()) +
                   " × " + std::to_string(area.height()));
      const long long written = picture_svg(*window, area).size();
      const long long counted = svg_bytes_at_most(*window, area, kMaxSvgBytes);
      EXPECT_GE(counted, written);
      EXPECT_LE(counted, written * 3 / 2);
    }
  }
}

TEST(WholePicture, DfaWindowKeepsItsLegendAndItsOwnBackground) {
  const NfaData nfa = testing::nfa({U"a"}, {U"q0", U"q1"}, {U"q1"}, {});
  const DfaData dfa = testing::dfa({U"{q0}", U"{q1}"}, {U"d({q0},a)={q1}", U"d({q1},a)={q1}"});
  DiagramWindow window(crear_afd(nfa, dfa, qt_measure()));
  const QRect area = whole_extent(window);
  Result<QImage> image = picture_image(window, area);
  ASSERT_TRUE(image) << image.failure().message;
  EXPECT_TRUE(margin_is(image.value(), window.background_colour()));
  EXPECT_NE(window.background_colour(), QColor(192, 192, 192));
  EXPECT_TRUE(area.contains(pixel_box(window.model().at("Label1")).toAlignedRect()));
  EXPECT_TRUE(area.contains(pixel_box(window.model().at("Referencia")).toAlignedRect()));
}

// A straight arrow squeezed to one pixel: its head keeps its natural size
// (some 10 pixels long) and stands out of the box, to the right.
TEST(WholePicture, HoldsAnArrowheadThatStandsOutOfItsBox) {
  Window w("Punta", 7425, 4620, Background::kLightGrey, qt_measure());
  Control arrow;
  arrow.shape = Shape::kPicture;
  arrow.picture = Picture::kLine;
  arrow.width = 1095;
  arrow.height = 195;
  w.add_array("fig_line", arrow);
  Control& squeezed = w.create("fig_line", 1);
  squeezed.visible = true;
  squeezed.left = 1500;
  squeezed.top = 1500;
  squeezed.width = 15;
  DiagramWindow window(std::move(w));
  const QRect area = whole_extent(window);
  const QRect box = in_picture(window.model().at("fig_line", 1), area);
  EXPECT_GT(area.width() - 2 * kWholeMargin, box.width() + 5) << "room for the head";

  Result<QImage> image = picture_image(window, area);
  ASSERT_TRUE(image) << image.failure().message;
  bool head_beyond_box = false;
  for (int x = box.right() + 3; x < image.value().width(); ++x) {
    for (int y = 0; y < image.value().height(); ++y) {
      head_beyond_box = head_beyond_box || testing_support::dark(image.value(), {x, y});
    }
  }
  EXPECT_TRUE(head_beyond_box);
  EXPECT_TRUE(margin_is(image.value(), window.background_colour())) << "the head is not cut";
}

// One circle 40000 pixels to the right of the start.
Window far_apart() {
  Window w("Lejos", 7425, 4620, Background::kLightGrey, qt_measure());
  Control circle;
  circle.shape = Shape::kCircle;
  circle.width = circle.height = 615;
  w.add_array("fig_estado", circle);
  for (int i = 1; i <= 2; ++i) {
    Control& c = w.create("fig_estado", i);
    c.visible = true;
    c.left = i == 1 ? 1000 : 600000;
    c.top = 2000;
  }
  return w;
}

TEST(WholePicture, ImageOverTheBudgetIsRefusedAndSvgIsNot) {
  DiagramWindow window(far_apart());
  const QRect area = whole_extent(window);
  ASSERT_GT(area.width(), kMaxImageSide);

  Result<QImage> image = picture_image(window, area);
  ASSERT_FALSE(image);
  EXPECT_NE(image.failure().message.find(std::to_string(area.width()) + " × "), std::string::npos)
      << image.failure().message;
  EXPECT_FALSE(image.failure().ends_program);

  TempDir dir;
  const QString png = QString::fromStdString((dir.path() / "lejos.png").string());
  const auto refused = write_png(window, area, png);
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->message.find("lejos.png"), std::string::npos) << refused->message;
  EXPECT_NE(refused->message.find("en SVG sí cabe"), std::string::npos) << refused->message;
  EXPECT_FALSE(QFile::exists(png));
  const QString svg = QString::fromStdString((dir.path() / "lejos.svg").string());
  EXPECT_FALSE(write_svg(window, area, svg).has_value());
  EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

TEST(WholePicture, WriteThatCannotBeDoneIsAFailureThatLetsTheProgramGoOn) {
  DiagramWindow window(testing::seven_states_afnd());
  const QRect area = whole_extent(window);
  TempDir dir;
  for (const char* name : {"no/hay/carpeta.png", "no/hay/carpeta.svg"}) {
    const QString path = QString::fromStdString((dir.path() / name).string());
    const auto failure = std::string(name).ends_with(".png") ? write_png(window, area, path)
                                                             : write_svg(window, area, path);
    ASSERT_TRUE(failure.has_value()) << name;
    EXPECT_EQ(failure->message,
              "No se puede escribir \"" + path.toStdString() + "\": la carpeta no existe.");
    EXPECT_FALSE(failure->ends_program);
  }
}

}  // namespace
}  // namespace velmor::diagram
