// A broadcast stream without replay: any number of listeners, each sees only what is added after it
// subscribed. Listeners may cancel themselves, add listeners or close the stream while being called.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace korvella::quill {

template <class T>
class BroadcastStream {
  struct Entry {
    std::function<void(const T&)> onData;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
    bool active = true;
  };
  // Held apart from the stream object, so a delivery can finish after the stream is destroyed and
  // a subscription can outlive it.
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    bool closed = false;
  };

 public:
  // Cancels on destruction.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(std::weak_ptr<State> state, std::shared_ptr<Entry> entry)
        : state_(std::move(state)), entry_(std::move(entry)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        // Ends the subscription held so far; otherwise its entry would stay in the list with
        // nothing left to cancel it.
        cancel();
        state_ = std::move(other.state_);
        entry_ = std::move(other.entry_);
      }
      return *this;
    }
    ~Subscription() { cancel(); }
    void cancel() {
      if (!entry_) return;
      // Clearing the flag stops a delivery that is already walking its own copy of the list; the
      // erase alone would not reach that copy.
      entry_->active = false;
      if (auto state = state_.lock()) std::erase(state->entries, entry_);
      entry_.reset();
    }

   private:
    std::weak_ptr<State> state_;
    std::shared_ptr<Entry> entry_;
  };

  [[nodiscard]] Subscription listen(std::function<void(const T&)> onData,
                                    std::function<void(std::exception_ptr)> onError = {},
                                    std::function<void()> onDone = {}) {
    auto entry = std::make_shared<Entry>(Entry{std::move(onData), std::move(onError), std::move(onDone)});
    if (state_->closed) {
      // On a closed stream onDone runs before listen() returns, and the caller gets an empty
      // subscription.
      entry->active = false;
      if (entry->onDone) entry->onDone();
      return {};
    }
    state_->entries.push_back(entry);
    return Subscription(state_, entry);
  }

  // False when the stream is closed (the value goes nowhere).
  bool add(const T& value) { return deliver(&Entry::onData, value); }
  bool addError(std::exception_ptr error) { return deliver(&Entry::onError, error); }

  void close() {
    if (state_->closed) return;
    state_->closed = true;
    // Moved to a local, so an onDone callback may cancel subscriptions or destroy the stream while
    // the loop runs.
    auto entries = std::move(state_->entries);
    state_->entries.clear();
    for (const auto& entry : entries) {
      if (!entry->active) continue;
      entry->active = false;
      if (entry->onDone) entry->onDone();
    }
  }

  bool isClosed() const { return state_->closed; }
  bool hasListener() const { return !state_->entries.empty(); }

 private:
  template <class Callback, class Arg>
  bool deliver(Callback Entry::*callback, const Arg& arg) {
    // Held locally: a listener may destroy the stream's owner.
    auto state = state_;
    if (state->closed) return false;
    // A copy, so callbacks may change the real list. A listener added during the delivery does not
    // get this value.
    const auto entries = state->entries;
    for (const auto& entry : entries)
      if (entry->active && !state->closed && (*entry.*callback)) (*entry.*callback)(arg);
    // True means the stream was open at the start, even if nobody listened or a listener closed it
    // midway.
    return true;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace korvella::quill
