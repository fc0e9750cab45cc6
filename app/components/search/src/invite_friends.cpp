#include "app/components/search/src/invite_friends.h"

#include <chrono>

#include "business_layer/src/utils/text_utils.h"

namespace korvella::components {

using models::ChannelType;

models::ChannelPtr welcomeChannel(const InviteChannelLookup& lookup) {
  if (lookup.welcomeChannelId && lookup.channelById)
    if (auto c = lookup.channelById(*lookup.welcomeChannelId)) return c;
  return lookup.firstTextChannel ? lookup.firstTextChannel() : nullptr;
}

models::ChannelPtr chooseInviteChannel(const std::optional<std::string>& channelId,
                                       const std::string& selectedChannelId, const InviteChannelLookup& lookup) {
  const std::string id = channelId.value_or(selectedChannelId);
  models::ChannelPtr channel = lookup.channelById && !id.empty() ? lookup.channelById(id) : nullptr;
  if (!channel || channel->type == ChannelType::circle || channel->type == ChannelType::event)
    channel = welcomeChannel(lookup);
  return channel;
}

bool inviteeMatches(const models::DmChannelStruct& dm, const QString& keyword,
                    const std::function<std::optional<InviteeNames>(const std::string& userId)>& names) {
  if (keyword.isEmpty()) return true;
  switch (dm.type) {
    case ChannelType::directMessage:
    case ChannelType::crypto: {
      const auto user = names ? names(dm.recipient) : std::nullopt;
      return user && (bl::fuzzyContains(user->nickname, keyword) || bl::fuzzyContains(user->displayName, keyword) ||
                      bl::fuzzyContains(user->username, keyword));
    }
    case ChannelType::groupChat:
      return bl::fuzzyContains(QString::fromStdString(dm.name.value_or("")), keyword);
    default:
      return false;
  }
}

QString inviteExpiryLabel(std::optional<int64_t> maxAgeSeconds) {
  return bl::formatHumanFriendly(std::chrono::seconds(maxAgeSeconds.value_or(604800)));
}

InviteRowState inviteRowAfterSend(bool hadCode, bool sendFailed) {
  return hadCode && !sendFailed ? InviteRowState::invited : InviteRowState::invite;
}

}  // namespace korvella::components
