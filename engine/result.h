// Failure as a value. Every step that can fail on its input returns a
// Result: the value, or a Failure whose message is ready to show the user
// (Spanish, UTF-8). The window turns a Failure into its message box in one
// place; the command-line tool prints it as one line on standard error.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace velmor {

struct Failure {
  std::string message;       // Spanish, UTF-8, one sentence or two, no trailing newline
  bool ends_program = true;  // false only where the program can go on (the size limits, budgets)
};

template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}            // NOLINT: implicit by design
  Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace velmor
