// The program's command line, and the modes that run without a display:
// they do their work and return the exit status.
#pragma once

#include "process/command_line.h"

namespace velmor {

// Reads the command line and runs the mode it names: `open_window`, the
// desktop program's start (app/main.cc), when it begins with no mode's
// option; otherwise a headless mode, on the offscreen platform, or --help or
// --version. The exit status.
int run_velmor(int& argc, char** argv, ModeRun open_window);

}  // namespace velmor
