/*
 * Loads the pinned messages of a channel into a map keyed by message id and carries pin changes on
 * to the message window and the local database. Changes to the map follow one path: wait for the
 * loaded map, check that the notifier is still mounted, alter a copy and publish it with setData.
 * Messages are shared through pointers, so a changed one is always a new object put in place of
 * the old. Pins made by the user go to the server first and are applied locally after its answer.
 */
#include "business_layer/src/providers/im/channel/chat_pin.h"

#include <algorithm>

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/get_message_result.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<ChatPin, std::string> chatPinProvider{"chatPinProvider"};

namespace {

// Gives the numeric sort key, so that "10" ranks above "9". A missing id, "12a", or a number too
// large for the type yields 0; for "12a" the parser stops after two of three characters, which the
// size check notices.
int64_t pinOrder(const models::MessagePtr& m) {
  if (!m || !m->pinListId) return 0;
  try {
    size_t used = 0;
    const int64_t v = std::stoll(*m->pinListId, &used);
    return used == m->pinListId->size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

std::vector<models::MessagePtr> sortedPins(const PinMap& pins) {
  std::vector<models::MessagePtr> out;
  out.reserve(pins.size());
  for (const auto& [id, m] : pins) out.push_back(m);
  // Highest key first. The stable sort leaves messages with equal keys, such as those with 0, in
  // the order of the map.
  std::stable_sort(out.begin(), out.end(),
                   [](const models::MessagePtr& a, const models::MessagePtr& b) { return pinOrder(a) > pinOrder(b); });
  return out;
}

const provider::FutureProviderFamily<std::vector<models::MessagePtr>, std::string> sortedPinListProvider{
    "sortedPinListProvider",
    [](provider::Ref& ref, const std::string& channelId) -> QCoro::Task<std::vector<models::MessagePtr>> {
      (void)ref.watch(chatPinProvider(channelId));
      // The watch above reruns this provider when the pins change. Its immediate value is ignored
      // because it may still be loading; the finished map is awaited here.
      PinMap pins = co_await provider::futureOf(ref.container(), chatPinProvider(channelId));
      co_return sortedPins(pins);
    }};

QCoro::Task<PinMap> ChatPin::build(provider::Ref& ref) {
  // A copy in the coroutine's frame stays valid across the wait, even if the notifier is gone by
  // then.
  const std::string channelId = channelId_;
  auto token = ref.mounted();
  const api::MessageApi api(dal::dio());
  auto result = co_await api.getPins(channelId);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  // An unknown channel and one without a cleared position both collapse to nullopt, which filters
  // nothing.
  const std::optional<int64_t> clearedUpTo = readDmChannel(channelId, [](const models::DmChannelStruct& dm) {
                                               return dm.clearHistoryMessageId;
                                             }).value_or(std::nullopt);
  PinMap pins;
  for (const auto& r : result.data.value_or(std::vector<models::GetMessageResult>{})) {
    auto message = r.toMessageData().message;
    // The cleared position is inclusive: with 100, message 100 is left out and 101 is kept.
    if (!message || (clearedUpTo && message->messageId <= *clearedUpTo)) continue;
    pins[message->messageId] = message;
  }
  // Kept only once loaded: a failed list is dropped with its last watcher, so
  // the next one fetches again, while a watched failure stays an error.
  if (token) cacheUntilLogout(ref);
  co_return pins;
}

QCoro::Task<PinMap> ChatPin::current() {
  // After a failed load, waiting would only return the old error. Invalidating first starts a new
  // load, and the caller fails only if that one fails as well.
  if (state().hasError()) ref().invalidateSelf();
  co_return co_await provider::futureOf(ref().container(), chatPinProvider(channelId_));
}

QCoro::Task<> ChatPin::remove(int64_t messageId) {
  auto token = ref().mounted();
  PinMap pins = co_await current();
  if (!token) co_return;
  // Erasing an id that is not pinned changes nothing, so callers need not check first.
  pins.erase(messageId);
  setData(std::move(pins));
}

QCoro::Task<> ChatPin::putPinned(models::MessagePtr message) {
  if (!message) co_return;
  auto token = ref().mounted();
  PinMap pins = co_await current();
  if (!token) co_return;
  // Adds the message or replaces an older copy. The key is read before the pointer is emptied,
  // because the move happens inside the assignment.
  pins[message->messageId] = std::move(message);
  setData(std::move(pins));
}

QCoro::Task<> ChatPin::pinMessage(int64_t messageId, std::string pinListId, std::string pinId) {
  auto token = ref().mounted();
  auto& container = ref().container();
  auto loaded = co_await pinInMessageStore(container, channelId_, messageId, std::move(pinListId), std::move(pinId));
  // loaded is null when the window holds no copy of the message. The database row may have been
  // updated by then, but this list stays as it is.
  if (!token || !loaded) co_return;
  co_await putPinned(std::move(loaded));
}

void ChatPin::unpinMessage(int64_t messageId) {
  (void)remove(messageId);
  // The task is not awaited and uses only its parameters, never this, so it can finish after the
  // notifier is gone. The two nullopt values take the pin off the message.
  [](provider::Container& c, std::string channelId, int64_t id) -> QCoro::Task<> {
    try {
      co_await pinInMessageStore(c, std::move(channelId), id, std::nullopt, std::nullopt);
    } catch (const std::exception& e) {
      log::warning(std::string("unpin not stored: ") + e.what());
    }
  }(ref().container(), channelId_, messageId);
}

QCoro::Task<> ChatPin::editMessage(int64_t messageId, std::string content,
                                   std::optional<std::vector<models::AttachmentPtr>> attachments,
                                   models::CallDataPtr callData) {
  auto token = ref().mounted();
  PinMap pins = co_await current();
  if (!token) co_return;
  auto it = pins.find(messageId);
  if (it == pins.end() || !it->second) co_return;
  auto copy = std::make_shared<models::MessageStruct>(*it->second);
  copy->content = std::move(content);
  // An absent value keeps the attachments the pinned copy has, whereas an empty list removes them.
  if (attachments) copy->attachments = std::move(*attachments);
  copy->isEdited = true;
  copy->richTextContent.reset();
  copy->postNew();
  copy->editedCallDataFrom(callData);
  it->second = std::move(copy);
  setData(std::move(pins));
}

QCoro::Task<> ChatPin::userPinMessage(int64_t messageId) {
  auto token = ref().mounted();
  const api::MessageApi api(dal::dio());
  // The list id used for sorting comes from this answer, so the local pin cannot be made any
  // earlier.
  const auto answer = co_await toastError(api.pinMessage(channelId_, std::to_string(messageId)));
  if (!token) co_return;
  co_await pinMessage(messageId, answer.pinListId, loggedInUserId());
}

QCoro::Task<> ChatPin::userUnpinMessage(int64_t messageId) {
  auto token = ref().mounted();
  const api::MessageApi api(dal::dio());
  co_await toastErrorStatus(api.unpinMessage(channelId_, std::to_string(messageId)));
  if (!token) co_return;
  unpinMessage(messageId);
}

namespace {
// The window's (and backup's) copy with the pin values; the new copy when held.
models::MessagePtr pinInWindow(provider::Container& container, const std::string& channelId, int64_t messageId,
                               const std::optional<std::string>& pinListId, const std::optional<std::string>& pinId) {
  // A channel without a message store is left alone, so that pinning does not create one.
  if (!container.exists(messagesProvider(channelId))) return nullptr;
  Messages& store = container.notifier(messagesProvider(channelId));
  auto& s = store.mutableCurrent();
  models::MessagePtr loaded;
  // Replaces the message in one map by a changed copy. When the window and the backup both hold
  // it, each gets its own copy and loaded ends up as the one from the backup, which is handled
  // last.
  auto apply = [&](MessageMap& map) {
    auto it = map.find(messageId);
    if (it == map.end() || !it->second) return;
    auto copy = std::make_shared<models::MessageStruct>(*it->second);
    copy->pinListId = pinListId;
    copy->pinId = pinId;
    it->second = copy;
    loaded = copy;
  };
  apply(s.list);
  if (s.backup) apply(*s.backup);
  // Listeners are told once, after both maps have changed, and not at all when neither held the
  // message.
  if (loaded) store.notify();
  return loaded;
}
}  // namespace

QCoro::Task<models::MessagePtr> pinInMessageStore(provider::Container& container, std::string channelId,
                                                  int64_t messageId, std::optional<std::string> pinListId,
                                                  std::optional<std::string> pinId) {
  // Done before the first wait, so the window shows the change without waiting for the database.
  models::MessagePtr loaded = pinInWindow(container, channelId, messageId, pinListId, pinId);
  auto& dao = db::currentDatabase().messageDao();
  // A message that was never stored is skipped; no row is created just for its pin.
  if (auto stored = co_await dao.getSingleMessage(messageId, false)) {
    auto copy = std::make_shared<models::MessageStruct>(*stored);
    copy->pinListId = pinListId;
    copy->pinId = pinId;
    co_await dao.updateMessage(*copy, message2text(*copy));
    // The row's pin column is not part of the record's own writes.
    db::MessagesCompanion patch;
    patch.pinId = db::Slot<std::string>::of(pinId);
    co_await dao.patchMessage(messageId, patch);
  }
  // Returns the window's copy and not the row's, so the result can be null although the database
  // was updated.
  co_return loaded;
}

}  // namespace korvella::bl
