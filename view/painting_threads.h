// The threads Qt's painting works on besides the caller's. Qt's raster
// painting hands the parts of a large image's conversion (a style's frame
// pixmap, a picture's pixels) to its global thread pool and waits for every
// part. A pool thread that cannot start, for want of address space for its
// stack under a memory limit, takes its part with it: the wait never ends,
// and neither does the application's teardown, which waits for the pool.
//
// So the pool's threads are started once, before anything is painted: as
// many as the system lets start at once (tried first with threads of our
// own of the same small stack), each kept for the whole run, and the pool
// held to those, so that it never has to start another one while painting.
#pragma once

namespace velmor::diagram {

// False when not one thread can start, or one that could did not after
// all; then nothing may be painted, and the run must end at once (the pool
// may be waiting for a thread that will never run).
bool start_painting_threads();

}  // namespace velmor::diagram
