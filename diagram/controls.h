// A window as the diagrams see it: arrays of controls cloned from hidden
// templates, placed in twips. Pure C++; the Qt view only shows what this
// model holds.
//
// Element 0 of every array is the template, placed at design time and always
// hidden. Creating element i (i >= 1) copies every property of element 0 and
// starts hidden; the build then shows and places it. An index is created at
// most once in the life of a window, and the window paints its controls in
// the order they came to be: design-time controls first, in declaration
// order, then the clones in creation order, later ones on top.
//
// Left, Top, Width and Height are twips (1/1440 inch, 15 to a logical pixel)
// as float, and read back exactly as set: the layout computes later values
// from values read back from controls placed earlier.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text.h"

namespace velmor::diagram {

enum class Shape : std::uint8_t { kCircle, kLabel, kPicture };

// The five arrow pictures of the templates, and the entry arrow the NFA's
// start arrow turns into under an initial state that is not the row's first
// (builds.h).
enum class Picture : std::uint8_t {
  kNone,
  kLine,
  kLineAtras,
  kLineArriba,
  kLineAbajo,
  kLinemi,
  kLineEntrada,
};

// The picture's file among the assets, assets/<name>.svg; "" for kNone.
std::string_view picture_file(Picture picture);

// A font family's name, held once for the whole program, so that the font
// of every control costs a pointer: a window holds some hundred thousand
// controls and two or three families. (Against a string in every control:
// 1-2% of --controls dfa at k = 13, whole process, and 1.4 MB. Kept, with
// SparseText: with both plain as well, that mode would stand 7-11% above
// its figure before the plain forms of the listing and the row, at the
// edge of the 10% its goal allows.)
class FontFamily {
 public:
  FontFamily() = default;  // empty
  FontFamily(std::string_view name);
  FontFamily(const char* name) : FontFamily(std::string_view(name)) {}
  FontFamily(const std::string& name) : FontFamily(std::string_view(name)) {}

  const std::string& name() const;
  bool empty() const { return name_ == nullptr; }

  // Each name is held once, so equal names are the same.
  bool operator==(const FontFamily&) const = default;
  friend bool operator==(const FontFamily& family, const char* name) {
    return family.name() == name;
  }
  friend bool operator==(const FontFamily& family, const std::string& name) {
    return family.name() == name;
  }
  friend std::ostream& operator<<(std::ostream& out, const FontFamily& family);

 private:
  const std::string* name_ = nullptr;  // held for the whole program; null: empty
};

struct Font {
  FontFamily family;  // empty: the window's standard user-interface font
  float points = 0;   // ignored with an empty family
  bool bold = false;

  bool operator==(const Font&) const = default;
};

// A text that nearly every control leaves empty, the tooltip: an empty one
// costs a pointer rather than a whole string, and one that is set is held
// in a single block of its exact length. (Against a string: 1-5% of
// --controls dfa at k = 13, whole process, and 1.2 MB; kept for the same
// reason as FontFamily.)
class SparseText {
 public:
  SparseText() = default;
  SparseText(std::u32string_view text);
  SparseText(const Texto& text) : SparseText(std::u32string_view(text)) {}
  SparseText(const char32_t* text) : SparseText(std::u32string_view(text)) {}
  SparseText(const SparseText& other) : SparseText(other.text()) {}
  SparseText(SparseText&&) noexcept = default;
  SparseText& operator=(const SparseText& other) { return *this = SparseText(other); }
  SparseText& operator=(SparseText&&) noexcept = default;

  // The text; an empty one when none was set.
  std::u32string_view text() const {
    if (!held_) return {};
    return {held_.get() + 1, static_cast<std::size_t>(held_[0])};
  }
  bool empty() const { return held_ == nullptr; }

  bool operator==(const SparseText& other) const { return text() == other.text(); }
  friend bool operator==(const SparseText& sparse, const Texto& text) {
    return sparse.text() == text;
  }

 private:
  // Its length, then its characters; null: empty.
  std::unique_ptr<char32_t[]> held_;
};

// Its members are ordered to pack: some hundred thousand of them make up a
// large diagram.
struct Control {
  Shape shape = Shape::kLabel;
  bool visible = false;
  bool auto_size = false;    // a label that sizes itself to its caption, on one line
  bool transparent = false;  // a label whose background lets what lies behind show through
  Picture picture = Picture::kNone;
  bool stretch = true;  // a picture scaled to its box; otherwise natural size from its top-left
  float left = 0;       // twips
  float top = 0;        // twips
  float width = 0;      // twips
  float height = 0;     // twips
  Texto caption;
  Font font;
  SparseText tooltip;  // shown while the pointer rests on the control; empty: none

