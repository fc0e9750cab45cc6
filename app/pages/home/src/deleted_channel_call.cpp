/*
 * Ends the user's call when its channel or community goes away. The subscription reads the current
 * room and that room's community through the ports, passes both with the event to a decision that
 * touches no state, then acts on the two flags it returns. The hang-up runs as a coroutine that is
 * not awaited, so going home doesn't wait for it.
 */
#include "app/pages/home/src/deleted_channel_call.h"

#include <exception>

#include "app/routes/src/navigation_helpers.h"
#include "app/utils/call/video_room.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/community/channels.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::home {

namespace {

// Fills only the unset ports. The defaults look up the root container and router at each call, so
// neither has to exist at subscription time.
DeletedChannelPorts withDefaults(DeletedChannelPorts p) {
  if (!p.currentRoom)
    p.currentRoom = []() -> std::optional<std::string> {
      auto* root = provider::Container::root();
      return root ? root->read(bl::currentRoomIdProvider) : std::nullopt;
    };
  if (!p.communityOf)
    p.communityOf = [](const std::string& channelId) -> std::optional<std::string> {
      auto* root = provider::Container::root();
      const auto* channel = root ? root->read(bl::channelsProvider).find(channelId) : nullptr;
      // None here makes the decision treat the call's channel as gone, which hangs up.
      if (!channel || !*channel) return std::nullopt;
      return (*channel)->communityId;
    };
  if (!p.systemHangUp)
    p.systemHangUp = [](global_events::HangupRequest request) -> QCoro::Task<> {
      if (auto& hangUp = global_events::callPorts().systemHangUp) co_await hangUp(std::move(request));
      else if (auto* root = provider::Container::root())
        co_await call::HangupCoordinator::systemHangUp(*root, std::move(request));
    };
  if (!p.backHome)
    p.backHome = [] {
      if (auto* router = utils::rootRouter()) routes::backHomeOrRoute(*router);
    };
  return p;
}

// Takes its arguments by value: the coroutine may outlive the event callback that started it.
QCoro::Task<> hangUp(DeletedChannelPorts p, std::string room) {
  global_events::HangupRequest request;
  request.targetChannelId = std::move(room);
  request.reason = LeavingReason::hangUp;
  request.source = global_events::HangupSource::system;
  try {
    co_await p.systemHangUp(std::move(request));
  } catch (const std::exception& e) {
    log::warning(std::string("hang-up after a channel deletion failed: ") + e.what());
  }
}

}  // namespace

DeletedChannelCall deletedChannelCall(const GlobalEventDeleteChannel& event, const std::optional<std::string>& room,
                                      const std::optional<std::string>& roomCommunity) {
  if (!room || room->empty()) return {};
  // The room's own deletion always hangs up; with `byUser` set the result is {true, false}, so the
  // user stays on the page.
  if (*room == event.channelId) return {true, !event.byUser};
  // Another channel's deletion leaves the call alone; its channel gone, or its community left, ends it.
  const bool communityLeft = event.channelId.empty() && event.communityId && roomCommunity == event.communityId;
  // Example: an empty channel id with community "7" ends a call held in "7" but not one in "8".
  return {!roomCommunity || communityLeft, false};
}

GlobalEventSubscription listenDeletedChannelCall(QObject* context, DeletedChannelPorts ports) {
  return GlobalEvents::instance().subscribe<GlobalEventDeleteChannel>(
      context, [p = withDefaults(std::move(ports))](const GlobalEventDeleteChannel& event) {
        const auto room = p.currentRoom();
        const auto decision = deletedChannelCall(event, room, room ? p.communityOf(*room) : std::nullopt);
        // `room` holds a value here, since the decision never hangs up without one.
        if (decision.hangUp) hangUp(p, *room);
        if (decision.backHome) p.backHome();
      });
}

}  // namespace korvella::home
