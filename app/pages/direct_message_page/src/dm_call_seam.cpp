#include "app/pages/direct_message_page/src/dm_call_seam.h"

#include <optional>

#include <QtCore/QUrl>

#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/leaving_reason.h"

namespace korvella::dm_page {

DmCallPorts& dmCallPorts() {
  static DmCallPorts ports;
  return ports;
}

DmPageLinks& dmPageLinks() {
  // A group's title opens its info beside the conversation (a dialog on the desktop); its phone, when no call
  // runs, the picker of members to ring; its invite action, the group's invite dialog.
  static DmPageLinks links{
      .openGroupInfo = [](const std::string& id) { chat::showGroupChatInfo(id); },
      .createGroupCall =
          [](const std::string& id) {
            chat::openGroupRoute(QStringLiteral("/group-chat-call?channel-id=") +
                                 QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(id))));
          },
      .inviteFriends = [](const std::string& id) { chat::openGroupInviteFriends(id); }};
  return links;
}

const provider::StateProvider<bool> immediateHangupClosingProvider{"immediateHangupClosingProvider", false,
                                                                   provider::Lifetime::keepAlive};

bool userHangUp(provider::Container& container, const std::string& channelId) {
  const std::optional<std::string> room = container.read(bl::currentRoomIdProvider);
  if (!room || *room != channelId) return false;
  container.notifier(immediateHangupClosingProvider).set(true);
  // The closing mark ends with the room; one room closes at a time, so a later hang-up replaces the watch.
  static provider::Subscription closing;
  closing = container.listen(bl::currentRoomIdProvider,
                             [&container, channelId](const auto*, const std::optional<std::string>& next) {
                               if (next && *next == channelId) return;
                               container.notifier(immediateHangupClosingProvider).set(false);
                             });
  GlobalEvents::instance().fire(GlobalEventHangUp{.roomId = channelId, .reason = LeavingReason::hangUp, .detail = {}});
  return true;
}

}  // namespace korvella::dm_page
