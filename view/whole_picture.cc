#include "view/whole_picture.h"

#include <QBuffer>
#include <QIODevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextItem>
#include <charconv>
#include <climits>
#include <new>
#include <string>

#include "engine/line_text.h"
#include "process/committed_file.h"
#include "process/failed_allocation.h"
#include "process/program_run.h"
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

// Paints with `paint` on `device`, and tells whether the device took the
// painting. Qt's painting cannot pass an exception on: memory that runs out
// inside it leaves the painter half way, and the painter's destructor would
// finish the painting, allocating again, while the exception unwinds. So
// lack of memory here ends the run at once, with its one line, as it ends
// the run anywhere else.
template <typename Paint>
bool paint_on(QPaintDevice& device, Paint paint) {
  QPainter painter;
  try {
    if (!painter.begin(&device)) return false;
    paint(painter);
    return painter.end();
  } catch (const std::bad_alloc&) {
    end_for_lack_of_memory();
  }
}

// Draws the window's part `area` with its top-left corner at the device's.
void paint_area(const DiagramWindow& window, QPainter& painter, const QRect& area) {
  painter.translate(-area.topLeft());
  window.paint_client(painter, area, area);
}

// The SVG generator writes straight into a committed file, which keeps the
// first failure and refuses to commit.
class FileDevice final : public QIODevice {
 public:
  explicit FileDevice(CommittedFile& file) : file_(file) { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return file_.write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
  }

 private:
  CommittedFile& file_;
};

// The features of Qt's SVG generator, so that a painter turns the same
// calls into the same elements for either.
const QPaintEngine::PaintEngineFeatures kSvgFeatures =
    QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures) &
    ~QPaintEngine::PerspectiveTransform & ~QPaintEngine::ConicalGradientFill &
    ~QPaintEngine::PorterDuff;

// The characters of `x` as Qt's text stream writes it: six significant
// digits, as "%g" ("93.75", "-0.5", "1.8532e+06").
long long number_bytes(double x) {
  char digits[32];
  return std::to_chars(digits, digits + sizeof digits, x, std::chars_format::general, 6).ptr -
         digits;
}

long long pair_bytes(QPointF p) {
  return number_bytes(p.x()) + 1 + number_bytes(p.y());
}

// The size of the SVG that Qt's generator writes for what a painter draws:
// a paint engine that draws nothing and adds up, for each element the
// generator writes, its markup (at its longest where it varies: a pen's
// cap and join, a colour's opacity) and its numbers as they are written.
// Text whose glyphs come without their characters, as a laid-out caption's
// do, is written by the generator as the glyphs' outlines and an empty text
// element, so it is turned into outlines here as well. Past `limit` it
// stops counting, so that a picture far over the budget costs no more than
// the budget to refuse.
class SvgSizeEngine final : public QPaintEngine {
 public:
  explicit SvgSizeEngine(long long limit) : QPaintEngine(kSvgFeatures), limit_(limit) {}

  long long bytes = 0;
  bool over() const { return bytes > limit_; }

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return SVG; }

  // The group closed and opened again with every attribute.
  void updateState(const QPaintEngineState& state) override {
    if (over()) return;
    pen_ = state.pen();
    font_bytes_ = 80 + 3 * state.font().family().size();
    bytes += 11 + font_bytes_;  // "</g>\n\n<g ", ">\n"
    if (painter()->hasClipping()) {
      // Its reference, and the outline in the definitions.
      bytes += 60 + path_bytes(painter()->clipPath());
    }
    const QBrush& brush = state.brush();
    bytes += brush.style() == Qt::NoBrush ? 12 : 40 + number_bytes(brush.color().alphaF());
    if (const QGradient* gradient = brush.gradient()) {
      bytes += 240 + 110 * gradient->stops().size();
    }
    if (pen_.style() == Qt::NoPen) {
      bytes += 14;
    } else {
      bytes += 140 + number_bytes(pen_.color().alphaF()) + number_bytes(pen_.widthF()) +
               number_bytes(pen_.miterLimit());
      for (const qreal dash : pen_.dashPattern()) bytes += 1 + number_bytes(dash * pen_.widthF());
    }
    const QTransform& t = state.transform();
    bytes += 26 + number_bytes(t.m11()) + number_bytes(t.m12()) + number_bytes(t.m21()) +
             number_bytes(t.m22()) + number_bytes(t.dx()) + number_bytes(t.dy());
    bytes += 12 + number_bytes(state.opacity());
  }

  void drawPath(const QPainterPath& path) override {
    if (!over()) bytes += path_bytes(path);
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (over()) return;
    // A polygon is written as a path that closes: back to its first point.
    bytes += mode == PolylineMode ? 71 : 67 + pair_bytes(points[0]) + 3;
    for (int i = 0; i < count; ++i) bytes += pair_bytes(points[i]) + 3;
  }

  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count && !over(); ++i) {
      const QRectF& r = rects[i];
      bytes += 72 + number_bytes(r.x()) + number_bytes(r.y()) + number_bytes(r.width()) +
               number_bytes(r.height());
    }
  }

  void drawEllipse(const QRectF& r) override {
    if (over()) return;
    bytes +=
        72 + pair_bytes(r.center()) + number_bytes(r.width() / 2) + number_bytes(r.height() / 2);
  }

  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    if (over() || pen_.style() == Qt::NoPen) return;
    if (item.text().isEmpty()) QPaintEngine::drawTextItem(at, item);
    // Its characters escaped for XML ("&quot;" at most), each in UTF-8.
    bytes += 110 + pair_bytes(at) + font_bytes_ + 6 * item.text().size();
  }

  void drawImage(const QRectF&, const QImage& image, const QRectF&,
                 Qt::ImageConversionFlags) override {
    // Its PNG, at worst every pixel's four bytes, in base 64.
    bytes += 140 + (4LL * image.width() * image.height() + 1024) * 4 / 3;
  }
  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override {
    drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
  }

 private:
  // "<path vector-effect=... fill-rule=... d=\"...\"/>", each element a
  // letter or a space, its pair of numbers and a space.
  static long long path_bytes(const QPainterPath& path) {
    long long total = 67;
    for (int i = 0; i < path.elementCount(); ++i) total += pair_bytes(path.elementAt(i)) + 3;
    return total;
  }

  long long limit_;
  QPen pen_;
  long long font_bytes_ = 0;  // its attributes, as the group and a text write them
};

