// Arrowheads at their natural size: a stretched picture's line follows its
// box while its head keeps the size it has in the natural picture, stands at
// the line's end and turns along the line's last direction; so the heads of
// long arches and sags never grow into black wedges over labels and arrows.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <cmath>
#include <queue>

#include "diagram/builds.h"
#include "engine/conversion.h"
#include "io/loader.h"
#include "tests/support/temp_dir.h"
#include "tests/view/client_picture.h"
#include "view/diagram_window.h"
#include "view/picture_painter.h"

namespace velmor::diagram {
namespace {

double area(const QPolygonF& polygon) {
  double twice = 0;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPointF a = polygon[i];
    const QPointF b = polygon[(i + 1) % polygon.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(twice) / 2;
}

// The side lengths of a polygon, which a turn and a move keep.
std::vector<double> sides(const QPolygonF& polygon) {
  std::vector<double> out;
  for (qsizetype i = 0; i + 1 < polygon.size(); ++i)
    out.push_back(QLineF(polygon[i], polygon[i + 1]).length());
  return out;
}

struct Stretch {
  Picture picture;
  QRectF box;  // logical pixels
};

const Stretch kStretches[] = {
    {Picture::kLine, {107, 140, 59, 13}},           // a right neighbour, narrower than natural
    {Picture::kLineArriba, {101, 10, 1000, 300}},   // an arch over six states
    {Picture::kLineAbajo, {101, 174, 3000, 25}},    // a long, flat sag of the DFA
    {Picture::kLinemi, {66, 86, 45, 47}},           // a loop, a little smaller than natural
    {Picture::kLineAtras, {107, 160, 400, 13}},     // a left neighbour drawn wide
    {Picture::kLineEntrada, {181, 174, 13, 33.3}},  // the entry arrow under circle 2
};

TEST(PlaceArrow, TheLineFollowsTheBoxAndTheHeadKeepsItsNaturalSizeAtTheLineEnd) {
  const PictureLibrary library;
  for (const Stretch& s : kStretches) {
    const ArrowPicture& arrow = *library.picture(s.picture);
    const QRectF natural_box(s.box.topLeft(), arrow.natural);
    const PlacedArrow natural = place_arrow(arrow, natural_box);
    const PlacedArrow stretched = place_arrow(arrow, s.box);

    // The line spans the box as it spans its frame.
    const QRectF frame_share(arrow.line.boundingRect().left() / arrow.frame.width(),
                             arrow.line.boundingRect().top() / arrow.frame.height(),
                             arrow.line.boundingRect().width() / arrow.frame.width(),
                             arrow.line.boundingRect().height() / arrow.frame.height());
    const QRectF line = stretched.line.boundingRect();
    EXPECT_NEAR(line.left(), s.box.left() + frame_share.left() * s.box.width(), 0.01);
    EXPECT_NEAR(line.width(), frame_share.width() * s.box.width(), 0.01);
    EXPECT_NEAR(line.height(), frame_share.height() * s.box.height(), 0.01);

    // The head is the natural one, turned and moved: same area, same sides.
    EXPECT_NEAR(area(stretched.head), area(natural.head), 0.01);
    const std::vector<double> a = sides(stretched.head);
    const std::vector<double> b = sides(natural.head);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 0.01);

    // It stands where the line ends, as in the natural picture, and points
    // the way the line runs there.
    const QPointF end = stretched.line.currentPosition();
    EXPECT_TRUE(stretched.head.boundingRect().adjusted(-1, -1, 1, 1).contains(end));
    const QPointF tip = stretched.head[0];
    const double run = stretched.line.angleAtPercent(1.0);
    const double towards_tip = QLineF(end, tip).angle();
    const double natural_offset = natural.line.angleAtPercent(1.0) -
                                  QLineF(natural.line.currentPosition(), natural.head[0]).angle();
    EXPECT_NEAR(std::remainder(run - towards_tip - natural_offset, 360.0), 0, 1.0);
  }
}

TEST(PlaceArrow, AtTheNaturalSizeTheHeadIsThePicturesOwn) {
  const PictureLibrary library;
  const ArrowPicture& arrow = *library.picture(Picture::kLineArriba);
  const PlacedArrow placed = place_arrow(arrow, QRectF(QPointF(0, 0), arrow.natural));
  const double sx = arrow.natural.width() / arrow.frame.width();
  const double sy = arrow.natural.height() / arrow.frame.height();
  for (qsizetype i = 0; i < arrow.head.size(); ++i) {
    EXPECT_NEAR(placed.head[i].x(), arrow.head[i].x() * sx, 1e-6);
    EXPECT_NEAR(placed.head[i].y(), arrow.head[i].y() * sy, 1e-6);
  }
}

// The largest group of solid pixels (darker than 60 of 255, and all eight
// neighbours dark too), four-connected.
int largest_solid_blob(const QImage& image) {
  const int w = image.width();
  const int h = image.height();
  auto dark = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && qGray(image.pixel(x, y)) < 60;
  };
  std::vector<char> solid(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool all = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) all = all && dark(x + dx, y + dy);
      solid[static_cast<std::size_t>(y * w + x)] = all;
    }
  }
  int largest = 0;
  for (int start = 0; start < w * h; ++start) {
    if (!solid[static_cast<std::size_t>(start)]) continue;
    int size = 0;
    std::queue<int> next;
    next.push(start);
    solid[static_cast<std::size_t>(start)] = 0;
    while (!next.empty()) {
      const int p = next.front();
      next.pop();
      ++size;
      const int x = p % w, y = p / w;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int q = ny * w + nx;
        if (solid[static_cast<std::size_t>(q)]) {
          solid[static_cast<std::size_t>(q)] = 0;
          next.push(q);
        }
      }
    }
    largest = std::max(largest, size);
  }
  return largest;
}

