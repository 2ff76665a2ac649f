// The test program for the windows: offscreen, with the program's own
// QApplication, with every failure report recorded by the tests instead
// of waiting on a message box, and with the program's settings in a
// temporary folder of their own rather than the user's.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

#include "app/failure_report.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  velmor::Application app(argc, argv);
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  velmor::set_failure_presenter([](const velmor::Failure& failure) {
    ADD_FAILURE() << "unexpected failure report: " << failure.message;
  });
  return RUN_ALL_TESTS();
}
