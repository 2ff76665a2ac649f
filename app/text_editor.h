// The editor's text: plain text in a fixed-width font with the line numbers
// in a margin on its left, and marks under the places a check found
// problems at (a wavy line, red for an error, yellow for a warning), whose
// messages show as tooltips over them.
//
// Lines and columns count from 1, in characters, as the checker counts them
// (io/checker.h); a column of 0 marks the whole line. The text never wraps,
// so a line of the file is one line on the screen and its number stands
// beside it.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QString>
#include <cstddef>
#include <vector>

namespace velmor {

// A place the editor marks.
struct TextMark {
  std::size_t line = 0;    // from 1
  std::size_t column = 0;  // from 1; 0 for the whole line
  bool error = true;       // an error, or a warning
  QString message;         // for its tooltip
  QString listed;          // for a list of problems: its place and message
};

// The colour a list of problems (the editor's, the problems window's)
// writes a mark in: dark red for an error, dark yellow for a warning.
QColor listed_colour(const TextMark& mark);

class TextEditor final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextEditor(QWidget* parent = nullptr);

  // Replaces the marks; an empty list clears them.
  void set_marks(std::vector<TextMark> marks);
  const std::vector<TextMark>& marks() const { return marks_; }

  // Puts the cursor at `line` and `column` (the start of the line for 0),
  // scrolled into view, and gives the editor the focus.
  void go_to(std::size_t line, std::size_t column);

  // The messages of the marks at a place of the text, one a line.
  QString messages_at(std::size_t line, std::size_t column) const;

  // The width of the margin of line numbers, pixels.
  int margin_width() const;

 protected:
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Margin;
  void paint_margin(QPaintEvent* event);
  void show_marks();

  Margin* margin_;
  std::vector<TextMark> marks_;
};

}  // namespace velmor
