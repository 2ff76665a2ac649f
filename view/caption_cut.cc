/*
 * Measures a caption's prefix as the width of the nearest shorter prefix already in the map plus
 * the advance of the characters between.
 */
#include "view/caption_cut.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>

namespace velmor::diagram {

double CaptionCut::width(std::u32string_view caption, const QFont& font, std::size_t characters) {
  characters = std::min(characters, caption.size());
  const auto known = measured_.find(characters);
  if (known != measured_.end()) return known->second;
  // The entry for 0 guarantees a predecessor; with 0 and 10 measured, asking for 25 measures only
  // characters 10 to 24.
  const auto before = std::prev(measured_.upper_bound(characters));
  const std::u32string_view piece = caption.substr(before->first, characters - before->first);
  const double width = before->second + QFontMetricsF(font).horizontalAdvance(QString::fromUcs4(
                                            piece.data(), static_cast<qsizetype>(piece.size())));
  measured_.emplace(characters, width);
  return width;
}

}  // namespace velmor::diagram
