// Starting Qt's platform without Qt's abort. When the platform cannot start
// (no display at all, or a DISPLAY naming a server that is gone), the
// QApplication constructor reports a fatal message, advising a reinstall,
// and aborts. start_application() turns that into one Spanish line on
// standard error and exit status 1.
//
// Qt takes its own options (-style, -platform, -display, ...) out of argc
// and argv as it starts, so the caller reads what is left.
#pragma once

#include <memory>

#include "app/failure_report.h"

namespace velmor {

std::unique_ptr<Application> start_application(int& argc, char** argv);

// Qt's own dialogs and buttons in Spanish, whatever the user's locale (the
// program speaks only Spanish): Qt's translations as the system installs
// them (Debian's qt6-translations-l10n). False when they are not there; the
// dialogs then stay in English.
bool use_spanish_translations(QCoreApplication& app);

}  // namespace velmor
