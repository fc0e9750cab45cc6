// The processors a mounted home page keeps running, installed in their order;
// destroying the result cancels every subscription they made.
#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "app/global_events/src/notification_processors.h"
#include "app/global_events/src/session_processors.h"

namespace korvella::provider {
class Container;
}

namespace korvella::global_events {

struct GlobalProcessors {
  SessionSubscriptions session;
  NotificationSubscriptions notifications;
  std::vector<GlobalEventSubscription> events;  // cancelled on destruction
  std::shared_ptr<void> checks;                 // the update watch
  ~GlobalProcessors();
};

// The once-per-home-page steps: renewal, then the socket with the token it
// leaves; the refresh of the signed-in user; the verification checks.
QCoro::Task<> startSession(provider::Container& container);

// Everything, as the home page performs it when it is created and first built.
std::unique_ptr<GlobalProcessors> installGlobalProcessors(provider::Container& container);

}  // namespace korvella::global_events
