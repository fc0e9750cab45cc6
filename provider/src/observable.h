// A process-wide observable value outside the container (the signed-in user,
// the current selection, the router's redirect target).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "provider/src/provider.h"

namespace korvella::provider {

template <class T>
class ObservableValue {
 public:
  using ListenerId = std::uint64_t;

  explicit ObservableValue(T initial = T{}) : value_(std::move(initial)) {}
  ObservableValue(const ObservableValue&) = delete;
  ObservableValue& operator=(const ObservableValue&) = delete;

  const T& value() const { return value_; }

  // Listeners run at once, in the order they were added, when the value
  // changes by ==.
  void setValue(T next) {
    if (sameValue(value_, next)) return;
    value_ = std::move(next);
    notify();
  }

  ListenerId addListener(std::function<void()> listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void removeListener(ListenerId id) {
    for (auto& entry : listeners_)
      if (entry.id == id) entry.fn = nullptr;  // compacted after notifying
    if (notifying_ == 0) compact();
  }

 private:
  struct Entry {
    ListenerId id;
    std::function<void()> fn;
  };
  void notify() {
    ++notifying_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].fn) {
        auto fn = listeners_[i].fn;  // a listener may remove itself
        fn();
      }
    }
    if (--notifying_ == 0) compact();
  }
  void compact() {
    std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }

  T value_;
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
  int notifying_ = 0;
};

}  // namespace korvella::provider
