// Runs a call command in the background; a failure is logged with what was being done, never raised, since
// the engine and the service requests tell the user about their own failures.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include <qcoro/qcorotask.h>

#include "extensions/src/logger.h"

namespace korvella::call {

template <class F>
void runLogging(F command, const char* what) {
  [](F run, const char* label) -> QCoro::Task<> {
    try {
      co_await run();
    } catch (const std::exception& e) {
      log::warning(std::string(label) + " failed: " + e.what());
    }
  }(std::move(command), what);
}

}  // namespace korvella::call
