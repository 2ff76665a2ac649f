// A diagram window's client area painted on white, one pixel to a logical
// pixel, for the tests that look at what a window draws.
#pragma once

#include <QImage>
#include <QPainter>

#include "view/diagram_window.h"

namespace velmor::diagram::testing {

inline QImage client_picture(const DiagramWindow& window) {
  QImage image(window.client_size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  window.paint_client(painter, image.rect());
  return image;
}

}  // namespace velmor::diagram::testing
