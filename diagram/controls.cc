#include "diagram/controls.h"

#include <stdexcept>

namespace velmor::diagram {

Window::Window(std::string caption, float client_width, float client_height,
               Background background, MeasureText measure)
    : caption_(std::move(caption)),
      client_width_(client_width),
      client_height_(client_height),
      background_(background),
      measure_(std::move(measure)) {}

void Window::add_array(const std::string& name, Control templ) {
  templ.visible = false;
  controls_[name][0] = std::move(templ);
  order_.push_back({name, 0});
  design_time_count_ = order_.size();
}

Control& Window::add_single(const std::string& name, Control control) {
  Control& placed = controls_[name][-1] = std::move(control);
  order_.push_back({name, -1});
  design_time_count_ = order_.size();
  return placed;
}

Control& Window::create(const std::string& name, int index) {
  auto array = controls_.find(name);
  if (array == controls_.end() || !array->second.contains(0))
    throw std::logic_error("no control array " + name);
  if (index < 1 || array->second.contains(index))
    throw std::logic_error(name + "(" + std::to_string(index) + ") created twice");
  Control clone = array->second.at(0);
  clone.visible = false;
  order_.push_back({name, index});
  return array->second[index] = std::move(clone);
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
