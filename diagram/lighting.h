// Which controls of a diagram window stand out for now, and which are not
// drawn yet: the parts a step lights (a state, an arrow) and those a
// construction has not reached. The model stays as built; a view paints
// each visible control by its mark (the desktop's view/lit_painter.h says
// what each one looks like, and the web page follows it), a one-line label
// only as far as a cut, and a short note, "acepta" or "rechaza", in a
// corner.
//
// Controls are named by their places in the window's painting order
// (Window::order(), diagram/drawing_parts.h). With nothing marked, every
// control is drawn as built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "diagram/drawing_parts.h"
#include "engine/text.h"

namespace velmor::diagram {

enum class Mark : std::uint8_t {
  kPlain,     // as built
  kHidden,    // not drawn
  kFilled,    // lit: a circle filled, an arrow on a band, a label in a box
  kOutlined,  // lit as an outline only: the ring around a lit state
  kInked,     // drawn in the lit ink: the name on a filled circle
};

class Lighting {
 public:
  Mark at(std::size_t place) const { return place < marks_.size() ? marks_[place] : Mark::kPlain; }
  bool empty() const { return marks_.empty() && note_.empty() && !cut_; }
  // The places that may be marked: every place from here on is plain.
  std::size_t extent() const { return marks_.size(); }

  // Every control plain and no note.
  void clear() {
    marks_.clear();
    note_.clear();
    cut_.reset();
  }
  void mark(std::size_t place, Mark mark) {
    if (place >= marks_.size()) marks_.resize(place + 1, Mark::kPlain);
    marks_[place] = mark;
  }

  // A state lit: its circle filled, its name in the lit ink, its ring (when
  // shown) drawn thick.
  void light(const StateParts& state) {
    mark(state.circle, Mark::kFilled);
    mark(state.name, Mark::kInked);
    mark(state.ring, Mark::kOutlined);
  }
  void light(const ArrowParts& arrow) {
    mark(arrow.picture, Mark::kFilled);
    mark(arrow.label, Mark::kFilled);
  }
  void hide(const StateParts& state) {
    for (const std::size_t place : {state.circle, state.name, state.ring})
      mark(place, Mark::kHidden);
  }
  void hide(const ArrowParts& arrow) {
    mark(arrow.picture, Mark::kHidden);
    mark(arrow.label, Mark::kHidden);
  }

  // A one-line label drawn only as far as its first `characters`
  // characters (the legend, as far as the states found); one at a time.
  void cut(std::size_t place, std::size_t characters) { cut_ = {place, characters}; }
  std::optional<std::pair<std::size_t, std::size_t>> cut() const { return cut_; }

  // Painted lit in the client area's top-left corner; empty for none.
  const Texto& note() const { return note_; }
  void set_note(Texto note) { note_ = std::move(note); }

 private:
  std::vector<Mark> marks_;  // by place; past its end, plain
  Texto note_;
  std::optional<std::pair<std::size_t, std::size_t>> cut_;  // place, characters
};

// Lights every state of the row `estados` whose name is one of `names`
// (a name listed twice has two circles: both are lit) and, with a symbol k
// (1-based), the arrows each of them draws on it.
void light_named(Lighting& lighting, const DrawingParts& parts, const std::vector<Texto>& estados,
                 const std::unordered_set<std::u32string_view>& names, int symbol = 0);

}  // namespace velmor::diagram
