// Changes that socket events make to one channel's message store: the window
// copy (replaced, never changed in place, so listeners can diff by pointer),
// the database row and the channel's preview. A message outside the window
// changes its row only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::bl::live_store {

// The most messages the window of a channel that is not on screen keeps.
inline constexpr size_t kUnviewedWindowSize = 100;

// Into the window when it shows the newest messages, and into the database
// unless the channel keeps its messages in memory only.
QCoro::Task<> addMessage(provider::Ref& ref, models::MessagePtr message);
QCoro::Task<> editMessage(provider::Ref& ref, std::string channelId, int64_t messageId, std::string content,
                          std::vector<models::AttachmentPtr> attachments, models::CallDataPtr callData);
QCoro::Task<> updateMessageFlags(provider::Ref& ref, std::string channelId, int64_t messageId, int64_t flags);
QCoro::Task<> recallMessage(provider::Ref& ref, std::string channelId, int64_t messageId, std::string retractId);
// Deleted for everybody, or for the signed-in user: gone from window, pin
// list and database; the preview falls back to the newest remaining message.
QCoro::Task<> deleteMessage(provider::Ref& ref, std::string channelId, int64_t messageId);
QCoro::Task<> setPin(provider::Ref& ref, std::string channelId, int64_t messageId, std::optional<std::string> pinListId,
                     std::optional<std::string> pinId);
QCoro::Task<> addReaction(provider::Ref& ref, std::string channelId, int64_t messageId,
                          models::ReactionStruct reaction);
QCoro::Task<> removeReaction(provider::Ref& ref, std::string channelId, int64_t messageId,
                             models::ReactionStruct reaction, bool all);

// The reaction lists after an add or a removal (pure, for the window copy and the row).
std::vector<models::ReactionPtr> withReactionAdded(const std::vector<models::ReactionPtr>& list,
                                                   const models::ReactionStruct& reaction);
std::vector<models::ReactionPtr> withReactionRemoved(const std::vector<models::ReactionPtr>& list,
                                                     const models::ReactionStruct& reaction, bool all);

}  // namespace korvella::bl::live_store
