// The controls of a step-by-step window: Reiniciar, Anterior, Siguiente and
// Hasta el final, with their keys Home, Left, Right and End (wherever the
// focus is in the window, but in a text field, which keeps them), over a
// position from 0 to the last step, and the line that says where it stands.
// A button that cannot move is disabled.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstddef>

namespace velmor {

class StepControls : public QWidget {
  Q_OBJECT

 public:
  explicit StepControls(QWidget* parent = nullptr);

  // Back at 0, of positions 0 to `last`; moved() tells it.
  void reset(std::size_t last);
  std::size_t position() const { return position_; }
  std::size_t last() const { return last_; }
  // To `position`, within 0 to last(); moved() tells it.
  void go_to(std::size_t position);
  // The line beside the buttons: where the steps stand.
  void say(const QString& where) { where_->setText(where); }

  QPushButton* restart_button() const { return restart_; }  // Reiniciar
  QPushButton* back_button() const { return back_; }        // Anterior
  QPushButton* next_button() const { return next_; }        // Siguiente
  QPushButton* end_button() const { return end_; }          // Hasta el final

 signals:
  void moved(std::size_t position);

 private:
  void add_key(QKeySequence key, QPushButton* button);

  std::size_t position_ = 0;
  std::size_t last_ = 0;
  QPushButton* restart_;
  QPushButton* back_;
  QPushButton* next_;
  QPushButton* end_;
  QLabel* where_;
};

}  // namespace velmor
