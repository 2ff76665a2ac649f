/*
 * Builds a modal message box from a Question, waits for the answer and turns the button pressed
 * back into its index in the list.
 */
#include "app/question_box.h"

#include <QPushButton>
#include <vector>

namespace velmor {

int ask(QWidget* parent, const Question& question) {
  QMessageBox box(question.icon, question.title, question.text, QMessageBox::NoButton, parent);
  if (!question.details.isEmpty()) box.setInformativeText(question.details);
  std::vector<QPushButton*> buttons;
  for (const QString& text : question.buttons) {
    const QMessageBox::ButtonRole role = static_cast<int>(buttons.size()) == question.on_escape
                                             ? QMessageBox::RejectRole
                                             : QMessageBox::AcceptRole;
    buttons.push_back(box.addButton(text, role));
  }
  if (!buttons.empty()) {
    box.setDefaultButton(buttons.front());
    // on_escape must be an index into the buttons, since at() throws for any other.
    box.setEscapeButton(buttons.at(static_cast<std::size_t>(question.on_escape)));
  }
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  }
  // Reached with an empty button list: Qt then adds an OK button, which matches none.
  return question.on_escape;
}

}  // namespace velmor
