// The arrow pictures (the five of the templates and the entry arrow), from
// the program's resources: where each one lives, its natural size, and its
// two parts as its drawing gives them, the line and the arrowhead, read once
// and shared by every control that shows the picture.
#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>

#include "diagram/controls.h"

namespace velmor::diagram {

QString picture_resource(Picture picture);   // ":/velmor/fig_line.svg" ...
QSizeF natural_size_twips(Picture picture);  // the size of a picture that is not stretched

// An arrow picture in its own frame of drawing units (x to the right, y
// downwards from the frame's top-left corner).
struct ArrowPicture {
  QSizeF frame;       // drawing units
  QSizeF natural;     // logical pixels: the picture not stretched
  QPainterPath line;  // drawing units, from its start to its end at the head
  QPolygonF head;     // drawing units, the filled arrowhead
  double head_reach;  // logical pixels: the farthest corner of the natural head from the line's end
};

class PictureLibrary {
 public:
  PictureLibrary();
  // Null when the resource is missing or holds no line and head.
  const ArrowPicture* picture(Picture picture) const;

 private:
  std::array<std::optional<ArrowPicture>, 7> pictures_;  // indexed by Picture
};

}  // namespace velmor::diagram
