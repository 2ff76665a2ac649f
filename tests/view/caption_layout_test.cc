// A one-line caption laid out in stretches as it is painted: drawn part by
// part it looks exactly as the whole line drawn at once, and a paint of one
// area draws the few hundred glyphs around it and no others.
#include "view/caption_layout.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace velmor::diagram {
namespace {

// A legend of 300 entries, about 5,000 characters: ten stretches and more.
QString legend() {
  QString text;
  for (int i = 1; i <= 300; ++i)
    text += QStringLiteral("     r%1={q%2,qA,q%3}").arg(i).arg(i % 10).arg(i % 7);
  return text;
}

QImage blank(int width) {
  QImage image(width, 24, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(CaptionLayout, DrawnInStretchesLooksAsTheWholeLine) {
  const QFont font = QGuiApplication::font();
  const QString text = legend();
  const int width = static_cast<int>(QFontMetricsF(font).horizontalAdvance(text)) + 40;

  QImage whole = blank(width);
  {
    QPainter painter(&whole);
    painter.setFont(font);
    painter.drawText(QRectF(10, 2, width, 22), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     text);
  }
  QImage pieces = blank(width);
  {
    QPainter painter(&pieces);
    CaptionLayout line(text, font);
    // Painted from left to right in windows, as a wide window's paints would
    // come, so that each paint lays out a little more.
    for (int left = 0; left < width; left += 700) {
      painter.save();
      painter.setClipRect(QRect(left, 0, 700, 24));
      line.draw(painter, QPointF(10, 2), left, left + 700);
      painter.restore();
    }
  }
  EXPECT_TRUE(whole == pieces);
}

TEST(CaptionLayout, DrawsOnlyTheExposedArea) {
  const QFont font = QGuiApplication::font();
  QImage image = blank(4000);
  {
    QPainter painter(&image);
    CaptionLayout line(legend(), font);
    line.draw(painter, QPointF(0, 2), 0, 300);
  }
  auto ink_between = [&](int from, int to) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = from; x < to; ++x)
        if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
  };
  EXPECT_TRUE(ink_between(0, 300));
  EXPECT_FALSE(ink_between(2400, 4000)) << "pieces far beyond the exposed area are not drawn";
}

}  // namespace
}  // namespace velmor::diagram
