// Single messages outside the paging path: one message of a channel's window
// (`messageProvider`), a quoted message resolved from the window, the
// database or the service (`referenceMessageProvider`), and the batched
// by-ids fetch behind it (`getRemoteMessage`).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/get_message_result.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using ChannelMessageKey = std::pair<std::string, int64_t>;  // (channel id, message id)

// The window's record (the backup is not consulted); follows the window.
extern const provider::ProviderFamily<models::MessagePtr, ChannelMessageKey> messageProvider;

class ReferenceMessage : public provider::AsyncNotifier<models::MessagePtr> {
 public:
  explicit ReferenceMessage(ChannelMessageKey key) : key_(std::move(key)) {}
  QCoro::Task<models::MessagePtr> build(provider::Ref& ref) override;

 private:
  ChannelMessageKey key_;
};

extern const provider::AsyncNotifierFamily<ReferenceMessage, ChannelMessageKey> referenceMessageProvider;

// The service's copy of one message, none when it does not return it. Requests
// within kRemoteMessageBatchWait share one by-ids request per channel, and
// every waiter of an id shares its one result.
QCoro::Task<std::optional<models::GetMessageResult>> getRemoteMessage(std::string channelId, std::string idText);

inline constexpr std::chrono::milliseconds kRemoteMessageBatchWait{100};

}  // namespace korvella::bl
