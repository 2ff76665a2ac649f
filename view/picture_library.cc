/*
 * Renders each arrow's SVG once, in the library's constructor, into a paint engine that records
 * shapes instead of pixels. The engine tracks pen, brush and transform as they change and sorts
 * what is drawn into a stroked line and a filled head. read_picture() adds the sizes and the
 * head's reach, and lookups then return pointers into the library's array.
 */
#include "view/picture_library.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "view/units.h"

namespace velmor::diagram {
namespace {

// A paint engine that draws nothing and keeps what a picture strokes (its
// line) and what it fills (its head), in the coordinates it is drawn in.
class PartsEngine final : public QPaintEngine {
 public:
  // Claiming all features makes QPainter pass shapes on untransformed instead of emulating
  // anything, so the engine applies the transform itself.
  PartsEngine() : QPaintEngine(AllFeatures) {}

  QPainterPath line;
  QPolygonF head;

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  // Qt flags just what changed since the last call, so the rest must be remembered between shapes.
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyPen) pen_ = state.pen();
    if (state.state() & DirtyBrush) brush_ = state.brush();
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }

  void drawPath(const QPainterPath& path) override {
    // The brush is tested first: a shape both filled and stroked counts as the head. A later fill
    // replaces the head, whereas strokes add up in the line.
    if (brush_.style() != Qt::NoBrush) {
      head = transform_.map(path).toFillPolygon();  // the one filled shape
    } else if (pen_.style() != Qt::NoPen) {
      line.addPath(transform_.map(path));
    }
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
    // A polyline is open and has no interior, so it joins the line whatever the brush.
    if (mode == PolylineMode) {
      line.addPath(transform_.map(path));
      return;
    }
    path.closeSubpath();
    drawPath(path);
  }

  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}

 private:
  QPen pen_;
  QBrush brush_;
  QTransform transform_;
};

class PartsDevice final : public QPaintDevice {
 public:
  // Qt declares this method const yet wants a modifiable engine, hence the mutable member.
  QPaintEngine* paintEngine() const override { return &engine_; }
  PartsEngine& engine() const { return engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      case PdmDepth:
        return 32;
      default:
        return 1 << 20;  // width, height and the like: room for any picture
    }
  }

 private:
  mutable PartsEngine engine_;
};

// The picture drawn onto its own frame, one device unit to a drawing unit.
std::optional<ArrowPicture> read_picture(Picture picture) {
  QSvgRenderer renderer(picture_resource(picture));
  if (!renderer.isValid()) return std::nullopt;
  PartsDevice device;
  const QSizeF frame = renderer.viewBoxF().size();
  {
    // The inner block ends the painter, and with it the painting, before the recorded parts are
    // read.
    QPainter painter(&device);
    renderer.render(&painter, QRectF(QPointF(0, 0), frame));
  }
  PartsEngine& parts = device.engine();
  if (parts.line.isEmpty() || parts.head.isEmpty()) return std::nullopt;
  const QSizeF natural = to_pixels(natural_size_twips(picture));
  // The end of the last stroke recorded; the head's reach is measured from here.
  const QPointF end = parts.line.currentPosition();
  double reach = 0;
  for (const QPointF& corner : parts.head) {
    const QPointF d = corner - end;
    // Each axis is scaled before the distance is taken, since the two scales may differ. With a
    // frame 100 wide and a natural width of 50, a corner 10 units away counts as 5 pixels.
    reach = std::max(reach, std::hypot(d.x() * natural.width() / frame.width(),
                                       d.y() * natural.height() / frame.height()));
  }
  return ArrowPicture{frame, natural, parts.line, parts.head, reach};
}

}  // namespace

QString picture_resource(Picture picture) {
  if (picture == Picture::kNone) return {};
  // The view carries its own length and need not end in a null, so both are passed on.
  const std::string_view file = picture_file(picture);
  return QStringLiteral(":/velmor/") +
         QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size())) +
         QStringLiteral(".svg");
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
    case Picture::kLineEntrada:
      return {200, 1116};
    case Picture::kNone:
      break;
  }
  // No picture gives a default QSizeF, which is invalid (-1 by -1), not zero.
  return {};
}

PictureLibrary::PictureLibrary() {
  for (Picture picture : {Picture::kLine, Picture::kLineAtras, Picture::kLineArriba,
                          Picture::kLineAbajo, Picture::kLinemi, Picture::kLineEntrada}) {
    // The enum value is the index, so a new picture needs a place in this list and room in the
    // array. An unreadable picture leaves its slot empty.
    pictures_[static_cast<std::size_t>(picture)] = read_picture(picture);
  }
}

const ArrowPicture* PictureLibrary::picture(Picture picture) const {
  const auto& found = pictures_[static_cast<std::size_t>(picture)];
  // The pointer refers to the library's own entry and lasts as long as the library does.
  return found ? &*found : nullptr;
}

}  // namespace velmor::diagram
