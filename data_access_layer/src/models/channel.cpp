/*
 * Converts channels between JSON and shared, read-only ChannelStruct objects. fromJson fills a
 * fresh object and gives it out as a pointer to const, so a later change goes through copyWith,
 * which builds another object. Nested parts are left to their own records, with the overwrites
 * read and written by the functions of channel_overwrite. Required ids, the name and the type
 * throw when missing; many other fields have a default or stay empty.
 */
#include "data_access_layer/src/models/channel.h"

namespace korvella::models {

ChannelType channelTypeFromJsonField(const Json& obj, std::string_view key) {
  const Json* v = rj::find(obj, key);
  if (!v)
    throw RecordDecodeError(DecodeErrorKind::Argument, std::string(key),
                            "A value must be provided. Supported values: " + channelTypeSupportedValues());
  // Only integers are looked up. A 1.0 or the text "1" gives `unknown` without an error, unlike a
  // missing field, which throws above.
  if (v->is_number_integer()) {
    // An unsigned value above INT64_MAX is capped there before the conversion, which would
    // otherwise turn 2^64-1 into -1. The capped number matches no channel code, so it reads as
    // `unknown`.
    int64_t code =
        v->is_number_unsigned() ? int64_t(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX)) : v->get<int64_t>();
    return channelTypeFromValue(code);
  }
  return ChannelType::unknown;
}

ChannelPtr ChannelStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  auto c = std::make_shared<ChannelStruct>();
  c->channelId = rj::requireString(json, "channel_id");
  c->communityId = rj::requireString(json, "community_id");
  c->name = rj::requireString(json, "name");
  c->type = channelTypeFromJsonField(json, "type");
  c->parentId = rj::requireString(json, "parent_id");
  c->position = rj::intOr(json, "position", 0);
  // Without the key the map stays empty. With it, overwritesFromJson accepts an object or an
  // array, and an error inside one overwrite fails the channel.
  if (const Json* o = rj::find(json, "overwrites")) c->overwrites = overwritesFromJson(*o);
  c->description = rj::stringOr(json, "description");
  c->rateLimitPerUser = rj::optInt(json, "rate_limit_per_user");
  c->mediaProperties = rj::optRecord<MediaProperties>(json, "media_properties");
  // A missing list becomes an empty one, so `commands` has no "absent" state and toJson writes an
  // array even if the key was not received.
  c->commands = rj::optRecordList<SimpleCommand>(json, "commands").value_or(std::vector<SimpleCommand>{});
  c->link = rj::optString(json, "link");
  c->mediaActive = rj::optInt(json, "media_active");
  c->userSetting = rj::optRecord<UserChannelPrefs>(json, "user_setting");
  c->globalSetting = rj::optRecord<UserChannelPrefs>(json, "global_setting");
  c->lastMessageId = rj::optId(json, "last_message_id");
  c->flags = rj::intOr(json, "flags", 0);
  c->banExpiryTime = rj::optEpochSeconds(json, "ban_expire");
  return c;
}

Json ChannelStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "channel_id", channelId);
  rj::put(out, "community_id", communityId);
  rj::put(out, "name", name);
  rj::put(out, "type", channelTypeValue(type));
  rj::put(out, "parent_id", parentId);
  rj::put(out, "position", position);
  // Written as an object keyed by id, also when the overwrites arrived as an array.
  out["overwrites"] = overwritesToJson(overwrites);
  rj::put(out, "description", description);
  rj::put(out, "rate_limit_per_user", rateLimitPerUser);
  if (mediaProperties) out["media_properties"] = mediaProperties->toJson();
  Json cmds = Json::array();
  for (const auto& cmd : commands) cmds.push_back(cmd.toJson());
  out["commands"] = std::move(cmds);
  rj::put(out, "link", link);
  rj::put(out, "media_active", mediaActive);
  if (userSetting) out["user_setting"] = userSetting->toJson();
  if (globalSetting) out["global_setting"] = globalSetting->toJson();
  rj::putId(out, "last_message_id", lastMessageId);
  rj::put(out, "flags", flags);
  rj::putEpochSeconds(out, "ban_expire", banExpiryTime);
  return out;
}

// Returns a new object even when `c` is empty. Since channels compare by pointer, the result is
// never equal to the original, and holders of the old pointer keep seeing the old values. A field
// added to ChannelStruct has to be copied here as well, or it falls back to its default.
ChannelPtr ChannelStruct::copyWith(const Changes& c) const {
  auto n = std::make_shared<ChannelStruct>();
  n->channelId = keepOr(c.channelId, channelId);
  n->communityId = keepOr(c.communityId, communityId);
  n->name = keepOr(c.name, name);
  n->type = keepOr(c.type, type);
  n->parentId = keepOr(c.parentId, parentId);
  n->position = keepOr(c.position, position);
  n->overwrites = keepOr(c.overwrites, overwrites);
  n->description = keepOr(c.description, description);
  // apply is used for the fields that can be empty, so that a change can also clear them; keepOr
  // can only replace or keep.
  n->rateLimitPerUser = c.rateLimitPerUser.apply(rateLimitPerUser);
  n->mediaProperties = c.mediaProperties.apply(mediaProperties);
  n->commands = keepOr(c.commands, commands);
  n->link = c.link.apply(link);
  n->mediaActive = c.mediaActive.apply(mediaActive);
  n->userSetting = c.userSetting.apply(userSetting);
  n->globalSetting = c.globalSetting.apply(globalSetting);
  n->lastMessageId = c.lastMessageId.apply(lastMessageId);
  n->flags = keepOr(c.flags, flags);
  n->banExpiryTime = c.banExpiryTime.apply(banExpiryTime);
  return n;
}

bool ChannelStruct::isNotice() const {
  // The flag alone is not enough. A text channel with flags 3 is a notice channel (3 & 1 is 1),
  // one with flags 2 is not, and a voice channel with flags 1 is not either.
  return (type == ChannelType::text || type == ChannelType::announcement) && channelHasFlag(flags, ChannelFlag::notice);
}

std::string ChannelStruct::toString() const {
  return RecordText("ChannelStruct")
      .add("channelId", channelId)
      .add("communityId", communityId)
      .add("name", name)
      .add("type", "ChannelType." + std::string(channelTypeName(type)))
      .add("parentId", parentId)
      .add("position", position)
      .add("overwrites", overwrites)
      .add("description", description)
      .add("rateLimitPerUser", rateLimitPerUser)
      .add("mediaProperties", mediaProperties)
      .add("commands", commands)
      .add("link", link)
      .add("mediaActive", mediaActive)
      .add("userSetting", userSetting)
      .add("globalSetting", globalSetting)
      .add("lastMessageId", lastMessageId)
      .add("flags", flags)
      .add("banExpiryTime", timeText(banExpiryTime))
      .str();
}

}  // namespace korvella::models
