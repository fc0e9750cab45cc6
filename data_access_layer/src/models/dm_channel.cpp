#include "data_access_layer/src/models/dm_channel.h"

#include "data_access_layer/src/models/get_direct_message_result.h"

namespace korvella::models {

InviteMode inviteModeFromValue(int64_t code) noexcept {
  return (code >= 0 && code <= 2) ? static_cast<InviteMode>(code) : InviteMode::unknown;
}

SecurityStatus securityStatusFromValue(int64_t code) noexcept {
  return (code >= 0 && code <= 2) ? static_cast<SecurityStatus>(code) : SecurityStatus::unknown;
}

SecurityInfo SecurityInfo::fromJson(const Json& json) {
  rj::expectObject(json, "");
  SecurityInfo s;
  s.channelId = rj::requireString(json, "channel_id");
  s.fromUserId = rj::requireString(json, "from_user_id");
  s.toUserId = rj::requireString(json, "to_user_id");
  if (const Json* st = rj::find(json, "status"); st && st->is_number())
    s.status = securityStatusFromValue(rj::intOr(json, "status", 255));
  s.fromPublicKey = rj::optString(json, "from_public_key");
  s.toPublicKey = rj::optString(json, "to_public_key");
  s.destructDuration = rj::optDurationSecs(json, "ttl");
  return s;
}

Json SecurityInfo::toJson() const {
  Json out = Json::object();
  rj::put(out, "channel_id", channelId);
  rj::put(out, "from_user_id", fromUserId);
  rj::put(out, "to_user_id", toUserId);
  rj::put(out, "status", securityStatusValue(status));
  rj::put(out, "from_public_key", fromPublicKey);
  rj::put(out, "to_public_key", toPublicKey);
  rj::putDurationSecs(out, "ttl", destructDuration);
  return out;
}

SecurityInfo SecurityInfo::copyWith(const Changes& c) const {
  return {keepOr(c.channelId, channelId),
          keepOr(c.fromUserId, fromUserId),
          keepOr(c.toUserId, toUserId),
          keepOr(c.status, status),
          c.fromPublicKey.apply(fromPublicKey),
          c.toPublicKey.apply(toPublicKey),
          c.destructDuration.apply(destructDuration)};
}

size_t SecurityInfo::hash() const {
  return hashFields("SecurityInfo", channelId, fromUserId, toUserId, status, fromPublicKey, toPublicKey,
                    destructDuration);
}

std::string SecurityInfo::toString() const {
  return RecordText("SecurityInfo")
      .add("channelId", channelId)
      .add("fromUserId", fromUserId)
      .add("toUserId", toUserId)
      .add("status", status)
      .add("fromPublicKey", fromPublicKey)
      .add("toPublicKey", toPublicKey)
      .add("destructDuration", timeText(destructDuration))
      .str();
}

DmChannelStruct DmChannelStruct::fromHttpResult(const GetDirectMessageResult& item) {
  DmChannelStruct d;
  d.channelId = item.channelId;
  d.recipient = (item.type == ChannelType::groupChat || !item.user) ? std::string() : item.user->userId;
  d.type = item.type;
  d.dmMuteMessage = item.dmMuteMessage;
  d.flags = item.flags;
  d.clearHistoryMessageId = item.clearHistoryMessageId;
  d.icon = item.icon;
  d.name = item.name;
  d.ownerId = item.ownerId;
  if (item.members) {
    d.avatarMembers.emplace();
    for (const auto& m : *item.members) d.avatarMembers->push_back(m.userId);
  }
  d.groupCount = item.groupCount;
  d.groupJoined = item.groupJoined;
  d.groupApplied = item.groupApplied;
  d.closeInvite = item.closeInvite;
  d.hide = item.hide;
  d.isAnonymous = item.isAnonymous;
  d.security = item.security;
  d.applyCount = 0;
  d.inviteMode = item.inviteMode;
  d.hostOnlyShare = item.hostOnlyShare;
  d.preemptiveDisabled = item.preemptiveDisabled;
  d.adminIds = item.adminIds;
  d.banExpiryTime = item.banExpiryTime;
  // 0 is the epoch here, not "no time": the list is ordered by it.
  if (item.topSort) d.lastUpdateTime = QDateTime::fromMSecsSinceEpoch(epochSecondsToMSecs(*item.topSort, "top_sort"));
  return d;
}

DmChannelStruct DmChannelStruct::copyWith(const Changes& c) const {
  DmChannelStruct d;
  d.channelId = keepOr(c.channelId, channelId);
  d.recipient = keepOr(c.recipient, recipient);
  d.type = keepOr(c.type, type);
  d.dmMuteMessage = keepOr(c.dmMuteMessage, dmMuteMessage);
  d.flags = keepOr(c.flags, flags);
  d.clearHistoryMessageId = c.clearHistoryMessageId.apply(clearHistoryMessageId);
  d.icon = c.icon.apply(icon);
  d.name = c.name.apply(name);
  d.ownerId = c.ownerId.apply(ownerId);
  d.avatarMembers = c.avatarMembers.apply(avatarMembers);
  d.groupCount = c.groupCount.apply(groupCount);
  d.groupJoined = c.groupJoined.apply(groupJoined);
  d.groupApplied = c.groupApplied.apply(groupApplied);
  d.closeInvite = c.closeInvite.apply(closeInvite);
  d.hide = keepOr(c.hide, hide);
  d.isAnonymous = keepOr(c.isAnonymous, isAnonymous);
  d.security = c.security.apply(security);
  d.applyCount = keepOr(c.applyCount, applyCount);
  d.inviteMode = keepOr(c.inviteMode, inviteMode);
  d.hostOnlyShare = keepOr(c.hostOnlyShare, hostOnlyShare);
  d.preemptiveDisabled = keepOr(c.preemptiveDisabled, preemptiveDisabled);
  d.adminIds = c.adminIds.apply(adminIds);
  d.banExpiryTime = c.banExpiryTime.apply(banExpiryTime);
  d.lastUpdateTime = c.lastUpdateTime.apply(lastUpdateTime);
  return d;
}

Json DmChannelStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "channel_id", channelId);
  rj::put(out, "recipient", recipient);
  rj::put(out, "type", channelTypeValue(type));
  rj::put(out, "dm_mute_message", dmMuteMessage);
  rj::put(out, "flags", flags);
  rj::putId(out, "clear_history_message_id", clearHistoryMessageId);
  rj::put(out, "icon", icon);
  rj::put(out, "name", name);
  rj::put(out, "owner_id", ownerId);
  rj::put(out, "avatar_members", avatarMembers);
  rj::put(out, "group_count", groupCount);
  rj::put(out, "group_joined", groupJoined);
  rj::put(out, "group_applied", groupApplied);
  rj::put(out, "close_invite", closeInvite);
  rj::put(out, "hide", hide);
  rj::put(out, "private", isAnonymous);
  if (security) out["security"] = security->toJson();
  rj::put(out, "apply_count", applyCount);
  rj::put(out, "invite_mode", inviteModeValue(inviteMode));
  rj::put(out, "host_only_share", hostOnlyShare);
  rj::put(out, "preemptive_disabled", preemptiveDisabled);
  rj::put(out, "admin_ids", adminIds);
  rj::putEpochSeconds(out, "ban_expiry_time", banExpiryTime);
  if (lastUpdateTime) out["top_sort"] = int64_t(lastUpdateTime->toMSecsSinceEpoch() / 1000);
  return out;
}

