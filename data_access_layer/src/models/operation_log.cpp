/*
 * Maps filter operations to their wire codes and converts the management log to and from JSON.
 * Reading nests downwards: a result page parses its entries and each entry its details, while
 * operator groups parse their members in the same way. Writing follows the same path back through
 * one list helper. Missing nested lists become empty vectors, except the page's own list, which
 * must be present.
 */
#include "data_access_layer/src/models/operation_log.h"

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

namespace oplog {

// One operation as the query needs it: the kind of object and the code within that kind.
struct OperateRow {
  OperationLogTargetType target;
  int code;
};

// Rows are looked up by the numeric value of OperationLogOperate, so they must stay in the order
// of its enumerators, one row each. For example, banUser has value 11, and row 11 counted from 0
// is member with code 3. Inserting an enumerator without a row at the same place shifts every
// later operation.
constexpr OperateRow kOperateRows[] = {
    {OperationLogTargetType::community, 1},  {OperationLogTargetType::community, 2},
    {OperationLogTargetType::channel, 1},    {OperationLogTargetType::channel, 2},
    {OperationLogTargetType::channel, 3},    {OperationLogTargetType::category, 1},
    {OperationLogTargetType::category, 2},   {OperationLogTargetType::role, 1},
    {OperationLogTargetType::role, 2},       {OperationLogTargetType::member, 1},
    {OperationLogTargetType::member, 2},     {OperationLogTargetType::member, 3},
    {OperationLogTargetType::member, 4},     {OperationLogTargetType::member, 5},
    {OperationLogTargetType::inviteLink, 1}, {OperationLogTargetType::inviteLink, 2},
    {OperationLogTargetType::inviteLink, 3}, {OperationLogTargetType::circle, 1},
    {OperationLogTargetType::circle, 2},     {OperationLogTargetType::post, 1},
    {OperationLogTargetType::app, 1},        {OperationLogTargetType::emoji, 1},
};

// Works for any record with a toJson method. Starting from an explicit array makes an empty vector
// come out as [] instead of null.
template <class T>
Json listJson(const std::vector<T>& items) {
  Json list = Json::array();
  for (const auto& i : items) list.push_back(i.toJson());
  return list;
}

}  // namespace oplog

// The value indexes the table directly, so it must be a declared enumerator.
OperationLogTargetType operationLogOperateTarget(OperationLogOperate op) noexcept {
  return oplog::kOperateRows[static_cast<size_t>(op)].target;
}
// The code means nothing without its target: createCommunity and muteUser both give 1 and differ
// only in the kind of object. Use it together with operationLogOperateTarget.
int operationLogOperateCode(OperationLogOperate op) noexcept {
  return oplog::kOperateRows[static_cast<size_t>(op)].code;
}

OperationLogOperatorMember OperationLogOperatorMember::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // All four are required strings in struct order. Reading stops at the first one that fails.
  return {rj::requireString(json, "user_id"), rj::requireString(json, "nickname"), rj::requireString(json, "avatar"),
          rj::requireString(json, "username")};
}

Json OperationLogOperatorMember::toJson() const {
  Json out = Json::object();
  rj::put(out, "user_id", userId);
  rj::put(out, "nickname", nickname);
  rj::put(out, "avatar", avatar);
  rj::put(out, "username", username);
  return out;
}

size_t OperationLogOperatorMember::hash() const {
  return hashFields("OperationLogOperatorMember", userId, nickname, avatar, username);
}

std::string OperationLogOperatorMember::toString() const {
  return RecordText("OperationLogOperatorMember")
      .add("userId", userId)
      .add("nickname", nickname)
      .add("avatar", avatar)
      .add("username", username)
      .str();
}

OperationLogOperatorGroup OperationLogOperatorGroup::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // A group without a members list gets an empty vector, while a missing name stays
  // distinguishable as an empty optional.
  return {rj::optString(json, "name"), rj::optRecordList<OperationLogOperatorMember>(json, "members")
                                           .value_or(std::vector<OperationLogOperatorMember>{})};
}

Json OperationLogOperatorGroup::toJson() const {
  Json out = Json::object();
  rj::put(out, "name", name);
  // This key is written even for an empty group, so a group read without members gains an empty
  // array when written again.
  out["members"] = oplog::listJson(members);
  return out;
}

