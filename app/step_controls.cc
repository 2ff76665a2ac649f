/*
 * Keeps a position between 0 and the last step and moves it by buttons or keys. A key clicks its
 * button, and a click ends in go_to(), which clamps the position, enables the buttons that can
 * still move and emits moved(). The owner hears of changes through that signal alone.
 */
#include "app/step_controls.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace velmor {

StepControls::StepControls(QWidget* parent)
    : QWidget(parent),
      restart_(new QPushButton(QStringLiteral("Reiniciar"), this)),
      back_(new QPushButton(QStringLiteral("◀ Anterior"), this)),
      next_(new QPushButton(QStringLiteral("Siguiente ▶"), this)),
      end_(new QPushButton(QStringLiteral("Hasta el final"), this)),
      where_(new QLabel(this)) {
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {restart_, back_, next_, end_}) buttons->addWidget(button);
  buttons->addStretch();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(buttons);
  column->addWidget(where_);
  where_->setWordWrap(true);
  where_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  connect(restart_, &QPushButton::clicked, this, [this] { go_to(0); });
  connect(back_, &QPushButton::clicked, this, [this] {
    // The position is unsigned: 0 - 1 would wrap to a huge number, which go_to() would clamp to
    // the last step.
    if (position_ > 0) go_to(position_ - 1);
  });
  connect(next_, &QPushButton::clicked, this, [this] { go_to(position_ + 1); });
  connect(end_, &QPushButton::clicked, this, [this] { go_to(last_); });
  add_key(QKeySequence(Qt::Key_Home), restart_);
  add_key(QKeySequence(Qt::Key_Left), back_);
  add_key(QKeySequence(Qt::Key_Right), next_);
  add_key(QKeySequence(Qt::Key_End), end_);
  // Nobody is connected to moved() yet, so an owner that needs the first signal calls reset()
  // again after connecting.
  reset(0);
}

void StepControls::add_key(QKeySequence key, QPushButton* button) {
  auto* action = new QAction(this);
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, button, [button] {
    if (button->isEnabled()) button->click();
  });
  addAction(action);
  button->setToolTip(key.toString(QKeySequence::NativeText));
}

void StepControls::reset(std::size_t last) {
  // Set before go_to(), which clamps to it and compares with it.
  last_ = last;
  go_to(0);
}

void StepControls::go_to(std::size_t position) {
  position_ = std::min(position, last_);
  restart_->setEnabled(position_ > 0);
  back_->setEnabled(position_ > 0);
  next_->setEnabled(position_ < last_);
  end_->setEnabled(position_ < last_);
  // Emitted even when the position stays the same, so reset() and a clamped move are told too.
  emit moved(position_);
}

}  // namespace velmor
