#include "data_access_layer/src/api/community_api.h"

#include "data_access_layer/src/api/chat_api_support.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::api {

using support::callerMap;
using support::requireObjectList;

// ---- records ----------------------------------------------------------------

GetCommunitiesResult GetCommunitiesResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {requireObjectList(json, "community", [](const Json& e) { return models::GetCommunityStruct::fromJson(e); })};
}
size_t GetCommunitiesResult::hash() const { return hashFields("GetCommunitiesResult", communities); }
std::string GetCommunitiesResult::toString() const {
  return RecordText("GetCommunitiesResult").add("communities", communities).str();
}

SearchCommunityResult SearchCommunityResult::copyWith(const Changes& c) const {
  return {keepOr(c.pageSize, pageSize), keepOr(c.page, page), keepOr(c.total, total), keepOr(c.list, list)};
}
SearchCommunityResult SearchCommunityResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  SearchCommunityResult r;
  r.pageSize = rj::requireInt(json, "page_size");
  r.page = rj::requireInt(json, "page");
  r.total = rj::requireInt(json, "total");
  r.list = requireObjectList(json, "list", [](const Json& e) { return models::CommunityStruct::fromJson(e); });
  return r;
}
Json SearchCommunityResult::toJson() const {
  return Json{{"page_size", pageSize}, {"page", page}, {"total", total}, {"list", support::listJson(list)}};
}
size_t SearchCommunityResult::hash() const { return hashFields("SearchCommunityResult", pageSize, page, total, list); }
std::string SearchCommunityResult::toString() const {
  return RecordText("SearchCommunityResult")
      .add("pageSize", pageSize)
      .add("page", page)
      .add("total", total)
      .add("list", list)
      .str();
}

CommunityInvitesPauseResult CommunityInvitesPauseResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {support::epochSecondsOrNone(json, "paused_at")};
}
Json CommunityInvitesPauseResult::toJson() const {
  Json j = Json::object();
  if (pausedAt) j["paused_at"] = support::epochSecondsJson(*pausedAt);
  return j;
}
size_t CommunityInvitesPauseResult::hash() const { return hashFields("CommunityInvitesPauseResult", pausedAt); }
std::string CommunityInvitesPauseResult::toString() const {
  return RecordText("CommunityInvitesPauseResult").add("pausedAt", timeText(pausedAt)).str();
}

SearchUsersResultModel SearchUsersResultModel::fromJson(const Json& json) {
  rj::expectObject(json, "");
  SearchUsersResultModel r;
  r.list = requireObjectList(json, "list", [](const Json& e) { return models::UserStruct::fromJson(e); });
  r.total = rj::requireInt(json, "total");
  return r;
}
size_t SearchUsersResultModel::hash() const { return hashFields("SearchUsersResultModel", list, total); }
std::string SearchUsersResultModel::toString() const {
  return RecordText("SearchUsersResultModel").add("list", list).add("total", total).str();
}

Json CommunityMuteBody::toJson() const {
  return Json{{"communication_disable_expire", communicationDisableExpire}, {"reson", reson}};
}
size_t CommunityMuteBody::hash() const { return hashFields("CommunityMuteBody", communicationDisableExpire, reson); }
std::string CommunityMuteBody::toString() const {
  return RecordText("CommunityMuteBody")
      .add("communicationDisableExpire", communicationDisableExpire)
      .add("reson", reson)
      .str();
}

// ---- communities ------------------------------------------------------------

QCoro::Task<HttpResult<GetCommunitiesResult>> CommunityApi::getCommunities(
    std::shared_ptr<dal::CancelToken> cancelToken) const {
  return send(ApiRequest::get(QStringLiteral("/v2/communities")).retried().cancellable(std::move(cancelToken)),
              read::record<GetCommunitiesResult>());
}

QCoro::Task<HttpResult<models::CommunityStruct>> CommunityApi::getCommunityById(const std::string& communityId) const {
  return send(ApiRequest::get(path("/v1/communities/{communityId}", communityId)),
              read::record<models::CommunityStruct>());
}

QCoro::Task<HttpResult<models::CommunityStruct>> CommunityApi::createCommunity(const Json& body) const {
  return send(ApiRequest::post(QStringLiteral("/v1/communities")).withBody(callerMap(body)),
              read::record<models::CommunityStruct>());
}

QCoro::Task<HttpResult<Json>> CommunityApi::updateCommunity(const std::string& communityId, const Json& body) const {
  return send(ApiRequest::patch(path("/v1/communities/{communityId}", communityId)).withBody(callerMap(body)),
              read::any());
}

QCoro::Task<HttpResult<Json>> CommunityApi::updateGuestVisibleChannels(
    const std::string& communityId, const models::UpdateGuestVisibleChannelsRequest& body) const {
  return send(ApiRequest::patch(path("/v1/communities/{communityId}", communityId)).withRecord(body), read::any());
}

QCoro::Task<HttpResult<Json>> CommunityApi::disbandCommunity(const std::string& communityId) const {
  return send(ApiRequest::del(path("/v1/communities/{communityId}", communityId)), read::any());
}

QCoro::Task<HttpResult<Json>> CommunityApi::leaveCommunity(const std::string& communityId) const {
  return send(ApiRequest::del(path("/v1/communities/exit/{communityId}", communityId)), read::any());
}

QCoro::Task<HttpResult<int64_t>> CommunityApi::getCommunityMemberCount(const std::string& communityId) const {
  Query q;
  q.add("community_id", communityId);
  return send(ApiRequest::get(QStringLiteral("/memberv1/api/community/members/count")).withQuery(std::move(q)).retried(),
              read::integer());
}

