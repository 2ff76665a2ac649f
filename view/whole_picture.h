// A diagram's pictures: the part of its drawing that its window shows, or
// the whole of it, every visible control wherever the build put it (past
// the right edge of the client area, above its top, left of it), on the
// window's background with a margin all round. The diagrams' pictures of
// `velmor --png/--svg DIR [--whole]` and those the context menu saves or
// copies are drawn here, by the window's own painters, at one pixel to 15
// twips, and every picture file goes through one checked write.
//
// The whole picture's area is the smallest rectangle holding all that the
// visible controls paint (their boxes, and the arrowheads of natural size
// that stand out of small ones), grown by the margin; hidden controls (the templates,
// unshown rings) take no room. A raster image has a budget, since a row of
// thousands of states is tens of thousands of pixels wide and its arches as
// high: past it the image is refused with a message, before any memory is
// taken. An SVG file grows with the number of controls, not with the area,
// and has none.
//
// Failures are values whose message is ready to show, and never end the
// program: a window that cannot save its picture goes on.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

#include "engine/result.h"
#include "view/diagram_window.h"

namespace velmor::diagram {

// Around the outermost controls, in logical pixels (225 twips).
inline constexpr int kWholeMargin = 15;

// The raster budget: pixels on a side, and pixels in all.
inline constexpr int kMaxImageSide = 32767;
inline constexpr long long kMaxImagePixels = 64'000'000;
// The SVG budget, bytes of the file.
inline constexpr long long kMaxSvgBytes = 64'000'000;

// The area of the whole picture in the window's logical pixels, margin
// included; it may begin left of or above the client area. A window without
// a visible control gives its client area.
QRect whole_extent(const DiagramWindow& window);

// The part `area` of the window's drawing (logical pixels, as from
// whole_extent() or the client area) as an image of its size, or why not.
Result<QImage> picture_image(const DiagramWindow& window, const QRect& area);

// An image of `size` to paint on, one pixel to a logical pixel, or the lack
// of memory for it.
Result<QImage> blank_image(QSize size);

// What the SVG budget counts: the most bytes the SVG of `area` can take,
// counted until they pass `limit` (the count then stops a little past it).
long long svg_bytes_at_most(const DiagramWindow& window, const QRect& area, long long limit);

// The same as the bytes of an SVG file, titled with the window's caption,
// whatever its size.
QByteArray picture_svg(const DiagramWindow& window, const QRect& area);

// Written to `path` as PNG or as SVG, within the budgets; a file that
// cannot be written is a failure naming it and saying why, and leaves
// nothing behind (a file of that name stays as it was).
std::optional<Failure> write_png(const DiagramWindow& window, const QRect& area,
                                 const QString& path);
std::optional<Failure> write_svg(const DiagramWindow& window, const QRect& area,
                                 const QString& path);
std::optional<Failure> write_png(const QImage& image, const QString& path);

}  // namespace velmor::diagram
