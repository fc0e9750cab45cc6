/*
 * Queues fired events and delivers them from a posted Qt event, so that no subscriber runs inside
 * the call that fired. Each event takes a sequence number, and each subscriber remembers the
 * number that was next when it joined; comparing the two keeps earlier events from it. The queue
 * and the subscriber lists have no lock, so firing, subscribing and cancelling belong on the
 * thread that first called instance(), where delivery runs.
 */
#include "business_layer/src/global_events/global_events.h"

#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>

#include "extensions/src/logger.h"

namespace korvella {

namespace {
// Registered at run time so that the number does not clash with other custom event types in the
// process.
const QEvent::Type kDeliverEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}

struct GlobalEvents::Impl : QObject {
  struct Subscriber {
    std::uint64_t id;
    std::uint64_t since;  // first event sequence it may receive
    QPointer<QObject> context;
    // A QPointer is null both when no context was given and when the context has died; this flag
    // tells the two apart.
    bool hasContext;
    std::function<void(const GlobalEvent&)> callback;
  };
  struct Queued {
    std::uint64_t sequence;
    std::type_index type;
    std::shared_ptr<const GlobalEvent> event;
  };

  // Subscribers by event class; the null key holds those of every event.
  std::unordered_map<std::type_index, std::vector<std::shared_ptr<Subscriber>>> byType;
  std::vector<std::shared_ptr<Subscriber>> all;
  // An id is present exactly while its subscription is active. A null value means the subscriber
  // is in the list for every event.
  std::unordered_map<std::uint64_t, const std::type_info*> typeOf;
  std::deque<Queued> queue;
  std::uint64_t nextSequence = 1;
  std::uint64_t delivering = 0;  // the event being delivered
  std::uint64_t nextId = 1;
  bool posted = false;

  void post() {
    // One posted event serves the whole queue: three fires in a row post once, and that pass
    // delivers all three.
    if (posted) return;
    posted = true;
    QCoreApplication::postEvent(this, new QEvent(kDeliverEvent));
  }

  void deliver(const Queued& q) {
    auto run = [&](const std::vector<std::shared_ptr<Subscriber>>& list) {
      auto snapshot = list;  // a callback may (un)subscribe
      for (const auto& s : snapshot) {
        // An empty callback means the subscription was cancelled during this pass, though the
        // snapshot still lists it. With event 5 queued, a new subscriber gets since = 6, and 6 > 5
        // skips it.
        if (!s->callback || s->since > q.sequence) continue;
        if (s->hasContext && !s->context) continue;
        try {
          s->callback(*q.event);
        } catch (const std::exception& e) {
          log::error(std::string("Uncaught error in an event subscriber: ") + e.what());
        } catch (...) {
          log::error("Uncaught error in an event subscriber");
        }
      }
    };
    // A callback may call deliverPending and start a nested delivery; restoring the outer number
    // keeps deliveringSequence right for the remaining subscribers.
    const std::uint64_t outer = std::exchange(delivering, q.sequence);
    auto it = byType.find(q.type);
    if (it != byType.end()) run(it->second);
    // Subscribers of every event hear it after those of its own class, whatever order they joined
    // in.
    run(all);
    delivering = outer;
  }

  // Delivers what was queued before this pass; later events wait a turn.
  void deliverBatch() {
    // Cleared before any callback runs, so that an event fired by one can post the next pass.
    posted = false;
    std::size_t count = queue.size();
    // The queue is checked as well as the count because a nested deliverPending may already have
    // emptied it.
    while (count-- > 0 && !queue.empty()) {
      Queued q = std::move(queue.front());
      queue.pop_front();
      deliver(q);
    }
    if (!queue.empty()) post();
  }

  bool event(QEvent* e) override {
    if (e->type() != kDeliverEvent) return QObject::event(e);
    deliverBatch();
    return true;
  }

  void remove(std::uint64_t id) {
    auto t = typeOf.find(id);
    // Cancelling twice, or after the context's destruction removed the subscription, ends here.
    if (t == typeOf.end()) return;
    auto& list = t->second ? byType[std::type_index(*t->second)] : all;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->callback = nullptr;
        list.erase(it);
        break;
      }
    }
    typeOf.erase(t);
  }
};

GlobalEvents::GlobalEvents() : impl_(std::make_unique<Impl>()) {}

GlobalEvents& GlobalEvents::instance() {
  static GlobalEvents* bus = new GlobalEvents;  // lives to the end of the process
  return *bus;
}

void GlobalEvents::fireTyped(const std::type_info& type, std::shared_ptr<const GlobalEvent> event) {
  impl_->queue.push_back({impl_->nextSequence++, std::type_index(type), std::move(event)});
  impl_->post();
}

std::uint64_t GlobalEvents::nextSequence() const { return impl_->nextSequence; }
std::uint64_t GlobalEvents::deliveringSequence() const { return impl_->delivering; }

// Repeats until nothing is queued, so events fired by the callbacks are delivered too.
void GlobalEvents::deliverPending() {
  while (!impl_->queue.empty()) impl_->deliverBatch();
}

GlobalEventSubscription GlobalEvents::add(const std::type_info* type, QObject* context,
                                          std::function<void(const GlobalEvent&)> callback) {
  auto s = std::make_shared<Impl::Subscriber>();
  s->id = impl_->nextId++;
  s->since = impl_->nextSequence;
  s->context = context;
  s->hasContext = context != nullptr;
  s->callback = std::move(callback);
  const std::uint64_t id = s->id;
  if (type) {
    impl_->byType[std::type_index(*type)].push_back(std::move(s));
  } else {
    impl_->all.push_back(std::move(s));
  }
  impl_->typeOf[id] = type;
  if (context) {
    // Captures the id instead of the subscriber, so the signal finds nothing to do if the
    // subscription was cancelled earlier.
    QObject::connect(context, &QObject::destroyed, impl_.get(), [impl = impl_.get(), id] { impl->remove(id); });
  }
  return GlobalEventSubscription(id);
}

void GlobalEventSubscription::cancel() {
  // Ids start at 1, so 0 marks a handle without a subscription. Copies of a handle keep their id,
  // which remove() then no longer finds.
  if (id_) GlobalEvents::instance().impl_->remove(id_);
  id_ = 0;
}

bool GlobalEventSubscription::active() const {
  return id_ && GlobalEvents::instance().impl_->typeOf.count(id_) > 0;
}

std::string_view toQueryValue(GlobalEventUnauthorizedReason reason) {
  switch (reason) {
    case GlobalEventUnauthorizedReason::tokenExpired:
      return "token-expired";
    case GlobalEventUnauthorizedReason::deviceDeleted:
      return "device-deleted";
    case GlobalEventUnauthorizedReason::banned:
      return "banned";
  }
  return "token-expired";
}

std::optional<GlobalEventUnauthorizedReason> unauthorizedReasonFromQuery(std::string_view value) {
  for (auto r : {GlobalEventUnauthorizedReason::tokenExpired, GlobalEventUnauthorizedReason::deviceDeleted,
                 GlobalEventUnauthorizedReason::banned})
    if (toQueryValue(r) == value) return r;
  return std::nullopt;
}

}  // namespace korvella
