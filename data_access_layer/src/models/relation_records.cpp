/*
 * Converts friend relations, friend requests and their counters between JSON and structs, and
 * builds the JSON bodies for adding a friend and answering a request. Decoding runs through the rj
 * readers, and enumeration codes are range-checked before they become enum values. A bad type code
 * throws, whereas a bad request source is ignored. Nested users are decoded by UserStruct, with
 * their errors named below "user".
 */
#include "data_access_layer/src/models/relation_records.h"

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

namespace relation_json {

std::vector<std::string> relationCodes() { return {"0", "1", "2", "3", "4", "5"}; }

// Shared by the required and optional readers, which deal with null before calling it. A fraction
// is truncated first, so 2.9 is read as code 2, while 6 fails with an Argument error that lists
// the codes 0 to 5.
RelationType relationFrom(const Json& v, std::string_view key) {
  if (!v.is_number()) rj::throwType(key, "number", v);
  // requireInt looks a key up in an object, so the bare value is wrapped under a temporary key to
  // reuse its truncation and range check.
  Json holder = Json::object();
  holder["v"] = v;
  int64_t code = rj::requireInt(holder, "v");
  auto r = relationTypeFromValue(code);
  if (!r) rj::throwUnsupported(key, std::to_string(code), relationCodes());
  return *r;
}

}  // namespace relation_json

std::string toString(RelationType r) {
  static const char* names[] = {
      "stranger", "friend", "blockedByOther", "blockedByMe", "friendRequestSent", "friendRequestReceived"};
  // The numeric value is the array index, so the names must stay in code order and a new relation
  // needs its name added here as well as its code in relationCodes.
  return std::string("RelationType.") + names[relationTypeValue(r)];
}

RelationType requireRelationType(const Json& obj, std::string_view key) {
  const Json* v = rj::find(obj, key);
  // A missing key and a null both end here, and the null Json is passed as the value that was
  // found.
  if (!v) rj::throwType(key, "number", Json());
  return relation_json::relationFrom(*v, key);
}

std::optional<RelationType> optRelationType(const Json& obj, std::string_view key) {
  const Json* v = rj::find(obj, key);
  if (!v) return std::nullopt;
  return relation_json::relationFrom(*v, key);
}

std::string toString(RelationshipStatus s) {
  switch (s) {
    case RelationshipStatus::cancelled:
      return "RelationshipStatus.cancelled";
    case RelationshipStatus::pending:
      return "RelationshipStatus.pending";
    case RelationshipStatus::accepted:
      return "RelationshipStatus.accepted";
    case RelationshipStatus::refused:
      return "RelationshipStatus.refused";
  }
  // Reached only if s holds a number that matches no enumerator, which a cast can produce.
  return "RelationshipStatus.pending";
}

std::string toString(AddFriendFrom f) {
  switch (f) {
    case AddFriendFrom::unknown:
      return "AddFriendFrom.unknown";
    case AddFriendFrom::usernameSearch:
      return "AddFriendFrom.usernameSearch";
    case AddFriendFrom::scanQrCode:
      return "AddFriendFrom.scanQrCode";
    case AddFriendFrom::contacts:
      return "AddFriendFrom.contacts";
  }
  return "AddFriendFrom.unknown";
}

RelationshipStruct RelationshipStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // Braced initializers run left to right, so with several bad keys the error names "type" before
  // "user_id" and "user" last.
  return {requireRelationType(json, "type"), rj::requireString(json, "user_id"),
          rj::optRecord<UserStruct>(json, "user")};
}

Json RelationshipStruct::toJson() const {
  Json out = Json::object();
  out["type"] = relationTypeValue(type);
  rj::put(out, "user_id", userId);
  if (user) out["user"] = user->toJson();
  return out;
}

size_t RelationshipStruct::hash() const { return hashFields("RelationshipStruct", type, userId, user); }

std::string RelationshipStruct::toString() const {
  return RecordText("RelationshipStruct")
      .add("type", models::toString(type))
      .add("userId", userId)
      .add("user", user)
      .str();
}

