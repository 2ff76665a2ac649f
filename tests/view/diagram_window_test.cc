// The view of a diagram model, drawn offscreen and checked on its pixels: a
// small window built by hand (two states, the second one final, an arrow
// between them and one back) shows its circles, ring, arrows and labels where
// the model puts them, and nothing of its hidden controls.
#include "view/diagram_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "diagram/controls.h"

namespace velmor::diagram {
namespace {

Control circle(float left, float top, float width, float height) {
  Control c;
  c.shape = Shape::kCircle;
  c.left = left, c.top = top, c.width = width, c.height = height;
  return c;
}

Control picture(Picture kind, bool stretch, float left, float top, float width, float height) {
  Control c;
  c.shape = Shape::kPicture;
  c.picture = kind;
  c.stretch = stretch;
  c.left = left, c.top = top, c.width = width, c.height = height;
  return c;
}

Control label(float left, float top) {
  Control c;
  c.shape = Shape::kLabel;
  c.left = left, c.top = top, c.width = 195, c.height = 195;
  c.auto_size = true;
  c.transparent = true;
  return c;
}

void place(Control& c, float left, float top) {
  c.visible = true;
  c.left = left;
  c.top = top;
}

// Circles at Left 1000 and 2500, Top 2000, 615 across; a ring 855 x 735
// around the second; a right-neighbour arrow filling the gap between them
// just above the centre line, and a left-neighbour arrow, not stretched,
// below it. In pixels: circle 1 spans x 67..108, circle 2 x 167..208, both
// y 133..174, centres on y 153.5.
Window two_states() {
  Window w("Dos estados", 7425, 4620, Background::kLightGrey, qt_measure());
  w.add_array("fig_estado", circle(1320, 360, 615, 615));
  w.add_array("fig_estado_final", circle(1200, 360, 855, 735));
  w.add_array("nom_estado", label(1590, 600));
  w.add_array("fig_line", picture(Picture::kLine, true, 3000, 600, 1095, 195));
  w.add_array("fig_line_atras", picture(Picture::kLineAtras, false, 3120, 240, 1110, 195));

  place(w.create("fig_estado", 1), 1000, 2000);
  w.create("fig_estado_final", 1);  // not final: stays hidden where the template is
  Control& q0 = w.create("nom_estado", 1);
  place(q0, 1207.5, 2200);
  w.set_caption(q0, U"q0");
  place(w.create("fig_estado", 2), 2500, 2000);
  place(w.create("fig_estado_final", 2), 2380, 1940);

  Control& right = w.create("fig_line", 1);
  place(right, 1615, 2100);
  right.width = 885;
  Control& left = w.create("fig_line_atras", 1);
  place(left, 1615, 2400);
  left.width = 885;
  return w;
}

bool dark(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y)) < 100;
}

const QColor kGrey(192, 192, 192);

TEST(DiagramWindow, TakesCaptionSizeAndBackgroundFromTheModel) {
  DiagramWindow window(two_states());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Dos estados"));
  EXPECT_EQ(window.client_size(), QSize(495, 308));
  EXPECT_EQ(window.size(), QSize(495, 308));
  EXPECT_EQ(window.background_colour(), kGrey);
  EXPECT_FALSE(window.windowIcon().isNull());

  DiagramWindow face(Window("Cara", 7305, 4530, Background::kButtonFace, qt_measure()));
  EXPECT_EQ(face.client_size(), QSize(487, 302));
  EXPECT_EQ(face.background_colour(), face.palette().color(QPalette::Button));
}

