// Where the model's units meet Qt's, for the view and the shell alike:
// lengths in twips (the model's, and the main window's layout) become
// logical pixels at 15 twips to a pixel, engine texts (one char32_t a
// character) become QStrings, and the toolkit's file names paths. Nothing
// else converts any of them.
#pragma once

#include <QFile>
#include <QSizeF>
#include <QString>
#include <cmath>
#include <filesystem>

#include "engine/text.h"

namespace velmor::diagram {

inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kPixelsPerTwip = 1.0 / kTwipsPerPixel;

// A position or length in twips on the pixel grid, as a toolkit places
// controls: the nearest whole logical pixel, halves away from zero.
inline double on_pixel_grid(double twips) {
  return std::round(twips * kPixelsPerTwip);
}

// The same as an int, for window and widget geometry.
inline int whole_pixels(double twips) {
  return static_cast<int>(on_pixel_grid(twips));
}

// A size in twips in logical pixels, unrounded (a picture drawn at its
// natural size).
inline QSizeF to_pixels(QSizeF twips) {
  return twips * kPixelsPerTwip;
}

// A length in logical pixels in twips (a caption's width in the font at hand).
inline double to_twips(double pixels) {
  return pixels * kTwipsPerPixel;
}

inline QString to_qstring(const Texto& text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// A file name of the toolkit's (a dialog's answer), in the system's
// encoding of file names.
inline std::filesystem::path to_path(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The other way: a path for the toolkit (a title, a file watcher, a writer).
inline QString to_qpath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace velmor::diagram
