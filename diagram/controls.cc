#include "diagram/controls.h"

#include <stdexcept>

namespace velmor::diagram {

Window::Window(std::string caption, float client_width, float client_height, Background background,
               MeasureText measure)
    : caption_(std::move(caption)),
      client_width_(client_width),
      client_height_(client_height),
      background_(background),
      measure_(std::move(measure)) {}

Control& Window::declare(const std::string& name, int index, Control control) {
  if (controls_.contains(name)) throw std::logic_error(name + " declared twice");
  Control& placed = controls_[name][index] = std::move(control);
  // Clones stay after every design-time control in the painting order.
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(design_time_count_), {name, index});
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

Control& Window::create(const std::string& name, int index) {
  auto array = controls_.find(name);
  if (array == controls_.end() || !array->second.contains(0))
    throw std::logic_error("no control array " + name);
  if (index < 1) throw std::logic_error(name + "(" + std::to_string(index) + ") is no clone");
  std::map<int, Control>& elements = array->second;
  const std::size_t before = elements.size();
  // Builds create each array's elements in rising order, so they go at the end.
  auto clone = elements.try_emplace(elements.end(), index, elements.at(0));
  if (elements.size() == before)
    throw std::logic_error(name + "(" + std::to_string(index) + ") created twice");
  clone->second.visible = false;
  order_.push_back({name, index});
  return clone->second;
}

Control& Window::at(const std::string& name, int index) {
  return controls_.at(name).at(index);
}

const Control& Window::at(const std::string& name, int index) const {
  return controls_.at(name).at(index);
}

bool Window::exists(const std::string& name, int index) const {
  auto array = controls_.find(name);
  return array != controls_.end() && array->second.contains(index);
}

int Window::clones(const std::string& name) const {
  auto array = controls_.find(name);
  if (array == controls_.end() || !array->second.contains(0)) return 0;
  return static_cast<int>(array->second.size()) - 1;
}

void Window::set_caption(Control& control, Texto caption) {
  control.caption = std::move(caption);
  if (control.shape == Shape::kLabel && control.auto_size && measure_) {
    const auto [width, height] = measure_(control.caption, control.font);
    control.width = width;
    control.height = height;
  }
}

std::vector<ControlRef> Window::created() const {
  return {order_.begin() + static_cast<std::ptrdiff_t>(design_time_count_), order_.end()};
}

}  // namespace velmor::diagram
