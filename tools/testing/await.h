// Runs an event loop until a task ends and returns its value or rethrows its
// failure. QCoro::waitFor of the QCoro we build with never returns when the
// awaited task throws, so tests use this instead. A task that ends at once
// makes no loop: quitting one that never ran still wakes the thread's event
// dispatcher, a system call per await that benchmarks would count.
#pragma once

#include <QtCore/QEventLoop>

#include <QtTest/QTest>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <qcoro/qcorotask.h>

namespace korvella::testing {

namespace detail {

template <typename T>
QCoro::Task<> runTask(QCoro::Task<T> task, std::optional<T>* result, std::exception_ptr* error, bool* done,
                      QEventLoop** loop) {
  try {
    result->emplace(co_await std::move(task));
  } catch (...) {
    *error = std::current_exception();
  }
  *done = true;
  if (*loop) (*loop)->quit();
}

inline QCoro::Task<> runVoidTask(QCoro::Task<> task, std::exception_ptr* error, bool* done, QEventLoop** loop) {
  try {
    co_await std::move(task);
  } catch (...) {
    *error = std::current_exception();
  }
  *done = true;
  if (*loop) (*loop)->quit();
}

// Turns an event loop until `done`, unless it is already; `running` names the loop meanwhile, for the task to quit.
inline void waitUntil(const bool& done, QEventLoop*& running) {
  if (done) return;
  QEventLoop loop;
  running = &loop;
  loop.exec();
  running = nullptr;
}

}  // namespace detail

template <typename T>
T await(QCoro::Task<T>&& task) {
  QEventLoop* running = nullptr;
  std::optional<T> result;
  std::exception_ptr error;
  bool done = false;
  auto runner = detail::runTask<T>(std::move(task), &result, &error, &done, &running);
  detail::waitUntil(done, running);
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

inline void await(QCoro::Task<>&& task) {
  QEventLoop* running = nullptr;
  std::exception_ptr error;
  bool done = false;
  auto runner = detail::runVoidTask(std::move(task), &error, &done, &running);
  detail::waitUntil(done, running);
  if (error) std::rethrow_exception(error);
}

// Runs the task that `make()` returns and hands back its value or rethrows its
// failure. The task is made inside the runner, so arguments bound in `make`
// live as long as the task; gives up after 30 s.
template <typename F>
auto run(F make) {
  using T = typename std::invoke_result_t<F&>::value_type;
  std::exception_ptr error;
  bool done = false;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
  auto body = [&]() -> QCoro::Task<void> {
    try {
      if constexpr (std::is_void_v<T>)
        co_await make();
      else
        value.emplace(co_await make());
    } catch (...) {
      error = std::current_exception();
    }
    done = true;
  };
  auto task = body();
  if (!QTest::qWaitFor([&] { return done; }, 30000)) throw std::runtime_error("the task did not finish");
  if (error) std::rethrow_exception(error);
  if constexpr (!std::is_void_v<T>) return std::move(*value);
}

// The exception of type E that `make()`'s task failed with, if any.
template <class E, class F>
std::optional<E> failure(F make) {
  try {
    run(std::move(make));
  } catch (const E& e) {
    return e;
  } catch (...) {
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace korvella::testing