// Measures like the generator: its size in pixels, its resolution.
class SvgSizeDevice final : public QPaintDevice {
 public:
  SvgSizeDevice(QSize size, int resolution, long long limit)
      : size_(size), resolution_(resolution), engine_(limit) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const SvgSizeEngine& engine() const { return engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        return qRound(size_.width() * 25.4 / resolution_);
      case PdmHeightMM:
        return qRound(size_.height() * 25.4 / resolution_);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return resolution_;
      case PdmNumColors:
        return INT_MAX;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  QSize size_;
  int resolution_;
  mutable SvgSizeEngine engine_;
};

// Points in fonts as on screen.
int svg_resolution(const DiagramWindow& window) {
  return window.logicalDpiX();
}

// Why the SVG of `area` is not written, or nothing when it can be: past
// its budget, before any of it is written.
std::optional<std::string> svg_too_large(const DiagramWindow& window, const QRect& area) {
  if (svg_bytes_at_most(window, area, kMaxSvgBytes) <= kMaxSvgBytes) return std::nullopt;
  return "el dibujo en SVG puede ocupar más de " + std::to_string(kMaxSvgBytes / 1'000'000) +
         " MB, lo más que se escribe en un SVG";
}

// The SVG of `area` into `device`; false when the generator refused it.
bool paint_svg(const DiagramWindow& window, const QRect& area, QIODevice& device) {
  QSvgGenerator svg;
  svg.setOutputDevice(&device);
  svg.setSize(area.size());
  svg.setViewBox(QRect(QPoint(0, 0), area.size()));
  svg.setResolution(svg_resolution(window));
  svg.setTitle(window.windowTitle());
  window.ensurePolished();
  return paint_on(svg, [&](QPainter& painter) { paint_area(window, painter, area); });
}

// A picture past its budget, not written to `path`.
Failure not_written(const QString& path, const std::string& reason) {
  return Failure{"No se escribe \"" + line_text(path.toStdString()) + "\": " + reason + ".", false};
}

Failure cannot_write(const QString& path) {
  return Failure{"No se puede escribir \"" + line_text(path.toStdString()) + "\".", false};
}

// What the file kept of a failed write, or the plain failure when Qt's
// writer gave up without one.
Failure write_failure(const CommittedFile& file, const QString& path) {
  if (std::optional<Failure> failure = file.failure()) return *failure;
  return cannot_write(path);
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

long long svg_bytes_at_most(const DiagramWindow& window, const QRect& area, long long limit) {
  // The header, the title in it and the generator's opening and closing.
  const long long frame = 640 + 6LL * window.windowTitle().size();
  SvgSizeDevice bound(area.size(), svg_resolution(window), limit - frame);
  window.ensurePolished();
  paint_on(bound, [&](QPainter& painter) { paint_area(window, painter, area); });
  return frame + bound.engine().bytes;
}

Result<QImage> picture_image(const DiagramWindow& window, const QRect& area) {
  const QSize size = area.size();
  if (auto reason = too_large(size)) {
    return Failure{"No se puede hacer la imagen: " + *reason + ".", false};
  }
  Result<QImage> image = blank_image(size);
  if (!image) return image;
  window.ensurePolished();
  paint_on(image.value(), [&](QPainter& painter) { paint_area(window, painter, area); });
  return image;
}

Result<QImage> blank_image(QSize size) {
  QImage image;
  {
    const FallibleAllocations pixels;  // too many for this machine are told by their count
    image = QImage(size, QImage::Format_RGB32);
  }
  if (image.isNull()) {
    return Failure{"No hay memoria para una imagen de " + size_text(size) + " píxeles.", false};
  }
  image.setDevicePixelRatio(1);
  return image;
}

QByteArray picture_svg(const DiagramWindow& window, const QRect& area) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  paint_svg(window, area, buffer);
  return bytes;
}

std::optional<Failure> write_png(const DiagramWindow& window, const QRect& area,
                                 const QString& path) {
  if (auto reason = too_large(area.size())) return not_written(path, *reason + "; en SVG sí cabe");
  Result<QImage> image = picture_image(window, area);
  if (!image) return image.failure();
  return write_png(image.value(), path);
}

std::optional<Failure> write_svg(const DiagramWindow& window, const QRect& area,
                                 const QString& path) {
  if (auto reason = svg_too_large(window, area)) return not_written(path, *reason);
  CommittedFile file(to_path(path));
  if (std::optional<Failure> failure = file.failure()) return failure;
  FileDevice device(file);
  if (!paint_svg(window, area, device)) return write_failure(file, path);
  return file.commit();
}

std::optional<Failure> write_png(const QImage& image, const QString& path) {
  CommittedFile file(to_path(path));
  if (std::optional<Failure> failure = file.failure()) return failure;
  // Encoded whole before it is written: the encoder reports a failed write
  // on the terminal in its own words, and the run's one line is ours.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!image.save(&buffer, "PNG")) return cannot_write(path);
  file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return file.commit();
}

}  // namespace velmor::diagram