size_t OperationLogOperatorGroup::hash() const { return hashFields("OperationLogOperatorGroup", name, members); }

std::string OperationLogOperatorGroup::toString() const {
  return RecordText("OperationLogOperatorGroup").add("name", name).add("members", members).str();
}

OperationLogOperatorGroups OperationLogOperatorGroups::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {
      rj::optRecordList<OperationLogOperatorGroup>(json, "groups").value_or(std::vector<OperationLogOperatorGroup>{})};
}

Json OperationLogOperatorGroups::toJson() const {
  Json out = Json::object();
  out["groups"] = oplog::listJson(groups);
  return out;
}

size_t OperationLogOperatorGroups::hash() const { return hashFields("OperationLogOperatorGroups", groups); }

std::string OperationLogOperatorGroups::toString() const {
  return RecordText("OperationLogOperatorGroups").add("groups", groups).str();
}

OperationLogDetail OperationLogDetail::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "text")};
}

Json OperationLogDetail::toJson() const {
  Json out = Json::object();
  rj::put(out, "text", text);
  return out;
}

size_t OperationLogDetail::hash() const { return hashFields("OperationLogDetail", text); }

std::string OperationLogDetail::toString() const { return RecordText("OperationLogDetail").add("text", text).str(); }

OperationLog OperationLog::fromJson(const Json& json) {
  rj::expectObject(json, "");
  OperationLog l;
  l.id = rj::requireString(json, "id");
  l.communityId = rj::requireString(json, "community_id");
  l.userId = rj::requireString(json, "user_id");
  l.nickname = rj::requireString(json, "nickname");
  l.avatar = rj::requireString(json, "avatar");
  l.title = rj::requireString(json, "title");
  l.iconType = rj::requireString(json, "icon_type");
  // The time is optional, unlike the seven strings above, so an entry without it still parses.
  l.createdAt = rj::optEpochSecondsTruncated(json, "created_at");
  l.items = rj::optRecordList<OperationLogDetail>(json, "items").value_or(std::vector<OperationLogDetail>{});
  return l;
}

Json OperationLog::toJson() const {
  Json out = Json::object();
  rj::put(out, "id", id);
  rj::put(out, "community_id", communityId);
  rj::put(out, "user_id", userId);
  rj::put(out, "nickname", nickname);
  rj::put(out, "avatar", avatar);
  rj::put(out, "title", title);
  rj::put(out, "icon_type", iconType);
  // Mirrors the epoch-seconds reading in fromJson, so both sides must keep the same unit.
  rj::putEpochSeconds(out, "created_at", createdAt);
  out["items"] = oplog::listJson(items);
  return out;
}

// Equality is defaulted in the header but this list is kept by hand, so a new member joins
// comparison automatically and has to be added here to affect the hash.
size_t OperationLog::hash() const {
  return hashFields("OperationLog", id, communityId, userId, nickname, avatar, title, iconType, createdAt, items);
}

std::string OperationLog::toString() const {
  return RecordText("OperationLog")
      .add("id", id)
      .add("communityId", communityId)
      .add("userId", userId)
      .add("nickname", nickname)
      .add("avatar", avatar)
      .add("title", title)
      .add("iconType", iconType)
      .add("createdAt", timeText(createdAt))
      .add("items", items)
      .str();
}

GetOperationLogsResult GetOperationLogsResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json* list = rj::find(json, "list");
  // An absent list and one of the wrong type both fail here, the absent one being reported as
  // null. An empty array passes and gives a page with no entries. This check must come first,
  // because the line below dereferences the optional list without testing it.
  if (!list || !list->is_array()) rj::throwType("list", "array", list ? *list : Json());
  return {*rj::optRecordList<OperationLog>(json, "list"), rj::optString(json, "after")};
}

Json GetOperationLogsResult::toJson() const {
  Json out = Json::object();
  out["list"] = oplog::listJson(list);
  rj::put(out, "after", after);
  return out;
}

size_t GetOperationLogsResult::hash() const { return hashFields("GetOperationLogsResult", list, after); }

std::string GetOperationLogsResult::toString() const {
  return RecordText("GetOperationLogsResult").add("list", list).add("after", after).str();
}

}  // namespace korvella::models