  bool operator==(const Control&) const = default;
};

// The size in twips (width, height) that a caption takes in a font: the
// view's font metrics, or a stand-in in tests.
using MeasureText = std::function<std::pair<float, float>(const Texto&, const Font&)>;

enum class Background {
  kLightGrey,   // red 192, green 192, blue 192
  kButtonFace,  // the system's standard colour for window faces
};

// One control as the window lists it: its array (or single control) name and
// its index; singles have index -1.
struct ControlRef {
  std::string_view name;  // held by the window that lists it
  int index = -1;
  const Control* control = nullptr;  // the control itself, held by the same window
};

class Window {
 public:
  Window(std::string caption, float client_width, float client_height, Background background,
         MeasureText measure);
  // Moved, never copied: the order and whoever shows the window hold on to
  // its controls and names where they lie.
  Window(Window&&) = default;
  Window& operator=(Window&&) = default;

  // Design time: an array with its template (element 0, kept hidden), or a
  // single control. Each name is declared once (std::logic_error otherwise);
  // a design-time control always paints before the clones, even when it is
  // declared after some of them were created.
  void add_array(const std::string& name, Control templ);
  Control& add_single(const std::string& name, Control control);

  // Run time: element `index` (>= 1) of array `name`, cloned from element 0
  // and hidden. Creating an index twice, or cloning from an unknown array, is
  // a fault of the build and throws std::logic_error.
  Control& create(std::string_view name, int index);
  // The same through an array looked up once, for a build that clones many
  // of its elements; std::logic_error when the window has no such array.
  class Array;
  Array array(std::string_view name);
  Control& create(Array array, int index);
  // Room for `clones` more clones, for a build that knows how many it makes:
  // held in one piece rather than grown step by step.
  void reserve(std::size_t clones);

  // Element `index` of an array (0 is the template), or a single control
  // with index -1. Throws std::out_of_range when it does not exist.
  Control& at(std::string_view name, int index = -1);
  const Control& at(std::string_view name, int index = -1) const;
  bool exists(std::string_view name, int index = -1) const;
  // How many elements of array `name` were created, the template not counted.
  int clones(std::string_view name) const;

  // Sets a caption; a label that sizes itself to its caption takes the
  // measured size (its Left and Top stay).
  void set_caption(Control& control, Texto caption);

  const std::string& caption() const { return caption_; }
  float client_width() const { return client_width_; }    // twips
  float client_height() const { return client_height_; }  // twips
  Background background() const { return background_; }

  // Every control, design-time ones first, then clones in creation order.
  std::span<const ControlRef> order() const { return order_; }
  // The clones alone, in creation order.
  std::span<const ControlRef> created() const {
    return std::span(order_).subspan(design_time_count_);
  }

 private:
  // An array's elements, or a single control alone.
  struct Named {
    bool array = false;
    // By index (a single control at 0): the element, or null where none was
    // created. Builds number their clones 1, 2, ..., so it holds few gaps.
    std::vector<Control*> place;
    int clones = 0;  // elements created, the template not counted
  };

  Control& declare(const std::string& name, int index, Control control);
  const Control* find(std::string_view name, int index) const;
  // Keeps `control` where it will stay for the window's life.
  Control& store(Control control);

  std::string caption_;
  float client_width_;   // twips
  float client_height_;  // twips
  Background background_;
  MeasureText measure_;
  // Looked up by a view of a name, as the builds give it, without a copy.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  // By name; its keys are order_'s names, and a node's key never moves.
  std::unordered_map<std::string, Named, NameHash, std::equal_to<>> controls_;
  std::vector<ControlRef> order_;  // design-time controls, then clones in creation order
  // Every control, in blocks that never grow past the room they were given,
  // so that no control moves: the room reserved, or else twice that of the
  // block before, up to a bound.
  std::vector<std::vector<Control>> blocks_;
  std::size_t next_room_ = 16;  // controls: the room of the next block
  // How many entries at the front of order_ were placed at design time.
  std::size_t design_time_count_ = 0;
};

// An array of one window, as Window::array() finds it; valid while the
// window lives.
class Window::Array {
 private:
  friend class Window;
  explicit Array(std::pair<const std::string, Named>& named) : named_(&named) {}
  std::pair<const std::string, Named>* named_;  // a node of the window's map, which never moves
};

}  // namespace velmor::diagram
