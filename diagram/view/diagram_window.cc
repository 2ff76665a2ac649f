#include "diagram/view/diagram_window.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace velmor::diagram {

DiagramWindow::DiagramWindow(Window model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
  setWindowTitle(QString::fromStdString(model_.caption()));
  resize(qRound(model_.client_width() / kTwipsPerPixel),
         qRound(model_.client_height() / kTwipsPerPixel));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, model_.background() == Background::kLightGrey
                                     ? QColor(192, 192, 192)
                                     : pal.color(QPalette::Button));
  setPalette(pal);
}

void DiagramWindow::closeEvent(QCloseEvent* event) {
  if (on_close_request) on_close_request();
  event->accept();
}

void DiagramWindow::paintEvent(QPaintEvent*) {}

MeasureText qt_measure() {
  return [](const Texto& caption, const Font&) {
    QFontMetricsF metrics{QFont()};
    const QString text = QString::fromUcs4(caption.data(), static_cast<qsizetype>(caption.size()));
    return std::pair<float, float>(
        static_cast<float>(metrics.horizontalAdvance(text) * kTwipsPerPixel),
        static_cast<float>(metrics.height() * kTwipsPerPixel));
  };
}

}  // namespace velmor::diagram
