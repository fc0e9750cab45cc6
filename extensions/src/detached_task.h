// Starts a task nobody awaits. Its failures have been shown to the user by the task itself (a toast, a
// dialog), so they end here instead of escaping into the event loop.
#pragma once

#include <exception>

#include <qcoro/qcorotask.h>

namespace korvella {

inline void runDetached(QCoro::Task<> task) {
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception&) {
    }
  }(std::move(task));
}

}  // namespace korvella
