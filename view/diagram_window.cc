/*
 * Lists the visible controls once, at construction, and serves painting and tooltips from that
 * list. A paint event maps its exposed window pixels through to_drawing to drawing coordinates and
 * hands them to paint_client, which makes painters on demand. The bars' values are the scroll
 * position, so painting, zooming and tooltips all depend on them together with zoom_. After zoom_
 * or the window's size changes, lay_out_bars has to run before a new scroll value is set, because
 * the bars clamp values to their ranges.
 */
#include "view/diagram_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "view/lit_painter.h"
#include "view/program_look.h"

namespace velmor::diagram {

namespace {

// The zoom's steps, as the usual viewers have them.
constexpr std::array<double, 14> kSteps = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 0.9, 1.0,
                                           1.1,  1.25,    1.5, 2.0,     2.5,  3.0, 4.0};

// The step after `zoom`, up or down. Steps compare with a little room, so
// that a zoom set between two steps (by fitting) goes to the next one and
// not to itself.
double next_step(double zoom, bool up) {
  // kSteps rises, so the first match from either end is the nearest step: from 0.7, up gives 0.75
  // and down gives 2/3. With none left the end step returns, so 4.0 stays 4.0 going up.
  if (up) {
    const auto next = std::find_if(kSteps.begin(), kSteps.end(),
                                   [zoom](double step) { return step > zoom * 1.001; });
    return next == kSteps.end() ? kSteps.back() : *next;
  }
  const auto next = std::find_if(kSteps.rbegin(), kSteps.rend(),
                                 [zoom](double step) { return step < zoom / 1.001; });
  return next == kSteps.rend() ? kSteps.front() : *next;
}

// A wheel notch scrolls three lines of this many pixels.
constexpr int kScrollLine = 20;

}  // namespace

DiagramWindow::DiagramWindow(Window model, QWidget* parent)
    : QWidget(parent),
      model_(std::move(model)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
  setWindowTitle(QString::fromStdString(model_.caption()));
  setWindowIcon(window_icon());
  resize(client_size());
  // paint_client covers every exposed pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);

  QRectF drawn(QPointF(0, 0), QSizeF(client_size()));
  const std::span<const ControlRef> order = model_.order();
  for (std::size_t place = 0; place < order.size(); ++place) {
    const Control& control = *order[place].control;
    if (!control.visible) continue;
    shown_.push_back({reach_of(control, pictures_), place, &control, nullptr});
    drawn = drawn.united(shown_.back().reach);
    // Tips answer to the plain box, not the reach, so an arrowhead standing out of its box brings
    // up no tooltip there.
    if (!control.tooltip.empty()) {
      tips_.push_back({pixel_box(control), place, control.tooltip.text()});
    }
  }
  drawing_ = drawn.toAlignedRect();

  for (QScrollBar* bar : {horizontal_, vertical_}) {
    bar->hide();
    bar->setSingleStep(kScrollLine);
    connect(bar, &QScrollBar::valueChanged, this, [this] { update(); });
  }
  // This makes 0 a valid value for both bars: the drawing contains the client area, to which the
  // window was just sized, so each range starts at or below 0 and ends at or above it.
  lay_out_bars();
  horizontal_->setValue(0);  // the model's origin at the top-left corner
  vertical_->setValue(0);

  zoom_actions_ = {
      add_action(QStringLiteral("Ampliar"),
                 {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                 [this] { zoom_in(); }),
      add_action(QStringLiteral("Reducir"), {QKeySequence::ZoomOut}, [this] { zoom_out(); }),
      add_action(QStringLiteral("Tamaño real (100 %)"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                 [this] { set_zoom(1.0); }),
      add_action(QStringLiteral("Ajustar a la ventana"), {}, [this] { fit_to_window(); }),
  };
  close_ = add_action(QStringLiteral("Cerrar"),
                      {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)},
                      [this] { close(); });
}

QAction* DiagramWindow::add_action(const QString& text, const QList<QKeySequence>& keys,
                                   const std::function<void()>& run) {
  auto* action = new QAction(text, this);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, run);
  // Belonging to the window is what lets the shortcut fire even while no menu shows the action.
  addAction(action);
  return action;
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
  paint_client(painter, exposed, QRect(QPoint(0, 0), client_size()));
}

