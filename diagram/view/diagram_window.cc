/*
 * Turns a diagram model into a fixed list of painters when the window is made, then serves each
 * paint event from that list. paintEvent only sets the clip and passes the exposed rectangle to
 * paint_client, which fills the background and runs the painters that touch it. Label painters
 * point at fonts inside model_ and picture painters at renderers owned by pictures_, so both must
 * outlive painters_.
 */
#include "diagram/view/diagram_window.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "diagram/view/program_look.h"

namespace velmor::diagram {

DiagramWindow::DiagramWindow(Window model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
  setWindowTitle(QString::fromStdString(model_.caption()));
  setWindowIcon(window_icon());
  resize(client_size());
  // paint_client covers every exposed pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);

  for (const ControlRef& ref : model_.order()) {
    // Bound by reference because a label's painter keeps the address of the control's font; a
    // local copy would leave it dangling.
    const Control& control = model_.at(ref.name, ref.index);
    if (!control.visible) continue;
    if (auto painter = make_painter(control, pictures_)) painters_.push_back(std::move(painter));
  }
}

DiagramWindow::~DiagramWindow() = default;

QSize DiagramWindow::client_size() const {
  return QSize(whole_pixels(model_.client_width()), whole_pixels(model_.client_height()));
}

QColor DiagramWindow::background_colour() const {
  switch (model_.background()) {
    case Background::kLightGrey:
      return QColor(192, 192, 192);
    case Background::kButtonFace:
      return palette().color(QPalette::Button);
  }
  return palette().color(QPalette::Window);
}

void DiagramWindow::paint_client(QPainter& painter, const QRect& exposed) const {
  // Built anew on each call, so a changed palette or application font shows at the next repaint.
  const Look look{palette().color(QPalette::WindowText), background_colour(),
                  QGuiApplication::font()};
  painter.fillRect(exposed, look.face);
  const QRectF area(exposed);
  for (const auto& control : painters_) {
    // Boxes that merely share an edge with the area do not count as intersecting.
    if (!control->box().intersects(area)) continue;
    // Keeps one control's pen, font and render hints from leaking into the next.
    painter.save();
    control->paint(painter, look);
    painter.restore();
  }
}

void DiagramWindow::closeEvent(QCloseEvent* event) {
  // An empty std::function throws when called, so the handler may be left unset.
  if (on_close_request) on_close_request();
  event->accept();
}

void DiagramWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRect(event->rect());
  paint_client(painter, event->rect());
}

MeasureText qt_measure() {
  return [](const Texto& caption, const Font& font) {
    // The same font choice and fallback as LabelPainter::paint, so a caption is measured in the
    // font it is drawn in.
    const QFontMetricsF metrics(qt_font(font, QGuiApplication::font()));
    const QString text = to_qstring(caption);
    return std::pair<float, float>(static_cast<float>(to_twips(metrics.horizontalAdvance(text))),
                                   static_cast<float>(to_twips(metrics.height())));
  };
}

}  // namespace velmor::diagram
