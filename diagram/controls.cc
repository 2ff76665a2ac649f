/*
 * Keeps a window's controls in blocks that never reallocate, so the raw pointers to them stay good
 * while the window gains more. Declaring and cloning both go through store() and then record the
 * new pointer twice: by name and index for lookup, and in order_ for painting. An array has to be
 * declared before it is cloned, because a clone copies element 0 as it stands at that moment. Font
 * family names live outside the windows, in one set for the whole process behind a mutex.
 */
#include "diagram/controls.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <ostream>
#include <set>
#include <stdexcept>
#include <utility>

namespace velmor::diagram {

std::string_view picture_file(Picture picture) {
  switch (picture) {
    case Picture::kLine:
      return "fig_line";
    case Picture::kLineAtras:
      return "fig_line_atras";
    case Picture::kLineArriba:
      return "fig_line_arriba";
    case Picture::kLineAbajo:
      return "fig_line_abajo";
    case Picture::kLinemi:
      return "fig_linemi";
    case Picture::kLineEntrada:
      return "fig_line_entrada";
    case Picture::kNone:
      break;
  }
  return "";
}
namespace {

// The largest block grown on its own: 4096 controls of 80 bytes.
constexpr std::size_t kMostRoom = 4096;

}  // namespace

FontFamily::FontFamily(std::string_view name) {
  if (name.empty()) return;
  // Names are only added, and a set's elements never move.
  static std::mutex held_mutex;
  static std::set<std::string, std::less<>> held;
  const std::lock_guard<std::mutex> lock(held_mutex);
  // The set compares with a string_view directly, so a string is built only for a name not yet
  // held.
  auto found = held.find(name);
  if (found == held.end()) found = held.emplace(name).first;
  name_ = &*found;
}

const std::string& FontFamily::name() const {
  static const std::string none;
  return name_ ? *name_ : none;
}

std::ostream& operator<<(std::ostream& out, const FontFamily& family) {
  return out << family.name();
}

SparseText::SparseText(std::u32string_view text) {
  if (text.empty()) return;
  // A tooltip is a few dozen characters: its length fits the first one.
  if (text.size() > std::numeric_limits<char32_t>::max())
    throw std::length_error("tooltip too long");
  held_.reset(new char32_t[text.size() + 1]);
  // The text "q0" takes three units: 2, 'q', '0'. There is no terminator, so readers must go by
  // the stored length.
  held_[0] = static_cast<char32_t>(text.size());
  std::copy(text.begin(), text.end(), held_.get() + 1);
}

Window::Window(std::string caption, float client_width, float client_height, Background background,
               MeasureText measure)
    : caption_(std::move(caption)),
      client_width_(client_width),
      client_height_(client_height),
      background_(background),
      measure_(std::move(measure)) {}

// When blocks_ itself grows, it moves the inner vectors, which hand over their buffers, so the
// controls keep their addresses.
Control& Window::store(Control control) {
  if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
    blocks_.emplace_back().reserve(next_room_);
    // Blocks get room for 16, 32, 64 and so on up to 4096; a block opened by reserve() does not
    // advance this series.
    next_room_ = std::min(2 * next_room_, kMostRoom);
  }
  return blocks_.back().emplace_back(std::move(control));
}

void Window::reserve(std::size_t clones) {
  order_.reserve(order_.size() + clones);
  if (!blocks_.empty() && blocks_.back().capacity() - blocks_.back().size() >= clones) return;
  // The rest of the block before is left unused, and so never touched.
  blocks_.emplace_back().reserve(clones);
}

Control& Window::declare(const std::string& name, int index, Control control) {
  const auto [named, fresh] = controls_.try_emplace(name);
  if (!fresh) throw std::logic_error(name + " declared twice");
  // Index 0 marks an array and -1 a single control, yet both are kept at place[0]; the flag tells
  // find() which index to accept.
  named->second.array = index == 0;
  Control& placed = store(std::move(control));
  named->second.place.push_back(&placed);
  // Clones stay after every design-time control in the painting order.
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(design_time_count_),
                {named->first, index, &placed});
  ++design_time_count_;
  return placed;
}

void Window::add_array(const std::string& name, Control templ) {
  templ.visible = false;
  declare(name, 0, std::move(templ));
}

Control& Window::add_single(const std::string& name, Control control) {
  return declare(name, -1, std::move(control));
}

Window::Array Window::array(std::string_view name) {
  auto named = controls_.find(name);
  if (named == controls_.end() || !named->second.array)
    throw std::logic_error("no control array " + std::string(name));
  return Array(*named);
}

Control& Window::create(std::string_view name, int index) {
  return create(array(name), index);
}

Control& Window::create(Array array, int index) {
  const std::string& name = array.named_->first;
  Named& named = array.named_->second;
  if (index < 1) throw std::logic_error(name + "(" + std::to_string(index) + ") is no clone");
  const auto i = static_cast<std::size_t>(index);
  // Creating index 3 first makes four places, with 1 and 2 null until they are created.
  if (i >= named.place.size()) named.place.resize(i + 1, nullptr);
  if (named.place[i] != nullptr)
    throw std::logic_error(name + "(" + std::to_string(index) + ") created twice");
  Control& clone = store(*named.place[0]);
  // Element 0 can be reached through at() and made visible, so the copy is hidden again here.
  clone.visible = false;
  named.place[i] = &clone;
  ++named.clones;
  order_.push_back({name, index, &clone});
  return clone;
}

// A single control answers only to -1 and an array only to 0 and above; a gap in an array gives
// null just like an index past its end.
const Control* Window::find(std::string_view name, int index) const {
  auto named = controls_.find(name);
  if (named == controls_.end()) return nullptr;
  const Named& n = named->second;
  if (!n.array) return index == -1 ? n.place.front() : nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= n.place.size()) return nullptr;
  return n.place[static_cast<std::size_t>(index)];
}

Control& Window::at(std::string_view name, int index) {
  return const_cast<Control&>(std::as_const(*this).at(name, index));
}

const Control& Window::at(std::string_view name, int index) const {
  const Control* control = find(name, index);
  if (!control)
    throw std::out_of_range("no control " + std::string(name) + "(" + std::to_string(index) + ")");
  return *control;
}

bool Window::exists(std::string_view name, int index) const {
  return find(name, index) != nullptr;
}

int Window::clones(std::string_view name) const {
  auto named = controls_.find(name);
  if (named == controls_.end() || !named->second.array) return 0;
  // Counted apart from place, whose size includes the template and the gaps: with only index 3
  // created this is 1, not 4.
  return named->second.clones;
}

void Window::set_caption(Control& control, Texto caption) {
  // Stored before measuring, since the measurement reads it back from the control. Without a
  // measuring function the old size stays.
  control.caption = std::move(caption);
  if (control.shape == Shape::kLabel && control.auto_size && measure_) {
    const auto [width, height] = measure_(control.caption, control.font);
    control.width = width;
    control.height = height;
  }
}

}  // namespace velmor::diagram
