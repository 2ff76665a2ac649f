/*
 * Maps each arrow picture to its SVG resource and natural size, and loads the renderers once, when
 * the library is made. A picture that fails to load leaves a null slot, which renderer() hands
 * back for the caller to test.
 */
#include "diagram/view/picture_library.h"

namespace velmor::diagram {

QString picture_resource(Picture picture) {
  switch (picture) {
    case Picture::kLine:
      return QStringLiteral(":/velmor/fig_line.svg");
    case Picture::kLineAtras:
      return QStringLiteral(":/velmor/fig_line_atras.svg");
    case Picture::kLineArriba:
      return QStringLiteral(":/velmor/fig_line_arriba.svg");
    case Picture::kLineAbajo:
      return QStringLiteral(":/velmor/fig_line_abajo.svg");
    case Picture::kLinemi:
      return QStringLiteral(":/velmor/fig_linemi.svg");
    case Picture::kNone:
      break;
  }
  return {};
}

QSizeF natural_size_twips(Picture picture) {
  switch (picture) {
    case Picture::kLine:
      return {1116, 200};
    case Picture::kLineAtras:
      return {1110, 200};
    case Picture::kLineArriba:
      return {4179, 764};
    case Picture::kLineAbajo:
      return {4179, 764};
    case Picture::kLinemi:
      return {918, 960};
    case Picture::kNone:
      break;
  }
  // A default QSizeF is -1 by -1, which Qt treats as invalid, not as zero by zero.
  return {};
}

PictureLibrary::PictureLibrary() {
  // kNone is left out, so asking for its renderer gives null.
  for (Picture picture : {Picture::kLine, Picture::kLineAtras, Picture::kLineArriba,
                          Picture::kLineAbajo, Picture::kLinemi}) {
    auto renderer = std::make_unique<QSvgRenderer>(picture_resource(picture));
    if (renderer->isValid()) renderers_[static_cast<std::size_t>(picture)] = std::move(renderer);
  }
}

// The library keeps ownership; the pointer is good only while the library lives.
QSvgRenderer* PictureLibrary::renderer(Picture picture) const {
  return renderers_[static_cast<std::size_t>(picture)].get();
}

}  // namespace velmor::diagram
