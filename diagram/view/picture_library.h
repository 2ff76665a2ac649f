// The five arrow pictures, from the program's resources: where each one
// lives, its natural size, and one renderer per picture, parsed once and
// shared by every control that shows it.
#pragma once

#include <QSizeF>
#include <QString>
#include <QSvgRenderer>
#include <array>
#include <memory>

#include "diagram/controls.h"

namespace velmor::diagram {

QString picture_resource(Picture picture);   // ":/velmor/fig_line.svg" ...
QSizeF natural_size_twips(Picture picture);  // the size of a picture that is not stretched

class PictureLibrary {
 public:
  PictureLibrary();
  QSvgRenderer* renderer(Picture picture) const;  // null when the picture is missing

 private:
  std::array<std::unique_ptr<QSvgRenderer>, 6> renderers_;  // indexed by Picture
};

}  // namespace velmor::diagram
