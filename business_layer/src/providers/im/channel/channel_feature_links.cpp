/*
 * Points the shared store links at the pin and bot command providers of one container. The
 * callbacks keep a reference to that container, so it has to outlive their use. Those that change
 * a pin list or a shown command list check exists() first, because asking for the notifier could
 * otherwise create a provider that nobody shows.
 */
#include "business_layer/src/providers/im/channel/channel_feature_links.h"

#include "business_layer/src/providers/im/channel/bot_commands.h"
#include "business_layer/src/providers/im/channel/chat_pin.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {
// Callers drop the returned task, so exceptions have to end here. The task is taken by value and
// lives in this coroutine's frame. Only the pointer of the label is kept, which is why it should
// be a string literal.
QCoro::Task<> detachedLogged(QCoro::Task<> task, const char* what) {
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    log::warning(std::string(what) + ": " + e.what());
  }
}
}  // namespace

void installChannelFeatureLinks(provider::Container& container) {
  auto& links = storeLinks();
  links.chatPinExists = [&container](const std::string& channelId) {
    return container.exists(chatPinProvider(channelId));
  };
  links.chatPinRemove = [&container](const std::string& channelId, int64_t messageId) {
    if (!container.exists(chatPinProvider(channelId))) return;
    (void)detachedLogged(container.notifier(chatPinProvider(channelId)).remove(messageId), "pin not removed");
  };
  // The edited message is only borrowed for the call; editMessage takes its arguments by value, so
  // the running coroutine has its own.
  links.chatPinEdit = [&container](const std::string& channelId, const models::MessageStruct& edited) {
    if (!container.exists(chatPinProvider(channelId))) return;
    (void)detachedLogged(container.notifier(chatPinProvider(channelId))
                             .editMessage(edited.messageId, edited.content, edited.attachments, edited.callData),
                         "pinned copy not edited");
  };
  links.addChannelCleanup(
      [&container](const std::string& channelId) { container.invalidate(chatPinProvider(channelId)); });
  links.invalidateQuickCommand = [&container](const std::string& communityId) {
    QuickCommand::invalidate(container, communityId);
  };
  links.deleteRecentCommands = [&container](const std::string& communityId) {
    if (container.exists(recentCommandsProvider(communityId)))
      container.notifier(recentCommandsProvider(communityId)).deleteAll();
    // Also when nobody shows the list: the stored one must not come back.
    if (auto storage = container.read(storageProvider).valueOrNull().value_or(nullptr))
      (void)provider::detail::persistRemove(storage, "recentCommands_" + communityId);
  };
}

}  // namespace korvella::bl
