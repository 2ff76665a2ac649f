// The main window written as a picture file: a PNG of what it shows, one
// pixel to 15 twips whatever the screen's pixel ratio, and the folder the
// pictures go to. The diagrams draw their own pictures
// (view/whole_picture.h). A file that cannot be written is a Failure
// naming it.
#pragma once

#include <QImage>
#include <QSize>
#include <filesystem>
#include <optional>

#include "engine/result.h"

class QWidget;

namespace velmor {

// The folder and its parents, made where missing.
std::optional<Failure> make_folder(const std::filesystem::path& dir);

// The window's client area (`client`, logical pixels) as it appears on
// screen, or the lack of memory for it.
Result<QImage> snapshot(QWidget& window, QSize client);

std::optional<Failure> save_png(const QImage& image, const std::filesystem::path& path);

}  // namespace velmor
