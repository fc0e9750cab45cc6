// Runs an event loop until a task ends and returns its value or rethrows its
// failure. QCoro::waitFor of the QCoro we build with never returns when the
// awaited task throws, so tests use this instead.
#pragma once

#include <QtCore/QEventLoop>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

namespace korvella::testing {

namespace detail {

template <typename T>
QCoro::Task<> runTask(QCoro::Task<T> task, std::optional<T>* result, std::exception_ptr* error, bool* done,
                      QEventLoop* loop) {
  try {
    result->emplace(co_await std::move(task));
  } catch (...) {
    *error = std::current_exception();
  }
  *done = true;
  loop->quit();
}

inline QCoro::Task<> runVoidTask(QCoro::Task<> task, std::exception_ptr* error, bool* done, QEventLoop* loop) {
  try {
    co_await std::move(task);
  } catch (...) {
    *error = std::current_exception();
  }
  *done = true;
  loop->quit();
}

}  // namespace detail

template <typename T>
T await(QCoro::Task<T>&& task) {
  QEventLoop loop;
  std::optional<T> result;
  std::exception_ptr error;
  bool done = false;
  auto runner = detail::runTask<T>(std::move(task), &result, &error, &done, &loop);
  if (!done) loop.exec();
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

inline void await(QCoro::Task<>&& task) {
  QEventLoop loop;
  std::exception_ptr error;
  bool done = false;
  auto runner = detail::runVoidTask(std::move(task), &error, &done, &loop);
  if (!done) loop.exec();
  if (error) std::rethrow_exception(error);
}

}  // namespace korvella::testing