TEST(DiagramWindow, DrawsCirclesRingArrowsAndLabelsWhereTheModelPutsThem) {
  DiagramWindow window(two_states());
  const QImage image = window.grab().toImage();
  ASSERT_EQ(image.size(), QSize(495, 308));

  // Circle 1: a one-pixel outline, transparent inside.
  EXPECT_TRUE(dark(image, 67, 153)) << "left edge";
  EXPECT_TRUE(dark(image, 107, 153)) << "right edge";
  EXPECT_TRUE(dark(image, 87, 133)) << "top";
  EXPECT_FALSE(dark(image, 68, 153)) << "one pixel wide";
  EXPECT_EQ(image.pixelColor(87, 139), kGrey) << "inside";
  EXPECT_EQ(image.pixelColor(64, 153), kGrey) << "outside";

  // The ring lies 60 twips (4 pixels) outside circle 2, concentric with it.
  EXPECT_TRUE(dark(image, 187, 129)) << "ring top";
  EXPECT_TRUE(dark(image, 163, 153)) << "ring left edge";
  EXPECT_TRUE(dark(image, 187, 133)) << "circle 2 top";
  EXPECT_EQ(image.pixelColor(187, 131), kGrey) << "between ring and circle";
  EXPECT_EQ(image.pixelColor(187, 153), kGrey) << "inside circle 2";

  // The right-neighbour arrow: a shaft at y 145, the head at the right end.
  EXPECT_TRUE(dark(image, 130, 145)) << "shaft";
  EXPECT_FALSE(dark(image, 130, 148)) << "shaft is thin";
  EXPECT_TRUE(dark(image, 160, 147)) << "head near the target";
  EXPECT_TRUE(dark(image, 164, 145)) << "tip";

  // The left-neighbour arrow at its natural size from its top-left corner:
  // head at the left, shaft at y 165, clipped at the box's right edge
  // instead of running on into circle 2.
  EXPECT_TRUE(dark(image, 113, 165)) << "head near the target";
  EXPECT_TRUE(dark(image, 140, 165)) << "shaft";
  EXPECT_FALSE(dark(image, 140, 168)) << "shaft is thin";
  EXPECT_EQ(image.pixelColor(176, 165), kGrey) << "clipped at the box";

  // The name label, transparent, somewhere in its box; the hidden template
  // circle and the hidden ring of state 1 (both at the template's place,
  // top at y 24) are not drawn.
  bool caption_drawn = false;
  for (int y = 146; y < 160; ++y) {
    for (int x = 81; x < 95; ++x) caption_drawn = caption_drawn || dark(image, x, y);
  }
  EXPECT_TRUE(caption_drawn);
  EXPECT_EQ(image.pixelColor(108, 24), kGrey) << "template circle";
  EXPECT_EQ(image.pixelColor(108, 33), kGrey) << "hidden ring";
}

