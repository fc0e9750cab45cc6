// The service client of direct messages and group chats: conversations,
// their flags and history, the key exchange of encrypted conversations, and
// the group-chat operations (creation, settings, members, applications).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QByteArray>

#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/get_direct_message_result.h"
#include "data_access_layer/src/models/get_message_result.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::api {

// One direct-message, encrypted or group-chat channel as the service
// describes it. The base holds what the stored channel record is built from
// (DmChannelStruct::fromHttpResult); the last message is only read here.
struct GetDirectMessageResult : models::GetDirectMessageResult {
  std::optional<models::GetMessageResult> lastMessage;
  std::optional<int64_t> lastMessageId;

  // Group-part keys come from "group" when present, else from the top level.
  static GetDirectMessageResult fromJson(const Json& json);
  bool operator==(const GetDirectMessageResult& o) const;
  size_t hash() const;
  std::string toString() const;
};

struct DmListResult {
  int64_t time = 0;
  std::vector<GetDirectMessageResult> channels;

  static DmListResult fromJson(const Json& json);
  bool operator==(const DmListResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SecurityCreateBody {
  std::string publicKey;
  std::string toUserId;

  Json toJson() const;
  bool operator==(const SecurityCreateBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SecurityAgreeBody {
  std::string channelId;
  std::string fromUserId;
  std::string publicKey;

  Json toJson() const;
  bool operator==(const SecurityAgreeBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CreateGroupBody {
  std::vector<std::string> memberIds;
  std::optional<bool> isPrivate;  // "private"
  std::optional<std::string> name;
  std::optional<std::string> icon;

  Json toJson() const;
  bool operator==(const CreateGroupBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct GroupApplyCountBody {
  std::vector<std::string> channelIds;

  Json toJson() const;
  bool operator==(const GroupApplyCountBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct GroupApplyCountResult {
  std::map<std::string, int64_t> counts;  // channel id -> pending applications

  static GroupApplyCountResult fromJson(const Json& json);
  bool operator==(const GroupApplyCountResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct GroupApplyListItem {
  models::UserStruct user;

  static GroupApplyListItem fromJson(const Json& json);
  bool operator==(const GroupApplyListItem&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct GroupApplyListResult {
  std::vector<GroupApplyListItem> list;
  std::optional<int64_t> after;
  std::optional<int64_t> total;

  static GroupApplyListResult fromJson(const Json& json);
  bool operator==(const GroupApplyListResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct GroupBlocksResult {
  std::vector<models::UserStruct> users;

  static GroupBlocksResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const GroupBlocksResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Named parameters of DmApi::patchDirectMessage.
struct PatchDirectMessageArgs {
  std::optional<int64_t> flags;
  std::optional<int64_t> hide;   // "display"
  std::optional<bool> initMess;  // "init_message"
};

// Named parameters of DmApi::searchGroupMembers.
struct SearchGroupMembersArgs {
  int64_t limit = 50;
  std::optional<std::string> after;
  std::shared_ptr<dal::CancelToken> cancelToken;
};

// Keeps an encrypted conversation's private key in the conversation key
// store, the key's one home.
using KeepConversationKey = std::function<QCoro::Task<>(std::string channelId, QByteArray privateKey)>;

class DmApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // Direct messages.
  QCoro::Task<HttpResult<GetDirectMessageResult>> getDirectMessageByRecipientId(const std::string& userId) const;
  QCoro::Task<HttpResult<DmListResult>> getDmList(int64_t time, std::shared_ptr<dal::CancelToken> cancelToken) const;
  QCoro::Task<HttpResult<GetDirectMessageResult>> getDmChannelById(const std::string& channelId) const;
  // The answer's data is not read; an envelope that says failure still fails.
  QCoro::Task<void> patchDirectMessage(const std::string& channelId, PatchDirectMessageArgs named = {}) const;
  QCoro::Task<HttpResult<models::SecurityInfo>> getPrivateConversationById(const std::string& channelId) const;
  QCoro::Task<HttpResult<Json>> securityCreate(const SecurityCreateBody& body) const;
  QCoro::Task<HttpResult<Json>> securityAgree(const SecurityAgreeBody& body) const;
  QCoro::Task<HttpResult<Json>> securityDelete(const std::string& channelId) const;

  // Starts an encrypted conversation and hands `privateKey` to `keepKey` for
  // the new channel, and nowhere else. Returns the channel id. Fails (keeping
  // nothing) when the answer carries no decimal "channel_id".
  QCoro::Task<std::string> securityCreateKeepingKey(SecurityCreateBody body, QByteArray privateKey,
                                                    KeepConversationKey keepKey) const;

  // Group chats.
  QCoro::Task<HttpResult<GetDirectMessageResult>> createGroup(const CreateGroupBody& body) const;
  QCoro::Task<HttpResult<Json>> updateGroup(const std::string& channelId, const Json& body) const;
  QCoro::Task<HttpResult<Json>> quitGroup(const std::string& channelId, std::optional<std::string> owner) const;
  QCoro::Task<HttpResult<Json>> disbandGroup(const std::string& channelId) const;
  QCoro::Task<HttpResult<Json>> kickInGroup(const std::string& channelId, const std::string& userId) const;
  QCoro::Task<HttpResult<Json>> setGroupAdmin(const std::string& channelId, const Json& body) const;
  QCoro::Task<HttpResult<Json>> applyGroup(const std::string& channelId, const std::string& inviteCode) const;
  QCoro::Task<HttpResult<Json>> agreeGroupApply(const std::string& channelId, const std::string& userId,
                                                bool agree) const;
  QCoro::Task<HttpResult<GroupApplyCountResult>> getGroupApplyCount(const GroupApplyCountBody& body) const;
  QCoro::Task<HttpResult<GroupApplyListResult>> getGroupApplyList(const std::string& channelId, int64_t limit,
                                                                  std::optional<std::string> after) const;
  QCoro::Task<HttpResult<Json>> pullToGroup(const std::string& channelId, const CreateGroupBody& body) const;
  QCoro::Task<HttpResult<std::vector<std::string>>> getGroupMemberIds(const std::string& channelId) const;
  QCoro::Task<HttpResult<GetDirectMessageResult>> joinGroup(const std::string& channelId,
                                                            const std::string& code) const;
  QCoro::Task<HttpResult<GroupBlocksResult>> getGroupBlocks(const std::string& channelId) const;
  QCoro::Task<HttpResult<SearchUsersResultModel>> searchGroupMembers(const std::string& channelId,
                                                                     const std::string& keyword,
                                                                     SearchGroupMembersArgs named = {}) const;
};

}  // namespace korvella::api