void DiagramWindow::paint_client(QPainter& painter, const QRect& exposed,
                                 const QRect& frame) const {
  const Look look{ink_colour(), background_colour(), QGuiApplication::font()};
  painter.fillRect(exposed, look.face);
  const QRectF area(exposed);
  for (const Shown& shown : shown_) {
    const Mark mark = lighting_.at(shown.place);
    if (mark == Mark::kHidden) continue;
    const bool lit = mark != Mark::kPlain;
    // A lit control is tested with its reach grown by kLitReach on every side, so an exposed strip
    // just beside it still gets redrawn.
    if (!(lit ? shown.reach.adjusted(-kLitReach, -kLitReach, kLitReach, kLitReach) : shown.reach)
             .intersects(area))
      continue;
    // The painter points into model_ and pictures_; both are declared before shown_, so they are
    // destroyed after it. A shape that make_painter does not know gives null, and the control is
    // skipped.
    if (!shown.painter) shown.painter = make_painter(*shown.control, pictures_);
    if (!shown.painter) continue;
    painter.save();
    if (lit) {
      // The restore and save around this drop whatever painter state the lit underlay leaves, so
      // the control itself starts from the caller's state.
      paint_lit_under(painter, *shown.control, mark, shown.painter->box(), pictures_);
      painter.restore();
      painter.save();
    }
    if (const auto cut = lighting_.cut(); cut && cut->first == shown.place) {
      if (cut_place_ != cut->first) {  // another label: its widths start afresh
        cut_widths_.reset();
        cut_place_ = cut->first;
      }
      const QRectF box = shown.painter->box();
      const double width = cut_widths_.width(
          shown.control->caption, qt_font(shown.control->font, look.standard_font), cut->second);
      // Intersecting keeps the caller's clip to the exposed area; replacing it would let the label
      // paint outside. The restore below lifts the cut before the next control.
      painter.setClipRect(QRectF(box.left(), box.top(), width, box.height()), Qt::IntersectClip);
    }
    shown.painter->paint(painter, lit ? lit_look(look, *shown.control) : look, area);
    painter.restore();
  }
  paint_note(painter, to_qstring(lighting_.note()), frame, look.standard_font);
}

QRect DiagramWindow::view_rect() const {
  // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
  // window is not yet shown, and the view would come out too large.
  return QRect(0, 0, width() - (!vertical_->isHidden() ? vertical_->width() : 0),
               height() - (!horizontal_->isHidden() ? horizontal_->height() : 0));
}

QPointF DiagramWindow::to_drawing(QPointF at) const {
  return QPointF(at.x() + horizontal_->value(), at.y() + vertical_->value()) / zoom_;
}

QPointF DiagramWindow::from_drawing(QPointF point) const {
  return point * zoom_ - QPointF(horizontal_->value(), vertical_->value());
}

void DiagramWindow::lay_out_bars() {
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // The zoomed drawing's pixels, from its first to past its last.
  const int left = static_cast<int>(std::floor(drawing_.left() * zoom_));
  const int top = static_cast<int>(std::floor(drawing_.top() * zoom_));
  // QRect::right() is one less than the true edge, hence left plus width. At zoom 0.75 a drawing
  // from -10 to 101 spans -7.5 to 75.75, rounded outwards to -8 and 76.
  const int right = static_cast<int>(std::ceil((drawing_.left() + drawing_.width()) * zoom_));
  const int bottom = static_cast<int>(std::ceil((drawing_.top() + drawing_.height()) * zoom_));
  // Each bar takes room from the other's direction: twice settles it.
  bool across = false, down = false;
  // Take a 400 by 300 window, bars 16 thick and a drawing of 390 by 320. The first pass finds only
  // down; the second sees 390 against 384 and turns across on as well.
  for (int pass = 0; pass < 2; ++pass) {
    across = right - left > width() - (down ? extent : 0);
    down = bottom - top > height() - (across ? extent : 0);
  }
  const int view_width = std::max(0, width() - (down ? extent : 0));
  const int view_height = std::max(0, height() - (across ? extent : 0));
  // A drawing that fits shows whole, from its first pixel.
  horizontal_->setRange(left, std::max(left, right - view_width));
  // The maximum is the scroll value that puts the drawing's end at the view's end: 500 pixels in a
  // view of 300 scroll from 0 to 200. setRange moves a value now outside to the nearer limit.
  vertical_->setRange(top, std::max(top, bottom - view_height));
  horizontal_->setPageStep(std::max(1, view_width));
  vertical_->setPageStep(std::max(1, view_height));
  horizontal_->setGeometry(0, height() - extent, view_width, extent);
  vertical_->setGeometry(width() - extent, 0, extent, view_height);
  horizontal_->setVisible(across);
  vertical_->setVisible(down);
}

void DiagramWindow::set_zoom(double zoom) {
  set_zoom(zoom, QRectF(view_rect()).center());
}

void DiagramWindow::set_zoom(double zoom, QPointF anchor) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (zoom == zoom_) return;
  // The point must be taken while zoom_ and the bars still hold the old state. With zoom 1, no
  // scroll and the anchor at 100 it is 100; at zoom 2 the scroll becomes 200 - 100 = 100, which
  // shows point 100 at pixel 100 again.
  const QPointF point = to_drawing(anchor);
  zoom_ = zoom;
  lay_out_bars();
  const QPointF now = point * zoom_ - anchor;
  horizontal_->setValue(static_cast<int>(std::lround(now.x())));
  vertical_->setValue(static_cast<int>(std::lround(now.y())));
  update();
}

