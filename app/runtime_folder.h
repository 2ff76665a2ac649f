// Qt keeps sockets and locks in the session's runtime folder,
// XDG_RUNTIME_DIR. A session may give none (a batch job, a container, a
// desktop started without a login manager), and Qt then complains on
// standard error; the program brings a private folder of its own instead.
#pragma once

namespace velmor {

// Before the QApplication: when XDG_RUNTIME_DIR is unset or empty, points it
// at a fresh owner-only folder that is removed when the program ends.
void provide_runtime_folder();

}  // namespace velmor
