// Helpers shared by the database tests.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "tools/testing/await.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "data_access_layer/src/database/app_database.h"

namespace korvella::db::testing {

using korvella::testing::await;

// A settable clock in ms since the epoch.
struct TestClock {
  std::shared_ptr<std::atomic<int64_t>> now = std::make_shared<std::atomic<int64_t>>(1'700'000'000'000);
  std::function<int64_t()> function() const {
    return [n = now] { return n->load(); };
  }
};

inline DatabaseSettings testSettings(const QTemporaryDir& dir, const TestClock& clock, std::string key = {}) {
  DatabaseSettings s;
  if (!key.empty()) s.key = std::move(key);
  s.folder = dir.path();
  s.clock = clock.function();
  return s;
}

}  // namespace korvella::db::testing
