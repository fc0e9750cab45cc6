// The service client of invitation codes: making codes, resolving a code to
// its community, group chat or user, listing and revoking codes, and joining
// a community by code, by the invitation page's community id or directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::api {

// What a caller asks for when making a code. Every field is optional, so unset and 0 stay
// distinct: a maxAge of 0 is a value, an empty one is no value.
struct CreateInviteCodeBody {
  std::optional<int64_t> maxAge;
  std::optional<int64_t> maxUses;
  std::optional<int64_t> type;
  std::optional<std::string> code;

  static CreateInviteCodeBody fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CreateInviteCodeBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The answer of the calls that make or fetch a code. The zero initializers only hold until
// fromJson fills the fields, which it does from required keys.
struct CreateInviteCodeResult {
  std::string code;
  int64_t createdAt = 0;
  int64_t uses = 0;
  int64_t maxUses = 0;
  int64_t maxAge = 0;
  int64_t expiredAt = 0;

  static CreateInviteCodeResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CreateInviteCodeResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// What a code leads to: a group chat when `group` is set, else the personal
// code of `inviter` when `community` is absent, else the community.
struct CodeInfoResult {
  std::string code;
  // Demanded by the reader for every code, not only for personal ones.
  models::UserStruct inviter;
  std::optional<models::CommunityStruct> community;
  // Null when the answer has no channel; test it before use.
  models::ChannelPtr channel;
  // The group as received; groupChannel holds the same group converted for use as a channel.
  std::optional<GetDirectMessageResult> group;
  std::optional<models::DmChannelStruct> groupChannel;  // built from `group` by fromJson

  // Reads the record and builds `groupChannel` from `group`.
  static CodeInfoResult fromJson(const Json& json);
  // The plain reader: `groupChannel` stays null.
  static CodeInfoResult fromJsonPlain(const Json& json);
  Json toJson() const;  // "group" is not written
  // Compares groupChannel too, so a record with a group from fromJson differs from one read by
  // fromJsonPlain, which leaves groupChannel empty.
  bool operator==(const CodeInfoResult& o) const;
  size_t hash() const;
  std::string toString() const;
};

// One row of the invitation lists. It carries both the ids and the channel's name and type, so a
// row can be shown without fetching the channel.
struct ManagerInviteCodeListElement {
  std::string id;
  std::string userId;
  int64_t status = 0;
  int64_t maxCount = 0;
  int64_t remainingCount = 0;
  std::string code;
  models::UserStruct inviter;
  std::string communityId;
  // Kept as the integer received; no conversion to a time takes place.
  int64_t expiredAt = 0;
  int64_t maxAge = 0;
  std::string channelId;
  std::string channelName;
  int64_t channelType = 0;
  int64_t usedCount = 0;

  static ManagerInviteCodeListElement fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ManagerInviteCodeListElement&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The answer of both list calls. It has no toJson, so it can be read but not written back.
struct ManagerInviteCodeResult {
  std::vector<ManagerInviteCodeListElement> list;
  // Empty when the reader yields no time, so test it before use.
  std::optional<QDateTime> pausedAt;

  static ManagerInviteCodeResult fromJson(const Json& json);
  bool operator==(const ManagerInviteCodeResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Shared by the three join calls, so callers can handle a successful join the same way whichever
// call they used.
struct JoinCommunityResult {
  models::CommunityStruct community;
  // May be null: joining demands a community in the answer but not a channel.
  models::ChannelPtr channel;

  static JoinCommunityResult fromJson(const Json& json);
  bool operator==(const JoinCommunityResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Adds no fields to ServiceClient and takes over its constructors. The records above are its
// inputs and outputs; deleteInviteCode alone returns untyped Json.
class InviteApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // Makes a code for one channel; getInviteCode sends the same body type for a user instead.
  QCoro::Task<HttpResult<CreateInviteCodeResult>> createInviteCode(const std::string& channelId,
                                                                   const CreateInviteCodeBody& body) const;
  QCoro::Task<HttpResult<CodeInfoResult>> getCodeInfo(const std::string& code) const;
  QCoro::Task<HttpResult<CreateInviteCodeResult>> getMyInvitationLink() const;
  // The extras default to an empty object, so most of the signature matches createInviteCode with
  // a user id in place of the channel id.
  QCoro::Task<HttpResult<CreateInviteCodeResult>> getInviteCode(const std::string& userId,
                                                                const CreateInviteCodeBody& body,
                                                                const Json& extras = Json::object()) const;
  // Size comes before page, and both are int64_t, so swapped arguments compile: size 20 and page 1
  // would turn into size 1 and page 20.
  QCoro::Task<HttpResult<ManagerInviteCodeResult>> groupInviteList(std::optional<std::string> channelId,
                                                                   int64_t size, int64_t page) const;
  // The community is required here and the channel optional; pass an empty optional, not an empty
  // string, to leave the channel out.
  QCoro::Task<HttpResult<ManagerInviteCodeResult>> invitesLists(const std::string& communityId,
                                                                std::optional<std::string> channelId, int64_t size,
                                                                int64_t page) const;
  QCoro::Task<HttpResult<Json>> deleteInviteCode(const std::string& code) const;
  // The three join calls each take one string of a different kind: a code, a widget community id
  // or a community id. The compiler cannot catch a mix-up.
  QCoro::Task<HttpResult<JoinCommunityResult>> joinCommunity(const std::string& code) const;
  QCoro::Task<HttpResult<JoinCommunityResult>> joinCommunityByWidget(const std::string& widgetCommunityId) const;
  QCoro::Task<HttpResult<JoinCommunityResult>> joinCommunityById(const std::string& communityId) const;
};

}  // namespace korvella::api
