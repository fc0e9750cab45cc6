#include "business_layer/src/providers/im/send/message_group.h"

#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/utils/time_utils.h"

namespace korvella::bl {

bool lastMessageSentOnSameDay(const models::MessageStruct* previous, const models::MessageStruct& message) {
  return previous && localTime(previous->time).date() == localTime(message.time).date();
}

bool shouldMergeMessage(const models::MessageStruct* previous, const models::MessageStruct& message) {
  if (!previous || previous->retractId) return false;
  if (message_struct_x::isSystem(*previous) || message.referenceId) return false;
  // Whole minutes, truncated: 5 min 59 s still merges.
  const int64_t minutes = previous->time.secsTo(message.time) / 60;
  if (minutes > 5 || minutes < -5) return false;
  return previous->author == message.author && lastMessageSentOnSameDay(previous, message);
}

MessageGroups messagesGroupList(const MessageListState& state) {
  MessageGroups groups;
  MessageGroup current;
  const models::MessageStruct* previous = nullptr;
  auto close = [&groups, &current] {
    if (current.messages.empty()) return;
    const int64_t key = current.messages.back()->messageId;
    groups.emplace_hint(groups.end(), key, std::move(current));
    current = MessageGroup{};
  };
  for (const auto& [id, m] : state.list) {
    if (!m) continue;
    const bool newDay = m->type != models::MessageType::start && !lastMessageSentOnSameDay(previous, *m);
    if (current.messages.empty() || newDay || !shouldMergeMessage(previous, *m)) {
      close();
      current.newDay = newDay;
    }
    current.messages.push_back(m);
    previous = m.get();
  }
  close();
  return groups;
}

std::optional<size_t> getIndexOfMessage(const MessageListState& state, int64_t messageId) {
  auto it = state.list.find(messageId);
  if (it == state.list.end()) return std::nullopt;
  return size_t(std::distance(state.list.begin(), it));
}

}  // namespace korvella::bl
