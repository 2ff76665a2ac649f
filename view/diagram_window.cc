#include "view/diagram_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <memory>

#include "view/program_look.h"

namespace velmor::diagram {

DiagramWindow::DiagramWindow(Window model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
  setWindowTitle(QString::fromStdString(model_.caption()));
  setWindowIcon(window_icon());
  resize(client_size());
  // paint_client covers every exposed pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);

  for (const ControlRef& ref : model_.order()) {
    const Control& control = *ref.control;
    if (!control.visible) continue;
    shown_.push_back({reach_of(control, pictures_), &control, nullptr});
    if (!control.tooltip.empty()) tips_.push_back({pixel_box(control), control.tooltip.text()});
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

// On the fixed light grey, black, which reads on it whatever the scheme; on
// the scheme's face colour, the scheme's text colour, which reads on that.
QColor DiagramWindow::ink_colour() const {
  switch (model_.background()) {
    case Background::kLightGrey:
      return Qt::black;
    case Background::kButtonFace:
      break;
  }
  return palette().color(QPalette::WindowText);
}

void DiagramWindow::paint_client(QPainter& painter, const QRect& exposed) const {
  const Look look{ink_colour(), background_colour(), QGuiApplication::font()};
  painter.fillRect(exposed, look.face);
  const QRectF area(exposed);
  for (const Shown& shown : shown_) {
    if (!shown.reach.intersects(area)) continue;
    if (!shown.painter) shown.painter = make_painter(*shown.control, pictures_);
    if (!shown.painter) continue;
    painter.save();
    shown.painter->paint(painter, look, area);
    painter.restore();
  }
}

QString DiagramWindow::tooltip_at(QPointF point) const {
  for (auto tip = tips_.rbegin(); tip != tips_.rend(); ++tip) {
    if (tip->box.contains(point))
      return QString::fromUcs4(tip->text.data(), static_cast<qsizetype>(tip->text.size()));
  }
  return {};
}

bool DiagramWindow::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = tooltip_at(help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

void DiagramWindow::closeEvent(QCloseEvent* event) {
  if (on_close_request) on_close_request();
  event->accept();
}

void DiagramWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRect(event->rect());
  paint_client(painter, event->rect());
}

}  // namespace velmor::diagram
