/*
 * Lists problems in a table under a heading that counts them, and hands the place of an activated
 * row to on_activated. The numbers travel with the rows as item data under Qt::UserRole:
 * show_problems() stores them and the handler connected in the constructor reads them back. A new
 * list replaces the old one whole.
 */
#include "app/problems_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "view/program_look.h"

namespace velmor {

ProblemsWindow::ProblemsWindow(QWidget* parent)
    : QWidget(parent), heading_(new QLabel), table_(new QTreeWidget) {
  setObjectName(QStringLiteral("Problemas"));
  setWindowTitle(QStringLiteral("Problemas del archivo"));
  setWindowIcon(window_icon());
  table_->setColumnCount(3);
  table_->setHeaderLabels(
      {QStringLiteral("Línea"), QStringLiteral("Columna"), QStringLiteral("Problema")});
  table_->setRootIsDecorated(false);
  table_->setUniformRowHeights(true);
  table_->setWordWrap(false);
  table_->header()->setStretchLastSection(true);
  connect(table_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    // With no handler set, activating a row does nothing.
    if (!on_activated || !item->data(0, Qt::UserRole).isValid()) return;
    on_activated(item->data(0, Qt::UserRole).toULongLong(),
                 item->data(1, Qt::UserRole).toULongLong());
  });
  auto* column = new QVBoxLayout(this);
  column->addWidget(heading_);
  column->addWidget(table_, 1);
  resize(640, 300);
}

void ProblemsWindow::show_problems(const QString& file_name,
                                   const std::vector<TextMark>& problems) {
  const auto errors =
      std::count_if(problems.begin(), problems.end(), [](const TextMark& p) { return p.error; });
  // Whatever is not an error counts as a warning.
  const auto warnings = static_cast<long>(problems.size()) - errors;
  // "1 error, 2 avisos", "ningún aviso": counted as a student reads them.
  const auto counted = [](long n, const QString& one, const QString& many) {
    if (n == 0) return "ningún " + one;
    return QString::number(n) + " " + (n == 1 ? one : many);
  };
  heading_->setText(problems.empty()
                        ? "«" + file_name + "» está bien escrito: ningún problema."
                        : "«" + file_name + "»: " + counted(errors, "error", "errores") + ", " +
                              counted(warnings, "aviso", "avisos") +
                              ". Doble clic para ir a la línea en el editor.");
  // Clearing deletes the old rows; the new ones belong to the table once they are added below.
  table_->clear();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(problems.size()));
  for (const TextMark& problem : problems) {
    // A line or column of 0 means no place, and its cell stays empty.
    auto* row = new QTreeWidgetItem(
        {problem.line ? QString::number(problem.line) : QString(),
         problem.column ? QString::number(problem.column) : QString(),
         (problem.error ? QStringLiteral("Error: ") : QStringLiteral("Aviso: ")) +
             problem.message});
    // The number is kept apart from the cell's text, which is empty for 0. The handler passes a 0
    // on as it is, so its receiver must accept one.
    row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(problem.line)));
    row->setData(1, Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(problem.column)));
    // Rows do not wrap, so a long message may be cut; the tooltip has it whole.
    row->setToolTip(2, problem.message);
    row->setForeground(2, listed_colour(problem));
    rows.append(row);
  }
  table_->addTopLevelItems(rows);
  // The last column stretches over what is left, so the two number columns alone are fitted.
  table_->resizeColumnToContents(0);
  table_->resizeColumnToContents(1);
}

}  // namespace velmor