QCoro::Task<HttpResult<std::vector<std::string>>> CommunityApi::getMutualCommunities(const std::string& userId) const {
  Query q;
  q.add("user_id", userId);
  return send(ApiRequest::get(QStringLiteral("/v1/communities/common")).withQuery(std::move(q)), read::textList());
}

QCoro::Task<HttpResult<SearchCommunityResult>> CommunityApi::searchCommunities(std::optional<std::string> keyword,
                                                                               int64_t page) const {
  Query q;
  q.add("page", page).add("page_size", 20).add("keyword", keyword);
  return send(ApiRequest::get(QStringLiteral("/v1/communities/search")).withQuery(std::move(q)),
              read::record<SearchCommunityResult>());
}

QCoro::Task<HttpResult<models::CommunityCommands>> CommunityApi::getCommunityCommands(
    const std::string& communityId) const {
  return send(ApiRequest::get(path("/v1/communities/{communityId}/commands", communityId)),
              read::record<models::CommunityCommands>());
}

QCoro::Task<HttpResult<CommunityInvitesPauseResult>> CommunityApi::communityInvitesPause(const std::string& communityId,
                                                                                         const Json& body) const {
  return send(
      ApiRequest::post(path("/v1/communities/{communityId}/invites/pause", communityId)).withBody(callerMap(body)),
      read::record<CommunityInvitesPauseResult>());
}

QCoro::Task<HttpResult<Json>> CommunityApi::deleteCommunityInvitesPause(const std::string& communityId) const {
  return send(ApiRequest::del(path("/v1/communities/{communityId}/invites/pause", communityId)), read::any());
}

// ---- members ----------------------------------------------------------------

QCoro::Task<HttpResult<std::vector<models::UserStruct>>> CommunityApi::searchCommunityMembers(
    const std::string& communityId, std::optional<std::string> keyword, SearchMembersArgs named) const {
  Query q;
  q.add("keyword", keyword)
      .add("exclude_role", named.excludeRole)
      .add("exclude_bot", named.excludeBot)
      .add("include_role", named.includeRole)
      .add("limit", named.limit)
      .add("after", named.after);
  return send(ApiRequest::get(path("/v2/communities/{communityId}/members/search", communityId)).withQuery(std::move(q)),
              read::listOf<models::UserStruct>());
}

QCoro::Task<HttpResult<SearchUsersResultModel>> CommunityApi::searchCommunityMembersV3(
    const std::string& communityId, std::optional<std::string> keyword, std::optional<std::string> after,
    int64_t limit) const {
  Query q;
  q.add("keyword", keyword).add("limit", limit).add("after", after);
  return send(ApiRequest::get(path("/v3/communities/{communityId}/members/search", communityId)).withQuery(std::move(q)),
              read::record<SearchUsersResultModel>());
}

QCoro::Task<HttpResult<Json>> CommunityApi::editCommunityMemberRoles(const std::string& communityId,
                                                                     const std::string& userId,
                                                                     const Json& body) const {
  return send(ApiRequest::put(path("/v1/communities/{communityId}/members/{userId}/roles", communityId, userId))
                  .withBody(callerMap(body)),
              read::any());
}

QCoro::Task<HttpResult<Json>> CommunityApi::updateCommunityNickname(const std::string& communityId,
                                                                    const Json& body) const {
  return send(
      ApiRequest::patch(path("/v1/communities/{communityId}/nickname", communityId)).withBody(callerMap(body)),
      read::any());
}

QCoro::Task<HttpResult<Json>> CommunityApi::removeFromCommunity(const std::string& communityId,
                                                                const std::string& userId) const {
  Query q;
  q.add("user_id", userId);
  return send(ApiRequest::del(path("/v1/communities/remove_member/{communityId}", communityId)).withQuery(std::move(q)),
              read::any());
}

QCoro::Task<HttpResult<Json>> CommunityApi::addToCommunityBlacklist(std::optional<std::string> communityId,
                                                                    std::optional<std::string> userId) const {
  Json body = Members().add("community_id", communityId).add("user_id", userId);
  return send(ApiRequest::post(QStringLiteral("/v1/communities/blacklists")).withBody(std::move(body)), read::any());
}

QCoro::Task<HttpResult<std::vector<models::UserStruct>>> CommunityApi::communityBlacklists(
    const std::string& communityId, std::optional<std::string> keyword, std::optional<std::string> after) const {
  Query q;
  q.add("keyword", keyword).add("limit", 50).add("after", after);
  return send(ApiRequest::get(path("/v1/communities/blacklists/{communityId}", communityId)).withQuery(std::move(q)),
              read::listOf<models::UserStruct>());
}

QCoro::Task<HttpResult<Json>> CommunityApi::communityUnlock(const std::string& communityId,
                                                            const std::string& userId) const {
  Query q;
  q.add("user_id", userId);
  return send(ApiRequest::del(path("/v1/communities/blacklists/{communityId}", communityId)).withQuery(std::move(q)),
              read::any());
}

QCoro::Task<HttpResult<Json>> CommunityApi::muteMember(const std::string& communityId, const std::string& userId,
                                                       const Json& body) const {
  return send(ApiRequest::post(path("/v1/communities/{communityId}/member/{userId}/communication", communityId, userId))
                  .withBody(callerMap(body)),
              read::any());
}

QCoro::Task<HttpResult<Json>> CommunityApi::unMuteMember(const std::string& communityId,
                                                         const std::string& userId) const {
  return send(ApiRequest::del(path("/v1/communities/{communityId}/member/{userId}/communication", communityId, userId)),
              read::any());
}

}  // namespace korvella::api
