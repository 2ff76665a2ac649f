// The context menu of a diagram window, offscreen: a right click and the
// menu key open it with its two entries and the window's zoom below them;
// "Guardar imagen…" writes a PNG or an SVG of the whole diagram by the
// chosen name (the dialog replaced by an answer), refuses any other name
// and does nothing when no name is given;
// "Copiar imagen" leaves an image of the whole diagram on the clipboard.
// Failures go to the reporter, never to a dialog.
#include "view/image_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QSvgRenderer>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/view/seven_states.h"
#include "view/whole_picture.h"

namespace velmor::diagram {
namespace {

using testing::in_picture;
using testing::outline_ends_inked;
using testing_support::TempDir;

// A seven-state NFA window with its menu; the dialog answers `answer` and
// records what it was offered; failures are recorded.
class ImageMenuTest : public ::testing::Test {
 protected:
  ImageMenuTest() : window_(testing::seven_states_afnd()) {
    window_.setObjectName(QStringLiteral("AFND"));
    menu_ = new ImageMenu(
        window_, [this](const Failure& failure) { failures_.push_back(failure); },
        [this](QWidget& parent, const QString& suggested) {
          EXPECT_EQ(&parent, &window_);
          suggested_ = suggested;
          return answer_;
        });
  }

  QString in_dir(const char* name) const {
    return QString::fromStdString((dir_.path() / name).string());
  }

  TempDir dir_;
  DiagramWindow window_;
  ImageMenu* menu_;  // owned by window_
  QString answer_;
  QString suggested_;
  std::vector<Failure> failures_;
};

QStringList entries(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << action->text();
  return texts;
}

TEST_F(ImageMenuTest, RightClickAndMenuKeyOpenItWithItsEntries) {
  window_.show();
  const QStringList expected = {QStringLiteral("Guardar imagen…"),
                                QStringLiteral("Copiar imagen"),
                                QString(),  // the separator
                                QStringLiteral("Ampliar"),
                                QStringLiteral("Reducir"),
                                QStringLiteral("Tamaño real (100 %)"),
                                QStringLiteral("Ajustar a la ventana")};

  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(40, 50),
                          window_.mapToGlobal(QPoint(40, 50)));
  QCoreApplication::sendEvent(&window_, &click);
  EXPECT_TRUE(menu_->menu().isVisible());
  EXPECT_EQ(entries(menu_->menu()), expected);
  EXPECT_EQ(menu_->menu().pos(), window_.mapToGlobal(QPoint(40, 50))) << "at the pointer";
  menu_->menu().hide();

  // The menu key with the pointer outside the window: in its middle.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(-300, -300),
                        window_.mapToGlobal(QPoint(-300, -300)));
  QCoreApplication::sendEvent(&window_, &key);
  EXPECT_TRUE(menu_->menu().isVisible());
  EXPECT_EQ(menu_->menu().pos(), window_.mapToGlobal(window_.rect().center()));
  menu_->menu().hide();
}

TEST_F(ImageMenuTest, SaveOffersTheWindowsNameAndWritesThePngOfTheWholeDiagram) {
  answer_ = in_dir("diagrama.PNG");
  menu_->save_action().trigger();
  EXPECT_EQ(suggested_, QDir::current().filePath(QStringLiteral("AFND.png")));
  ASSERT_TRUE(failures_.empty()) << failures_.front().message;

  const QImage saved(answer_, "PNG");
  ASSERT_FALSE(saved.isNull());
  const QRect area = whole_extent(window_);
  EXPECT_EQ(saved.size(), area.size());
  EXPECT_EQ(outline_ends_inked(saved, in_picture(window_.model().at("fig_estado", 7), area)), 4);
}

TEST_F(ImageMenuTest, SaveWritesAnSvgWhenTheNameSaysSo) {
  answer_ = in_dir("diagrama.svg");
  menu_->save_action().trigger();
  ASSERT_TRUE(failures_.empty()) << failures_.front().message;
  QSvgRenderer saved(answer_);
  ASSERT_TRUE(saved.isValid());
  EXPECT_EQ(saved.viewBox().size(), whole_extent(window_).size());
  QFile file(answer_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.read(8).startsWith("\x89PNG"));
}

TEST_F(ImageMenuTest, SaveRefusesOtherNamesAndDoesNothingWithoutOne) {
  answer_ = in_dir("diagrama.jpg");
  menu_->save_action().trigger();
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_NE(failures_[0].message.find("diagrama.jpg"), std::string::npos);
  EXPECT_NE(failures_[0].message.find(".png o en .svg"), std::string::npos);
  EXPECT_FALSE(failures_[0].ends_program);
  EXPECT_FALSE(QFile::exists(answer_));

  answer_.clear();
  menu_->save_action().trigger();
  EXPECT_EQ(failures_.size(), 1u) << "no name, no file, no report";
  EXPECT_TRUE(QDir(QString::fromStdString(dir_.path().string())).isEmpty());
}

TEST_F(ImageMenuTest, SaveThatCannotWriteIsReported) {
  answer_ = in_dir("no/existe/diagrama.png");
  menu_->save_action().trigger();
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].message,
            "No se puede escribir \"" + answer_.toStdString() + "\": la carpeta no existe.");
}

TEST_F(ImageMenuTest, CopyLeavesTheWholeDiagramOnTheClipboard) {
  QGuiApplication::clipboard()->clear();
  menu_->copy_action().trigger();
  ASSERT_TRUE(failures_.empty()) << failures_.front().message;
  const QImage copied = QGuiApplication::clipboard()->image();
  const QRect area = whole_extent(window_);
  ASSERT_EQ(copied.size(), area.size());
  EXPECT_GT(copied.width(), window_.client_size().width());
  EXPECT_EQ(outline_ends_inked(copied, in_picture(window_.model().at("fig_estado", 7), area)), 4);
  EXPECT_EQ(outline_ends_inked(copied, in_picture(window_.model().at("fig_estado", 1), area)), 4);
}

TEST(ImageMenu, CopyOfADiagramTooLargeForAnImageIsReported) {
  Window model("Lejos", 7425, 4620, Background::kLightGrey, qt_measure());
  Control circle;
  circle.shape = Shape::kCircle;
  circle.width = circle.height = 615;
  model.add_array("fig_estado", circle);
  Control& far = model.create("fig_estado", 1);
  far.visible = true;
  far.left = 600000;
  far.top = 2000;
  Control& near = model.create("fig_estado", 2);
  near.visible = true;
  DiagramWindow window(std::move(model));
  std::vector<Failure> failures;
  ImageMenu menu(
      window, [&](const Failure& failure) { failures.push_back(failure); },
      [](QWidget&, const QString&) { return QString(); });

  QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
  menu.copy_action().trigger();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].message.find("píxeles"), std::string::npos) << failures[0].message;
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes")) << "left as it was";
}

}  // namespace
}  // namespace velmor::diagram
