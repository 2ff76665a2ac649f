// What the window tests run after closing a window: the deletions it left
// pending, then the events those post.
#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace velmor::testing_support {

inline void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace velmor::testing_support
