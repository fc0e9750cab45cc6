/*
 * Implements the read-position and remark records as values that are decoded, copied with changes,
 * hashed and printed. JSON carries part of ReadStateStruct, so its local fields survive through
 * copyWith and not through a toJson and fromJson round trip.
 */
#include "data_access_layer/src/models/read_state.h"

namespace korvella::models {

ReadStateStruct ReadStateStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  ReadStateStruct r;
  // Position and count are mandatory, and a missing one throws. The id goes through stringOr, so
  // its absence is accepted but a non-string is not.
  r.lastMessageId = rj::requireId(json, "last_message_id");
  r.count = rj::requireInt(json, "count");
  r.id = rj::stringOr(json, "id");
  return r;
}

Json ReadStateStruct::toJson() const {
  Json out = Json::object();
  rj::putId(out, "last_message_id", lastMessageId);
  rj::put(out, "count", count);
  rj::put(out, "id", id);
  return out;
}

ReadStateStruct ReadStateStruct::copyWith(const Changes& c) const {
  // firstUnreadId and syncedId can be cleared, so they go through apply; the others can be kept or
  // replaced. atMessageIds is replaced as a whole, so adding one mention means passing the full
  // new set.
  return {keepOr(c.lastMessageId, lastMessageId), keepOr(c.count, count),
          keepOr(c.id, id),                       c.firstUnreadId.apply(firstUnreadId),
          c.syncedId.apply(syncedId),             keepOr(c.atMessageIds, atMessageIds)};
}

size_t ReadStateStruct::hash() const {
  size_t seed = hashFields("ReadStateStruct", lastMessageId, count, id, firstUnreadId, syncedId);
  // std::set iterates in order, so equal sets hash alike.
  hashCombine(seed, atMessageIds.size());
  // Hashed by hand, element by element, after the scalar fields.
  for (int64_t m : atMessageIds) hashCombine(seed, std::hash<int64_t>{}(m));
  return seed;
}

std::string ReadStateStruct::toString() const {
  return RecordText("ReadStateStruct")
      .add("lastMessageId", lastMessageId)
      .add("count", count)
      .add("id", id)
      .add("firstUnreadId", firstUnreadId)
      .add("syncedId", syncedId)
      .add("atMessageIds", std::vector<int64_t>(atMessageIds.begin(), atMessageIds.end()))
      .str();
}

UserRemarkStruct UserRemarkStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // intro may be absent, but a missing or null user_id or remark throws.
  return {rj::requireString(json, "user_id"), rj::requireString(json, "remark"), rj::optString(json, "intro")};
}

Json UserRemarkStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "user_id", userId);
  rj::put(out, "remark", remark);
  rj::put(out, "intro", intro);
  return out;
}

UserRemarkStruct UserRemarkStruct::copyWith(std::optional<std::string> userId_, std::optional<std::string> remark_,
                                            Nullable<std::string> intro_) const {
  return {keepOr(userId_, userId), keepOr(remark_, remark), intro_.apply(intro)};
}

size_t UserRemarkStruct::hash() const { return hashFields("UserRemarkStruct", userId, remark, intro); }

std::string UserRemarkStruct::toString() const {
  return RecordText("UserRemarkStruct").add("userId", userId).add("remark", remark).add("intro", intro).str();
}

SearchKeyModel SearchKeyModel::copyWith(std::optional<std::vector<std::string>> keys_) const {
  return {keepOr(keys_, keys)};
}

std::string SearchKeyModel::toString() const { return RecordText("SearchKeyModel").add("keys", keys).str(); }

}  // namespace korvella::models
