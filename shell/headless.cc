// Placeholder until the headless modes land.
#include "shell/headless.h"

#include <cstdio>

namespace velmor {

bool is_headless_request(int argc, char**) { return argc > 1; }

int run_headless(int, char**) {
  std::fputs("velmor: headless modes are not built yet\n", stderr);
  return 2;
}

}  // namespace velmor
