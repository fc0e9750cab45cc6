#include "business_layer/src/providers/im/send/call_messages.h"

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/send/send_support.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

QCoro::Task<> sendOnCall(provider::Container& container, std::string channelId, std::string messageIdText) {
  int64_t id = 0;
  try {
    size_t used = 0;
    id = std::stoll(messageIdText, &used);
    if (used != messageIdText.size()) co_return;
  } catch (const std::exception&) {
    co_return;
  }
  const models::MessagePtr held = send_support::inWindow(container, channelId, id);
  if (!held) co_return;
  models::CallDataPtr callData = held->callData;
  if (!callData || !callData->startedAt || callData->startedAt->empty()) {
    bool ask = true;
    if (held->author == loggedInUserId()) {
      const auto dm = dmChannelOf(channelId);
      ask = dm && dm->type == models::ChannelType::groupChat;
    }
    if (ask) {
      const api::MessageApi api(dal::dio());
      callData = co_await dal::maybeError(api.onCall(channelId, messageIdText));
    }
  }
  models::MessageStruct::Changes changes;
  changes.callData = callData;
  const models::MessagePtr next = held->copyWith(changes);
  send_support::storeOf(container, channelId).mutableCurrent().list[id] = next;
  const auto& last = container.read(lastMessageProvider(channelId));
  if (last && last->messageId == id) container.notifier(lastMessageProvider(channelId)).setMessage(*next);
  send_support::storeOf(container, channelId).notify();
}

QCoro::Task<> retryPendingDestructReads() {
  auto& box = boxes::Boxes::pendingDestructReads;
  if (!box || box.isEmpty()) co_return;
  const auto entries = box.toMap();
  log::info("Retrying " + std::to_string(entries.size()) + " pending destruct reads");
  for (const auto& [key, entry] : entries) {
    try {
      std::optional<int64_t> seconds;
      if (entry.duration) seconds = std::chrono::duration_cast<std::chrono::seconds>(*entry.duration).count();
      const std::vector<std::string> ids{key};
      const api::MessageApi api(dal::dio());
      const auto answer = co_await api.read(entry.channelId, ids, seconds);
      if (!answer.status) throw dal::HttpBusinessError(answer.message, answer.code);
      co_await box.remove(key);
    } catch (const std::exception& e) {
      log::warning(std::string("[Messages] destruct read failed: ") + key + ", " + e.what());
    }
  }
}

}  // namespace korvella::bl
