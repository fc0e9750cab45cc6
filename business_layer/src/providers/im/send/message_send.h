// Sending a message to a channel, direct message or group chat: the pending
// entry appears at once, is stored as failed until the service accepts it,
// and is re-keyed under the server's id by the answer or by the socket's copy,
// whichever comes first.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/im/send_gate.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::bl {

inline constexpr int kMessageContentLimit = 5000;
// The JSON text of a rich-text message.
inline constexpr int kRichTextContentLimit = 10000;

// Flags of a sent message.
inline constexpr int64_t kFlagEphemeral = 1;
inline constexpr int64_t kFlagNoEmbedLinks = 2;
inline constexpr int64_t kFlagRichText = 8;

// The author id of the service's own notices.
inline constexpr const char* kSystemAuthor = "1";

class MessageContentOverLimitException : public std::exception {
 public:
  MessageContentOverLimitException(models::MessageType type, int length, int limit);
  const char* what() const noexcept override { return text_.c_str(); }
  models::MessageType type;
  int length;
  int limit;

 private:
  std::string text_;
};

// Every attachment was cancelled and there is no text.
struct UserCancelledSendException : std::exception {
  const char* what() const noexcept override { return "UserCancelledSendException"; }
};

struct SendMessageArgs {
  std::optional<std::vector<models::AttachmentPtr>> attachments;
  std::optional<std::string> author;  // default: the signed-in user
  int64_t messageFlag = 0;            // bits added to the computed flags
  std::optional<int64_t> messageId;   // an existing entry sent again
  int64_t messageIdOffset = 0;
  models::MessageType messageType = models::MessageType::text;
  std::optional<int64_t> nonce;
  bool original = true;  // false: pictures may be scaled down
  std::optional<int64_t> quote;
};

// Hooks of the attachment road, filled by installAttachmentSend. Precache:
// makes a local attachment ready (may throw; the send goes on). Upload: sends
// the files of the channel's message and leaves in the list what goes with it
// (throws on failure). Unset, attachments go as they are.
struct SendAttachmentHooks {
  std::function<QCoro::Task<>(models::AttachmentPtr attachment)> precache;
  std::function<QCoro::Task<>(provider::Container& container, std::string channelId,
                              std::vector<models::AttachmentPtr>& attachments, bool original)>
      upload;
};
SendAttachmentHooks& sendAttachmentHooks();

// Content over the limit raises MessageContentOverLimitException before any
// change; a cancelled upload with no text raises UserCancelledSendException.
// Every other failure ends in the returned entry marked failed.
QCoro::Task<models::MessagePtr> sendMessage(provider::Container& container, std::string channelId, std::string content,
                                            SendMessageArgs args = {});

// Sends a failed window entry again under its id; anything else is left alone.
QCoro::Task<> retryMessage(provider::Container& container, std::string channelId, int64_t messageId);

// 8 for rich text, plus 2 when the channel withholds link previews.
int64_t getFlags(const std::string& channelId, bool richText);

}  // namespace korvella::bl
