// Loading one of the library builds into the process-wide bridge. Each test
// runs in its own process, so every test starts with an empty bridge.
#pragma once

#include <QtCore/QByteArray>

#include "business_layer/src/native/native_lib.h"
#include "tools/testing/await.h"

namespace korvella::native::testing {

// `dirVariable` names the folder of the build to load (set by the test's CMake).
inline void useBuild(const char* dirVariable) { qputenv("KORVELLA_NATIVE_LIB_DIR", qgetenv(dirVariable)); }

inline void initWith(const char* dirVariable) {
  useBuild(dirVariable);
  korvella::testing::run([] { return NativeLib::instance().init(); });
}

}  // namespace korvella::native::testing
