/*
 * Decodes, encodes, compares and hashes the invitation records, and sends the requests that carry
 * them. A request body goes out through withRecord, and an answer comes back through read::record
 * for the result type named in the method's signature. The fromJson readers check the shape first,
 * then read key by key, and leave nested users, communities, channels and groups to the readers of
 * those types. None of them catches anything, so an exception from a nested reader passes on to
 * the caller.
 */
#include "data_access_layer/src/api/invite_api.h"

#include "data_access_layer/src/api/chat_api_support.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::api {

using support::requireObject;
using support::requireObjectList;

namespace invite_api_detail {
// Gives a null pointer when optObject finds no channel, so callers must test the pointer before
// using it. CodeInfoResult and JoinCommunityResult share this helper and so treat a missing
// channel alike.
models::ChannelPtr optChannel(const Json& json) {
  const Json* channel = rj::optObject(json, "channel");
  if (!channel) return nullptr;
  return decodeNested("channel", [&] { return models::ChannelStruct::fromJson(*channel); });
}
// Unlike optChannel this has no empty result: the user object is demanded under the given key, and
// the same key is handed to decodeNested along with the nested reader.
models::UserStruct requireUser(const Json& json, std::string_view key) {
  const Json& user = requireObject(json, key);
  return decodeNested(key, [&] { return models::UserStruct::fromJson(user); });
}
}  // namespace invite_api_detail

CreateInviteCodeBody CreateInviteCodeBody::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // The braces fill the fields in declaration order: maxAge, maxUses, type, code. The first three
  // have the same type, so reordering them in the struct without changing this line would still
  // compile but swap values. With max_age 60 and max_uses 5, maxAge becomes 60 and maxUses 5.
  return {rj::optInt(json, "max_age"), rj::optInt(json, "max_uses"), rj::optInt(json, "type"),
          rj::optString(json, "code")};
}
Json CreateInviteCodeBody::toJson() const {
  // Starts as an object and not as null, so a body with no field set is still sent as a JSON
  // object.
  Json j = Json::object();
  rj::put(j, "max_age", maxAge);
  rj::put(j, "max_uses", maxUses);
  rj::put(j, "type", type);
  rj::put(j, "code", code);
  return j;
}
// The type name is hashed ahead of the fields. A field added to the struct joins the defaulted
// operator== by itself but has to be added by hand here and in toString.
size_t CreateInviteCodeBody::hash() const { return hashFields("CreateInviteCodeBody", maxAge, maxUses, type, code); }
std::string CreateInviteCodeBody::toString() const {
  return RecordText("CreateInviteCodeBody")
      .add("maxAge", maxAge)
      .add("maxUses", maxUses)
      .add("type", type)
      .add("code", code)
      .str();
}

// All six keys go through the require readers, unlike the optional fields of the request body.
// Each value is assigned by name, so the order of the lines does not matter.
CreateInviteCodeResult CreateInviteCodeResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  CreateInviteCodeResult r;
  r.code = rj::requireString(json, "code");
  r.createdAt = rj::requireInt(json, "created_at");
  r.uses = rj::requireInt(json, "uses");
  r.maxUses = rj::requireInt(json, "max_uses");
  r.maxAge = rj::requireInt(json, "max_age");
  r.expiredAt = rj::requireInt(json, "expired_at");
  return r;
}
// Writes the same six keys that fromJson demands, so the output can be read back. A renamed key
// must change in both places.
Json CreateInviteCodeResult::toJson() const {
  return Json{{"code", code},         {"created_at", createdAt}, {"uses", uses},
              {"max_uses", maxUses},  {"max_age", maxAge},       {"expired_at", expiredAt}};
}
size_t CreateInviteCodeResult::hash() const {
  return hashFields("CreateInviteCodeResult", code, createdAt, uses, maxUses, maxAge, expiredAt);
}
std::string CreateInviteCodeResult::toString() const {
  return RecordText("CreateInviteCodeResult")
      .add("code", code)
      .add("createdAt", createdAt)
      .add("uses", uses)
      .add("maxUses", maxUses)
      .add("maxAge", maxAge)
      .add("expiredAt", expiredAt)
      .str();
}

