// A broadcast stream of the call components. Listeners receive each value after the step that added it has
// returned (on the UI thread's microtask queue), in the order added; a cancelled listener receives nothing
// more, and a closed stream takes no further values.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "provider/src/microtask.h"

namespace korvella::video_room {

class StreamSubscription {
 public:
  StreamSubscription() = default;
  explicit StreamSubscription(std::shared_ptr<bool> active) : active_(std::move(active)) {}
  void cancel() {
    if (active_) *active_ = false;
    active_.reset();
  }
  bool active() const { return active_ && *active_; }

 private:
  std::shared_ptr<bool> active_;
};

template <class T>
class Broadcast {
 public:
  Broadcast() : state_(std::make_shared<State>()) {}
  Broadcast(const Broadcast&) = delete;
  Broadcast& operator=(const Broadcast&) = delete;

  StreamSubscription listen(std::function<void(const T&)> callback) {
    auto active = std::make_shared<bool>(true);
    state_->listeners.push_back({active, std::move(callback)});
    return StreamSubscription(active);
  }

  // False when the stream is closed and the value was dropped.
  bool add(T value) {
    if (state_->closed) return false;
    std::vector<Listener> targets;
    for (const auto& l : state_->listeners)
      if (*l.active) targets.push_back(l);
    if (targets.empty()) return true;
    provider::microtask::post([targets = std::move(targets), value = std::move(value)] {
      for (const auto& l : targets)
        if (*l.active) l.callback(value);
    });
    return true;
  }

  void close() {
    state_->closed = true;
    state_->listeners.clear();
  }
  bool isClosed() const { return state_->closed; }

 private:
  struct Listener {
    std::shared_ptr<bool> active;
    std::function<void(const T&)> callback;
  };
  struct State {
    std::vector<Listener> listeners;
    bool closed = false;
  };
  std::shared_ptr<State> state_;
};

// Work that several callers wait for; each resumes on a later microtask once it is complete. Its failure is
// kept for the one caller that owns the work; waiting itself never raises.
class SharedCompletion {
 public:
  void complete(std::exception_ptr error = nullptr) {
    state_->done = true;
    state_->error = error;
    auto waiting = std::move(state_->waiting);
    for (auto h : waiting) provider::microtask::post([h] { h.resume(); });
  }
  bool done() const { return state_->done; }
  std::exception_ptr error() const { return state_->error; }

 private:
  struct State {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiting;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();

 public:
  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> h) const { state->waiting.push_back(h); }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }
};

// Resumes after every value already added to a broadcast stream has been delivered.
struct NextMicrotask {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    provider::microtask::post([h] { h.resume(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace korvella::video_room
