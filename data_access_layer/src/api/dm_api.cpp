#include "data_access_layer/src/api/dm_api.h"

#include <stdexcept>

#include "data_access_layer/src/api/chat_api_support.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::api {

using support::callerMap;
using support::requireObjectList;

// ---- GetDirectMessageResult ---------------------------------------------------

namespace dm_api_detail {
// "init_message": any non-null value, as text, must be a decimal integer.
int64_t initMessageId(const Json& value) {
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  return parseInt64Strict(text, "init_message");
}
std::string inviteModeText(models::InviteMode mode) {
  switch (mode) {
    case models::InviteMode::all:
      return "InviteMode.all";
    case models::InviteMode::onlyOwner:
      return "InviteMode.onlyOwner";
    case models::InviteMode::ownerConfirm:
      return "InviteMode.ownerConfirm";
    case models::InviteMode::unknown:
      break;
  }
  return "InviteMode.unknown";
}
}  // namespace dm_api_detail

GetDirectMessageResult GetDirectMessageResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  GetDirectMessageResult r;
  const Json* groupValue = rj::find(json, "group");
  if (groupValue && !groupValue->is_object()) rj::throwType("group", "object", *groupValue);
  const Json& group = groupValue ? *groupValue : json;
  const auto inGroup = [&](auto&& fn) { return groupValue ? decodeNested("group", fn) : fn(); };

  r.channelId = rj::requireString(json, "channel_id");
  if (const Json* user = rj::optObject(json, "user"))
    r.user = decodeNested("user", [&] { return models::UserStruct::fromJson(*user); });
  r.type = models::channelTypeFromValue(rj::optStrictInt(json, "type").value_or(255));
  r.dmMuteMessage = rj::intOr(json, "dm_mute_message", 0);
  r.flags = rj::intOr(json, "flags", 0);
  if (const Json* last = rj::optObject(json, "last_message"))
    r.lastMessage = decodeNested("last_message", [&] { return models::GetMessageResult::fromJson(*last); });
  if (const Json* init = rj::find(json, "init_message")) r.clearHistoryMessageId = dm_api_detail::initMessageId(*init);

  inGroup([&] {
    r.icon = rj::optString(group, "icon");
    r.name = rj::optString(group, "name");
    r.banExpiryTime = support::epochSecondsOrNone(group, "ban_expire");
    r.ownerId = rj::optString(group, "owner_id");
    r.members = rj::optObjectList(group, "members", [](const Json& e) { return models::UserStruct::fromJson(e); });
    r.closeInvite = rj::optBool(group, "close_invite");
    return 0;
  });
  r.lastMessageId = rj::optId(json, "last_message_id");
  inGroup([&] {
    r.isAnonymous = rj::boolOr(group, "private", false);
    return 0;
  });
  if (const Json* security = rj::optObject(json, "security"))
    r.security = decodeNested("security", [&] { return models::SecurityInfo::fromJson(*security); });
  inGroup([&] {
    r.inviteMode = models::inviteModeFromValue(rj::optStrictInt(group, "invite_mode").value_or(0));
    r.hostOnlyShare = rj::boolOr(group, "host_only_share", false);
    r.preemptiveDisabled = rj::boolOr(group, "preemptive_disabled", false);
    r.adminIds = rj::optStringList(group, "admin_ids");
    r.hide = rj::optStrictInt(group, "display") == 1;
    r.groupJoined = rj::optBool(group, "group_joined");
    r.groupCount = rj::optInt(group, "group_count");
    r.groupApplied = rj::optBool(group, "group_applied");
    return 0;
  });
  r.topSort = rj::optInt(json, "top_sort");
  return r;
}

bool GetDirectMessageResult::operator==(const GetDirectMessageResult& o) const {
  return channelId == o.channelId && type == o.type && user == o.user && hide == o.hide &&
         dmMuteMessage == o.dmMuteMessage && flags == o.flags && lastMessage == o.lastMessage &&
         clearHistoryMessageId == o.clearHistoryMessageId && icon == o.icon && name == o.name && ownerId == o.ownerId &&
         members == o.members && closeInvite == o.closeInvite && lastMessageId == o.lastMessageId &&
         isAnonymous == o.isAnonymous && security == o.security && inviteMode == o.inviteMode &&
         hostOnlyShare == o.hostOnlyShare && preemptiveDisabled == o.preemptiveDisabled && adminIds == o.adminIds &&
         banExpiryTime == o.banExpiryTime && groupCount == o.groupCount && groupJoined == o.groupJoined &&
         groupApplied == o.groupApplied && topSort == o.topSort;
}

