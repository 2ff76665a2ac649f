// The program's options that run without a display: they do their work and
// return the exit status.
#pragma once

#include <string_view>

namespace velmor {

// True when the command line asks for one of the headless modes (or --help,
// --version): its first argument is a mode's option.
bool is_headless_request(int argc, char** argv);

// True for an option that starts a headless mode ("--png", "--help", ...).
bool is_headless_option(std::string_view option);

// Runs that mode on the offscreen platform and returns the exit status.
int run_headless(int argc, char** argv);

}  // namespace velmor
