// Friendships and blocks: relations, friend requests and their counts,
// requests sent, answered and withdrawn, friends removed, blocks lifted.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/relation_records.h"

namespace korvella::api {

class UserRelationApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  QCoro::Task<HttpResult<std::vector<models::RelationshipStruct>>> getRelation(bool onlyId) const;
  // 50 requests a page; pages count from 1.
  QCoro::Task<HttpResult<models::Pagination2<models::FriendRequestStruct>>> getRelationRecords(
      std::optional<bool> isSender, std::optional<int64_t> page) const;
  QCoro::Task<HttpResult<models::NumFriendRequestStruct>> getNumFriendRequest(
      std::shared_ptr<dal::CancelToken> cancelToken) const;
  QCoro::Task<HttpResult<std::vector<models::UserStruct>>> getMutualFriends(const std::string& userId) const;
  QCoro::Task<HttpResult<Json>> addFriend(const models::AddFriendBody& body) const;
  // Answers a received request or blocks the user.
  QCoro::Task<HttpResult<Json>> handleFriendRequest(const models::HandleFriendBody& body) const;
  // Withdraws a sent request. A refusal fails, so the caller keeps the request.
  QCoro::Task<HttpResult<Json>> cancelAdd(const std::string& userId) const;
  QCoro::Task<HttpResult<Json>> deleteFriend(const std::string& userId) const;
  QCoro::Task<HttpResult<Json>> deleteBlocks(const std::string& userId) const;
};

}  // namespace korvella::api
