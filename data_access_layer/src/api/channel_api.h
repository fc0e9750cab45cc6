// The service client of a community's channels: creating, changing, copying,
// deleting and reordering them, permission overwrites, the caller's audio
// capability and media state in a call, the users in a call, member list
// ranges, and the subscriptions by which one channel follows another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/role.h"

namespace korvella::api {

struct PutOverwriteBody {
  std::string relateId;
  bool isUser = false;
  std::string allow;  // decimal text of the 64-bit set
  std::string deny;

  Json toJson() const;
  bool operator==(const PutOverwriteBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct ChannelCapabilitiesBody {
  int64_t audio = 0;  // 3 sound on, 0 sound off
  // Never sent; no caller sets them.
  std::optional<int64_t> content;
  std::optional<int64_t> video;

  Json toJson() const;
  bool operator==(const ChannelCapabilitiesBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct UpdateUserMediaBody {
  int64_t videoActive = 0;
  int64_t audioActive = 0;
  std::optional<int64_t> screenShared;

  Json toJson() const;
  bool operator==(const UpdateUserMediaBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct MediaUserStruct {
  std::optional<std::string> userId;
  std::optional<int64_t> videoActive;
  std::optional<int64_t> audioActive;
  std::optional<int64_t> mute;
  std::optional<int64_t> earpieceDisabled;
  std::optional<int64_t> microphoneDisabled;
  std::optional<int64_t> screenShared;
  std::optional<std::string> channelId;
  std::optional<std::string> channelName;
  std::optional<std::string> communityId;
  std::optional<std::string> communityName;

  static MediaUserStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const MediaUserStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One entry of a member list: a group header when `type` is "group".
struct MemberListItemStruct {
  std::optional<int64_t> count;
  std::optional<std::string> userId;
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> type;
  std::optional<std::string> nickname;
  std::optional<std::string> username;
  std::optional<std::string> communityNickname;
  int64_t flags = 0;
  std::optional<std::string> avatar;
  std::optional<std::string> avatarNft;
  std::optional<std::vector<models::SimpleRoleStruct>> roles;
  bool bot = false;  // true only for a number that truncates to 1

  static MemberListItemStruct fromJson(const Json& json);
  bool operator==(const MemberListItemStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct MemberListDataStruct {
  std::optional<int64_t> count;
  std::optional<std::vector<MemberListItemStruct>> items;

  static MemberListDataStruct fromJson(const Json& json);
  bool operator==(const MemberListDataStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SubscribeBody {
  std::string sourceChannelId;
  std::string targetChannelId;

  Json toJson() const;
  bool operator==(const SubscribeBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SubscribedChannel {
  std::string id;
  std::string sourceChannelId;
  std::string sourceChannelName;
  std::string targetChannelId;
  std::string targetChannelName;
  std::string sourceCommunityName;
  std::string sourceCommunityIcon;

  static SubscribedChannel fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SubscribedChannel&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SubscribedChannelResult {
  int64_t total = 0;
  std::vector<SubscribedChannel> subscriptions;
  std::optional<std::string> next;

  // More pages exist while `next` is neither null nor empty.
  bool hasMore() const { return next && !next->empty(); }

  static SubscribedChannelResult fromJson(const Json& json);
  bool operator==(const SubscribedChannelResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SubscribeTargetChannelIdsResult {
  std::vector<std::string> targetChannelIds;
  int64_t total = 0;

  static SubscribeTargetChannelIdsResult fromJson(const Json& json);
  bool operator==(const SubscribeTargetChannelIdsResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Named parameters of ChannelApi::getChannelSubscribedList.
struct SubscribedListArgs {
  std::optional<std::string> after;
};

class ChannelApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // Member list pages hold this many entries: page n is [50n, 50n + 50).
  static constexpr int64_t kMemberPageSize = 50;

  QCoro::Task<HttpResult<models::ChannelPtr>> createChannel(const Json& body) const;
  QCoro::Task<HttpResult<NoData>> updateChannel(const std::string& communityId, const Json& body) const;
  QCoro::Task<HttpResult<Json>> deleteChannel(const std::string& channelId) const;
  QCoro::Task<HttpResult<models::ChannelPtr>> copyChannel(const std::string& channelId, const Json& body) const;
  QCoro::Task<HttpResult<std::vector<models::ChannelPtr>>> communitiesBatchPosition(const std::string& communityId,
                                                                                    const Json& body) const;
  QCoro::Task<HttpResult<Json>> putOverwrite(const std::string& channelId, const PutOverwriteBody& body) const;
  QCoro::Task<HttpResult<Json>> deleteOverwrite(const std::string& channelId, const std::string& relateId,
                                                bool isUser) const;
  QCoro::Task<HttpResult<Json>> updateChannelCapabilities(const std::string& channelId,
                                                          const ChannelCapabilitiesBody& body) const;
  QCoro::Task<HttpResult<MemberListDataStruct>> getChannelMembersV2(const std::string& channelId, int64_t start,
                                                                    int64_t end) const;
  QCoro::Task<HttpResult<std::vector<MediaUserStruct>>> mediaUsers(const std::string& channelId) const;
  QCoro::Task<HttpResult<Json>> updateUserMedia(const std::string& channelId, const std::string& userId,
                                                const UpdateUserMediaBody& body) const;

  // Subscriptions.
  QCoro::Task<HttpResult<NoData>> subscribe(const SubscribeBody& body) const;
  QCoro::Task<HttpResult<NoData>> cancelSubscribe(const std::string& sourceChannelId,
                                                  const std::string& targetChannelId) const;
  QCoro::Task<HttpResult<SubscribedChannelResult>> getChannelSubscribedList(const std::string& channelId,
                                                                            SubscribedListArgs named = {}) const;
  QCoro::Task<HttpResult<SubscribeTargetChannelIdsResult>> getSubscribeTargetChannelIds(const Json& body) const;
};

}  // namespace korvella::api
