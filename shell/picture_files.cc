/*
 * Turns windows into picture files and hands problems back as a Failure, an empty optional meaning
 * success. A PNG takes two steps, a picture in memory and then its saving, while an SVG is painted
 * straight into its file by the diagram's own drawing code.
 */
#include "shell/picture_files.h"

#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

#include "diagram/view/diagram_window.h"

namespace velmor {
namespace {

Failure cannot_write(const std::filesystem::path& path) {
  return Failure{"No se puede escribir \"" + path.string() + "\"."};
}

}  // namespace

std::optional<Failure> make_folder(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // A folder that already exists counts as success, since create_directories reports no error for
  // it.
  if (error || !std::filesystem::is_directory(dir, error)) {
    return Failure{"No se puede crear la carpeta \"" + dir.string() + "\"."};
  }
  return std::nullopt;
}

QImage snapshot(QWidget& window, QSize client) {
  QImage image(client, QImage::Format_RGB32);
  image.setDevicePixelRatio(1);
  // White stays wherever `client` reaches beyond what the window draws.
  image.fill(Qt::white);
  window.ensurePolished();
  window.render(&image);
  return image;
}

std::optional<Failure> save_png(const QImage& image, const std::filesystem::path& path) {
  if (!image.save(QString::fromStdString(path.string()), "PNG")) return cannot_write(path);
  return std::nullopt;
}

std::optional<Failure> save_svg(const diagram::DiagramWindow& window,
                                const std::filesystem::path& path) {
  const QSize size = window.client_size();
  QSvgGenerator svg;
  svg.setFileName(QString::fromStdString(path.string()));
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(window.logicalDpiX());  // points in fonts as on screen
  svg.setTitle(window.windowTitle());
  QPainter painter;
  if (!painter.begin(&svg)) return cannot_write(path);
  window.paint_client(painter, QRect(QPoint(0, 0), size));
  if (!painter.end()) return cannot_write(path);
  return std::nullopt;
}

}  // namespace velmor
