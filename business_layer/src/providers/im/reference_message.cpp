/*
 * Finds one message by channel and id, trying the watched window, then the local database, then
 * the service, and stopping at the first hit. Remote lookups pass through getRemoteMessage, which
 * collects ids for a short wait before runBatches starts one sendBatch per channel. Callers that
 * ask for the same id suspend on one shared PendingRemote, listed in `futures` until its answer is
 * in. A failed or refused request completes its ids without a value, so the callers still resume.
 */
#include "business_layer/src/providers/im/reference_message.h"

#include <coroutine>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::ProviderFamily<models::MessagePtr, ChannelMessageKey> messageProvider{
    "messageProvider", [](provider::Ref& ref, const ChannelMessageKey& key) -> models::MessagePtr {
      const auto& window = ref.watch(messagesProvider(key.first)).list;
      auto it = window.find(key.second);
      // Null means that the message is not in the loaded window, not that it does not exist.
      return it == window.end() ? nullptr : it->second;
    }};

const provider::AsyncNotifierFamily<ReferenceMessage, ChannelMessageKey> referenceMessageProvider{
    "referenceMessageProvider"};

namespace remote_batch {

using Result = std::optional<models::GetMessageResult>;

// One id's answer, shared by everyone waiting for it.
struct PendingRemote {
  bool done = false;
  Result value;
  std::vector<std::coroutine_handle<>> waiters;
  void complete(Result r) {
    // Flag and value are set before any waiter resumes, because await_resume reads the value
    // straight away.
    done = true;
    value = std::move(r);
    // Resumed coroutines run inside the loop below; with the handles moved out, it does not depend
    // on `waiters` while they do.
    auto resume = std::move(waiters);
    for (auto h : resume) h.resume();
  }
};

struct PendingAwaiter {
  // Shared ownership keeps the answer alive after sendBatch has taken it out of `futures`.
  std::shared_ptr<PendingRemote> pending;
  bool await_ready() const { return pending->done; }
  void await_suspend(std::coroutine_handle<> h) { pending->waiters.push_back(h); }
  Result await_resume() const { return pending->value; }
};

struct RemoteBatch {
  // Keyed by the message id alone: a second request for an id joins the first, and the first one's
  // channel is the one asked.
  std::map<std::string, std::shared_ptr<PendingRemote>> futures;  // id text -> pending
  // Per channel: the ids waiting for the next batch, in order.
  std::map<std::string, std::vector<std::string>> fetchQueue;
  // True while a timer is waiting, so that a burst of requests starts one timer.
  bool scheduled = false;
};

RemoteBatch& batch() {
  static RemoteBatch b;
  return b;
}

// Takes its arguments by value, because the coroutine outlives the loop in runBatches that starts
// it.
QCoro::Task<> sendBatch(std::string channelId, std::vector<std::string> ids) {
  auto& b = batch();
  std::vector<models::GetMessageResult> results;
  try {
    api::BatchMessageBody body;
    body.channelId = channelId;
    body.messageIds = ids;
    const api::MessageApi api(dal::dio());
    auto answer = co_await api.getMessagesByIds(body);
    if (answer.status) results = answer.data.value_or(std::vector<models::GetMessageResult>{});
  } catch (const std::exception& e) {
    log::warning(std::string("getRemoteMessage failed: ") + channelId + ", " + std::to_string(ids.size()) + ", " +
                 e.what());
  }
  // Ids still without an answer. A message that was not asked for, or that comes twice, fails the
  // erase below and is skipped.
  std::set<std::string> left(ids.begin(), ids.end());
  // Answers are gathered first and delivered last. A resumed waiter may call getRemoteMessage and
  // change `futures`, which must not happen while the loops hold iterators into it.
  std::vector<std::pair<std::shared_ptr<PendingRemote>, Result>> done;
  for (auto& r : results) {
    const std::string id = std::to_string(r.messageId);
    if (!left.erase(id)) continue;
    log::info("getRemoteMessage " + id);
    auto it = b.futures.find(id);
    if (it == b.futures.end()) continue;
    done.emplace_back(it->second, std::move(r));
    b.futures.erase(it);
  }
  // What the service left out is answered with none: asked for 7, 8 and 9 and given 7 and 9, it is
  // 8 that ends here.
  for (const auto& id : left) {
    auto it = b.futures.find(id);
    if (it == b.futures.end()) continue;
    done.emplace_back(it->second, std::nullopt);
    b.futures.erase(it);
  }
  for (auto& [pending, value] : done) pending->complete(std::move(value));
}

void runBatches() {
  auto& b = batch();
  // Queue and flag are reset before the first send, so an id requested from now on starts a new
  // wait instead of joining a batch that has left.
  auto queue = std::move(b.fetchQueue);
  b.fetchQueue.clear();
  b.scheduled = false;
  for (auto& [channelId, ids] : queue) (void)sendBatch(channelId, std::move(ids));
}

}  // namespace remote_batch

using remote_batch::batch;
using remote_batch::PendingAwaiter;
using remote_batch::PendingRemote;
using remote_batch::Result;

QCoro::Task<std::optional<models::GetMessageResult>> getRemoteMessage(std::string channelId, std::string idText) {
  auto& b = batch();
  std::shared_ptr<PendingRemote> pending;
  // Also matches while the request is in flight, since the entry stays until the answer arrives.
  if (auto it = b.futures.find(idText); it != b.futures.end()) {
    pending = it->second;
  } else {
    pending = std::make_shared<PendingRemote>();
    b.futures[idText] = pending;
    b.fetchQueue[channelId].push_back(idText);
    if (!b.scheduled) {
      b.scheduled = true;
      fireAfter(kRemoteMessageBatchWait, remote_batch::runBatches);
    }
  }
  PendingAwaiter wait{pending};
  co_return co_await wait;
}

QCoro::Task<models::MessagePtr> ReferenceMessage::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  // Copied out of the notifier, so the code after the awaits does not need it to exist.
  const auto [channelId, messageId] = key_;
  // The watch stays in force: when the message enters or changes in the window, this build runs
  // again.
  if (auto inWindow = ref.watch(messageProvider(key_))) co_return inWindow;
  auto token = ref.mounted();
  models::MessagePtr stored = co_await db::currentDatabase().messageDao().getSingleMessage(messageId);
  // Also ends here, with null, when the notifier was disposed during the database read; no request
  // is made for it.
  if (stored || !token) co_return stored;
  const Result remote = co_await getRemoteMessage(channelId, std::to_string(messageId));
  if (!remote) co_return models::MessagePtr{};
  // Quotes from an encrypted conversation are shown and stored as plaintext.
  std::vector<models::GetMessageResult> one{*remote};
  one = decryptResultsFor(channelId, std::move(one), false);
  models::MessagePtr record = one.front().toMessageData().message;
  const auto dm = dmChannelOf(channelId);
  // History cleared up to 500 marks message 480 as deleted and leaves 501 as it is.
  if (dm && dm->clearHistoryMessageId && messageId <= *dm->clearHistoryMessageId) record->deleted = "1";
  (void)db::currentDatabase().messageDao().insertOffTimelineMessageIfAbsent(*record);
  co_return record;
}

}  // namespace korvella::bl
