#include "business_layer/src/providers/online_handler/handle_ban.h"

#include <memory>

#include "business_layer/proto_gen/report.pb.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_support.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"
#include "business_layer/src/providers/online_handler/hangup_helpers.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/small_utils.h"

namespace korvella::bl {

void handleBan(provider::Ref& ref, const report::Ban& payload) {
  std::optional<QDateTime> end;
  if (payload.has_ban_expire()) end = event_conv::secondsToTime(payload.ban_expire());
  if (payload.has_channel_id())
    _banChannel(ref, event_conv::idText(payload.channel_id()), end);
  else if (payload.has_user_id())
    _banUser(ref, event_conv::idText(payload.user_id()), end);
  else if (payload.has_community_id())
    _banCommunity(ref, event_conv::idText(payload.community_id()), end);
}

void _banChannel(provider::Ref& ref, const std::string& channelId, const std::optional<QDateTime>& end) {
  if (const auto dm = ref.read(dmProvider(channelId))) {
    _banDmChannel(ref, *dm, end);
    return;
  }
  if (ref.read(channelsProvider).find(channelId)) _banCommunityChannel(ref, channelId, end);
}

void _banCommunityChannel(provider::Ref& ref, const std::string& channelId, const std::optional<QDateTime>& end) {
  const auto* held = ref.read(channelsProvider).find(channelId);
  if (!held) return;
  auto next = std::make_shared<models::ChannelStruct>(**held);
  next->banExpiryTime = end;
  community_detail::startDetached(ref.notifier(channelsProvider).updateChannel(std::move(next)),
                                  "Failed to store the channel ban");
  hangUpIfCurrentRoom(ref, channelId);
}

void _banDmChannel(provider::Ref& ref, const models::DmChannelStruct& channel, const std::optional<QDateTime>& end) {
  models::DmChannelStruct next = channel;
  next.banExpiryTime = end;
  ref.notifier(dmsProvider).updateChannel(std::move(next));
}

void _banUser(provider::Ref& ref, const std::string& userId, const std::optional<QDateTime>& end) {
  if (userId != loggedInUserId() || !ref.read(userProvider(userId)) || !end) return;
  if (ExpirationUtils::isExpired(*end)) return;
  setBannedAccount(QString::fromStdString(userId), *end);
  GlobalEventUnauthorized event;
  event.reason = GlobalEventUnauthorizedReason::banned;
  GlobalEvents::instance().fire(std::move(event));
  hangUpCurrentRoom(ref);
}

void _banCommunity(provider::Ref& ref, const std::string& communityId, const std::optional<QDateTime>& end) {
  if (!ref.read(communityProvider(event_conv::communityKey(communityId)))) return;
  ref.notifier(communitiesProvider).ban(communityId, end);
  if (selectedCommunityAndChannel().value().communityId == QString::fromStdString(communityId))
    GlobalEvents::instance().fire<GlobalEventBackHome>();
  hangUpIfInCommunity(ref, communityId);
}

}  // namespace korvella::bl
