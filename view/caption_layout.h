// A caption on one line, laid out as far as it has been painted and kept in
// pieces of a few hundred glyphs, so that a paint lays out nothing twice and
// draws only the pieces that reach the exposed area. The DFA's legend is one
// such line of hundreds of thousands of characters of which a window shows
// a few hundred.
//
// The line is laid out in stretches that end after a space, each starting
// where the one before it ends: shaping never joins glyphs across a space,
// so the stretches stand exactly where the whole line would put them.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QString>
#include <vector>

class QPainter;

namespace velmor::diagram {

class CaptionLayout {
 public:
  CaptionLayout(QString caption, QFont font);

  // The caption with its line's top-left corner at `origin`, the pieces that
  // reach from `left` to `right` (logical pixels, the painter's coordinates)
  // only, in the painter's pen.
  void draw(QPainter& painter, QPointF origin, double left, double right);

 private:
  // Lays out the next stretch of the caption.
  void lay_out_more();

  struct Piece {
    QGlyphRun glyphs;  // positions from the line's top-left corner
    double left;       // how far its ink can reach, from the same corner
    double right;
  };

  QString caption_;
  QFont font_;
  double margin_;              // how far a glyph's ink may stand out of its advance
  qsizetype laid_out_ = 0;     // characters laid out so far, from the start
  double width_so_far_ = 0;    // their advance, logical pixels
  std::vector<Piece> pieces_;  // in line order
};

}  // namespace velmor::diagram
