#include "app/failure_report.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "view/program_look.h"

namespace velmor {
namespace {

void show_box(const Failure& failure) {
  QMessageBox box(failure.ends_program ? QMessageBox::Critical : QMessageBox::Warning,
                  QString::fromUtf8(kCaption), QString::fromStdString(failure.message));
  box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  if (failure.ends_program) box.setInformativeText(QStringLiteral("El programa termina."));
  box.exec();
}

void show_box_and_end(const Failure& failure) {
  if (can_show_a_box()) show_box(failure);
  if (failure.ends_program) {
    // Ends here, from inside the handler: nothing of the run is worth
    // unwinding, and the program keeps no files or settings to save.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
  }
}

FailurePresenter& presenter() {
  static FailurePresenter current = show_box_and_end;
  return current;
}

}  // namespace

// A box on a platform without a screen (offscreen, minimal) would wait for a
// click that can never come; there the line on standard error is the report.
bool can_show_a_box() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void write_failure_line(const Failure& failure) {
  std::fprintf(stderr, "%s\n", failure.message.c_str());
  std::fflush(stderr);
}

void report_failure(const Failure& failure) {
  write_failure_line(failure);
  presenter()(failure);
}

FailurePresenter set_failure_presenter(FailurePresenter replacement) {
  FailurePresenter previous = std::move(presenter());
  presenter() = replacement ? std::move(replacement) : FailurePresenter(show_box_and_end);
  return previous;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    report_failure(internal_failure(e));
  } catch (...) {
    report_failure(Failure{"Error interno del programa."});
  }
  return false;
}

}  // namespace velmor
