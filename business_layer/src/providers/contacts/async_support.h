// Small waiting tools of the contact state: a bounded wait, a result that
// several callers share, and a lock that queues coroutines.
#pragma once

#include <QtCore/QTimer>

#include <chrono>
#include <coroutine>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::bl::contacts {

namespace detail {
template <class T>
struct Pending {
  std::optional<T> value;
  std::exception_ptr error;
  bool done = false;
  bool timedOut = false;
  std::vector<std::coroutine_handle<>> waiters;

  void finish() {
    done = true;
    for (auto h : std::exchange(waiters, {})) h.resume();
  }
};

template <class T>
QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<Pending<T>> p) {
  try {
    p->value.emplace(co_await std::move(task));
  } catch (...) {
    p->error = std::current_exception();
  }
  p->finish();
}

template <class T>
struct PendingAwaiter {
  std::shared_ptr<Pending<T>> p;
  bool await_ready() const { return p->done || p->timedOut; }
  void await_suspend(std::coroutine_handle<> h) { p->waiters.push_back(h); }
  void await_resume() const {}
};
}  // namespace detail

// The task's value, or nothing when it fails or outlasts `limit`; the task
// itself runs on to its end.
template <class T>
QCoro::Task<std::optional<T>> boundedWait(QCoro::Task<T> task, std::chrono::milliseconds limit) {
  auto p = std::make_shared<detail::Pending<T>>();
  detail::drive<T>(std::move(task), p);
  if (!p->done) {
    QTimer::singleShot(limit, [p] {
      if (p->done) return;
      p->timedOut = true;
      for (auto h : std::exchange(p->waiters, {})) h.resume();
    });
    detail::PendingAwaiter<T> wait{p};
    co_await wait;
  }
  if (!p->done || p->error) co_return std::nullopt;
  co_return std::move(p->value);
}

inline QCoro::Task<bool> asValue(QCoro::Task<> task) {
  co_await std::move(task);
  co_return true;
}

// One running operation whose result every caller gets.
template <class T>
class Shared {
 public:
  explicit Shared(QCoro::Task<T> task) : p_(std::make_shared<detail::Pending<T>>()) {
    detail::drive<T>(std::move(task), p_);
  }
  QCoro::Task<T> result() const {
    auto p = p_;
    if (!p->done) {
      detail::PendingAwaiter<T> wait{p};
      co_await wait;
    }
    if (p->error) std::rethrow_exception(p->error);
    T value = *p->value;
    co_return value;
  }
  bool done() const { return p_->done; }

 private:
  std::shared_ptr<detail::Pending<T>> p_;
};

// A first-come lock for coroutines on one thread.
class AsyncLock {
 public:
  class Guard {
   public:
    explicit Guard(AsyncLock* lock) : lock_(lock) {}
    Guard(Guard&& o) noexcept : lock_(std::exchange(o.lock_, nullptr)) {}
    Guard(const Guard&) = delete;
    ~Guard() {
      if (lock_) lock_->release();
    }

   private:
    AsyncLock* lock_;
  };
  struct Awaiter {
    AsyncLock* lock;
    bool await_ready() {
      if (lock->held_) return false;
      lock->held_ = true;
      return true;
    }
    void await_suspend(std::coroutine_handle<> h) { lock->queue_.push_back(h); }
    Guard await_resume() { return Guard(lock); }
  };
  Awaiter acquire() { return Awaiter{this}; }

 private:
  void release() {
    if (queue_.empty()) {
      held_ = false;
      return;
    }
    auto next = queue_.front();  // the lock passes on held
    queue_.pop_front();
    next.resume();
  }
  bool held_ = false;
  std::deque<std::coroutine_handle<>> queue_;
};

}  // namespace korvella::bl::contacts
