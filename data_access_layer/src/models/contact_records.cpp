#include "data_access_layer/src/models/contact_records.h"

#include "data_access_layer/src/models/record_support_extra.h"
#include "data_access_layer/src/models/relation_records.h"

namespace korvella::models {

namespace contact_json {
std::string hashCount(const std::vector<std::string>& hashes) { return std::to_string(hashes.size()) + " hashes"; }
constexpr const char* kHidden = "<hidden>";
}  // namespace contact_json

Json ContactListBody::toJson() const {
  Json out = Json::object();
  out["hashes"] = hashes;
  rj::put(out, "after", after);
  rj::put(out, "limit", limit);
  return out;
}

size_t ContactListBody::hash() const { return hashFields("ContactListBody", hashes, after, limit); }

std::string ContactListBody::toString() const {
  return RecordText("ContactListBody")
      .add("hashes", contact_json::hashCount(hashes))
      .add("after", after)
      .add("limit", limit)
      .str();
}

ContactListItem ContactListItem::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "phone_hash"), optRelationType(json, "relation_type"),
          rj::optRecord<UserStruct>(json, "user")};
}

Json ContactListItem::toJson() const {
  Json out = Json::object();
  rj::put(out, "phone_hash", phoneHash);
  if (relationType) out["relation_type"] = relationTypeValue(*relationType);
  if (user) out["user"] = user->toJson();
  return out;
}

size_t ContactListItem::hash() const { return hashFields("ContactListItem", phoneHash, relationType, user); }

std::string ContactListItem::toString() const {
  return RecordText("ContactListItem")
      .add("phoneHash", contact_json::kHidden)
      .add("relationType", relationType ? models::toString(*relationType) : std::string("null"))
      .add("user", user)
      .str();
}

ContactListResult ContactListResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optString(json, "after"),
          rj::optRecordList<ContactListItem>(json, "list").value_or(std::vector<ContactListItem>{})};
}

Json ContactListResult::toJson() const {
  Json out = Json::object();
  rj::put(out, "after", after);
  Json list = Json::array();
  for (const auto& i : this->list) list.push_back(i.toJson());
  out["list"] = std::move(list);
  return out;
}

size_t ContactListResult::hash() const { return hashFields("ContactListResult", after, list); }

std::string ContactListResult::toString() const {
  return RecordText("ContactListResult").add("after", after).add("list", list).str();
}

Json ContactSyncBody::toJson() const {
  Json out = Json::object();
  out["deleted_hashes"] = deletedHashes;
  out["hashes"] = hashes;
  return out;
}

size_t ContactSyncBody::hash() const { return hashFields("ContactSyncBody", deletedHashes, hashes); }

std::string ContactSyncBody::toString() const {
  return RecordText("ContactSyncBody")
      .add("deletedHashes", contact_json::hashCount(deletedHashes))
      .add("hashes", contact_json::hashCount(hashes))
      .str();
}

}  // namespace korvella::models