size_t GetDirectMessageResult::hash() const {
  size_t seed = hashFields("GetDirectMessageResult", channelId, type, user, hide, dmMuteMessage, flags, lastMessage,
                           clearHistoryMessageId, icon, name, ownerId, members, closeInvite, lastMessageId);
  hashCombine(seed, hashFields("", isAnonymous, security, inviteMode, hostOnlyShare, preemptiveDisabled, adminIds,
                               banExpiryTime, groupCount, groupJoined, groupApplied, topSort));
  return seed;
}

std::string GetDirectMessageResult::toString() const {
  return RecordText("GetDirectMessageResult")
      .add("channelId", channelId)
      .add("type", "ChannelType." + std::string(models::channelTypeName(type)))
      .add("user", user)
      .add("hide", hide)
      .add("dmMuteMessage", dmMuteMessage)
      .add("flags", flags)
      .add("lastMessage", lastMessage)
      .add("clearHistoryMessageId", clearHistoryMessageId)
      .add("icon", icon)
      .add("name", name)
      .add("ownerId", ownerId)
      .add("members", members)
      .add("closeInvite", closeInvite)
      .add("lastMessageId", lastMessageId)
      .add("isAnonymous", isAnonymous)
      .add("security", security)
      .add("inviteMode", dm_api_detail::inviteModeText(inviteMode))
      .add("hostOnlyShare", hostOnlyShare)
      .add("preemptiveDisabled", preemptiveDisabled)
      .add("adminIds", adminIds)
      .add("banExpiryTime", timeText(banExpiryTime))
      .add("groupCount", groupCount)
      .add("groupJoined", groupJoined)
      .add("groupApplied", groupApplied)
      .add("topSort", topSort)
      .str();
}

// ---- other records ------------------------------------------------------------

DmListResult DmListResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  DmListResult r;
  r.time = rj::requireInt(json, "time");
  r.channels = requireObjectList(json, "channels", [](const Json& e) { return GetDirectMessageResult::fromJson(e); });
  return r;
}
size_t DmListResult::hash() const { return hashFields("DmListResult", time, channels); }
std::string DmListResult::toString() const {
  return RecordText("DmListResult").add("time", time).add("channels", channels).str();
}

Json SecurityCreateBody::toJson() const { return Json{{"public_key", publicKey}, {"to_user_id", toUserId}}; }
size_t SecurityCreateBody::hash() const { return hashFields("SecurityCreateBody", publicKey, toUserId); }
std::string SecurityCreateBody::toString() const {
  return RecordText("SecurityCreateBody").add("publicKey", publicKey).add("toUserId", toUserId).str();
}

Json SecurityAgreeBody::toJson() const {
  return Json{{"channel_id", channelId}, {"from_user_id", fromUserId}, {"public_key", publicKey}};
}
size_t SecurityAgreeBody::hash() const { return hashFields("SecurityAgreeBody", channelId, fromUserId, publicKey); }
std::string SecurityAgreeBody::toString() const {
  return RecordText("SecurityAgreeBody")
      .add("channelId", channelId)
      .add("fromUserId", fromUserId)
      .add("publicKey", publicKey)
      .str();
}

Json CreateGroupBody::toJson() const {
  Json j{{"member_ids", memberIds}};
  rj::put(j, "private", isPrivate);
  rj::put(j, "name", name);
  rj::put(j, "icon", icon);
  return j;
}
size_t CreateGroupBody::hash() const { return hashFields("CreateGroupBody", memberIds, isPrivate, name, icon); }
std::string CreateGroupBody::toString() const {
  return RecordText("CreateGroupBody")
      .add("memberIds", memberIds)
      .add("private", isPrivate)
      .add("name", name)
      .add("icon", icon)
      .str();
}

Json GroupApplyCountBody::toJson() const { return Json{{"channel_ids", channelIds}}; }
size_t GroupApplyCountBody::hash() const { return hashFields("GroupApplyCountBody", channelIds); }
std::string GroupApplyCountBody::toString() const {
  return RecordText("GroupApplyCountBody").add("channelIds", channelIds).str();
}

GroupApplyCountResult GroupApplyCountResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json& counts = support::requireObject(json, "counts");
  GroupApplyCountResult r;
  for (const auto& [id, value] : counts.items()) {
    if (!value.is_number_integer()) rj::throwType("counts." + id, "integer", value);
    r.counts[id] = value.get<int64_t>();
  }
  return r;
}
size_t GroupApplyCountResult::hash() const {
  size_t seed = hashFields("GroupApplyCountResult");
  hashCombine(seed, support::mapHash(counts));
  return seed;
}
std::string GroupApplyCountResult::toString() const {
  return RecordText("GroupApplyCountResult").add("counts", support::mapText(counts)).str();
}

