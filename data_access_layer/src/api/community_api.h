// The service client of communities: the signed-in user's list, one
// community, creating, changing, leaving and disbanding, visitor channels,
// counts, search, bot commands, invitation pauses, and the member operations
// (searches, roles, nicknames, removal, bans, mutes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/api/community_extras_api.h"
#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/community_commands.h"
#include "data_access_layer/src/models/report_bodies.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::api {

struct GetCommunitiesResult {
  std::vector<models::GetCommunityStruct> communities;  // "community"

  static GetCommunitiesResult fromJson(const Json& json);
  bool operator==(const GetCommunitiesResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SearchCommunityResult {
  int64_t pageSize = 0;
  int64_t page = 0;
  int64_t total = 0;
  std::vector<models::CommunityStruct> list;

  struct Changes {
    std::optional<int64_t> pageSize, page, total;
    std::optional<std::vector<models::CommunityStruct>> list;
  };
  SearchCommunityResult copyWith(const Changes& c) const;

  static SearchCommunityResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SearchCommunityResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CommunityInvitesPauseResult {
  std::optional<QDateTime> pausedAt;

  static CommunityInvitesPauseResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CommunityInvitesPauseResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One page of a member search, with the number of matches over all pages.
struct SearchUsersResultModel {
  std::vector<models::UserStruct> list;
  int64_t total = 0;

  static SearchUsersResultModel fromJson(const Json& json);
  bool operator==(const SearchUsersResultModel&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CommunityMuteBody {
  int64_t communicationDisableExpire = 0;  // seconds
  std::string reson;

  Json toJson() const;
  bool operator==(const CommunityMuteBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Named parameters of CommunityApi::searchCommunityMembers.
struct SearchMembersArgs {
  std::optional<std::string> after;
  std::optional<bool> excludeBot;
  std::optional<std::string> excludeRole;
  std::optional<std::string> includeRole;
  int64_t limit = 50;
};

// The sticker, template and operation-log operations come from the base.
class CommunityApi : public CommunityExtrasApi {
 public:
  using CommunityExtrasApi::CommunityExtrasApi;

  QCoro::Task<HttpResult<GetCommunitiesResult>> getCommunities(std::shared_ptr<dal::CancelToken> cancelToken) const;
  QCoro::Task<HttpResult<models::CommunityStruct>> getCommunityById(const std::string& communityId) const;
  QCoro::Task<HttpResult<models::CommunityStruct>> createCommunity(const Json& body) const;
  QCoro::Task<HttpResult<Json>> updateCommunity(const std::string& communityId, const Json& body) const;
  QCoro::Task<HttpResult<Json>> updateGuestVisibleChannels(const std::string& communityId,
                                                           const models::UpdateGuestVisibleChannelsRequest& body) const;
  QCoro::Task<HttpResult<Json>> disbandCommunity(const std::string& communityId) const;
  QCoro::Task<HttpResult<Json>> leaveCommunity(const std::string& communityId) const;
  QCoro::Task<HttpResult<int64_t>> getCommunityMemberCount(const std::string& communityId) const;
  QCoro::Task<HttpResult<std::vector<std::string>>> getMutualCommunities(const std::string& userId) const;
  QCoro::Task<HttpResult<SearchCommunityResult>> searchCommunities(std::optional<std::string> keyword,
                                                                   int64_t page) const;
  QCoro::Task<HttpResult<models::CommunityCommands>> getCommunityCommands(const std::string& communityId) const;
  QCoro::Task<HttpResult<CommunityInvitesPauseResult>> communityInvitesPause(const std::string& communityId,
                                                                             const Json& body) const;
  QCoro::Task<HttpResult<Json>> deleteCommunityInvitesPause(const std::string& communityId) const;

  // Members.
  QCoro::Task<HttpResult<std::vector<models::UserStruct>>> searchCommunityMembers(
      const std::string& communityId, std::optional<std::string> keyword, SearchMembersArgs named = {}) const;
  QCoro::Task<HttpResult<SearchUsersResultModel>> searchCommunityMembersV3(const std::string& communityId,
                                                                           std::optional<std::string> keyword,
                                                                           std::optional<std::string> after,
                                                                           int64_t limit) const;
  QCoro::Task<HttpResult<Json>> editCommunityMemberRoles(const std::string& communityId, const std::string& userId,
                                                         const Json& body) const;
  QCoro::Task<HttpResult<Json>> updateCommunityNickname(const std::string& communityId, const Json& body) const;
  QCoro::Task<HttpResult<Json>> removeFromCommunity(const std::string& communityId, const std::string& userId) const;
  QCoro::Task<HttpResult<Json>> addToCommunityBlacklist(std::optional<std::string> communityId,
                                                        std::optional<std::string> userId) const;
  QCoro::Task<HttpResult<std::vector<models::UserStruct>>> communityBlacklists(const std::string& communityId,
                                                                               std::optional<std::string> keyword,
                                                                               std::optional<std::string> after) const;
  QCoro::Task<HttpResult<Json>> communityUnlock(const std::string& communityId, const std::string& userId) const;
  QCoro::Task<HttpResult<Json>> muteMember(const std::string& communityId, const std::string& userId,
                                           const Json& body) const;
  QCoro::Task<HttpResult<Json>> unMuteMember(const std::string& communityId, const std::string& userId) const;
};

}  // namespace korvella::api
