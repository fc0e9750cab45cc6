#include "data_access_layer/src/api/channel_api.h"

#include "data_access_layer/src/api/chat_api_support.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::api {

using support::callerMap;
using support::requireObjectList;

Json PutOverwriteBody::toJson() const {
  return Json{{"relate_id", relateId}, {"is_user", isUser}, {"allow", allow}, {"deny", deny}};
}
size_t PutOverwriteBody::hash() const { return hashFields("PutOverwriteBody", relateId, isUser, allow, deny); }
std::string PutOverwriteBody::toString() const {
  return RecordText("PutOverwriteBody")
      .add("relateId", relateId)
      .add("isUser", isUser)
      .add("allow", allow)
      .add("deny", deny)
      .str();
}

Json ChannelCapabilitiesBody::toJson() const { return Json{{"audio", audio}}; }
size_t ChannelCapabilitiesBody::hash() const { return hashFields("ChannelCapabilitiesBody", audio, content, video); }
std::string ChannelCapabilitiesBody::toString() const {
  return RecordText("ChannelCapabilitiesBody").add("audio", audio).add("content", content).add("video", video).str();
}

Json UpdateUserMediaBody::toJson() const {
  Json j{{"video_active", videoActive}, {"audio_active", audioActive}};
  rj::put(j, "screen_shared", screenShared);
  return j;
}
size_t UpdateUserMediaBody::hash() const {
  return hashFields("UpdateUserMediaBody", videoActive, audioActive, screenShared);
}
std::string UpdateUserMediaBody::toString() const {
  return RecordText("UpdateUserMediaBody")
      .add("videoActive", videoActive)
      .add("audioActive", audioActive)
      .add("screenShared", screenShared)
      .str();
}

MediaUserStruct MediaUserStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  MediaUserStruct m;
  m.userId = rj::optString(json, "user_id");
  m.videoActive = rj::optInt(json, "video_active");
  m.audioActive = rj::optInt(json, "audio_active");
  m.mute = rj::optInt(json, "mute");
  m.earpieceDisabled = rj::optInt(json, "earpiece_disabled");
  m.microphoneDisabled = rj::optInt(json, "microphone_disabled");
  m.screenShared = rj::optInt(json, "screen_shared");
  m.channelId = rj::optString(json, "channel_id");
  m.channelName = rj::optString(json, "channel_name");
  m.communityId = rj::optString(json, "community_id");
  m.communityName = rj::optString(json, "community_name");
  return m;
}
Json MediaUserStruct::toJson() const {
  Json j = Json::object();
  rj::put(j, "user_id", userId);
  rj::put(j, "video_active", videoActive);
  rj::put(j, "audio_active", audioActive);
  rj::put(j, "mute", mute);
  rj::put(j, "earpiece_disabled", earpieceDisabled);
  rj::put(j, "microphone_disabled", microphoneDisabled);
  rj::put(j, "screen_shared", screenShared);
  rj::put(j, "channel_id", channelId);
  rj::put(j, "channel_name", channelName);
  rj::put(j, "community_id", communityId);
  rj::put(j, "community_name", communityName);
  return j;
}
size_t MediaUserStruct::hash() const {
  return hashFields("MediaUserStruct", userId, videoActive, audioActive, mute, earpieceDisabled, microphoneDisabled,
                    screenShared, channelId, channelName, communityId, communityName);
}
std::string MediaUserStruct::toString() const {
  return RecordText("MediaUserStruct")
      .add("userId", userId)
      .add("videoActive", videoActive)
      .add("audioActive", audioActive)
      .add("mute", mute)
      .add("earpieceDisabled", earpieceDisabled)
      .add("microphoneDisabled", microphoneDisabled)
      .add("screenShared", screenShared)
      .add("channelId", channelId)
      .add("channelName", channelName)
      .add("communityId", communityId)
      .add("communityName", communityName)
      .str();
}

MemberListItemStruct MemberListItemStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  MemberListItemStruct m;
  m.count = rj::optInt(json, "count");
  m.userId = rj::optString(json, "user_id");
  m.id = rj::optString(json, "id");
  m.name = rj::optString(json, "name");
  m.type = rj::optString(json, "type");
  m.nickname = rj::optString(json, "nickname");
  m.username = rj::optString(json, "username");
  m.communityNickname = rj::optString(json, "community_nickname");
  m.flags = rj::intOr(json, "flags", 0);
  m.avatar = rj::optString(json, "avatar");
  m.avatarNft = rj::optString(json, "avatar_nft");
  m.roles = rj::optObjectList(json, "roles", [](const Json& e) { return models::SimpleRoleStruct::fromJson(e); });
  m.bot = rj::optInt(json, "bot") == 1;
  return m;
}
size_t MemberListItemStruct::hash() const {
  return hashFields("MemberListItemStruct", count, userId, id, name, type, nickname, username, communityNickname, flags,
                    avatar, avatarNft, roles, bot);
}
std::string MemberListItemStruct::toString() const {
  return RecordText("MemberListItemStruct")
      .add("count", count)
      .add("userId", userId)
      .add("id", id)
      .add("name", name)
      .add("type", type)
      .add("nickname", nickname)
      .add("username", username)
      .add("communityNickname", communityNickname)
      .add("flags", flags)
      .add("avatar", avatar)
      .add("avatarNft", avatarNft)
      .add("roles", roles)
      .add("bot", bot)
      .str();
}

