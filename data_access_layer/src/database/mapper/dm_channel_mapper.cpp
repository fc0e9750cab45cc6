#include "data_access_layer/src/database/mapper/dm_channel_mapper.h"

#include <algorithm>

#include "data_access_layer/src/models/record_support_extra.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::db {

models::InviteMode InviteModeConvert::fromSql(const SqlValue& c) {
  switch (convert::requireInteger(c, "InviteModeConvert")) {
    case 0: return models::InviteMode::all;
    case 1: return models::InviteMode::onlyOwner;
    case 2: return models::InviteMode::ownerConfirm;
    default: return models::InviteMode::unknown;
  }
}

SqlValue SecurityInfoConverter::toSql(const Value& v) {
  if (!v) return nullptr;
  return v->toJson().dump();
}

SecurityInfoConverter::Value SecurityInfoConverter::fromSql(const SqlValue& c) {
  const auto* text = std::get_if<std::string>(&c);
  if (!text || text->empty()) return std::nullopt;
  try {
    const Json json = Json::parse(*text);
    if (!json.is_object()) return std::nullopt;
    return models::SecurityInfo::fromJson(json);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

SqlValue UserStructListConverter::toSql(const Value& ids) {
  Json array = Json::array();
  for (const auto& id : ids) array.push_back(id);
  return array.dump();
}

UserStructListConverter::Value UserStructListConverter::fromSql(const SqlValue& c) {
  const std::string& text = convert::requireText(c, "UserStructListConverter");
  if (text.empty()) return {};
  Json json;
  try {
    json = Json::parse(text);
  } catch (const std::exception&) {
    return {};
  }
  if (!json.is_array()) return {};
  // This version stores the ids themselves; rows of older ones hold whole users. Told apart before decoding: a
  // failed user decode throws, and every start reads the channels.
  Value ids;
  if (std::all_of(json.begin(), json.end(), [](const Json& id) { return id.is_string(); })) {
    for (const auto& id : json) ids.push_back(id.get<std::string>());
    return ids;
  }
  try {
    for (const auto& user : json) ids.push_back(models::UserStruct::fromJson(user).userId);
    return ids;
  } catch (const std::exception&) {
    return {};
  }
}

RowValues DmChannelsCompanion::toValues() const {
  RowValues v;
  v.put<TextColumn>("channel_id", channelId)
      .put<TextColumn>("recipient", recipient)
      .put<ChannelTypeConvert>("type", type)
      .put<IntColumn>("dm_mute_message", dmMuteMessage)
      .put<IntColumn>("flags", flags)
      .put<SqlBigIntConverter<int64_t>>("clear_history_message_id", clearHistoryMessageId)
      .put<TextColumn>("icon", icon)
      .put<TextColumn>("name", name)
      .put<UserStructListConverter>("members", avatarMembers)
      .put<TextColumn>("owner_id", ownerId)
      .put<IntColumn>("group_count", groupCount)
      .put<BoolColumn>("group_joined", groupJoined)
      .put<BoolColumn>("close_invite", closeInvite)
      .put<BoolColumn>("hide", hide)
      .put<BoolColumn>("private", isPrivate);
  if (security.present())
    v.set("security", security.isNull() ? SqlValue(nullptr) : SecurityInfoConverter::toSql(security.value()));
  v.put<InviteModeConvert>("invite_mode", inviteMode)
      .put<BoolColumn>("host_only_share", hostOnlyShare)
      .put<BoolColumn>("preemptive_disabled", preemptiveDisabled)
      .put<SqlDateConverter>("last_update_time", lastUpdateTime)
      .put<ListConverter<std::string>>("admin_ids", adminIds)
      .put<SqlDateConverter>("ban_expiry_time", banExpiryTime)
      .put<IntColumn>("rowid", rowid);
  return v;
}

std::string DmChannelsCompanion::toString() const {
  return CompanionText("DmChannelsCompanion")
      .add("channelId", channelId)
      .add("recipient", recipient)
      .add("type", type)
      .add("dmMuteMessage", dmMuteMessage)
      .add("flags", flags)
      .add("clearHistoryMessageId", clearHistoryMessageId)
      .add("icon", icon)
      .add("name", name)
      .add("avatarMembers", avatarMembers)
      .add("ownerId", ownerId)
      .add("groupCount", groupCount)
      .add("groupJoined", groupJoined)
      .add("closeInvite", closeInvite)
      .add("hide", hide)
      .add("private", isPrivate)
      .add("security", security)
      .add("inviteMode", inviteMode)
      .add("hostOnlyShare", hostOnlyShare)
      .add("preemptiveDisabled", preemptiveDisabled)
      .add("lastUpdateTime", lastUpdateTime)
      .add("adminIds", adminIds)
      .add("banExpiryTime", banExpiryTime)
      .add("rowid", rowid)
      .str();
}

DmChannelsCompanion DmChannelStructX::toCompanion(const models::DmChannelStruct& d) {
  DmChannelsCompanion c;
  c.channelId = d.channelId;
  c.recipient = d.recipient;
  c.type = d.type;
  c.dmMuteMessage = d.dmMuteMessage;
  c.flags = d.flags;
  c.clearHistoryMessageId = Slot<int64_t>::of(d.clearHistoryMessageId);
  c.icon = Slot<std::string>::of(d.icon);
  c.name = Slot<std::string>::of(d.name);
  c.avatarMembers = Slot<std::vector<std::string>>::of(d.avatarMembers);
  c.ownerId = Slot<std::string>::of(d.ownerId);
  c.closeInvite = Slot<bool>::of(d.closeInvite);
  c.hide = d.hide;
  c.isPrivate = d.isAnonymous;
  c.security = Slot<models::SecurityInfo>::of(d.security);
  c.inviteMode = d.inviteMode;
  c.hostOnlyShare = d.hostOnlyShare;
  c.preemptiveDisabled = d.preemptiveDisabled;
  c.lastUpdateTime = Slot<QDateTime>::of(d.lastUpdateTime);
  c.adminIds = Slot<std::vector<std::string>>::of(d.adminIds);
  c.banExpiryTime = Slot<QDateTime>::of(d.banExpiryTime);
  return c;
}

models::DmChannelStruct dmChannelFromRow(const Row& row, const std::string& prefix) {
  auto col = [&prefix](const char* name) { return prefix + name; };
  models::DmChannelStruct d;
  d.channelId = row.get<TextColumn>(col("channel_id"));
  d.recipient = row.get<TextColumn>(col("recipient"));
  d.dmMuteMessage = row.get<IntColumn>(col("dm_mute_message"));
  d.flags = row.get<IntColumn>(col("flags"));
  d.icon = row.get<NullableText>(col("icon"));
  d.name = row.get<NullableText>(col("name"));
  d.ownerId = row.get<NullableText>(col("owner_id"));
  d.groupCount = row.get<NullableInt>(col("group_count"));
  d.hide = row.get<BoolColumn>(col("hide"));
  d.hostOnlyShare = row.get<BoolColumn>(col("host_only_share"));
  d.preemptiveDisabled = row.get<BoolColumn>(col("preemptive_disabled"));
  d.type = row.get<ChannelTypeConvert>(col("type"));
  d.inviteMode = row.get<InviteModeConvert>(col("invite_mode"));
  d.clearHistoryMessageId = row.get<Nullable<SqlBigIntConverter<int64_t>>>(col("clear_history_message_id"));
  d.avatarMembers = row.get<Nullable<UserStructListConverter>>(col("members"));
  d.adminIds = row.get<NullableListConverter<std::string>>(col("admin_ids"));
  d.security = SecurityInfoConverter::fromSql(row[col("security")]);
  d.groupJoined = row.get<NullableBool>(col("group_joined"));
  d.closeInvite = row.get<NullableBool>(col("close_invite"));
  const auto& isPrivate = row[col("private")];
  d.isAnonymous = std::holds_alternative<int64_t>(isPrivate) && std::get<int64_t>(isPrivate) == 1;
  d.banExpiryTime = row.get<NullableDate>(col("ban_expiry_time"));
  d.lastUpdateTime = row.get<NullableDate>(col("last_update_time"));
  d.groupApplied = std::nullopt;
  d.applyCount = 0;
  return d;
}

std::string Draft::toString() const {
  return korvella::RecordText("Draft")
      .add("key", key)
      .add("content", content)
      .add("extra", extra)
      .add("updateAt", korvella::timeText(updateAt))
      .str();
}

Json Draft::toJson() const {
  Json j = Json::object();
  j["key"] = key;
  j["content"] = content;
  j["extra"] = extra ? Json(*extra) : Json(nullptr);
  j["updateAt"] = updateAt ? Json(updateAt->toMSecsSinceEpoch()) : Json(nullptr);
  return j;
}

DraftsCompanion Draft::toCompanion() const {
  return DraftsCompanion::insert(key, content, extra ? Slot<std::string>(*extra) : Slot<std::string>(),
                                 updateAt ? Slot<QDateTime>(*updateAt) : Slot<QDateTime>());
}

Draft Draft::fromRow(const Row& row) {
  return {row.get<TextColumn>("key"), row.get<TextColumn>("content"), row.get<NullableText>("extra"),
          row.get<NullableDate>("update_at")};
}

DraftsCompanion DraftsCompanion::insert(std::string key, std::string content, Slot<std::string> extra,
                                        Slot<QDateTime> updateAt) {
  DraftsCompanion c;
  c.key = std::move(key);
  c.content = std::move(content);
  c.extra = std::move(extra);
  c.updateAt = std::move(updateAt);
  return c;
}

RowValues DraftsCompanion::toValues() const {
  RowValues v;
  v.put<TextColumn>("key", key)
      .put<TextColumn>("content", content)
      .put<TextColumn>("extra", extra)
      .put<SqlDateConverter>("update_at", updateAt)
      .put<IntColumn>("rowid", rowid);
  return v;
}

std::string DraftsCompanion::toString() const {
  return CompanionText("DraftsCompanion")
      .add("key", key)
      .add("content", content)
      .add("extra", extra)
      .add("updateAt", updateAt)
      .add("rowid", rowid)
      .str();
}

std::string UserRandomNicknameData::toString() const {
  return korvella::RecordText("UserRandomNicknameData")
      .add("communityId", communityId)
      .add("userId", userId)
      .add("name", name)
      .str();
}

Json UserRandomNicknameData::toJson() const {
  Json j = Json::object();
  j["communityId"] = communityId;
  j["userId"] = userId;
  j["name"] = name;
  return j;
}

UserRandomNicknameData UserRandomNicknameData::fromRow(const Row& row) {
  return {row.get<TextColumn>("community_id"), row.get<TextColumn>("user_id"), row.get<TextColumn>("name")};
}

RowValues UserRandomNicknameCompanion::toValues() const {
  RowValues v;
  v.put<TextColumn>("community_id", communityId)
      .put<TextColumn>("user_id", userId)
      .put<TextColumn>("name", name)
      .put<IntColumn>("rowid", rowid);
  return v;
}

std::string UserRandomNicknameCompanion::toString() const {
  return CompanionText("UserRandomNicknameCompanion")
      .add("communityId", communityId)
      .add("userId", userId)
      .add("name", name)
      .add("rowid", rowid)
      .str();
}

}  // namespace korvella::db