size_t DmChannelStruct::hash() const {
  size_t seed = hashFields("DmChannelStruct", channelId, recipient, type, dmMuteMessage, flags, clearHistoryMessageId,
                           icon, name, ownerId, avatarMembers, groupCount, groupJoined);
  hashCombine(seed, hashFields("", groupApplied, closeInvite, hide, isAnonymous, security, applyCount, inviteMode,
                               hostOnlyShare, preemptiveDisabled, adminIds, banExpiryTime, lastUpdateTime));
  return seed;
}

std::string DmChannelStruct::toString() const {
  return RecordText("DmChannelStruct")
      .add("channelId", channelId)
      .add("recipient", recipient)
      .add("type", "ChannelType." + std::string(channelTypeName(type)))
      .add("dmMuteMessage", dmMuteMessage)
      .add("flags", flags)
      .add("clearHistoryMessageId", clearHistoryMessageId)
      .add("icon", icon)
      .add("name", name)
      .add("ownerId", ownerId)
      .add("avatarMembers", avatarMembers)
      .add("groupCount", groupCount)
      .add("groupJoined", groupJoined)
      .add("groupApplied", groupApplied)
      .add("closeInvite", closeInvite)
      .add("hide", hide)
      .add("isAnonymous", isAnonymous)
      .add("security", security)
      .add("applyCount", applyCount)
      .add("inviteMode", inviteMode)
      .add("hostOnlyShare", hostOnlyShare)
      .add("preemptiveDisabled", preemptiveDisabled)
      .add("adminIds", adminIds)
      .add("banExpiryTime", timeText(banExpiryTime))
      .add("lastUpdateTime", timeText(lastUpdateTime))
      .str();
}

}  // namespace korvella::models