// Twelve states in a ring, each moving on a two and three states on, and on
// b two states back: arches and sags of every length.
constexpr const char* kTwelve =
    "\"A={a,b}\"\n\"E={q0,q1,q2,q3,q4,q5,q6,q7,q8,q9,qA,qB}\"\n\"Eo={q0}\"\n\"F={qB,q5}\"\n"
    "\"d(q0,a)={q1,q3}\"\n\"d(q0,b)={qA}\"\n\"d(q1,a)={q2,q4}\"\n\"d(q1,b)={qB}\"\n"
    "\"d(q2,a)={q3,q5}\"\n\"d(q2,b)={q0}\"\n\"d(q3,a)={q4,q6}\"\n\"d(q3,b)={q1}\"\n"
    "\"d(q4,a)={q5,q7}\"\n\"d(q4,b)={q2}\"\n\"d(q5,a)={q6,q8}\"\n\"d(q5,b)={q3}\"\n"
    "\"d(q6,a)={q7,q9}\"\n\"d(q6,b)={q4}\"\n\"d(q7,a)={q8,qA}\"\n\"d(q7,b)={q5}\"\n"
    "\"d(q8,a)={q9,qB}\"\n\"d(q8,b)={q6}\"\n\"d(q9,a)={qA,q0}\"\n\"d(q9,b)={q7}\"\n"
    "\"d(qA,a)={qB,q1}\"\n\"d(qA,b)={q8}\"\n\"d(qB,a)={q0,q2}\"\n\"d(qB,b)={q9}\"\n";

TEST(Arrowheads, NoSolidBlackBlobOnTheTwelveStateNfaOrItsDfa) {
  testing_support::TempDir dir;
  Result<NfaData> nfa = load_nfa(dir.write("AFND.TXT", kTwelve));
  ASSERT_TRUE(nfa);
  Result<DfaData> dfa = convert(nfa.value());
  ASSERT_TRUE(dfa);
  const DiagramWindow afnd(crear_afnd(nfa.value(), qt_measure()));
  const DiagramWindow afd(crear_afd(nfa.value(), dfa.value(), qt_measure()));
  // A head alone is some 20 solid pixels; a few meeting at one circle stay
  // well under 80. Heads stretched with their boxes made blobs of thousands.
  EXPECT_LE(largest_solid_blob(testing::client_picture(afnd)), 80);
  EXPECT_LE(largest_solid_blob(testing::client_picture(afd)), 80);
}

}  // namespace
}  // namespace velmor::diagram