FriendRequestStruct FriendRequestStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  FriendRequestStruct f;
  int64_t status = rj::requireInt(json, "type");
  // Checked before the cast, so no value outside the enumeration is stored. The number is already
  // truncated here: 2.9 passes as 2 and -1.5 as -1, while 3 throws.
  if (status < -1 || status > 2) rj::throwUnsupported("type", std::to_string(status), {"-1", "0", "1", "2"});
  f.type = static_cast<RelationshipStatus>(status);
  const Json* user = rj::find(json, "user");
  if (!user) rj::throwType("user", "object", Json());
  f.user = rj::objectAs<UserStruct>(*user, "user");
  f.id = rj::requireString(json, "id");
  // An unknown or non-numeric source never fails the request.
  const Json* from = rj::find(json, "from");
  if (from && from->is_number()) {
    double code = from->get<double>();
    // Compared as a double before the cast, because converting a huge number such as 1e300 to int
    // is undefined. 3.7 becomes 3, while -0.5 and 4 leave the field's default in place, so toJson
    // writes the default's code instead of the one received.
    if (code >= 0 && code < 4) f.from = static_cast<AddFriendFrom>(static_cast<int>(code));
  }
  // A time of 0 is read as none, and toJson then leaves "created_at" out.
  f.createdAt = rj::optEpochSecondsTruncated(json, "created_at");
  f.validation = rj::optString(json, "validation");
  return f;
}

Json FriendRequestStruct::toJson() const {
  Json out = Json::object();
  out["type"] = relationshipStatusValue(type);
  out["user"] = user.toJson();
  rj::put(out, "id", id);
  out["from"] = addFriendFromValue(from);
  rj::putEpochSeconds(out, "created_at", createdAt);
  rj::put(out, "validation", validation);
  return out;
}

size_t FriendRequestStruct::hash() const {
  return hashFields("FriendRequestStruct", type, user, id, from, createdAt, validation);
}

std::string FriendRequestStruct::toString() const {
  return RecordText("FriendRequestStruct")
      .add("type", models::toString(type))
      .add("user", user)
      .add("id", id)
      .add("from", models::toString(from))
      .add("createdAt", timeText(createdAt))
      .add("validation", validation)
      .str();
}

NumFriendRequestStruct NumFriendRequestStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // Both counters are integers filled by position, so swapping the two reads would still compile:
  // received comes first, then sent.
  return {rj::requireInt(json, "get_nums"), rj::requireInt(json, "send_nums")};
}

Json NumFriendRequestStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "get_nums", numReceived);
  rj::put(out, "send_nums", numSent);
  return out;
}

size_t NumFriendRequestStruct::hash() const { return hashFields("NumFriendRequestStruct", numReceived, numSent); }

std::string NumFriendRequestStruct::toString() const {
  return RecordText("NumFriendRequestStruct").add("numReceived", numReceived).add("numSent", numSent).str();
}

Json AddFriendBody::toJson() const {
  Json out = Json::object();
  rj::put(out, "user_id", userId);
  rj::put(out, "validation", validation);
  out["from"] = addFriendFromValue(from);
  rj::put(out, "remark", remark);
  return out;
}

size_t AddFriendBody::hash() const { return hashFields("AddFriendBody", userId, validation, from, remark); }

std::string AddFriendBody::toString() const {
  return RecordText("AddFriendBody")
      .add("userId", userId)
      .add("validation", validation)
      .add("from", models::toString(from))
      .add("remark", remark)
      .str();
}

// The id is not part of the body, although hash and toString include it. Two answers that differ
// only in id therefore give the same JSON.
Json HandleFriendBody::toJson() const {
  Json out = Json::object();
  rj::put(out, "user_id", userId);
  rj::put(out, "accept", accept);
  rj::put(out, "block", block);
  return out;
}

size_t HandleFriendBody::hash() const { return hashFields("HandleFriendBody", userId, accept, block, id); }

std::string HandleFriendBody::toString() const {
  return RecordText("HandleFriendBody")
      .add("userId", userId)
      .add("accept", accept)
      .add("block", block)
      .add("id", id)
      .str();
}

}  // namespace korvella::models
