/*
 * Decides from the arguments alone and keeps no state, so the panel supplies the lookups and
 * stores the results. The channel choice falls from the named channel to the welcome channel to
 * the first text channel and may end in null. Keyword matching has one rule,
 * loweredInviteeMatches; inviteeMatches lower-cases both sides and then calls it.
 */
#include "app/components/search/src/invite_friends.h"

#include <chrono>

#include "business_layer/src/utils/text_utils.h"

namespace korvella::components {

using models::ChannelType;

models::ChannelPtr welcomeChannel(const InviteChannelLookup& lookup) {
  // A welcome id whose channel is not found falls through to the first text channel.
  if (lookup.welcomeChannelId && lookup.channelById)
    if (auto c = lookup.channelById(*lookup.welcomeChannelId)) return c;
  return lookup.firstTextChannel ? lookup.firstTextChannel() : nullptr;
}

models::ChannelPtr chooseInviteChannel(const std::optional<std::string>& channelId,
                                       const std::string& selectedChannelId, const InviteChannelLookup& lookup) {
  // Only an absent id is replaced by the selected one; a present but empty id skips the lookup and
  // leads to the welcome channel.
  const std::string id = channelId.value_or(selectedChannelId);
  models::ChannelPtr channel = lookup.channelById && !id.empty() ? lookup.channelById(id) : nullptr;
  if (!channel || channel->type == ChannelType::circle || channel->type == ChannelType::event)
    channel = welcomeChannel(lookup);
  return channel;
}

bool loweredInviteeMatches(ChannelType type, const std::optional<InviteeNames>& names, const QString& groupName,
                           const QString& keyword) {
  if (keyword.isEmpty()) return true;
  switch (type) {
    case ChannelType::directMessage:
    case ChannelType::crypto:
      return names && (names->nickname.contains(keyword) || names->displayName.contains(keyword) ||
                       names->username.contains(keyword));
    case ChannelType::groupChat:
      return groupName.contains(keyword);
    default:
      return false;
  }
}

bool inviteeMatches(const models::DmChannelStruct& dm, const QString& keyword,
                    const std::function<std::optional<InviteeNames>(const std::string& userId)>& names) {
  std::optional<InviteeNames> lowered;
  // Names are looked up just for types matched by recipient; a group chat never calls `names`.
  if ((dm.type == ChannelType::directMessage || dm.type == ChannelType::crypto) && names)
    if (auto n = names(dm.recipient)) lowered = InviteeNames{n->nickname.toLower(), n->displayName.toLower(), n->username.toLower()};
  return loweredInviteeMatches(dm.type, lowered, QString::fromStdString(dm.name.value_or("")).toLower(), keyword.toLower());
}

QString inviteExpiryLabel(std::optional<int64_t> maxAgeSeconds) {
  // 604800 seconds are 7 × 24 × 3600, seven days; a given 0 is passed on as 0.
  return bl::formatHumanFriendly(std::chrono::seconds(maxAgeSeconds.value_or(604800)));
}

InviteRowState inviteRowAfterSend(bool hadCode, bool sendFailed) {
  return hadCode && !sendFailed ? InviteRowState::invited : InviteRowState::invite;
}

}  // namespace korvella::components
