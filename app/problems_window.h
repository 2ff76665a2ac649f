// The window "Problemas del archivo": the problems the checker found in the
// file read last, one a row with its line, column and message, errors
// before warnings in file order as the checker gives them. A double click
// (or Enter) on a row asks for the editor at that place.
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <vector>

#include "app/text_editor.h"

class QLabel;
class QTreeWidget;

namespace velmor {

class ProblemsWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit ProblemsWindow(QWidget* parent = nullptr);

  // The problems of the file named `file_name`; an empty list says there
  // are none.
  void show_problems(const QString& file_name, const std::vector<TextMark>& problems);

  QTreeWidget& table() const { return *table_; }

  // Line and column of the row chosen.
  std::function<void(std::size_t line, std::size_t column)> on_activated;

 private:
  QLabel* heading_;
  QTreeWidget* table_;
};

}  // namespace velmor