MemberListDataStruct MemberListDataStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optInt(json, "count"),
          rj::optObjectList(json, "items", [](const Json& e) { return MemberListItemStruct::fromJson(e); })};
}
size_t MemberListDataStruct::hash() const { return hashFields("MemberListDataStruct", count, items); }
std::string MemberListDataStruct::toString() const {
  return RecordText("MemberListDataStruct").add("count", count).add("items", items).str();
}

Json SubscribeBody::toJson() const {
  return Json{{"source_channel_id", sourceChannelId}, {"target_channel_id", targetChannelId}};
}
size_t SubscribeBody::hash() const { return hashFields("SubscribeBody", sourceChannelId, targetChannelId); }
std::string SubscribeBody::toString() const {
  return RecordText("SubscribeBody")
      .add("sourceChannelId", sourceChannelId)
      .add("targetChannelId", targetChannelId)
      .str();
}

SubscribedChannel SubscribedChannel::fromJson(const Json& json) {
  rj::expectObject(json, "");
  SubscribedChannel s;
  s.id = rj::requireString(json, "id");
  s.sourceChannelId = rj::stringOr(json, "source_channel_id");
  s.sourceChannelName = rj::stringOr(json, "source_channel_name");
  s.targetChannelId = rj::stringOr(json, "target_channel_id");
  s.targetChannelName = rj::stringOr(json, "target_channel_name");
  s.sourceCommunityName = rj::stringOr(json, "source_community_name");
  s.sourceCommunityIcon = rj::stringOr(json, "source_community_icon");
  return s;
}
Json SubscribedChannel::toJson() const {
  return Json{{"id", id},
              {"source_channel_id", sourceChannelId},
              {"source_channel_name", sourceChannelName},
              {"target_channel_id", targetChannelId},
              {"target_channel_name", targetChannelName},
              {"source_community_name", sourceCommunityName},
              {"source_community_icon", sourceCommunityIcon}};
}
size_t SubscribedChannel::hash() const {
  return hashFields("SubscribedChannel", id, sourceChannelId, sourceChannelName, targetChannelId, targetChannelName,
                    sourceCommunityName, sourceCommunityIcon);
}
std::string SubscribedChannel::toString() const {
  return RecordText("SubscribedChannel")
      .add("id", id)
      .add("sourceChannelId", sourceChannelId)
      .add("sourceChannelName", sourceChannelName)
      .add("targetChannelId", targetChannelId)
      .add("targetChannelName", targetChannelName)
      .add("sourceCommunityName", sourceCommunityName)
      .add("sourceCommunityIcon", sourceCommunityIcon)
      .str();
}

SubscribedChannelResult SubscribedChannelResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  SubscribedChannelResult r;
  r.total = rj::requireInt(json, "total");
  r.subscriptions =
      requireObjectList(json, "subscriptions", [](const Json& e) { return SubscribedChannel::fromJson(e); });
  r.next = rj::optString(json, "next");
  return r;
}
size_t SubscribedChannelResult::hash() const {
  return hashFields("SubscribedChannelResult", total, subscriptions, next);
}
std::string SubscribedChannelResult::toString() const {
  return RecordText("SubscribedChannelResult")
      .add("total", total)
      .add("subscriptions", subscriptions)
      .add("next", next)
      .str();
}

SubscribeTargetChannelIdsResult SubscribeTargetChannelIdsResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  auto ids = rj::optStringList(json, "target_channel_ids");
  if (!ids) throw RecordDecodeError(DecodeErrorKind::Type, "target_channel_ids", "required key is missing");
  return {std::move(*ids), rj::intOr(json, "total", 0)};
}
size_t SubscribeTargetChannelIdsResult::hash() const {
  return hashFields("SubscribeTargetChannelIdsResult", targetChannelIds, total);
}
std::string SubscribeTargetChannelIdsResult::toString() const {
  return RecordText("SubscribeTargetChannelIdsResult")
      .add("targetChannelIds", targetChannelIds)
      .add("total", total)
      .str();
}

// ---- ChannelApi -----------------------------------------------------------------

namespace channel_api_detail {
Reader<models::ChannelPtr> channelRecord() {
  return read::recordWith([](const Json& j) { return models::ChannelStruct::fromJson(j); });
}
}  // namespace channel_api_detail

