#include "business_layer/src/providers/online_handler/handle_channel_overwrite_changed.h"

#include <memory>

#include "business_layer/proto_gen/channel.pb.h"
#include "business_layer/proto_gen/community.pb.h"
#include "business_layer/proto_gen/role.pb.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_support.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"

namespace korvella::bl {

using models::ChannelType;

namespace {

void fireChannelHangUp(const std::string& channelId) {
  GlobalEventHangUp event;
  event.roomId = channelId;
  event.reason = LeavingReason::hangUp;
  GlobalEvents::instance().fire(std::move(event));
}

// The group chat was left or disbanded elsewhere: only the local steps.
void dropGroupChat(provider::Ref& ref, const std::string& channelId) {
  fireChannelHangUp(channelId);
  ref.notifier(dmsProvider)._remove(channelId);
  GlobalEventGroupChatOperate event;
  event.channelId = channelId;
  event.operation = GroupChatOperateType::quit;
  event.userId = loggedInUserId();
  GlobalEvents::instance().fire(std::move(event));
}

}  // namespace

QCoro::Task<> handleAddChannelMessage(provider::Ref& ref, const channel::AddChannelMessage& payload) {
  const std::string communityId = event_conv::idText(payload.community_id());
  const std::string channelId = event_conv::idText(payload.channel_id());
  const ChannelType type = models::channelTypeFromValue(payload.type());
  if (type == ChannelType::unknown || type == ChannelType::groupChat) return []() -> QCoro::Task<> { co_return; }();

  auto channel = std::make_shared<models::ChannelStruct>();
  for (const auto& item : payload.overwrites()) {
    models::ChannelOverwrite o;
    o.allow = event_conv::bits(item.allow());
    o.deny = event_conv::bits(item.deny());
    o.isUser = item.is_user();
    o.id = event_conv::idText(item.relation_id());
    o.channelId = channelId;
    channel->overwrites.insertOrAssign(o.id, o);
  }
  channel->channelId = channelId;
  channel->communityId = communityId;
  channel->name = payload.name();
  channel->type = type;
  channel->parentId = event_conv::idText(payload.parent_id());
  channel->position = payload.position();
  channel->description = payload.description();
  channel->rateLimitPerUser = payload.rate_limit_per_user();
  if (payload.has_link()) channel->link = payload.link();
  channel->flags = 0;
  return ref.notifier(communityProvider(event_conv::communityKey(communityId))).addChannel(std::move(channel));
}

void handleUpdateChannelMessage(provider::Ref& ref, const channel::UpdateChannelMessage& payload) {
  // The transform outlives this call; it keeps its own copy of the payload.
  auto changes = std::make_shared<channel::UpdateChannelMessage>(payload);
  community_detail::startDetached(
      ref.notifier(channelsProvider)
          .updateChannelWith(event_conv::idText(payload.channel_id()),
                             [changes](const models::ChannelPtr& held) -> models::ChannelPtr {
                               auto next = std::make_shared<models::ChannelStruct>(*held);
                               const auto& p = *changes;
                               if (p.has_name()) next->name = p.name();
                               if (p.has_description()) next->description = p.description();
                               if (p.has_rate_limit_per_user()) next->rateLimitPerUser = p.rate_limit_per_user();
                               if (p.has_parent_id()) next->parentId = event_conv::idText(p.parent_id());
                               if (p.has_link()) next->link = p.link();
                               if (p.has_flags()) next->flags = p.flags();
                               return next;
                             }),
      "Failed to store the changed channel");
}

void handleChannelDeleted(provider::Ref& ref, const channel::DelChannelMessage& payload) {
  const std::string communityId = event_conv::idText(payload.community_id());
  const std::string channelId = event_conv::idText(payload.channel_id());
  if (const auto dm = ref.read(dmProvider(channelId)); dm && dm->type == ChannelType::groupChat) {
    dropGroupChat(ref, channelId);
    return;
  }
  fireChannelHangUp(channelId);
  community_detail::startDetached(
      ref.notifier(communityProvider(event_conv::communityKey(communityId))).deleteChannel(communityId, channelId),
      "Failed to delete the channel");
  GlobalEventDeleteChannel event;
  event.communityId = communityId;
  event.channelId = channelId;
  event.byUser = false;
  GlobalEvents::instance().fire(std::move(event));
}

void handleChannelOverwriteChanged(provider::Ref& ref, const role::ChannelOverwrite& payload) {
  const std::string channelId = event_conv::idText(payload.channel_id());
  const std::string relationId = event_conv::idText(payload.relation_id());
  auto& overwrites = ref.notifier(overwritesProvider(channelId));
  if (payload.is_deleted()) {
    overwrites.deleteOverwrite(relationId);
    return;
  }
  models::ChannelOverwrite o;
  o.allow = event_conv::bits(payload.allow());
  o.deny = event_conv::bits(payload.deny());
  o.isUser = payload.is_user();
  o.id = relationId;
  o.channelId = channelId;
  overwrites.updateOverwrite(o);
}

void handleCommunityMemberNotification(provider::Ref& ref, const community::CommunityMemberNotification& payload) {
  const std::string communityId = event_conv::idText(payload.community_id());
  const auto& disable = payload.communication_disable();
  if (event_conv::idText(disable.forbid_user_id()) != loggedInUserId()) return;
  if (!payload.has_communication_disable()) return;
  ref.notifier(communityProvider(event_conv::communityKey(communityId)))
      .muteMemberLocal(event_conv::secondsToTime(disable.disable_expire()));
}

}  // namespace korvella::bl
