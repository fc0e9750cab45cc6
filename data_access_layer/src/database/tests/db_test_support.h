// Helpers shared by the database tests.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "data_access_layer/src/database/app_database.h"

namespace korvella::db::testing {

// QCoro::waitFor of this QCoro version never returns when the task throws;
// this one runs a loop until the task ends and rethrows its failure.
template <typename T>
QCoro::Task<> awaitRunner(QCoro::Task<T> task, std::optional<T>* result, std::exception_ptr* error, bool* done,
                          QEventLoop* loop) {
  try {
    result->emplace(co_await std::move(task));
  } catch (...) {
    *error = std::current_exception();
  }
  *done = true;
  loop->quit();
}

inline QCoro::Task<> awaitRunnerVoid(QCoro::Task<> task, std::exception_ptr* error, bool* done, QEventLoop* loop) {
  try {
    co_await std::move(task);
  } catch (...) {
    *error = std::current_exception();
  }
  *done = true;
  loop->quit();
}

template <typename T>
T await(QCoro::Task<T>&& task) {
  QEventLoop loop;
  std::optional<T> result;
  std::exception_ptr error;
  bool done = false;
  auto runner = awaitRunner<T>(std::move(task), &result, &error, &done, &loop);
  if (!done) loop.exec();
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

inline void await(QCoro::Task<>&& task) {
  QEventLoop loop;
  std::exception_ptr error;
  bool done = false;
  auto runner = awaitRunnerVoid(std::move(task), &error, &done, &loop);
  if (!done) loop.exec();
  if (error) std::rethrow_exception(error);
}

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