TEST(DiagramWindow, PaintsEveryControlTouchingTheExposedAreaAndNothingElse) {
  DiagramWindow window(two_states());
  QImage image(window.client_size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  const QRect exposed(88, 120, 30, 60);  // the right half of circle 1 and the arrow's tail
  {
    QPainter painter(&image);
    painter.setClipRect(exposed);
    window.paint_client(painter, exposed);
  }
  EXPECT_TRUE(dark(image, 107, 153)) << "circle 1, cut by the exposed area";
  EXPECT_TRUE(dark(image, 112, 145)) << "the arrow's tail, cut as well";
  EXPECT_EQ(image.pixelColor(100, 125), kGrey) << "background of the exposed area";
  EXPECT_EQ(image.pixelColor(67, 153), QColor(Qt::white)) << "outside the exposed area";
  EXPECT_EQ(image.pixelColor(130, 145), QColor(Qt::white)) << "outside the exposed area";
}

TEST(DiagramWindow, LaterControlsLieOnTop) {
  Window w("Capas", 1500, 1500, Background::kLightGrey, qt_measure());
  w.add_array("fig_line", picture(Picture::kLine, true, 0, 0, 1095, 195));
  Control opaque = label(0, 0);
  opaque.transparent = false;
  w.add_array("Referencia", opaque);
  Control& arrow = w.create("fig_line", 1);
  place(arrow, 0, 0);
  arrow.width = 1500;
  arrow.height = 300;
  Control& legend = w.create("Referencia", 1);
  place(legend, 0, 0);
  legend.width = 750;
  legend.height = 300;

  const QImage image = DiagramWindow(std::move(w)).grab().toImage();
  EXPECT_EQ(image.pixelColor(20, 8), kGrey) << "the opaque label hides the arrow's shaft";
  EXPECT_TRUE(dark(image, 70, 8)) << "the shaft beyond the label";
}

// A circle's tooltip shows over its box, the topmost control first.
// An arrowhead at its natural size may stand out of a narrow box: a paint
// of just the area beyond the box still draws it.
TEST(DiagramWindowReach, AnArrowheadBeyondItsBoxIsPaintedWhereExposed) {
  Window w("Flecha", 3000, 1500, Background::kLightGrey, qt_measure());
  w.add_array("fig_line", picture(Picture::kLine, true, 0, 0, 1095, 195));
  Control& arrow = w.create("fig_line", 1);
  place(arrow, 600, 600);  // x 40 to 80, y 40 to 53
  arrow.width = 600;
  const DiagramWindow window(std::move(w));
  QImage image(window.client_size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  const QRect beyond(80, 35, 10, 25);  // right of the box
  {
    QPainter painter(&image);
    painter.setClipRect(beyond);
    window.paint_client(painter, beyond);
  }
  bool head = false;
  for (int y = 35; y < 60; ++y)
    for (int x = 80; x < 90; ++x) head = head || dark(image, x, y);
  EXPECT_TRUE(head) << "the tip, beyond the box";
}

TEST(DiagramWindowTips, TheCircleUnderThePointerGivesItsTooltip) {
  Window w = two_states();
  w.at("fig_estado", 1).tooltip = U"r1 = {q0,q2}";
  w.at("fig_estado", 2).tooltip = U"r2 = {q1}";
  w.at("fig_estado", 0).tooltip = U"hidden";
  const DiagramWindow window(std::move(w));
  EXPECT_EQ(window.tooltip_at(QPointF(87, 153)), QStringLiteral("r1 = {q0,q2}"));
  EXPECT_EQ(window.tooltip_at(QPointF(170, 140)), QStringLiteral("r2 = {q1}"));
  EXPECT_EQ(window.tooltip_at(QPointF(130, 145)), QString()) << "between the circles";
  EXPECT_EQ(window.tooltip_at(QPointF(108, 24)), QString()) << "the hidden template";
}

// The window drawn at a device pixel ratio, as on a scaled screen.
QImage at_ratio(const DiagramWindow& window, double ratio) {
  QImage image((QSizeF(window.client_size()) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  window.paint_client(painter, QRect(QPoint(0, 0), window.client_size()));
  return image;
}

// The dark device pixels in a run through (x, y) along one axis, and
// whether the run is crisp: every pixel dark or background, none grey.
struct LineRun {
  int dark = 0;
  bool crisp = true;
};
LineRun run_through(const QImage& image, QPoint from, QPoint step, int length) {
  LineRun run;
  for (int i = 0; i < length; ++i) {
    const int gray = qGray(image.pixel(from + step * i));
    if (gray < 100) ++run.dark;
    if (gray >= 100 && gray < 180) run.crisp = false;
  }
  return run;
}

// One logical pixel at every ratio: lines and outlines as wide as each
// other, in whole device pixels, none of them grey.
TEST(DiagramWindowScale, LinesAndOutlinesAreOneLogicalPixelAtEveryRatio) {
  const DiagramWindow window(two_states());
  for (double ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage image = at_ratio(window, ratio);
    const int wide = static_cast<int>(std::lround(ratio));
    auto device = [&](double logical) { return static_cast<int>(std::floor(logical * ratio)); };
    // Circle 1's left edge, across the row's centre line.
    const LineRun outline =
        run_through(image, QPoint(device(62), device(153.5)), QPoint(1, 0), device(10));
    EXPECT_EQ(outline.dark, wide);
    EXPECT_TRUE(outline.crisp);
    // The right-neighbour arrow's shaft, downwards through it.
    const LineRun shaft =
        run_through(image, QPoint(device(130), device(138)), QPoint(0, 1), device(12));
    EXPECT_EQ(shaft.dark, wide);
    EXPECT_TRUE(shaft.crisp);
  }
}

QPalette dark_scheme() {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(40, 40, 44));
  palette.setColor(QPalette::Button, QColor(50, 50, 54));
  palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
  palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
  return palette;
}

// On the fixed light grey the drawing stays black whatever the scheme; on
// the scheme's face colour it takes the scheme's text colour.
TEST(DiagramWindowScheme, DrawsInAColourThatReadsOnTheBackground) {
  Window grey = two_states();
  DiagramWindow afnd(std::move(grey));
  afnd.setPalette(dark_scheme());
  EXPECT_EQ(afnd.ink_colour(), QColor(Qt::black));
  const QImage on_grey = afnd.grab().toImage();
  EXPECT_TRUE(dark(on_grey, 67, 153)) << "circle outline";
  EXPECT_TRUE(dark(on_grey, 130, 145)) << "arrow shaft";
  EXPECT_EQ(on_grey.pixelColor(87, 139), kGrey);

  Window face("Cara", 7425, 4620, Background::kButtonFace, qt_measure());
  face.add_array("fig_estado", circle(1320, 360, 615, 615));
  face.add_array("fig_line", picture(Picture::kLine, true, 3000, 600, 1095, 195));
  place(face.create("fig_estado", 1), 1000, 2000);
  Control& arrow = face.create("fig_line", 1);
  place(arrow, 1615, 2100);
  arrow.width = 885;
  DiagramWindow afd(std::move(face));
  afd.setPalette(dark_scheme());
  EXPECT_EQ(afd.ink_colour(), QColor(235, 235, 235));
  const QImage on_face = afd.grab().toImage();
  auto light = [&](int x, int y) { return qGray(on_face.pixel(x, y)) > 180; };
  EXPECT_EQ(on_face.pixelColor(87, 139), QColor(50, 50, 54)) << "the scheme's face";
  EXPECT_TRUE(light(67, 153)) << "circle outline";
  EXPECT_TRUE(light(130, 145)) << "arrow shaft";
  EXPECT_TRUE(light(160, 147)) << "arrowhead";
}

// The zoomed view: the same drawing through a scaled painter. A circle
// twice or four times as large keeps its one-pixel outline, crisp; the
// window's pixel under a drawing's point follows the zoom.
TEST(DiagramWindowZoom, ScalesTheDrawingAndKeepsLinesOnePixel) {
  for (double zoom : {2.0, 4.0}) {
    SCOPED_TRACE(zoom);
    DiagramWindow window(two_states());
    // About circle 1's left edge, which stays at x 67 on its centre line.
    window.set_zoom(zoom, QPointF(67, 153.5));
    EXPECT_EQ(window.zoom(), zoom);
    // Within a pixel: the view scrolls by whole pixels.
    EXPECT_NEAR(window.from_drawing(QPointF(67, 153.5)).x(), 67, 1.0);
    EXPECT_NEAR(window.from_drawing(QPointF(67, 153.5)).y(), 153.5, 1.0);
    const QImage image = window.grab().toImage();
    const QPoint left_edge = window.from_drawing(QPointF(62, 153.5)).toPoint();
    const LineRun outline = run_through(image, left_edge, QPoint(1, 0), 6 * zoom);
    EXPECT_EQ(outline.dark, 1);
    EXPECT_TRUE(outline.crisp);
    const QPoint through_shaft = window.from_drawing(QPointF(130, 138)).toPoint();
    const LineRun shaft = run_through(image, through_shaft, QPoint(0, 1), 12 * zoom);
    EXPECT_EQ(shaft.dark, 1);
    EXPECT_TRUE(shaft.crisp);
    // The circle's right edge, 40 pixels on at 100 %.
    const QPoint right_edge = window.from_drawing(QPointF(107.5, 153.5)).toPoint();
    EXPECT_TRUE(run_through(image, right_edge - QPoint(2, 0), QPoint(1, 0), 4).dark == 1);
  }
  DiagramWindow window(two_states());
  window.set_zoom(100.0);
  EXPECT_EQ(window.zoom(), DiagramWindow::kMaxZoom);
  window.set_zoom(0.01);
  EXPECT_EQ(window.zoom(), DiagramWindow::kMinZoom);
}

// Scroll bars come only when the drawing does not fit: not at 100 % in
// the window as opened, both once it is zoomed past the window's size.
TEST(DiagramWindowZoom, ScrollBarsComeWhenTheDrawingDoesNotFit) {
  DiagramWindow window(two_states());
  window.show();
  EXPECT_FALSE(window.horizontal_bar().isVisible());
  EXPECT_FALSE(window.vertical_bar().isVisible());
  EXPECT_EQ(window.view_rect(), window.rect());

  window.set_zoom(2.0);
  EXPECT_TRUE(window.horizontal_bar().isVisible());
  EXPECT_TRUE(window.vertical_bar().isVisible());
  // Scrolled to the end, the drawing's far corner is in view.
  window.horizontal_bar().setValue(window.horizontal_bar().maximum());
  window.vertical_bar().setValue(window.vertical_bar().maximum());
  const QPointF corner =
      window.from_drawing(QPointF(window.drawing().bottomRight()) + QPointF(1, 1));
  EXPECT_NEAR(corner.x(), window.view_rect().width(), 1.0);
  EXPECT_NEAR(corner.y(), window.view_rect().height(), 1.0);

  // Ctrl+0 and fitting bring it back whole.
  window.fit_to_window();
  EXPECT_FALSE(window.horizontal_bar().isVisible());
  EXPECT_FALSE(window.vertical_bar().isVisible());
  EXPECT_LE(window.zoom(), 1.0);
  EXPECT_GT(window.zoom(), 0.99);
}

// Controls above the client area's top and past its right edge are in the
// drawing, so a scroll bar reaches them; the window opens on the model's
// origin as before.
TEST(DiagramWindowZoom, ControlsBeyondTheClientAreaAreReachedByScrolling) {
  Window w = two_states();
  Control& far = w.create("fig_estado", 3);
  place(far, 9000, -1500);  // x 600, y -100
  DiagramWindow window(std::move(w));
  window.show();
  EXPECT_EQ(window.drawing().left(), 0);
  EXPECT_EQ(window.drawing().top(), -100);
  EXPECT_GE(window.drawing().right(), 640);
  ASSERT_TRUE(window.horizontal_bar().isVisible());
  ASSERT_TRUE(window.vertical_bar().isVisible());
  EXPECT_EQ(window.horizontal_bar().value(), 0);
  EXPECT_EQ(window.vertical_bar().value(), 0) << "opens on the origin";
  EXPECT_EQ(window.vertical_bar().minimum(), -100);
  window.vertical_bar().setValue(-100);
  window.horizontal_bar().setValue(window.horizontal_bar().maximum());
  const QImage image = window.grab().toImage();
  const QPointF top_of_far = window.from_drawing(QPointF(620, -100));
  EXPECT_TRUE(dark(image, top_of_far.x(), top_of_far.y())) << "the far circle's top";
}

// Ctrl with the wheel zooms a step about the pointer; the wheel alone
// scrolls. Tooltips follow the zoom.
TEST(DiagramWindowZoom, CtrlWheelZoomsAboutThePointer) {
  Window w = two_states();
  w.at("fig_estado", 1).tooltip = U"r1 = {q0}";
  DiagramWindow window(std::move(w));
  window.show();
  const QPointF pointer(87, 153);  // circle 1
  QWheelEvent in(pointer, window.mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::ControlModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&window, &in);
  EXPECT_DOUBLE_EQ(window.zoom(), 1.1);
  EXPECT_NEAR(window.to_drawing(pointer).x(), 87, 1.0);
  EXPECT_NEAR(window.to_drawing(pointer).y(), 153, 1.0);
  for (int i = 0; i < 6; ++i) window.zoom_in();
  EXPECT_DOUBLE_EQ(window.zoom(), 4.0);
  window.set_zoom(2.0, QPointF(0, 0));
  const int before = window.vertical_bar().value();
  QWheelEvent down(pointer, window.mapToGlobal(pointer), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&window, &down);
  EXPECT_GT(window.vertical_bar().value(), before);
  EXPECT_EQ(window.tooltip_at(window.to_drawing(window.from_drawing(QPointF(87, 153)))),
            QStringLiteral("r1 = {q0}"));
}

// Escape and Ctrl+W close the window through its close request, as its
// close button does.
TEST(DiagramWindowKeys, EscapeAndCtrlWCloseTheWindow) {
  DiagramWindow window(two_states());
  EXPECT_EQ(
      window.close_action().shortcuts(),
      (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}));
  bool asked = false;
  window.on_close_request = [&] { asked = true; };
  window.show();
  window.close_action().trigger();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace velmor::diagram
