// Runs of messages that belong together in the list (same author, close in
// time, same day), for folding and date dividers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "business_layer/src/providers/im/messages.h"

namespace korvella::bl {

struct MessageGroup {
  std::vector<models::MessagePtr> messages;  // in id order, at least one
  bool expanded = false;
  bool newDay = false;  // a date divider goes before it
};

// Keyed by the id of each run's last message; in run order (ids ascend).
using MessageGroups = std::map<int64_t, MessageGroup>;

MessageGroups messagesGroupList(const MessageListState& state);
bool shouldMergeMessage(const models::MessageStruct* previous, const models::MessageStruct& message);
bool lastMessageSentOnSameDay(const models::MessageStruct* previous, const models::MessageStruct& message);
std::optional<size_t> getIndexOfMessage(const MessageListState& state, int64_t messageId);

}  // namespace korvella::bl
