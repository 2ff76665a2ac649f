// The context menu of a diagram window, on a right click or the menu key:
// "Guardar imagen…" asks for a file name and writes the whole diagram there
// (as SVG when the name ends in ".svg", as PNG when it ends in ".png"), and
// "Copiar imagen" puts the whole diagram on the clipboard as an image. Both
// draw what whole_picture.h draws, so they hold what `--whole` writes. Below
// them the window's zoom: "Ampliar", "Reducir", "Tamaño real (100 %)" and
// "Ajustar a la ventana".
//
// The menu attaches itself to its window and goes with it. The file dialog
// is a seam: tests put a function there that answers without a dialog.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "engine/result.h"
#include "view/diagram_window.h"

class QAction;
class QMenu;

namespace velmor::diagram {

class ImageMenu : public QObject {
  Q_OBJECT

 public:
  // The name of the file to write, starting from `suggested` (a path); an
  // empty name when the user gave none.
  using AskFileName = std::function<QString(QWidget& parent, const QString& suggested)>;
  // Where a failure to save or to copy goes; the window stays open.
  using ReportFailure = std::function<void(const Failure&)>;

  ImageMenu(DiagramWindow& window, ReportFailure report, AskFileName ask_file_name);

  QMenu& menu() const { return *menu_; }
  QAction& save_action() const { return *save_; }  // "Guardar imagen…"
  QAction& copy_action() const { return *copy_; }  // "Copiar imagen"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void save_image();
  void copy_image();

  DiagramWindow& window_;
  ReportFailure report_;
  AskFileName ask_file_name_;
  QMenu* menu_;    // a child of the window
  QAction* save_;  // owned by menu_
  QAction* copy_;  // owned by menu_
};

// The desktop's save dialog, in the folder of `suggested`, offering PNG and
// SVG; a name typed without an ending takes that of the chosen kind.
QString ask_in_file_dialog(QWidget& parent, const QString& suggested);

// The menu on `window`, with the desktop's dialog; the window owns it.
ImageMenu& add_image_menu(DiagramWindow& window, ImageMenu::ReportFailure report);

}  // namespace velmor::diagram
