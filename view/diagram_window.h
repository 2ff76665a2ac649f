// A top-level Qt window that shows a diagram model: its caption, client
// size, background and icon, and its visible controls in painting order,
// later ones on top.
//
// The model is fixed once the window holds it: the window keeps the reach of
// each visible control, and a paint goes through them in order, drawing only
// those whose reach touches the exposed area, each with a painter made the
// first time it is drawn. Hidden controls (the templates, unshown rings) cost
// nothing, and neither do the many controls of a large automaton that lie
// beyond the window's edge. Its lighting (diagram/lighting.h) marks controls
// to be drawn lit or not at all, for the steps of a construction or a word,
// without touching the model.
//
// The window is a view onto the drawing: at 100 % and scrolled to its start
// it shows the client area as the build laid it out, the model's point
// (0, 0) at its top-left corner. Scroll bars appear when the drawing (the
// client area and every visible control, wherever the build put it: arches
// above the top, states past the right edge) is larger than the window at
// its zoom; the zoom runs from 25 % to 400 % (Ctrl+wheel about the pointer,
// Ctrl++, Ctrl+-, Ctrl+0, "Ajustar a la ventana"). Every zoom paints the
// same controls through a scaled painter, so text stays vector text and
// lines keep the width they have at 100 % (view/device_lines.h). Escape and
// Ctrl+W close the window as its close button does.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "diagram/controls.h"
#include "diagram/lighting.h"
#include "view/caption_cut.h"
#include "view/caption_measure.h"
#include "view/control_painter.h"
#include "view/picture_library.h"
#include "view/units.h"

class QAction;
class QPainter;
class QScrollBar;

namespace velmor::diagram {

class DiagramWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DiagramWindow(Window model, QWidget* parent = nullptr);
  ~DiagramWindow() override;

  const Window& model() const { return model_; }

  // The client area as first opened, in logical pixels.
  QSize client_size() const;

  // Light grey, or the system's colour for window faces.
  QColor background_colour() const;
  // What captions, outlines and arrows are drawn in: a colour that reads on
  // the background (black on the light grey, the scheme's text colour on
  // its face colour; in a light scheme both are black).
  QColor ink_colour() const;

  // The background and every visible control that touches `exposed`
  // (logical pixels), onto any paint device: the screen, an image, an SVG.
  // The lighting's note stands at `frame`'s top-left corner: the picture's
  // or the view's, so that it is in sight.
  void paint_client(QPainter& painter, const QRect& exposed) const;
  void paint_client(QPainter& painter, const QRect& exposed, const QRect& frame) const;

  // The tooltip of the topmost visible control under `point` (logical
  // pixels), or an empty text.
  QString tooltip_at(QPointF point) const;

  // What stands out and what is hidden; repaint() after a change.
  Lighting& lighting() { return lighting_; }
  const Lighting& lighting() const { return lighting_; }

  // Called on every request to close the window, before it closes; the
  // request is never refused.
  std::function<void()> on_close_request;

  // The zoom, 1 at 100 %, within [kMinZoom, kMaxZoom].
  static constexpr double kMinZoom = 0.25;
  static constexpr double kMaxZoom = 4.0;
  double zoom() const { return zoom_; }
  // Sets the zoom (clamped), keeping the drawing's point under `anchor`
  // (window pixels) where it is; the middle of the view by default.
  void set_zoom(double zoom);
  void set_zoom(double zoom, QPointF anchor);
  // The next step up or down of the usual ones (25 %, 33 %, 50 %, 67 %,
  // 75 %, 90 %, 100 %, 110 %, 125 %, 150 %, 200 %, 250 %, 300 %, 400 %).
  void zoom_in();
  void zoom_out();
  // The largest zoom at which the whole drawing fits the window.
  void fit_to_window();

  // The drawing's extent at 100 %, logical pixels: the client area and every
  // visible control's reach.
  const QRect& drawing() const { return drawing_; }
  // The drawing's point at the window's pixel `at`, and back.
  QPointF to_drawing(QPointF at) const;
  QPointF from_drawing(QPointF point) const;
  // The part of the window that shows the drawing: all of it but the
  // scroll bars.
  QRect view_rect() const;
  QScrollBar& horizontal_bar() const { return *horizontal_; }
  QScrollBar& vertical_bar() const { return *vertical_; }

  // The window's own actions, with their shortcuts, for a menu to offer:
  // "Ampliar", "Reducir", "Tamaño real (100 %)" and "Ajustar a la
  // ventana"; and "Cerrar" (Ctrl+W, Escape).
  const std::vector<QAction*>& zoom_actions() const { return zoom_actions_; }
  QAction& close_action() const { return *close_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Shows or hides the bars for the zoom and the window's size, and sets
  // their ranges; the view's scroll position is kept where it can be.
  void lay_out_bars();
  QAction* add_action(const QString& text, const QList<QKeySequence>& keys,
                      const std::function<void()>& run);

  Window model_;
  PictureLibrary pictures_;
  // The visible controls, in painting order; each gets its painter when it
  // is first painted, so controls beyond the window's edge cost nothing.
  struct Shown {
    QRectF reach;            // logical pixels
    std::size_t place;       // in model_.order(), as the lighting names it
    const Control* control;  // in model_
    mutable std::unique_ptr<ControlPainter> painter;
  };
  std::vector<Shown> shown_;
  struct Tip {
    QRectF box;                // logical pixels
    std::size_t place;         // in model_.order()
    std::u32string_view text;  // in model_
  };
  std::vector<Tip> tips_;  // the visible controls with a tooltip, in painting order

  QRect drawing_;      // logical pixels at 100 %
  double zoom_ = 1.0;  // window pixels to a logical pixel of the drawing
  // The scroll position is the bars' values: the window pixel (0, 0) of the
  // view shows the zoomed drawing's pixel (value, value), where the zoomed
  // drawing's pixel (x, y) is the drawing's point (x, y) / zoom.
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  std::vector<QAction*> zoom_actions_;  // children of the window
  QAction* close_;
  Lighting lighting_;
  mutable CaptionCut cut_widths_;  // of the label the lighting cuts
  mutable std::size_t cut_place_ = 0;
};

}  // namespace velmor::diagram