QCoro::Task<HttpResult<models::ChannelPtr>> ChannelApi::createChannel(const Json& body) const {
  return send(ApiRequest::post(QStringLiteral("/v1/channels")).withBody(callerMap(body)),
              channel_api_detail::channelRecord());
}

QCoro::Task<HttpResult<NoData>> ChannelApi::updateChannel(const std::string& communityId, const Json& body) const {
  return send(
      ApiRequest::patch(path("/v1/communities/{communityId}/channels", communityId)).withBody(callerMap(body)),
      read::noData());
}

QCoro::Task<HttpResult<Json>> ChannelApi::deleteChannel(const std::string& channelId) const {
  return send(ApiRequest::del(path("/v1/channels/{channelId}", channelId)), read::any());
}

QCoro::Task<HttpResult<models::ChannelPtr>> ChannelApi::copyChannel(const std::string& channelId,
                                                                    const Json& body) const {
  return send(ApiRequest::post(path("/v1/channel/{channelId}/copy", channelId)).withBody(callerMap(body)),
              channel_api_detail::channelRecord());
}

QCoro::Task<HttpResult<std::vector<models::ChannelPtr>>> ChannelApi::communitiesBatchPosition(
    const std::string& communityId, const Json& body) const {
  return send(ApiRequest::patch(path("/v1/communities/batch/position/{communityId}", communityId))
                  .withBody(callerMap(body)),
              read::listWith([](const Json& j) { return models::ChannelStruct::fromJson(j); }));
}

QCoro::Task<HttpResult<Json>> ChannelApi::putOverwrite(const std::string& channelId,
                                                       const PutOverwriteBody& body) const {
  return send(ApiRequest::put(path("/v1/channels/{channelId}/permissions", channelId)).withRecord(body), read::any());
}

QCoro::Task<HttpResult<Json>> ChannelApi::deleteOverwrite(const std::string& channelId, const std::string& relateId,
                                                          bool isUser) const {
  Query q;
  q.add("relate_id", relateId).add("is_user", isUser);
  return send(ApiRequest::del(path("/v1/channels/{channelId}/permissions", channelId)).withQuery(std::move(q)),
              read::any());
}

QCoro::Task<HttpResult<Json>> ChannelApi::updateChannelCapabilities(const std::string& channelId,
                                                                    const ChannelCapabilitiesBody& body) const {
  return send(ApiRequest::put(path("/v1/channels/{channelId}/capabilities", channelId)).withRecord(body),
              read::any());
}

QCoro::Task<HttpResult<MemberListDataStruct>> ChannelApi::getChannelMembersV2(const std::string& channelId,
                                                                              int64_t start, int64_t end) const {
  Query q;
  q.add("start", start).add("end", end);
  return send(ApiRequest::get(path("/v2/channels/{channelId}/members/list", channelId)).withQuery(std::move(q)),
              read::record<MemberListDataStruct>());
}

QCoro::Task<HttpResult<std::vector<MediaUserStruct>>> ChannelApi::mediaUsers(const std::string& channelId) const {
  return send(ApiRequest::get(path("/v1/channels/{channelId}/media/users", channelId)),
              read::listOf<MediaUserStruct>());
}

QCoro::Task<HttpResult<Json>> ChannelApi::updateUserMedia(const std::string& channelId, const std::string& userId,
                                                          const UpdateUserMediaBody& body) const {
  return send(
      ApiRequest::patch(path("/v1/channels/{channelId}/media/users/{userId}", channelId, userId)).withRecord(body),
      read::any());
}

QCoro::Task<HttpResult<NoData>> ChannelApi::subscribe(const SubscribeBody& body) const {
  return send(ApiRequest::post(QStringLiteral("/v1/channels/subscriptions")).withRecord(body), read::noData());
}

QCoro::Task<HttpResult<NoData>> ChannelApi::cancelSubscribe(const std::string& sourceChannelId,
                                                            const std::string& targetChannelId) const {
  Query q;
  q.add("source_channel_id", sourceChannelId).add("target_channel_id", targetChannelId);
  return send(ApiRequest::del(QStringLiteral("/v2/channels/subscriptions")).withQuery(std::move(q)), read::noData());
}

QCoro::Task<HttpResult<SubscribedChannelResult>> ChannelApi::getChannelSubscribedList(const std::string& channelId,
                                                                                      SubscribedListArgs named) const {
  Query q;
  q.add("limit", 20).add("after", named.after);
  return send(ApiRequest::get(path("/v1/channels/{channelId}/subscriptions", channelId)).withQuery(std::move(q)),
              read::record<SubscribedChannelResult>());
}

QCoro::Task<HttpResult<SubscribeTargetChannelIdsResult>> ChannelApi::getSubscribeTargetChannelIds(
    const Json& body) const {
  return send(ApiRequest::post(QStringLiteral("/v1/channels/subscriptions/targets")).withBody(callerMap(body)),
              read::record<SubscribeTargetChannelIdsResult>());
}

}  // namespace korvella::api
