/*
 * Filters a diagram window's events so that a context-menu request opens a popup, whose first two
 * actions run the save and copy slots. Both slots draw the window's whole extent and hand a
 * failure to the same callback. Saving first asks for a path, and the ending of that path picks
 * the writer.
 */
#include "view/image_menu.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <optional>

#include "engine/line_text.h"
#include "view/whole_picture.h"

namespace velmor::diagram {

// The window is the Qt parent of both this object and the menu, so its destruction deletes them.
// menu_ is declared before save_ and copy_, which are built by calling it; that order has to stay.
ImageMenu::ImageMenu(DiagramWindow& window, ReportFailure report, AskFileName ask_file_name)
    : QObject(&window),
      window_(window),
      report_(std::move(report)),
      ask_file_name_(std::move(ask_file_name)),
      menu_(new QMenu(&window)),
      save_(menu_->addAction(QStringLiteral("Guardar imagen…"))),
      copy_(menu_->addAction(QStringLiteral("Copiar imagen"))) {
  // Then the window's zoom, with the keys that do the same.
  menu_->addSeparator();
  for (QAction* action : window.zoom_actions()) menu_->addAction(action);
  connect(save_, &QAction::triggered, this, &ImageMenu::save_image);
  connect(copy_, &QAction::triggered, this, &ImageMenu::copy_image);
  window.installEventFilter(this);
}

// A right click and the menu key both reach the window as a context-menu
// request. From the keyboard the pointer may be anywhere; the menu then
// opens in the middle of the window.
bool ImageMenu::eventFilter(QObject* watched, QEvent* event) {
  // False lets the event go on to its receiver, so other events behave as if no filter were
  // installed.
  if (watched != &window_ || event->type() != QEvent::ContextMenu) return false;
  const auto* request = static_cast<QContextMenuEvent*>(event);
  QPoint at = request->pos();
  // A keyboard request that already points inside the window keeps its position.
  if (request->reason() == QContextMenuEvent::Keyboard && !window_.rect().contains(at)) {
    at = window_.rect().center();
  }
  // popup() returns at once, and the chosen action's slot runs later from the event loop. It takes
  // screen coordinates, hence the mapping.
  menu_->popup(window_.mapToGlobal(at));
  return true;
}

void ImageMenu::save_image() {
  // A window without an object name suggests diagrama.png in the current folder.
  const QString stem =
      window_.objectName().isEmpty() ? QStringLiteral("diagrama") : window_.objectName();
  const QString path = ask_file_name_(window_, QDir::current().filePath(stem + ".png"));
  // An empty path means the user backed out, which is no failure.
  if (path.isEmpty()) return;

  const QRect area = whole_extent(window_);
  std::optional<Failure> failure;
  // Case is ignored: "afd.SVG" is written as SVG, while "afd.jpg" or a bare "afd" is reported and
  // nothing is written.
  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    failure = write_svg(window_, area, path);
  } else if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
    failure = write_png(window_, area, path);
  } else {
    failure = Failure{"No se guarda \"" + line_text(path.toStdString()) +
                          "\": el nombre tiene que terminar en .png o en .svg.",
                      false};
  }
  if (failure) report_(*failure);
}

void ImageMenu::copy_image() {
  // A failed drawing returns before the clipboard is touched, so its earlier content stays.
  Result<QImage> image = picture_image(window_, whole_extent(window_));
  if (!image) {
    report_(image.failure());
    return;
  }
  QGuiApplication::clipboard()->setImage(image.value());
}

QString ask_in_file_dialog(QWidget& parent, const QString& suggested) {
  const QString png = QStringLiteral("Imagen PNG (*.png)");
  const QString svg = QStringLiteral("Imagen SVG (*.svg)");
  QFileDialog dialog(&parent, QStringLiteral("Guardar imagen"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked below, in Spanish
  dialog.setNameFilters({png, svg});
  dialog.setDefaultSuffix(QStringLiteral("png"));
  // The suffix starts as png, matching the first filter, and follows each change: "afd" becomes
  // afd.svg once SVG is selected.
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg](const QString& filter) {
        dialog.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
      });
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Carpeta:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Guardar"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
  dialog.setDirectory(QFileInfo(suggested).absolutePath());
  dialog.selectFile(QFileInfo(suggested).fileName());

  // Declining a replacement opens the dialog again for another name; only cancelling it leaves the
  // loop with an empty path.
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    const QString chosen = dialog.selectedFiles().front();
    if (!QFileInfo::exists(chosen)) return chosen;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Guardar imagen"),
                         "\"" + QFileInfo(chosen).fileName() + "\" ya existe. ¿Reemplazarlo?",
                         QMessageBox::NoButton, &parent);
    QPushButton* replace =
        question.addButton(QStringLiteral("Reemplazar"), QMessageBox::AcceptRole);
    question.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    question.exec();
    // Closing the question in some other way also counts as declining.
    if (question.clickedButton() == replace) return chosen;
  }
  return {};
}

ImageMenu& add_image_menu(DiagramWindow& window, ImageMenu::ReportFailure report) {
  return *new ImageMenu(window, std::move(report), ask_in_file_dialog);
}

}  // namespace velmor::diagram
