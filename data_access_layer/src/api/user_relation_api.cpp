/*
 * Turns each relation call into one HTTP request. A method picks the verb and path, attaches a
 * query or a record body, and passes the request to send together with the reader that shapes the
 * reply: a list, a single record or untyped JSON. The methods are plain functions and not
 * coroutines, so the request is built before they return and the caller awaits the task that send
 * made.
 */
#include "data_access_layer/src/api/user_relation_api.h"

namespace korvella::api {

QCoro::Task<HttpResult<std::vector<models::RelationshipStruct>>> UserRelationApi::getRelation(bool onlyId) const {
  return send(ApiRequest::get(path("/v2/relations")).withQuery(Query().add("only_id", onlyId)),
              read::listOf<models::RelationshipStruct>());
}

QCoro::Task<HttpResult<models::Pagination2<models::FriendRequestStruct>>> UserRelationApi::getRelationRecords(
    std::optional<bool> isSender, std::optional<int64_t> page) const {
  // The page size is fixed at 50, so page 3 covers requests 101 to 150.
  return send(
      ApiRequest::get(path("/v1/relations/records"))
          .withQuery(Query().add("is_sender", isSender).add("page", page).add("limit", 50)),
      read::recordWith([](const Json& j) { return models::Pagination2<models::FriendRequestStruct>::fromJson(j); }));
}

QCoro::Task<HttpResult<models::NumFriendRequestStruct>> UserRelationApi::getNumFriendRequest(
    std::shared_ptr<dal::CancelToken> cancelToken) const {
  // The shared token is moved into the request, which lets the caller's copy cancel the count
  // while it is pending.
  return send(ApiRequest::get(path("/v2/relations/pendings/count")).retried().cancellable(std::move(cancelToken)),
              read::record<models::NumFriendRequestStruct>());
}

QCoro::Task<HttpResult<std::vector<models::UserStruct>>> UserRelationApi::getMutualFriends(
    const std::string& userId) const {
  // The id fills the placeholder: "42" gives /v1/users/42/friends/common.
  return send(ApiRequest::get(path("/v1/users/{userId}/friends/common", userId)), read::listOf<models::UserStruct>());
}

QCoro::Task<HttpResult<Json>> UserRelationApi::addFriend(const models::AddFriendBody& body) const {
  return send(ApiRequest::post(path("/v1/relations")).withRecord(body), read::any());
}

// Shares its path with addFriend; only the verb tells a new request (POST) from an answer (PATCH).
QCoro::Task<HttpResult<Json>> UserRelationApi::handleFriendRequest(const models::HandleFriendBody& body) const {
  return send(ApiRequest::patch(path("/v1/relations")).withRecord(body), read::any());
}

QCoro::Task<HttpResult<Json>> UserRelationApi::cancelAdd(const std::string& userId) const {
  return send(ApiRequest::del(path("/v2/relations/cancel_add")).withQuery(Query().add("user_id", userId)), read::any());
}

QCoro::Task<HttpResult<Json>> UserRelationApi::deleteFriend(const std::string& userId) const {
  return send(ApiRequest::del(path("/v1/relations/friends")).withQuery(Query().add("user_id", userId)), read::any());
}

QCoro::Task<HttpResult<Json>> UserRelationApi::deleteBlocks(const std::string& userId) const {
  return send(ApiRequest::del(path("/v2/relations/blocks")).withQuery(Query().add("user_id", userId)), read::any());
}

}  // namespace korvella::api
