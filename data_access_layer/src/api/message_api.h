// The service client of channel messages: sending and changing messages,
// reading history, pins, search, reactions and translations, and the
// meeting calls of a channel, with the records these operations carry.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chime_bridge/models/chime_models.h"
#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/get_message_result.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/message_enums.h"
#include "data_access_layer/src/models/message_parts.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::api {

// How a message is deleted; the text is the last path segment.
enum class DeleteAction { user, all };
const char* deleteActionText(DeleteAction action);

// The kind of an offline catch-up, sent as "t".
enum class OfflineSyncType { community = 0, dm = 1 };

// The message a new message refers to: a reply (message id alone) or a
// cross-post (all four, type 1).
struct SendMessageReference {
  std::string messageId;
  std::optional<std::string> channelId;
  std::optional<std::string> communityId;
  std::optional<int64_t> type;

  Json toJson() const;
  bool operator==(const SendMessageReference&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SendMessageBody {
  models::MessageType type = models::MessageType::text;
  std::string content;
  std::string nonce;
  std::vector<std::string> mentionUsers;  // "mentions"
  std::vector<std::string> mentionRoles;
  int64_t flags = 0;
  std::optional<std::vector<models::AttachmentPtr>> attachments;
  std::optional<SendMessageReference> reference;
  std::optional<Duration> selfDestructDuration;  // "ttl", whole seconds

  Json toJson() const;
  bool operator==(const SendMessageBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct EditMessageBody {
  std::string content;
  std::vector<std::string> mentionUsers;  // "mention_users"
  std::vector<std::string> mentionRoles;
  std::optional<std::vector<models::AttachmentPtr>> attachments;

  Json toJson() const;
  bool operator==(const EditMessageBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SendMessageResult {
  int64_t messageId = 0;

  static SendMessageResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SendMessageResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct PinMessageResult {
  std::string pinListId;

  static PinMessageResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const PinMessageResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct BatchMessageBody {
  std::string channelId;
  std::vector<std::string> messageIds;

  Json toJson() const;
  bool operator==(const BatchMessageBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct OfflineMessagesBody {
  int64_t t = 0;
  // Channel id -> id of the last stored message, or null when none is stored.
  std::map<std::string, std::optional<std::string>> channel;
  std::map<std::string, std::vector<std::string>> readChannel;
  std::optional<std::vector<std::string>> channelDescription;

  Json toJson() const;
  bool operator==(const OfflineMessagesBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct SearchMessageResult {
  int64_t total = 0;
  std::vector<models::GetMessageResult> list;

  static SearchMessageResult fromJson(const Json& json);
  bool operator==(const SearchMessageResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct TranslateMessageResult {
  std::string content;

  static TranslateMessageResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const TranslateMessageResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One report reason with its sub-reasons.
struct ReactionsListResult {
  // Deeper trees are refused rather than read with unbounded recursion.
  static constexpr int kMaxDepth = 32;

  int64_t id = 0;
  std::string text;
  std::optional<std::vector<ReactionsListResult>> children;

  static ReactionsListResult fromJson(const Json& json, int depth = 0);
  Json toJson() const;
  bool operator==(const ReactionsListResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The reported message and the reporter's words; its JSON text is the
// "content" of a message report. Equal only when it holds the same message.
struct TipsOffContentBody {
  models::MessagePtr message;
  std::string reportContent;

  Json toJson() const;
  bool operator==(const TipsOffContentBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// What a client needs to join a channel's hosted meeting: the typed admission of the meeting bridge, whose
// join token goes to the meeting page only.
using JoinInfo = chime::JoinInfo;

class MessageApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;
  using Options = std::optional<dal::RequestOptions>;

  // Sending and changing.
  QCoro::Task<HttpResult<SendMessageResult>> sendMessage(const std::string& channelId,
                                                         const SendMessageBody& body) const;
  QCoro::Task<HttpResult<Json>> editMessage(const std::string& channelId, const std::string& messageId,
                                            const EditMessageBody& body) const;
  QCoro::Task<HttpResult<NoData>> publishMessage(const std::string& channelId, const std::string& messageId,
                                                 const SendMessageBody& body) const;
  QCoro::Task<HttpResult<Json>> deleteMessage(const std::string& channelId, const std::string& messageId,
                                              DeleteAction action) const;
  QCoro::Task<HttpResult<Json>> recallMessage(const std::string& channelId, const std::string& messageId) const;
  QCoro::Task<HttpResult<PinMessageResult>> pinMessage(const std::string& channelId,
                                                       const std::string& messageId) const;
  QCoro::Task<HttpResult<Json>> unpinMessage(const std::string& channelId, const std::string& messageId) const;
  QCoro::Task<HttpResult<Json>> addReaction(const std::string& channelId, const std::string& messageId,
                                            const models::ReactionStruct& reaction) const;
  struct ReactionsRemoveArgs {
    std::optional<std::string> userId;
  };
  QCoro::Task<HttpResult<Json>> reactionsRemove(bool all, const std::string& avatar, const std::string& channelId,
                                                const std::string& messageId, const std::string& name,
                                                ReactionsRemoveArgs named = {}) const;

  // Reading.
  struct GetMessagesArgs {
    std::optional<std::string> before;
    std::optional<std::string> after;
    std::optional<std::string> around;
  };
  QCoro::Task<HttpResult<std::vector<models::GetMessageResult>>> getMessages(const std::string& channelId,
                                                                             Options options,
                                                                             GetMessagesArgs named = {}) const;
  QCoro::Task<HttpResult<std::vector<models::GetMessageResult>>> getMessagesByIds(const BatchMessageBody& body,
                                                                                  Options options = {}) const;
  QCoro::Task<HttpResult<std::vector<models::GetMessageResult>>> getPins(const std::string& channelId) const;
  QCoro::Task<HttpResult<std::string>> getOfflineMessages(const OfflineMessagesBody& body,
                                                          Options options = {}) const;
  QCoro::Task<HttpResult<Json>> read(const std::string& channelId, const std::vector<std::string>& messageIds,
                                     std::optional<int64_t> ttl) const;
  struct SearchArgs {
    std::optional<std::string> keyword;
    std::optional<std::string> type;
  };
  QCoro::Task<HttpResult<SearchMessageResult>> searchChannelMessage(const std::string& channelId,
                                                                    std::optional<std::string> after,
                                                                    const std::string& limit,
                                                                    const std::string& page,
                                                                    SearchArgs named = {}) const;
  QCoro::Task<HttpResult<std::vector<models::UserStruct>>> reactionsUsers(const std::string& messageId,
                                                                          const std::string& name,
                                                                          std::optional<std::string> after) const;
  QCoro::Task<HttpResult<TranslateMessageResult>> translateMessage(const std::string& content,
                                                                   const std::string& target) const;
  QCoro::Task<HttpResult<std::vector<ReactionsListResult>>> reportsReasons() const;

  // Calls and meetings. The meeting body is always {"content": code}.
  QCoro::Task<HttpResult<JoinInfo>> createMeeting(const std::string& channelId, int64_t content = 3) const;
  QCoro::Task<HttpResult<JoinInfo>> createAttendees(const std::string& channelId, int64_t content = 3) const;
  QCoro::Task<HttpResult<models::CallDataPtr>> deleteMeeting(const std::string& channelId,
                                                             std::optional<std::string> messageId,
                                                             std::optional<bool> admin) const;
  QCoro::Task<HttpResult<NoData>> deleteAttendees(const std::string& channelId) const;
  QCoro::Task<HttpResult<Json>> meetingInvite(const std::string& channelId, const std::string& messageId,
                                              const std::vector<std::string>& userIds) const;
  QCoro::Task<HttpResult<SendMessageResult>> meetingMessage(const std::string& channelId,
                                                            const std::vector<std::string>& userIds,
                                                            std::optional<bool> video) const;
  QCoro::Task<HttpResult<models::CallDataPtr>> onCall(const std::string& channelId,
                                                      const std::string& messageId) const;
};

}  // namespace korvella::api
