// Rich-text messages: a delta sent as a message or applied as an edit, and
// the cross-post of an announcement channel's message to its followers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/storage/delta_extension.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::bl {

inline constexpr int64_t kFlagPublished = 16;
inline constexpr int64_t kFlagCrossPost = 32;

struct RichTextSendArgs {
  std::optional<std::string> author;
  std::optional<QString> base64Key;
  std::optional<int64_t> editMessageId;
  int64_t messageFlag = 0;
  std::optional<int64_t> nonce;
  SourceResolver resolveLocalFile;
  std::optional<std::string> title;
};

// {"title": title (when not empty), "content": operations} as JSON text.
std::string richTextContentJson(const models::RichTextDelta& delta, const std::optional<std::string>& title);

// Local media are uploaded first (a failure raises before anything shows);
// over 10000 characters raises MessageContentOverLimitException.
QCoro::Task<> sendRichTextMessage(provider::Container& container, std::string channelId, models::RichTextDelta delta,
                                  RichTextSendArgs args = {});

// A second publish of the channel while one runs does nothing. A refusal is
// shown and raised; the message is then not marked published.
QCoro::Task<> publishMessage(provider::Container& container, std::string channelId, models::MessagePtr message);
QCoro::Task<> closePublishTip(std::string channelId, int64_t messageId);

}  // namespace korvella::bl
