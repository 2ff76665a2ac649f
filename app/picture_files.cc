#include "app/picture_files.h"

#include <QWidget>

#include "engine/line_text.h"
#include "view/whole_picture.h"

namespace velmor {

std::optional<Failure> make_folder(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir, error)) {
    return Failure{"No se puede crear la carpeta \"" + line_text(dir.string()) + "\"."};
  }
  return std::nullopt;
}

QImage snapshot(QWidget& window, QSize client) {
  QImage image(client, QImage::Format_RGB32);
  image.setDevicePixelRatio(1);
  image.fill(Qt::white);
  window.ensurePolished();
  window.render(&image);
  return image;
}

std::optional<Failure> save_png(const QImage& image, const std::filesystem::path& path) {
  return diagram::write_png(image, QString::fromStdString(path.string()));
}

}  // namespace velmor
