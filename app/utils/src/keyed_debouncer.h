// Process-wide debouncing by key: a request waits its delay and is replaced by any newer request under the
// same key, whoever makes it; only the last one runs.
#pragma once

#include <QtCore/QString>

#include <chrono>
#include <functional>

namespace korvella::app::utils {

class KeyedDebouncer {
 public:
  static void debounce(const QString& key, std::chrono::milliseconds delay, std::function<void()> action);
  static void cancel(const QString& key);
  static bool pending(const QString& key);
};

}  // namespace korvella::app::utils