GroupApplyListItem GroupApplyListItem::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json& user = support::requireObject(json, "user");
  return {decodeNested("user", [&] { return models::UserStruct::fromJson(user); })};
}
size_t GroupApplyListItem::hash() const { return hashFields("GroupApplyListItem", user); }
std::string GroupApplyListItem::toString() const { return RecordText("GroupApplyListItem").add("user", user).str(); }

GroupApplyListResult GroupApplyListResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  GroupApplyListResult r;
  r.list = requireObjectList(json, "list", [](const Json& e) { return GroupApplyListItem::fromJson(e); });
  r.after = rj::optInt(json, "after");
  r.total = rj::optInt(json, "total");
  return r;
}
size_t GroupApplyListResult::hash() const { return hashFields("GroupApplyListResult", list, after, total); }
std::string GroupApplyListResult::toString() const {
  return RecordText("GroupApplyListResult").add("list", list).add("after", after).add("total", total).str();
}

GroupBlocksResult GroupBlocksResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {requireObjectList(json, "users", [](const Json& e) { return models::UserStruct::fromJson(e); })};
}
Json GroupBlocksResult::toJson() const { return Json{{"users", support::listJson(users)}}; }
size_t GroupBlocksResult::hash() const { return hashFields("GroupBlocksResult", users); }
std::string GroupBlocksResult::toString() const { return RecordText("GroupBlocksResult").add("users", users).str(); }

namespace {
void requireDecimalChannelId(const std::string& channelId) {
  parseInt64Strict(channelId, "channel_id");  // throws unless decimal digits
  if (channelId.empty() || channelId[0] == '-') throw std::invalid_argument("The channel id must be decimal digits.");
}
}  // namespace

// ---- direct messages -----------------------------------------------------------

QCoro::Task<HttpResult<GetDirectMessageResult>> DmApi::getDirectMessageByRecipientId(const std::string& userId) const {
  return send(ApiRequest::get(path("/v1/dm/channels/user/{userId}", userId)), read::record<GetDirectMessageResult>());
}

QCoro::Task<HttpResult<DmListResult>> DmApi::getDmList(int64_t time,
                                                       std::shared_ptr<dal::CancelToken> cancelToken) const {
  Query q;
  q.add("time", time);
  return send(ApiRequest::get(QStringLiteral("/v2/dm/channel"))
                  .withQuery(std::move(q))
                  .retried()
                  .cancellable(std::move(cancelToken)),
              read::record<DmListResult>());
}

QCoro::Task<HttpResult<GetDirectMessageResult>> DmApi::getDmChannelById(const std::string& channelId) const {
  return send(ApiRequest::get(path("/v1/dm/channels/{channelId}", channelId)).retried(),
              read::record<GetDirectMessageResult>());
}

QCoro::Task<void> DmApi::patchDirectMessage(const std::string& channelId, PatchDirectMessageArgs named) const {
  Json body = Members().add("init_message", named.initMess).add("flags", named.flags).add("display", named.hide);
  return sendUnread(ApiRequest::patch(path("/v1/dm/channels/{channelId}", channelId)).withBody(std::move(body)));
}

QCoro::Task<HttpResult<models::SecurityInfo>> DmApi::getPrivateConversationById(const std::string& channelId) const {
  return send(ApiRequest::get(path("/v1/security/channel/{channelId}", channelId)),
              read::record<models::SecurityInfo>());
}

QCoro::Task<HttpResult<Json>> DmApi::securityCreate(const SecurityCreateBody& body) const {
  return send(ApiRequest::post(QStringLiteral("/v1/security/create")).withRecord(body), read::any());
}

QCoro::Task<HttpResult<Json>> DmApi::securityAgree(const SecurityAgreeBody& body) const {
  return send(ApiRequest::post(QStringLiteral("/v1/security/agree")).withRecord(body).retried(5), read::any());
}

QCoro::Task<HttpResult<Json>> DmApi::securityDelete(const std::string& channelId) const {
  return send(ApiRequest::del(path("/v1/security/channel/{channelId}", channelId)), read::any());
}

QCoro::Task<std::string> DmApi::securityCreateKeepingKey(SecurityCreateBody body, QByteArray privateKey,
                                                         KeepConversationKey keepKey) const {
  if (!keepKey) throw std::invalid_argument("A key store is required for the conversation key.");
  const HttpResult<Json> result = co_await securityCreate(body);
  const Json* channel = result.data && result.data->is_object() ? rj::find(*result.data, "channel_id") : nullptr;
  if (!channel || !channel->is_string())
    throw RecordDecodeError(DecodeErrorKind::Type, "channel_id", "the answer names no channel");
  const std::string channelId = channel->get<std::string>();
  requireDecimalChannelId(channelId);
  co_await keepKey(channelId, std::move(privateKey));
  co_return channelId;
}

// ---- group chats -------------------------------------------------------------

