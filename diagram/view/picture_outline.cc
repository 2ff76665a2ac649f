#include "diagram/view/picture_outline.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QSvgRenderer>

namespace velmor::diagram {
namespace {

// A paint engine that draws nothing and keeps the area of every shape and
// stroke that reaches it.
class OutlineEngine final : public QPaintEngine {
 public:
  OutlineEngine() : QPaintEngine(AllFeatures) {}

  const QPainterPath& covered() const { return covered_; }

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyPen) pen_ = state.pen();
    if (state.state() & DirtyBrush) brush_ = state.brush();
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }

  void drawPath(const QPainterPath& path) override {
    if (brush_.style() != Qt::NoBrush) cover(transform_.map(path));
    if (pen_.style() != Qt::NoPen) {
      // A cosmetic line (the arrows' lines are one pixel wide however the
      // picture is stretched) is stroked after the mapping, as on screen.
      QPainterPathStroker stroker(pen_);
      cover(pen_.isCosmetic() ? stroker.createStroke(transform_.map(path))
                              : transform_.map(stroker.createStroke(path)));
    }
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
    if (mode != PolylineMode) path.closeSubpath();
    if (mode == PolylineMode) {
      const QBrush brush = brush_;
      brush_ = Qt::NoBrush;
      drawPath(path);
      brush_ = brush;
    } else {
      drawPath(path);
    }
  }

  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}

 private:
  // A union, not a list: shapes drawn in opposite directions that overlap
  // (a line running into its arrowhead) must not cancel out.
  void cover(const QPainterPath& shape) { covered_ = covered_.united(shape); }

  QPen pen_;
  QBrush brush_;
  QTransform transform_;
  QPainterPath covered_;
};

class OutlineDevice final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  const QPainterPath& covered() const { return engine_.covered(); }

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
  mutable OutlineEngine engine_;
};

}  // namespace

QPainterPath picture_outline(QSvgRenderer& renderer, const QRectF& bounds) {
  OutlineDevice device;
  {
    QPainter painter(&device);
    renderer.render(&painter, bounds);
  }
  return device.covered();
}

}  // namespace velmor::diagram