// Only code and inviter are demanded. Community, channel and group are each read on their own, so
// the absence of one does not affect the others, and this function does not check which
// combination arrived.
CodeInfoResult CodeInfoResult::fromJsonPlain(const Json& json) {
  rj::expectObject(json, "");
  CodeInfoResult r;
  r.code = rj::requireString(json, "code");
  r.inviter = invite_api_detail::requireUser(json, "inviter");
  if (const Json* community = rj::optObject(json, "community"))
    r.community = decodeNested("community", [&] { return models::CommunityStruct::fromJson(*community); });
  r.channel = invite_api_detail::optChannel(json);
  if (const Json* group = rj::optObject(json, "group"))
    r.group = decodeNested("group", [&] { return GetDirectMessageResult::fromJson(*group); });
  return r;
}
CodeInfoResult CodeInfoResult::fromJson(const Json& json) {
  CodeInfoResult r = fromJsonPlain(json);
  // The group is kept and also converted, so that callers get a channel record beside the raw
  // answer. Without a group the conversion is skipped and groupChannel stays empty.
  if (r.group) r.groupChannel = models::DmChannelStruct::fromHttpResult(*r.group);
  return r;
}
// Absent parts are left out, not written as null. A record with a community but no channel gives
// just the keys code, inviter and community. The derived groupChannel is not written either.
Json CodeInfoResult::toJson() const {
  Json j{{"code", code}, {"inviter", inviter.toJson()}};
  if (community) j["community"] = community->toJson();
  if (channel) j["channel"] = channel->toJson();
  return j;
}
// Written out by hand, so a new field must be added here as well or two records that differ only
// in it will compare equal.
bool CodeInfoResult::operator==(const CodeInfoResult& o) const {
  return code == o.code && inviter == o.inviter && community == o.community && channel == o.channel &&
         group == o.group && groupChannel == o.groupChannel;
}
// Equal records must hash alike, so only fields that operator== compares may go in.
size_t CodeInfoResult::hash() const {
  size_t seed = hashFields("CodeInfoResult", code, inviter, community, group);
  // The channel enters by its address, not its contents: two separate channel objects with the
  // same contents give different inputs here. This fits operator== as long as comparing two
  // ChannelPtr values compares addresses.
  hashCombine(seed, std::hash<const void*>{}(channel.get()));
  // The added 1 separates a present groupChannel from an absent one: a hash of 0 contributes 1,
  // while no groupChannel contributes 0.
  hashCombine(seed, groupChannel ? groupChannel->hash() + 1 : 0);
  return seed;
}
std::string CodeInfoResult::toString() const {
  return RecordText("CodeInfoResult")
      .add("code", code)
      .add("inviter", inviter)
      .add("community", community)
      .add("channel", channel)
      .add("group", group)
      .add("groupChannel", groupChannel)
      .str();
}

// Every key is demanded, the channel fields included, so a list entry has no optional part. The
// inviter is a nested user object and is read in addition to the plain user_id.
ManagerInviteCodeListElement ManagerInviteCodeListElement::fromJson(const Json& json) {
  rj::expectObject(json, "");
  ManagerInviteCodeListElement e;
  e.id = rj::requireString(json, "id");
  e.userId = rj::requireString(json, "user_id");
  e.status = rj::requireInt(json, "status");
  e.maxCount = rj::requireInt(json, "max_count");
  e.remainingCount = rj::requireInt(json, "remaining_count");
  e.code = rj::requireString(json, "code");
  e.inviter = invite_api_detail::requireUser(json, "inviter");
  e.communityId = rj::requireString(json, "community_id");
  e.expiredAt = rj::requireInt(json, "expired_at");
  e.maxAge = rj::requireInt(json, "max_age");
  e.channelId = rj::requireString(json, "channel_id");
  e.channelName = rj::requireString(json, "channel_name");
  e.channelType = rj::requireInt(json, "channel_type");
  e.usedCount = rj::requireInt(json, "used_count");
  return e;
}
// Mirrors fromJson key for key; the inviter is encoded by its own toJson.
Json ManagerInviteCodeListElement::toJson() const {
  return Json{{"id", id},
              {"user_id", userId},
              {"status", status},
              {"max_count", maxCount},
              {"remaining_count", remainingCount},
              {"code", code},
              {"inviter", inviter.toJson()},
              {"community_id", communityId},
              {"expired_at", expiredAt},
              {"max_age", maxAge},
              {"channel_id", channelId},
              {"channel_name", channelName},
              {"channel_type", channelType},
              {"used_count", usedCount}};
}
// Passes every field that the defaulted operator== compares, the nested inviter included.
size_t ManagerInviteCodeListElement::hash() const {
  return hashFields("ManagerInviteCodeListElement", id, userId, status, maxCount, remainingCount, code, inviter,
                    communityId, expiredAt, maxAge, channelId, channelName, channelType, usedCount);
}
std::string ManagerInviteCodeListElement::toString() const {
  return RecordText("ManagerInviteCodeListElement")
      .add("id", id)
      .add("userId", userId)
      .add("status", status)
      .add("maxCount", maxCount)
      .add("remainingCount", remainingCount)
      .add("code", code)
      .add("inviter", inviter)
      .add("communityId", communityId)
      .add("expiredAt", expiredAt)
      .add("maxAge", maxAge)
      .add("channelId", channelId)
      .add("channelName", channelName)
      .add("channelType", channelType)
      .add("usedCount", usedCount)
      .str();
}

// The list is demanded, and each of its objects goes through
// ManagerInviteCodeListElement::fromJson.
ManagerInviteCodeResult ManagerInviteCodeResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  ManagerInviteCodeResult r;
  r.list = requireObjectList(json, "list", [](const Json& e) { return ManagerInviteCodeListElement::fromJson(e); });
  // Read as seconds since the epoch into an optional time, unlike the expiry of the list entries,
  // which stays an integer.
  r.pausedAt = support::epochSecondsOrNone(json, "paused_at");
  return r;
}
size_t ManagerInviteCodeResult::hash() const { return hashFields("ManagerInviteCodeResult", list, pausedAt); }
std::string ManagerInviteCodeResult::toString() const {
  // The time is turned into text by timeText before it is added.
  return RecordText("ManagerInviteCodeResult").add("list", list).add("pausedAt", timeText(pausedAt)).str();
}

