#include "view/caption_cut.h"

#include <QFontMetricsF>

namespace velmor::diagram {

double CaptionCut::width(const QString& caption, const QFont& font, std::size_t characters) {
  const auto known = measured_.find(characters);
  if (known != measured_.end()) return known->second;
  const auto before = std::prev(measured_.upper_bound(characters));
  const qsizetype from = static_cast<qsizetype>(before->first);
  const qsizetype to = std::min(static_cast<qsizetype>(characters), caption.size());
  const double width =
      before->second + QFontMetricsF(font).horizontalAdvance(caption.mid(from, to - from));
  measured_.emplace(characters, width);
  return width;
}

}  // namespace velmor::diagram
