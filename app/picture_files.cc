/*
 * Paints a widget into an image in memory and writes images out as PNG, handing failures back as
 * values, except that memory running out inside Qt's painting ends the run.
 */
#include "app/picture_files.h"

#include <QWidget>
#include <new>

#include "engine/line_text.h"
#include "process/program_run.h"
#include "view/units.h"
#include "view/whole_picture.h"

namespace velmor {

std::optional<Failure> make_folder(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // A folder that exists already is no error, so a second run into it succeeds.
  if (error || !std::filesystem::is_directory(dir, error)) {
    return Failure{"No se puede crear la carpeta \"" + line_text(dir.string()) + "\"."};
  }
  return std::nullopt;
}

Result<QImage> snapshot(QWidget& window, QSize client) {
  Result<QImage> image = diagram::blank_image(client);
  if (!image) return image;
  image.value().fill(Qt::white);
  // A window never shown may not have its style applied yet.
  window.ensurePolished();
  // As in every painting: memory that runs out inside Qt's cannot be
  // unwound (view/whole_picture.h).
  try {
    window.render(&image.value());
  } catch (const std::bad_alloc&) {
    end_for_lack_of_memory();
  }
  return image;
}

std::optional<Failure> save_png(const QImage& image, const std::filesystem::path& path) {
  return diagram::write_png(image, diagram::to_qpath(path));
}

}  // namespace velmor
