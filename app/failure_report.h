// How a failure reaches the user. There is one way for the whole program:
// start-up and every event handler hand a Failure to report_failure(), and
// an exception that escapes a handler (a fault of the program itself) is
// caught in Application::notify() and reported the same way.
//
// A report writes its message on standard error and shows it in a message
// box captioned with the program's name (not on the offscreen platform,
// where no one could close it). A failure that ends the program
// (nearly all of them) then ends it with exit status 1 once the box is
// closed; the ones that do not (the DFA's size limits, a diagram's
// budget) let the handler carry on.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

#include "engine/result.h"
#include "process/program_run.h"  // internal_failure()

namespace velmor {

void report_failure(const Failure& failure);

// The report's first half alone: the message as one line on standard error.
void write_failure_line(const Failure& failure);

// Whether a message box can be shown: not on the offscreen and minimal
// platforms, where no one could close it.
bool can_show_a_box();

// What follows the line on standard error: by default the message box and,
// for a failure that ends the program, the end. Tests put a recorder here so
// that nothing waits on a dialog and the test process goes on; with a
// presenter that returns, report_failure() returns too. Gives back the
// presenter it replaces.
using FailurePresenter = std::function<void(const Failure&)>;
FailurePresenter set_failure_presenter(FailurePresenter presenter);

// The program's QApplication: the same, plus the net for exceptions that
// escape an event handler.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace velmor
