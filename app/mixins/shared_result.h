// A result that many coroutines may await while one producer fills it in.
#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korvella::mixins {

template <typename T>
class SharedResult {
  struct State {
    std::optional<T> value;
    std::vector<std::coroutine_handle<>> waiters;
  };

 public:
  SharedResult() : s_(std::make_shared<State>()) {}

  bool ready() const { return s_->value.has_value(); }
  // Resumes every waiter in the order they came; later awaits complete at once.
  void set(T value) {
    s_->value = std::move(value);
    auto waiters = std::move(s_->waiters);
    for (auto h : waiters) h.resume();
  }
  bool operator==(const SharedResult& other) const { return s_ == other.s_; }

  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<State> s;
      bool await_ready() const { return s->value.has_value(); }
      void await_suspend(std::coroutine_handle<> h) { s->waiters.push_back(h); }
      T await_resume() const { return *s->value; }
    };
    return Awaiter{s_};
  }

 private:
  std::shared_ptr<State> s_;
};

}  // namespace korvella::mixins
