// The six arrow pictures as the program's resources: each is a valid
// drawing in its own frame, has its natural size, and carries its arrowhead
// at the tip end of its line and nothing at the other end.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <ostream>

#include "view/picture_library.h"

namespace velmor::diagram {
namespace {

struct PictureCase {
  Picture picture;
  const char* resource;
  QSizeF frame;             // drawing units
  QSizeF natural_twips;     // the size of a picture that is not stretched
  QPointF head[3];          // the arrowhead's corners, the tip first
  QPointF line_near_start;  // on the line, two units in from its end without a head
  QPointF beside_start;     // a point near the start where a head would be, and is not
};

const PictureCase kPictures[] = {
    {Picture::kLine,
     ":/velmor/fig_line.svg",
     {186, 20},
     {1116, 200},
     {{183, 9}, {156, 1}, {156, 16}},
     {4, 8},
     {4, 15}},
    {Picture::kLineAtras,
     ":/velmor/fig_line_atras.svg",
     {185, 20},
     {1110, 200},
     {{3, 9}, {30, 1}, {30, 16}},
     {181, 8},
     {181, 15}},
    {Picture::kLineArriba,
     ":/velmor/fig_line_arriba.svg",
     {592, 104},
     {4179, 764},
     {{589, 101}, {564, 100}, {574, 81}},
     {2.7, 98.9},
     {14, 80}},
    {Picture::kLineAbajo,
     ":/velmor/fig_line_abajo.svg",
     {592, 104},
     {4179, 764},
     {{1, 3}, {26, 3}, {16, 22}},
     {586.3, 3.1},
     {578, 22}},
    {Picture::kLinemi,
     ":/velmor/fig_linemi.svg",
     {153, 96},
     {918, 960},
     {{113, 92}, {127, 69}, {138, 80}},
     {37.1, 91.3},
     {56, 92}},
    {Picture::kLineEntrada,
     ":/velmor/fig_line_entrada.svg",
     {20, 186},
     {200, 1116},
     {{9, 3}, {1, 30}, {16, 30}},
     {8, 182},
     {15, 182}},
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.resource;
}

class PictureAssets : public testing::TestWithParam<PictureCase> {};

// The width and height attributes as written, in pixels: QSvgRenderer rounds
// them to whole pixels.
QSizeF declared_size(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  while (xml.readNextStartElement()) {
    if (xml.name() == QLatin1String("svg")) {
      return {xml.attributes().value("width").toDouble(),
              xml.attributes().value("height").toDouble()};
    }
  }
  return {};
}

TEST_P(PictureAssets, LoadsInItsFrameAtItsNaturalSize) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(picture_resource(c.picture), QString::fromLatin1(c.resource));
  EXPECT_EQ(natural_size_twips(c.picture), c.natural_twips);

  QSvgRenderer renderer{QString::fromLatin1(c.resource)};
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBoxF(), QRectF(QPointF(0, 0), c.frame));

  const QSizeF natural_pixels = c.natural_twips / 15.0;
  const QSizeF declared = declared_size(QString::fromLatin1(c.resource));
  EXPECT_NEAR(declared.width(), natural_pixels.width(), 0.001);
  EXPECT_NEAR(declared.height(), natural_pixels.height(), 0.001);
}

TEST_P(PictureAssets, HeadSitsAtTheTipAndTheLineStartsBare) {
  const PictureCase& c = GetParam();
  QSvgRenderer renderer{QString::fromLatin1(c.resource)};
  ASSERT_TRUE(renderer.isValid());

  // Four pixels to a frame unit, so single units can be told apart.
  constexpr double kScale = 4;
  QImage image((c.frame * kScale).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), c.frame * kScale));
  }
  auto black_at = [&](QPointF unit) {
    const QPoint p = (unit * kScale).toPoint();
    return qGray(image.pixel(p)) < 64;
  };
  // The line is one pixel wide at any scale, so it is looked for within a
  // frame unit of where it should pass.
  auto line_at = [&](QPointF unit) {
    const QPoint p = (unit * kScale).toPoint();
    for (int dy = -int(kScale); dy <= int(kScale); ++dy) {
      for (int dx = -int(kScale); dx <= int(kScale); ++dx) {
        const QPoint q = p + QPoint(dx, dy);
        if (image.rect().contains(q) && qGray(image.pixel(q)) < 128) return true;
      }
    }
    return false;
  };
  auto toward = [](QPointF from, QPointF to, double share) { return from + (to - from) * share; };

  const QPointF tip = c.head[0];
  const QPointF base_middle = (c.head[1] + c.head[2]) / 2;
  EXPECT_TRUE(black_at(toward(tip, base_middle, 0.15))) << "the head reaches its tip";
  const QPointF centroid = (c.head[0] + c.head[1] + c.head[2]) / 3;
  EXPECT_TRUE(black_at(centroid)) << "the head is filled";
  EXPECT_TRUE(black_at(toward(c.head[1], centroid, 0.25))) << "the head is as wide as its base";
  EXPECT_TRUE(line_at(c.line_near_start)) << "the line starts where the table says";
  EXPECT_FALSE(black_at(c.beside_start)) << "no head at the line's start";
}

// The library reads each picture's two parts as drawn: the head with the
// corners of the table, the line in the frame, ending inside the head.
TEST_P(PictureAssets, LibraryReadsTheLineAndTheHead) {
  const PictureCase& c = GetParam();
  const PictureLibrary library;
  const ArrowPicture* arrow = library.picture(c.picture);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->frame, c.frame);
  EXPECT_EQ(arrow->natural, c.natural_twips / 15.0);
  for (const QPointF& corner : c.head) {
    const bool listed = std::any_of(arrow->head.begin(), arrow->head.end(),
                                    [&](QPointF p) { return QLineF(p, corner).length() < 0.01; });
    EXPECT_TRUE(listed) << "corner " << corner.x() << "," << corner.y();
  }
  const QRectF frame(QPointF(0, 0), c.frame);
  EXPECT_TRUE(frame.contains(arrow->line.pointAtPercent(0)));
  EXPECT_TRUE(frame.contains(arrow->line.currentPosition()));
  EXPECT_TRUE(arrow->head.containsPoint(arrow->line.currentPosition(), Qt::OddEvenFill) ||
              QLineF(arrow->line.currentPosition(), c.head[0]).length() < 30)
      << "the line ends at its head";
  EXPECT_LT(QLineF(arrow->line.pointAtPercent(0), c.line_near_start).length(), 3)
      << "the line starts where the table says";
}

INSTANTIATE_TEST_SUITE_P(FivePictures, PictureAssets, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                           const QString name = QString::fromLatin1(info.param.resource);
                           return name.section('/', -1).section('.', 0, 0).toStdString();
                         });

TEST(WindowIcon, IsA32By32PaletteImage) {
  const QImage icon{QStringLiteral(":/velmor/icon.png")};
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
  EXPECT_LE(icon.colorCount(), 256);
}

}  // namespace
}  // namespace velmor::diagram
