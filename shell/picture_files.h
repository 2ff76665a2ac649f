// The windows written as picture files: a PNG of what a window shows, one
// pixel to 15 twips whatever the screen's pixel ratio, and an SVG of a
// diagram's client area. A file that cannot be written is a Failure naming
// it.
#pragma once

#include <QImage>
#include <QSize>
#include <filesystem>
#include <optional>

#include "engine/result.h"

class QWidget;

namespace velmor {

namespace diagram {
class DiagramWindow;
}

// The folder and its parents, made where missing.
std::optional<Failure> make_folder(const std::filesystem::path& dir);

// The window's client area (`client`, logical pixels) as it appears on screen.
QImage snapshot(QWidget& window, QSize client);

std::optional<Failure> save_png(const QImage& image, const std::filesystem::path& path);
std::optional<Failure> save_svg(const diagram::DiagramWindow& window,
                                const std::filesystem::path& path);

}  // namespace velmor
