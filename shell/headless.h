// The program's options that run without a display: they do their work and
// return the exit status.
#pragma once

namespace velmor {

// True when the command line asks for one of the headless modes (or --help).
bool is_headless_request(int argc, char** argv);

// Runs that mode on the offscreen platform and returns the exit status.
int run_headless(int argc, char** argv);

}  // namespace velmor
