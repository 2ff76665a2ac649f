// The two conversions at the edge between the model and Qt: engine texts
// (one char32_t a character) to QString, and twips to logical pixels.
#pragma once

#include <QString>
#include <QtGlobal>

#include "engine/text.h"

namespace velmor::diagram {

// 15 twips to a logical pixel.
inline constexpr double kTwipsPerPixel = 15.0;

// A length in twips as whole logical pixels, for window and widget sizes.
inline int whole_pixels(double twips) {
  return qRound(twips / kTwipsPerPixel);
}

// An engine text as a QString.
inline QString to_qstring(const Texto& text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace velmor::diagram