QCoro::Task<HttpResult<GetDirectMessageResult>> DmApi::createGroup(const CreateGroupBody& body) const {
  return send(ApiRequest::post(QStringLiteral("/v1/group/channels")).withRecord(body),
              read::record<GetDirectMessageResult>());
}

QCoro::Task<HttpResult<Json>> DmApi::updateGroup(const std::string& channelId, const Json& body) const {
  return send(ApiRequest::patch(path("/v2/group/channels/{channelId}", channelId)).withBody(callerMap(body)),
              read::any());
}

QCoro::Task<HttpResult<Json>> DmApi::quitGroup(const std::string& channelId, std::optional<std::string> owner) const {
  Query q;
  q.add("owner", owner);
  return send(ApiRequest::del(path("/v1/group/channels/{channelId}/quit", channelId)).withQuery(std::move(q)),
              read::any());
}

QCoro::Task<HttpResult<Json>> DmApi::disbandGroup(const std::string& channelId) const {
  return send(ApiRequest::del(path("/v1/group/channels/{channelId}", channelId)), read::any());
}

QCoro::Task<HttpResult<Json>> DmApi::kickInGroup(const std::string& channelId, const std::string& userId) const {
  return send(ApiRequest::del(path("/v1/group/channels/{channelId}/users/{userId}", channelId, userId)), read::any());
}

QCoro::Task<HttpResult<Json>> DmApi::setGroupAdmin(const std::string& channelId, const Json& body) const {
  return send(ApiRequest::post(path("/v1/group/channels/{channelId}/admins", channelId)).withBody(callerMap(body)),
              read::any());
}

QCoro::Task<HttpResult<Json>> DmApi::applyGroup(const std::string& channelId, const std::string& inviteCode) const {
  Query q;
  q.add("invite_code", inviteCode);
  return send(ApiRequest::get(path("/v2/group/channels/{channelId}/apply", channelId)).withQuery(std::move(q)),
              read::any());
}

QCoro::Task<HttpResult<Json>> DmApi::agreeGroupApply(const std::string& channelId, const std::string& userId,
                                                     bool agree) const {
  Query q;
  q.add("user_id", userId).add("agree", agree);
  return send(ApiRequest::patch(path("/v1/group/channels/{channelId}/apply", channelId)).withQuery(std::move(q)),
              read::any());
}

QCoro::Task<HttpResult<GroupApplyCountResult>> DmApi::getGroupApplyCount(const GroupApplyCountBody& body) const {
  return send(ApiRequest::post(QStringLiteral("/v1/group/channels/pending-counts")).withRecord(body),
              read::record<GroupApplyCountResult>());
}

QCoro::Task<HttpResult<GroupApplyListResult>> DmApi::getGroupApplyList(const std::string& channelId, int64_t limit,
                                                                       std::optional<std::string> after) const {
  Query q;
  q.add("limit", limit).add("after", after);
  return send(ApiRequest::get(path("/v1/group/channels/{channelId}/apply_list", channelId)).withQuery(std::move(q)),
              read::record<GroupApplyListResult>());
}

QCoro::Task<HttpResult<Json>> DmApi::pullToGroup(const std::string& channelId, const CreateGroupBody& body) const {
  return send(ApiRequest::post(path("/v1/group/channels/{channelId}/pull", channelId)).withRecord(body), read::any());
}

QCoro::Task<HttpResult<std::vector<std::string>>> DmApi::getGroupMemberIds(const std::string& channelId) const {
  return send(ApiRequest::get(path("/v1/group/channels/{channelId}/members", channelId)), read::textList());
}

QCoro::Task<HttpResult<GetDirectMessageResult>> DmApi::joinGroup(const std::string& channelId,
                                                                 const std::string& code) const {
  Query q;
  q.add("code", code);
  return send(ApiRequest::get(path("/v1/group/channels/{channelId}/join", channelId)).withQuery(std::move(q)),
              read::record<GetDirectMessageResult>());
}

QCoro::Task<HttpResult<GroupBlocksResult>> DmApi::getGroupBlocks(const std::string& channelId) const {
  return send(ApiRequest::get(path("/v1/group/channels/{channelId}/blocks", channelId)),
              read::record<GroupBlocksResult>());
}

QCoro::Task<HttpResult<SearchUsersResultModel>> DmApi::searchGroupMembers(const std::string& channelId,
                                                                          const std::string& keyword,
                                                                          SearchGroupMembersArgs named) const {
  Query q;
  q.add("keyword", keyword).add("limit", named.limit).add("after", named.after);
  return send(ApiRequest::get(path("/v1/group/channels/{channelId}/members-search", channelId))
                  .withQuery(std::move(q))
                  .cancellable(std::move(named.cancelToken)),
              read::record<SearchUsersResultModel>());
}

}  // namespace korvella::api
