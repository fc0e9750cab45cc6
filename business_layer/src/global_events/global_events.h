// The process-wide event bus. `fire` queues an event and returns at once;
// subscribers get it on a later turn of the event loop, in firing order. It
// has no memory: an event reaches only those subscribed when it was fired.
//
//   GlobalEvents::instance().fire(GlobalEventUnauthorized{.reason = ...});
//   auto sub = GlobalEvents::instance().subscribe<GlobalEventHangUp>(this, [](const GlobalEventHangUp& e) {...});
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <type_traits>
#include <typeinfo>

#include "business_layer/src/global_events/global_event_records.h"

class QObject;

namespace korvella {

class GlobalEvents;

// Cancels one subscription. Destroying the handle does not cancel: the
// owner cancels it when it is disposed (or ties it to a context object).
class GlobalEventSubscription {
 public:
  GlobalEventSubscription() = default;
  void cancel();
  bool active() const;

 private:
  friend class GlobalEvents;
  explicit GlobalEventSubscription(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class GlobalEvents {
 public:
  static GlobalEvents& instance();

  template <class E>
  void fire(std::shared_ptr<const E> event) {
    static_assert(std::is_base_of_v<GlobalEvent, E> && !std::is_same_v<E, GlobalEvent>);
    if (event) fireTyped(typeid(E), std::move(event));
  }
  template <class E>
  void fire(E event) {
    fire(std::make_shared<const E>(std::move(event)));
  }
  // Events without fields go out as one shared instance per class.
  template <class E>
  void fire() {
    static const auto shared = std::make_shared<const E>();
    fire(shared);
  }

  // Events of class E (every event for GlobalEvent). With a context, the
  // subscription ends when the context is destroyed.
  template <class E = GlobalEvent, class F>
  GlobalEventSubscription subscribe(QObject* context, F callback) {
    return add(typeid(E) == typeid(GlobalEvent) ? nullptr : &typeid(E), context,
               [cb = std::move(callback)](const GlobalEvent& e) { cb(static_cast<const E&>(e)); });
  }
  template <class E = GlobalEvent, class F>
  GlobalEventSubscription listen(F callback) {
    return subscribe<E>(nullptr, std::move(callback));
  }

  // Runs every queued delivery now (tests).
  void deliverPending();

  // The place in firing order of the next event fired, and, while subscribers are told of an event, its place:
  // one subscriber standing for many can tell each only of events fired after it joined.
  std::uint64_t nextSequence() const;
  std::uint64_t deliveringSequence() const;

  struct Impl;

 private:
  GlobalEvents();
  void fireTyped(const std::type_info& type, std::shared_ptr<const GlobalEvent> event);
  GlobalEventSubscription add(const std::type_info* type, QObject* context,
                              std::function<void(const GlobalEvent&)> callback);
  friend class GlobalEventSubscription;
  std::unique_ptr<Impl> impl_;
};

}  // namespace korvella
