/*
 * Reads, writes and edits the permission overwrites of a channel. Each overwrite holds two bit
 * sets, and the three editing methods return a changed copy through copyWith, leaving the original
 * as it was. The list functions turn either JSON shape into one ordered map and write it back as
 * an object.
 */
#include "data_access_layer/src/models/channel_overwrite.h"

namespace korvella::models {

ChannelOverwrite ChannelOverwrite::fromJson(const Json& json) {
  rj::expectObject(json, "");
  ChannelOverwrite o;
  o.allow = rj::requireBits(json, "allow");
  o.deny = rj::requireBits(json, "deny");
  auto isUser = rj::optBool(json, "is_user");
  // There is no default, because the flag decides whether `id` names a user or a role.
  if (!isUser) rj::throwType("is_user", "boolean", Json());
  o.isUser = *isUser;
  o.id = rj::requireString(json, "id");
  o.channelId = rj::stringOr(json, "channel_id");
  return o;
}

Json ChannelOverwrite::toJson() const {
  Json out = Json::object();
  rj::putBits(out, "allow", allow);
  rj::putBits(out, "deny", deny);
  rj::put(out, "is_user", isUser);
  rj::put(out, "id", id);
  rj::put(out, "channel_id", channelId);
  return out;
}

ChannelOverwrite ChannelOverwrite::copyWith(std::optional<uint64_t> allow_, std::optional<uint64_t> deny_,
                                            std::optional<bool> isUser_, std::optional<std::string> id_,
                                            std::optional<std::string> channelId_) const {
  // The values are matched to the fields by position. `allow` and `deny` have the same type, so
  // swapping them in the struct or here would still compile and would invert permissions.
  return {keepOr(allow_, allow), keepOr(deny_, deny), keepOr(isUser_, isUser), keepOr(id_, id),
          keepOr(channelId_, channelId)};
}

size_t ChannelOverwrite::hash() const { return hashFields("ChannelOverwrite", allow, deny, isUser, id, channelId); }

std::string ChannelOverwrite::toString() const {
  return RecordText("ChannelOverwrite")
      .add("allow", allow)
      .add("deny", deny)
      .add("isUser", isUser)
      .add("id", id)
      .add("channelId", channelId)
      .str();
}

// Sets the bits on one side and clears them on the other, so none of them ends up in both sets;
// bits outside `bits` stay. With allow 0001, deny 0110 and bits 0010 the result is allow 0011,
// deny 0100.
ChannelOverwrite ChannelOverwrite::copyAllowed(uint64_t bits) const { return copyWith(allow | bits, deny & ~bits); }
ChannelOverwrite ChannelOverwrite::copyDenied(uint64_t bits) const { return copyWith(allow & ~bits, deny | bits); }
ChannelOverwrite ChannelOverwrite::copyNeutral(uint64_t bits) const { return copyWith(allow & ~bits, deny & ~bits); }

ChannelOverwrites overwritesFromJson(const Json& value) {
  ChannelOverwrites map;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it)
      map.insertOrAssign(it.key(), rj::objectAs<ChannelOverwrite>(it.value(), "overwrites." + it.key()));
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      auto o = rj::objectAs<ChannelOverwrite>(value[i], "overwrites[" + std::to_string(i) + "]");
      // The key is copied out first because `o` is moved from in the next call.
      std::string key = o.id;
      map.insertOrAssign(key, std::move(o));
    }
  }
  return map;
}

Json overwritesToJson(const ChannelOverwrites& map) {
  Json out = Json::object();
  for (const auto& [key, o] : map) out[key] = o.toJson();
  return out;
}

}  // namespace korvella::models
