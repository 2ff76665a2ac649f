/*
 * Lays a long line out on demand and paints its exposed part. draw() calls lay_out_more() until
 * the laid width passes the right edge or the caption ends, then paints from the stored pieces.
 * laid_out_ and width_so_far_ advance together, one stretch at a time.
 */
#include "view/caption_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <utility>

namespace velmor::diagram {
namespace {

constexpr qsizetype kGlyphsPerPiece = 256;
constexpr qsizetype kStretch = 512;  // characters laid out at a time, at least

// Wider than any stretch: a line that is not wrapped is laid out whole
// whatever its width, which only has to stay within Qt's fixed-point range.
constexpr qreal kLineWidth = 1 << 22;

}  // namespace

CaptionLayout::CaptionLayout(QString caption, QFont font)
    : caption_(std::move(caption)), font_(std::move(font)) {
  const QFontMetricsF metrics(font_);
  margin_ = metrics.maxWidth() + metrics.height();
}

void CaptionLayout::lay_out_more() {
  // With no space at index 511 and the next at 600, the first stretch ends at 601; without a
  // further space it takes the rest.
  qsizetype end = std::min(caption_.size(), laid_out_ + kStretch);
  while (end < caption_.size() && caption_[end - 1] != QLatin1Char(' ')) ++end;

  QTextLayout layout(caption_.mid(laid_out_, end - laid_out_), font_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(kLineWidth);
  layout.endLayout();

  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    QList<QPointF> positions = run.positions();
    // Qt counts positions from the stretch's own start; the shift makes them count from the
    // line's.
    for (QPointF& p : positions) p.rx() += width_so_far_;
    // A run of 600 glyphs becomes pieces of 256, 256 and 88.
    for (qsizetype first = 0; first < indexes.size(); first += kGlyphsPerPiece) {
      const qsizetype count = std::min(kGlyphsPerPiece, indexes.size() - first);
      QGlyphRun piece = run;
      piece.setGlyphIndexes(indexes.mid(first, count));
      piece.setPositions(positions.mid(first, count));
      // Positions descend in a right-to-left run, so either end can be the leftmost.
      const double from = positions[first].x();
      const double to = positions[first + count - 1].x();
      pieces_.push_back({piece, std::min(from, to) - margin_, std::max(from, to) + margin_});
    }
  }
  if (line.isValid()) width_so_far_ += line.naturalTextWidth();
  laid_out_ = end;
}

void CaptionLayout::draw(QPainter& painter, QPointF origin, double left, double right) {
  // The margin keeps layout going while the next stretch's ink could still reach back into the
  // area.
  while (laid_out_ < caption_.size() && origin.x() + width_so_far_ - margin_ <= right)
    lay_out_more();
  for (const Piece& piece : pieces_) {
    if (origin.x() + piece.left > right) break;
    if (origin.x() + piece.right < left) continue;
    painter.drawGlyphRun(origin, piece.glyphs);
  }
}

}  // namespace velmor::diagram
