#include "app/runtime_folder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace velmor {

void provide_runtime_folder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  static QTemporaryDir runtime;  // owner-only; removed when the program ends
  if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

}  // namespace velmor
