// Allocations that fail end the run at once, with the lack of memory's one
// line and exit status 1 (process/program_run.h), instead of returning
// nothing to their caller.
//
// Why: much of what a run of velmor calls was written for systems where
// memory never runs out, and under an address-space limit (ulimit -v) it
// does. Qt's painting and text layout are compiled without exceptions and
// dereference the null pointer they get back; GLib aborts; fontconfig
// prints a screenful of errors and goes on half configured. Our own code
// would throw std::bad_alloc, which cannot pass through Qt's frames either.
// The one place all of them go through is the C library's malloc, so the
// program provides malloc itself (and its relatives: calloc, realloc,
// the aligned ones): each gives what the C library's own gives, and when
// that is nothing, ends the run there.
//
// They come with end_run_on_failed_allocation(), from the same file: a
// program that calls it has them from its first allocation on, and they
// change nothing until the call (made by the headless modes; the desktop
// program reports lack of memory in its message box). Not under the address
// sanitizer, which provides malloc itself.
#pragma once

namespace velmor {

void end_run_on_failed_allocation();

// Within its scope, on its thread, a failed allocation gives nothing back
// as the C library's does: for the one allocation whose caller has a better
// answer than the end of the run (an image's pixels, refused with the
// image's size).
class FallibleAllocations {
 public:
  FallibleAllocations();
  ~FallibleAllocations();
  FallibleAllocations(const FallibleAllocations&) = delete;
  FallibleAllocations& operator=(const FallibleAllocations&) = delete;

 private:
  bool before_;
};

}  // namespace velmor