JoinCommunityResult JoinCommunityResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json& community = requireObject(json, "community");
  // Braced initializers are evaluated from left to right, so the community is decoded before the
  // channel and a failure in the community surfaces first.
  return {decodeNested("community", [&] { return models::CommunityStruct::fromJson(community); }),
          invite_api_detail::optChannel(json)};
}
size_t JoinCommunityResult::hash() const {
  size_t seed = hashFields("JoinCommunityResult", community);
  // As in CodeInfoResult::hash, the channel counts by address; a null pointer is hashed too and
  // needs no special case.
  hashCombine(seed, std::hash<const void*>{}(channel.get()));
  return seed;
}
std::string JoinCommunityResult::toString() const {
  return RecordText("JoinCommunityResult").add("community", community).add("channel", channel).str();
}

// ---- InviteApi ----------------------------------------------------------------

QCoro::Task<HttpResult<CreateInviteCodeResult>> InviteApi::createInviteCode(const std::string& channelId,
                                                                            const CreateInviteCodeBody& body) const {
  return send(ApiRequest::post(path("/v1/channels/{channelId}/invites", channelId)).withRecord(body),
              read::record<CreateInviteCodeResult>());
}

// Looking up, deleting and joining by a code all use this one path. GET only looks up, DELETE is
// sent by deleteInviteCode and POST by joinCommunity, so the verb here decides whether the call
// merely reads.
QCoro::Task<HttpResult<CodeInfoResult>> InviteApi::getCodeInfo(const std::string& code) const {
  return send(ApiRequest::get(path("/v1/invites/{code}", code)), read::record<CodeInfoResult>());
}

// No argument is needed because the path names no user; getInviteCode is the call that puts a user
// id in the path.
QCoro::Task<HttpResult<CreateInviteCodeResult>> InviteApi::getMyInvitationLink() const {
  return send(ApiRequest::get(QStringLiteral("/v1/users/invites")), read::record<CreateInviteCodeResult>());
}

// The extras are attached after the typed record, which lets a caller pass members that
// CreateInviteCodeBody has no field for.
QCoro::Task<HttpResult<CreateInviteCodeResult>> InviteApi::getInviteCode(const std::string& userId,
                                                                         const CreateInviteCodeBody& body,
                                                                         const Json& extras) const {
  return send(ApiRequest::post(path("/v1/users/{userId}/invites", userId)).withRecord(body).withExtra(extras),
              read::record<CreateInviteCodeResult>());
}

// Names no community in the path; the optional channel id in the query is the only filter.
QCoro::Task<HttpResult<ManagerInviteCodeResult>> InviteApi::groupInviteList(std::optional<std::string> channelId,
                                                                            int64_t size, int64_t page) const {
  Query q;
  q.add("channel_id", channelId).add("size", size).add("page", page);
  return send(ApiRequest::get(QStringLiteral("/v1/groups/invites/list")).withQuery(std::move(q)),
              read::record<ManagerInviteCodeResult>());
}

// Builds the same query and reads the same result type as groupInviteList, but the path limits the
// list to one community.
QCoro::Task<HttpResult<ManagerInviteCodeResult>> InviteApi::invitesLists(const std::string& communityId,
                                                                         std::optional<std::string> channelId,
                                                                         int64_t size, int64_t page) const {
  Query q;
  q.add("channel_id", channelId).add("size", size).add("page", page);
  return send(ApiRequest::get(path("/v1/communities/{communityId}/invites/list", communityId)).withQuery(std::move(q)),
              read::record<ManagerInviteCodeResult>());
}

QCoro::Task<HttpResult<Json>> InviteApi::deleteInviteCode(const std::string& code) const {
  return send(ApiRequest::del(path("/v1/invites/{code}", code)), read::any());
}

QCoro::Task<HttpResult<JoinCommunityResult>> InviteApi::joinCommunity(const std::string& code) const {
  return send(ApiRequest::post(path("/v1/invites/{code}", code)), read::record<JoinCommunityResult>());
}

// The id goes into the widget path and is not interchangeable with a code, though both are plain
// strings.
QCoro::Task<HttpResult<JoinCommunityResult>> InviteApi::joinCommunityByWidget(
    const std::string& widgetCommunityId) const {
  return send(ApiRequest::post(path("/v1/widget/communities/join/{widgetCommunityId}", widgetCommunityId)),
              read::record<JoinCommunityResult>());
}

// Needs no code at all: the community id in the path is enough. The answer has the same type as
// for the other two ways of joining.
QCoro::Task<HttpResult<JoinCommunityResult>> InviteApi::joinCommunityById(const std::string& communityId) const {
  return send(ApiRequest::post(path("/v1/communities/join/{communityId}", communityId)),
              read::record<JoinCommunityResult>());
}

}  // namespace korvella::api
