#include "view/whole_picture.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <string>

#include "engine/line_text.h"
#include "view/control_painter.h"
#include "view/picture_library.h"
#include "view/picture_painter.h"

namespace velmor::diagram {
namespace {

std::string size_text(const QSize& size) {
  return std::to_string(size.width()) + " × " + std::to_string(size.height());
}

// Why an image of `size` is not made, or nothing when it can be.
std::optional<std::string> too_large(const QSize& size) {
  if (size.width() <= kMaxImageSide && size.height() <= kMaxImageSide &&
      static_cast<long long>(size.width()) * size.height() <= kMaxImagePixels) {
    return std::nullopt;
  }
  return "el dibujo mide " + size_text(size) + " píxeles, más de lo que cabe en una imagen (" +
         std::to_string(kMaxImageSide) + " de lado, " +
         std::to_string(kMaxImagePixels / 1'000'000) + " millones de píxeles en total)";
}

Failure cannot_write(const QString& path) {
  return Failure{"No se puede escribir \"" + line_text(path.toStdString()) + "\".", false};
}

// What a control paints, logical pixels: its box and, for a stretched
// picture, its arrowhead, which keeps its natural size and may stand out of
// a small box (a picture at its natural size is cut at its box).
QRectF painted(const Control& control, const PictureLibrary& pictures) {
  const QRectF box = pixel_box(control);
  const ArrowPicture* arrow =
      control.shape == Shape::kPicture ? pictures.picture(control.picture) : nullptr;
  if (arrow == nullptr || !control.stretch || box.isEmpty()) return box;
  return box.united(place_arrow(*arrow, box).head.boundingRect());
}

// Draws the window's part `area` with its top-left corner at the device's.
void paint_area(const DiagramWindow& window, QPainter& painter, const QRect& area) {
  painter.translate(-area.topLeft());
  window.paint_client(painter, area);
}

// Through a temporary file, so a failed write leaves no half picture.
std::optional<Failure> write_file(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return cannot_write(path);
  }
  return std::nullopt;
}

}  // namespace

QRect whole_extent(const DiagramWindow& window) {
  const PictureLibrary pictures;
  QRectF covered;
  for (const ControlRef& ref : window.model().order()) {
    const Control& control = *ref.control;
    if (control.visible) covered = covered.united(painted(control, pictures));
  }
  if (covered.isNull()) return QRect(QPoint(0, 0), window.client_size());
  return covered.toAlignedRect().adjusted(-kWholeMargin, -kWholeMargin, kWholeMargin, kWholeMargin);
}

Result<QImage> picture_image(const DiagramWindow& window, const QRect& area) {
  const QSize size = area.size();
  if (auto reason = too_large(size)) {
    return Failure{"No se puede hacer la imagen: " + *reason + ".", false};
  }
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) {
    return Failure{"No hay memoria para una imagen de " + size_text(size) + " píxeles.", false};
  }
  image.setDevicePixelRatio(1);
  window.ensurePolished();
  QPainter painter(&image);
  paint_area(window, painter, area);
  painter.end();
  return image;
}

QByteArray picture_svg(const DiagramWindow& window, const QRect& area) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(area.size());
  svg.setViewBox(QRect(QPoint(0, 0), area.size()));
  svg.setResolution(window.logicalDpiX());  // points in fonts as on screen
  svg.setTitle(window.windowTitle());
  window.ensurePolished();
  QPainter painter(&svg);
  paint_area(window, painter, area);
  painter.end();
  return bytes;
}

std::optional<Failure> write_png(const DiagramWindow& window, const QRect& area,
                                 const QString& path) {
  if (auto reason = too_large(area.size())) {
    return Failure{
        "No se escribe \"" + line_text(path.toStdString()) + "\": " + *reason + "; en SVG sí cabe.",
        false};
  }
  Result<QImage> image = picture_image(window, area);
  if (!image) return image.failure();
  return write_png(image.value(), path);
}

std::optional<Failure> write_svg(const DiagramWindow& window, const QRect& area,
                                 const QString& path) {
  return write_file(path, picture_svg(window, area));
}

std::optional<Failure> write_png(const QImage& image, const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!image.save(&buffer, "PNG")) return cannot_write(path);
  return write_file(path, bytes);
}

}  // namespace velmor::diagram
