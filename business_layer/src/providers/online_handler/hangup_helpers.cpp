/*
 * Reads the current room id, tests it against a community, a room or a user, and fires the hang-up
 * event when the test passes. The checks take a container, so the store link installed here can
 * run one through the root container without a Ref.
 */
#include "business_layer/src/providers/online_handler/hangup_helpers.h"

#include "business_layer/src/providers/online_handler/handle_dm_events.h"

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/quest/quest_utils.h"

namespace korvella::bl {

namespace {

// Each check ends here, so the event has the same reason whichever of them matched, and it names
// the room that was tested.
void fireNotificationEnd(const std::string& roomId) {
  GlobalEventHangUp event;
  event.roomId = roomId;
  event.reason = LeavingReason::notificationEnd;
  GlobalEvents::instance().fire(std::move(event));
}

}  // namespace

void hangUpIfInCommunity(provider::Container& c, const std::string& communityId) {
  const std::optional<std::string> room = c.read(currentRoomIdProvider);
  if (!room) return;
  const auto* channel = c.read(channelsProvider).find(*room);
  if (channel && (*channel)->communityId == communityId) fireNotificationEnd(*room);
}

void hangUpCurrentRoom(provider::Container& c) {
  if (const std::optional<std::string> room = c.read(currentRoomIdProvider)) fireNotificationEnd(*room);
}

void hangUpIfCurrentRoom(provider::Container& c, const std::string& roomId) {
  // Without this guard an empty argument would match a current room id that is itself empty.
  if (roomId.empty()) return;
  const std::optional<std::string> room = c.read(currentRoomIdProvider);
  // An empty optional is unequal to any string, so without a call the dereference is not reached.
  if (room == roomId) fireNotificationEnd(*room);
}

void hangUpIfDmWithUser(provider::Container& c, const std::string& userId) {
  const std::optional<std::string> room = c.read(currentRoomIdProvider);
  if (!room) return;
  // The current room id serves as the conversation id; a room without a conversation record gives
  // nothing here and the call goes on.
  const auto dm = c.read(dmProvider(*room));
  if (dm && dm->recipient == userId) fireNotificationEnd(*room);
}

void installEventHandlerLinks() {
  storeLinks().hangUpIfCurrentRoom = [](const std::string& channelId) {
    // The root is looked up at each call instead of being captured, so the link does nothing while
    // there is no root container.
    if (auto* root = provider::Container::root()) hangUpIfCurrentRoom(*root, channelId);
  };
  storeLinks().initCommunityGuideQuests = [](const StoreLinks::Communities& joined,
                                             const std::optional<StoreLinks::Communities>& previous) {
    QuestUtils::initCommunityGuideQuests(joined, previous);
  };
  installPrivateConversationLink();
}

}  // namespace korvella::bl
