#include "app/global_events/src/global_processors.h"

#include "app/global_events/src/call_processors.h"
#include "app/global_events/src/service_checks.h"
#include "extensions/src/logger.h"

namespace korvella::global_events {

GlobalProcessors::~GlobalProcessors() {
  for (auto& e : events) e.cancel();
}

QCoro::Task<> startSession(provider::Container& container) {
  // The socket binds with the token the renewal leaves, so it waits for it.
  co_await checkTokenRenewal();
  try {
    co_await optionsAfterGetDeviceId();
  } catch (const std::exception& e) {
    log::error(std::string("Failed to connect the socket: ") + e.what());
  }
  co_await fetchLoggedUserInfo(container);
}

std::unique_ptr<GlobalProcessors> installGlobalProcessors(provider::Container& container) {
  auto set = std::make_unique<GlobalProcessors>();
  // When the page is created.
  startSession(container);
  checkEmailVerifyStatus();
  checkIpChangeVerifyStatus();
  // When it is first built.
  set->checks = checkAppUpdate(container);
  listenerMoveVideoRoomMember(set->events);
  listenerCommunityEvent(set->events);
  listenTokenExpired(set->session);
  listenerHangup(set->events);
  listenerNewIMCallOverlay(set->events);
  listenerEmailNeedVerify(set->session);
  listenGlobalEvents(set->notifications, container);
  listenSocketCommandEvents(set->session, container);
  return set;
}

}  // namespace korvella::global_events
