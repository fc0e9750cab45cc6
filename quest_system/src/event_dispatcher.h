// A synchronous broadcast stream: listeners run inside `dispatch`, in the order they subscribed. Nodes, the root and
// the triggers of the quest engine each own one. A dispatcher must not dispatch again while it delivers an event
// (std::logic_error); once destroyed it delivers nothing more and its listeners' `onDone` has run.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace korvella::quest {

// A listener's handle. Cancelling stops further deliveries, also from inside a delivery; it outlives the dispatcher
// safely. Dropping the handle does not cancel.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<bool> active) : active_(std::move(active)) {}
  void cancel() {
    if (auto a = active_.lock()) *a = false;
    active_.reset();
  }
  bool isActive() const {
    auto a = active_.lock();
    return a && *a;
  }

 private:
  std::weak_ptr<bool> active_;
};

template <class Event>
class EventDispatcher {
 public:
  using Listener = std::function<void(const Event&)>;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher() = default;

  Subscription on(Listener listener, std::function<void()> onDone = {}) {
    auto entry = std::make_shared<Entry>();
    entry->active = std::make_shared<bool>(!destroyed_);
    entry->listener = std::move(listener);
    entry->onDone = std::move(onDone);
    if (destroyed_) {
      if (entry->onDone) entry->onDone();
      return Subscription(entry->active);
    }
    entries_.push_back(entry);
    return Subscription(entry->active);
  }

  void dispatch(const Event& event) {
    if (destroyed_) return;
    if (delivering_) throw std::logic_error("an event stream cannot dispatch while it delivers an event");
    delivering_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{delivering_};
    // A snapshot: listeners may subscribe or cancel while the event is delivered.
    const auto entries = entries_;
    for (const auto& e : entries)
      if (*e->active) e->listener(event);
    prune();
  }

  bool isDestroyed() const { return destroyed_; }

  void destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    const auto entries = std::move(entries_);
    entries_.clear();
    for (const auto& e : entries) {
      if (!*e->active) continue;
      *e->active = false;
      if (e->onDone) e->onDone();
    }
  }

  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += *e->active ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    std::shared_ptr<bool> active;
    Listener listener;
    std::function<void()> onDone;
  };
  void prune() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !*e->active; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  bool delivering_ = false;
  bool destroyed_ = false;
};

}  // namespace korvella::quest
