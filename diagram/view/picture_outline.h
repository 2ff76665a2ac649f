// The area a vector picture covers, as one path: its filled shapes and the
// outlines of its strokes, in the coordinates it was drawn in. Cutting this
// path to a box gives the picture clipped to that box on any paint device,
// including SVG files, which this Qt writes without clipping.
//
// Colours are not kept: the arrow pictures are all black.
#pragma once

#include <QPainterPath>
#include <QRectF>

class QSvgRenderer;

namespace velmor::diagram {

// `renderer`'s picture drawn onto `bounds` (logical pixels), as the area it
// covers.
QPainterPath picture_outline(QSvgRenderer& renderer, const QRectF& bounds);

}  // namespace velmor::diagram