void DiagramWindow::zoom_in() {
  set_zoom(next_step(zoom_, true));
}

void DiagramWindow::zoom_out() {
  set_zoom(next_step(zoom_, false));
}

// Fitted to the whole window, without bars; then scrolled to show it all.
void DiagramWindow::fit_to_window() {
  // Measured against the whole window, since a fitted drawing needs no bars; the 1 guards against
  // dividing by an empty extent. A window of 800 by 600 and a drawing of 1600 by 900 give 0.5 and
  // 0.667, and the smaller wins.
  const double across = static_cast<double>(width()) / std::max(1, drawing_.width());
  const double down = static_cast<double>(height()) / std::max(1, drawing_.height());
  // A hair under, so that rounding the drawing's edges outwards brings no bar.
  set_zoom(std::min(across, down) * 0.999);
  horizontal_->setValue(horizontal_->minimum());
  vertical_->setValue(vertical_->minimum());
}

QString DiagramWindow::tooltip_at(QPointF point) const {
  // Backwards, because later controls lie on top. Controls without a tooltip are not in tips_, so
  // they do not mask one beneath them, and neither do those the lighting hides.
  for (auto tip = tips_.rbegin(); tip != tips_.rend(); ++tip) {
    if (tip->box.contains(point) && lighting_.at(tip->place) != Mark::kHidden)
      return QString::fromUcs4(tip->text.data(), static_cast<qsizetype>(tip->text.size()));
  }
  return {};
}

bool DiagramWindow::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text =
      view_rect().contains(help->pos()) ? tooltip_at(to_drawing(help->pos())) : QString();
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

void DiagramWindow::closeEvent(QCloseEvent* event) {
  // Calling an empty std::function would throw, so a window without a handler just closes.
  if (on_close_request) on_close_request();
  event->accept();
}

// At 100 % and scrolled to the start the painter is the window's own, as
// the drawing's pictures have it.
void DiagramWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect view = view_rect();
  // With both bars shown, neither covers the corner between their ends, and an opaque widget gets
  // no background from Qt. The oversized rectangle is cut off at the window's edge.
  if (!horizontal_->isHidden() && !vertical_->isHidden()) {
    painter.fillRect(QRect(view.right() + 1, view.bottom() + 1, width(), height()),
                     palette().color(QPalette::Window));
  }
  const QRect exposed = event->rect() & view;
  if (exposed.isEmpty()) return;
  painter.setClipRect(exposed);
  // Qt applies the later call first, so a point is scaled and then moved, as in from_drawing: at
  // zoom 2 and scroll 100, point 75 lands on pixel 50. Swapped, the scroll would be scaled too.
  painter.translate(-horizontal_->value(), -vertical_->value());
  painter.scale(zoom_, zoom_);
  // bottomRight is the last pixel inside, so one more reaches the far edge. Rounding outwards
  // below may pass the exposed area, which the clip set above holds back.
  const QRectF in_drawing(to_drawing(exposed.topLeft()),
                          to_drawing(exposed.bottomRight() + QPoint(1, 1)));
  const QRectF in_view(to_drawing(view.topLeft()), to_drawing(view.bottomRight() + QPoint(1, 1)));
  paint_client(painter, in_drawing.toAlignedRect(), in_view.toAlignedRect());
}

void DiagramWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  lay_out_bars();
}

// Ctrl with the wheel zooms about the pointer, a notch a step; the wheel
// alone scrolls down the drawing, or across it with Shift or when it fits
// downwards.
void DiagramWindow::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  if (event->modifiers() & Qt::ControlModifier) {
    const int notches = delta.y() / 120;
    for (int i = 0; i < std::abs(notches); ++i)
      set_zoom(next_step(zoom_, notches > 0), event->position());
    event->accept();
    return;
  }
  const bool sideways =
      (event->modifiers() & Qt::ShiftModifier) || vertical_->isHidden() || delta.y() == 0;
  QScrollBar* bar = sideways ? horizontal_ : vertical_;
  const int amount = delta.y() != 0 ? delta.y() : delta.x();
  // A notch is 120, which moves 120 * 3 * 20 / 120 = 60 pixels; a positive delta scrolls back
  // towards the start. Multiplying before dividing keeps small deltas alive: 10 moves 5 pixels,
  // where 10 / 120 would be 0.
  bar->setValue(bar->value() - amount * 3 * kScrollLine / 120);
  event->accept();
}

}  // namespace velmor::diagram
