// The two diagram windows as they stand at design time: their frame, the
// template of every control array (element 0, hidden, never moved) and, in
// AFD, the heading and the legend. A build clones everything else from the
// templates, so a clone's shape, picture, stretching, font, caption and
// sizing come from here.
//
// The templates' own positions matter to nobody but the eye of whoever laid
// the windows out; the builds place every clone themselves. Their sizes do
// matter: the builds never resize circles, rings, loops or the height of a
// straight arrow.
#include "diagram/windows.h"

namespace velmor::diagram {
namespace {

struct Box {
  float left, top, width, height;  // twips
};

Control circle(Box box) {
  Control c;
  c.shape = Shape::kCircle;
  c.left = box.left;
  c.top = box.top;
  c.width = box.width;
  c.height = box.height;
  return c;
}

// A label that sizes itself to its caption once one is set; until then it
// keeps the size it was laid out with.
Control label(Box box, Texto caption, bool transparent, Font font = {}) {
  Control c = circle(box);
  c.shape = Shape::kLabel;
  c.caption = std::move(caption);
  c.font = std::move(font);
  c.auto_size = true;
  c.transparent = transparent;
  return c;
}

Control picture(Box box, Picture drawing, bool stretch = true) {
  Control c = circle(box);
  c.shape = Shape::kPicture;
  c.picture = drawing;
  c.stretch = stretch;
  return c;
}

}  // namespace

Window ventana_afnd(MeasureText measure) {
  Window w("Automata Finito No Determinista", 7425, 4620, Background::kLightGrey,
           std::move(measure));
  w.add_array("fig_estado", circle({1320, 360, 615, 615}));
  w.add_array("fig_estado_final", circle({1200, 360, 855, 735}));
  w.add_array("nom_estado", label({1590, 600, 195, 195}, U"so", true));
  w.add_array("Alfabeto", label({3840, 1080, 90, 195}, U"a", true));
  w.add_array("fig_line", picture({3000, 600, 1095, 195}, Picture::kLine));
  // The one picture drawn at its natural size: 1110 wide, so it reaches past
  // the 885 of a gap between two circles.
  w.add_array("fig_line_atras", picture({3120, 240, 1110, 195}, Picture::kLineAtras, false));
  w.add_array("fig_line_arriba", picture({2160, 1320, 3375, 720}, Picture::kLineArriba));
  w.add_array("fig_line_abajo", picture({2160, 2280, 3375, 720}, Picture::kLineAbajo));
  w.add_array("Fig_linemi", picture({360, 840, 675, 705}, Picture::kLinemi));
  return w;
}

Window ventana_afd(MeasureText measure) {
  Window w("Automata Finito Determinista", 7305, 4530, Background::kButtonFace, std::move(measure));
  w.add_array("fig_estado", circle({1560, 2040, 615, 615}));
  w.add_array("fig_estado_final", circle({720, 2040, 855, 735}));
  w.add_array("nom_estado", label({720, 600, 195, 195}, U"so", true));
  w.add_array("Alfabeto", label({120, 0, 45, 195}, U"", true));
  w.add_array("fig_line", picture({3600, 2160, 1095, 195}, Picture::kLine));
  w.add_array("fig_line_atras", picture({3720, 1800, 1110, 195}, Picture::kLineAtras));
  w.add_array("fig_line_arriba", picture({2520, 1200, 3375, 720}, Picture::kLineArriba));
  w.add_array("fig_line_abajo", picture({2760, 2160, 3375, 720}, Picture::kLineAbajo));
  w.add_array("Fig_linemi", picture({480, 1080, 675, 705}, Picture::kLinemi));

  Control& heading = w.add_single(
      "Label1", label({1320, 120, 1410, 300}, U"Referencia:", false, {"MS Sans Serif", 12, true}));
  heading.visible = true;
  // It sizes itself to its caption already at design time: the box above is
  // that caption's size in its own font, and a stand-in font may be wider.
  w.set_caption(heading, heading.caption);
  // The legend: one line that the DFA build writes, every entry after five
  // spaces: "     r1={q0}     r2={q1,q2}".
  Control& legend = w.add_single("Referencia", label({1440, 480, 45, 195}, U"", false));
  legend.visible = true;
  return w;
}

}  // namespace velmor::diagram
