/*
 * A plain text editor with line numbers at its left and marks on the places that have problems.
 * set_marks() stores the marks, and from that one list come the underlines, the red line numbers
 * and the tooltips. The number strip is a child widget that hands its painting back to the editor,
 * which also reserves its room and places it. Marks count lines and columns from 1 while Qt's
 * blocks and positions count from 0, so the code converts by one in both directions.
 */
#include "app/text_editor.h"

#include <QFontDatabase>
#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

namespace velmor {

QColor listed_colour(const TextMark& mark) {
  return mark.error ? QColor(170, 0, 0) : QColor(120, 90, 0);
}

class TextEditor::Margin final : public QWidget {
 public:
  explicit Margin(TextEditor& editor) : QWidget(&editor), editor_(editor) {}
  QSize sizeHint() const override { return QSize(editor_.margin_width(), 0); }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_.paint_margin(event); }

 private:
  TextEditor& editor_;
};

TextEditor::TextEditor(QWidget* parent) : QPlainTextEdit(parent), margin_(new Margin(*this)) {
  // Set before the first margin_width(), which measures a digit in this font.
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(false);
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(margin_width(), 0, 0, 0); });
  // On a vertical scroll the strip shifts its pixels by the same distance; otherwise just the band
  // of lines that changed is painted again.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy != 0) {
      margin_->scroll(0, dy);
    } else {
      margin_->update(0, rect.y(), margin_->width(), rect.height());
    }
  });
  // blockCountChanged comes only with a change, so the room for the first numbers is reserved
  // here.
  setViewportMargins(margin_width(), 0, 0, 0);
}

int TextEditor::margin_width() const {
  int digits = 1;
  // One digit for each division by ten: 250 lines give 3 and 1000 give 4. The minimum of 3 below
  // keeps the width steady up to 999 lines.
  for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

// Qt also calls this when the viewport is resized, so a margin widened by setViewportMargins()
// gets its new geometry here.
void TextEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  margin_->setGeometry(QRect(area.left(), area.top(), margin_width(), area.height()));
}

void TextEditor::paint_margin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  painter.setFont(font());
  QTextBlock block = firstVisibleBlock();
  // In viewport coordinates, scrolling included. The viewport has no top margin, so the same
  // heights hold in the strip and the numbers line up with the text.
  double top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int height = fontMetrics().height();
  const QColor plain = palette().color(QPalette::PlaceholderText);
  // Walks down from the first visible block and stops below the area to paint, so the cost depends
  // on what is on screen and not on the length of the file.
  while (block.isValid() && top <= event->rect().bottom()) {
    if (block.isVisible() && top + height >= event->rect().top()) {
      // A line with an error has its number in red.
      const std::size_t line = static_cast<std::size_t>(block.blockNumber()) + 1;
      const bool error = std::any_of(marks_.begin(), marks_.end(), [line](const TextMark& mark) {
        return mark.line == line && mark.error;
      });
      painter.setPen(error ? QColor(200, 0, 0) : plain);
      painter.drawText(0, static_cast<int>(top), margin_->width() - 4, height, Qt::AlignRight,
                       QString::number(line));
    }
    top += blockBoundingRect(block).height();
    block = block.next();
  }
}

void TextEditor::set_marks(std::vector<TextMark> marks) {
  // Stored first, because show_marks() and the strip's repaint both read marks_.
  marks_ = std::move(marks);
  show_marks();
  margin_->update();
}

// A mark covers its column's character, or the whole line for column 0 (or
// a column past the line's end, such as a missing closing quote's).
void TextEditor::show_marks() {
  QList<QTextEdit::ExtraSelection> selections;
  selections.reserve(static_cast<qsizetype>(marks_.size()));
  for (const TextMark& mark : marks_) {
    const QTextBlock block = document()->findBlockByNumber(static_cast<int>(mark.line) - 1);
    // A mark whose line is not in the document is left out.
    if (!block.isValid()) continue;
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(block);
    // length() counts the block's separator too. For "abc" this gives 3: column 2 selects just the
    // "b", and column 4 falls to the whole line.
    const int length = block.length() - 1;
    const int column = static_cast<int>(mark.column);
    if (column >= 1 && column <= length) {
      selection.cursor.setPosition(block.position() + column - 1);
      selection.cursor.setPosition(block.position() + column, QTextCursor::KeepAnchor);
    } else {
      selection.cursor.setPosition(block.position() + length, QTextCursor::KeepAnchor);
    }
    selection.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    selection.format.setUnderlineColor(mark.error ? QColor(220, 0, 0) : QColor(200, 150, 0));
    // A tint as well: a wavy line under a space or a quote is easy to miss.
    selection.format.setBackground(mark.error ? QColor(255, 215, 215) : QColor(255, 238, 190));
    selections.append(selection);
  }
  setExtraSelections(selections);
}

void TextEditor::go_to(std::size_t line, std::size_t column) {
  const QTextBlock block =
      document()->findBlockByNumber(static_cast<int>(std::max<std::size_t>(line, 1)) - 1);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  const int length = block.length() - 1;
  if (column >= 1)
    cursor.setPosition(block.position() + std::min(static_cast<int>(column) - 1, length));
  setTextCursor(cursor);
  centerCursor();
  setFocus();
}

QString TextEditor::messages_at(std::size_t line, std::size_t column) const {
  QStringList messages;
  for (const TextMark& mark : marks_) {
    if (mark.line != line) continue;
    // The same rule as in show_marks(): a mark for column 0 or past the line's end answers
    // anywhere on its line.
    if (mark.column == 0 || mark.column == column ||
        mark.column > static_cast<std::size_t>(
                          document()->findBlockByNumber(static_cast<int>(line) - 1).length() - 1)) {
      messages << mark.message;
    }
  }
  return messages.join(QLatin1Char('\n'));
}

bool TextEditor::viewportEvent(QEvent* event) {
  // Just tooltips are handled here; the viewport's other events, painting and resizing among them,
  // must reach the base class.
  if (event->type() != QEvent::ToolTip) return QPlainTextEdit::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QTextCursor at = cursorForPosition(help->pos());
  const QString text = messages_at(static_cast<std::size_t>(at.blockNumber()) + 1,
                                   static_cast<std::size_t>(at.positionInBlock()) + 1);
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), text, viewport());
  }
  return true;
}

}  // namespace velmor
