// A question in a message box with buttons of its own, in Spanish, captioned
// with the program's name or the window's: which of them was pressed.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace velmor {

struct Question {
  QMessageBox::Icon icon = QMessageBox::Question;
  QString title = {};
  QString text = {};
  QString details = {};      // the box's informative text, under the question
  QStringList buttons = {};  // left to right as the style lays them out; the first is the default
  int on_escape = 0;         // the button Escape presses
};

// The index of the button pressed (on_escape when the box was closed).
int ask(QWidget* parent, const Question& question);

}  // namespace velmor
