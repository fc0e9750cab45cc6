/*
 * Holds the unread record of a channel and carries its read position to the service. State changes
 * copy the current record, edit the copy and pass it to save, which writes the box and publishes.
 * A sync starts in setReadState: enqueueSyncReadStateToServer drops a position that is already
 * covered, then sends it at once or parks it in the process-wide SyncQueue for a debounced batch.
 * When the service accepts, the entry's callback leads back to setReadSynced. Sends compare the
 * queue's epoch after their await, so cancelReadStateSyncQueue cuts off those still in flight.
 */
#include "business_layer/src/providers/im/read_state.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/im/dm_map.h"
#include "business_layer/src/providers/im/im_timer.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/api/user_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/http_types.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierFamily<ReadState, std::string> readStateProvider{"readStateProvider"};

namespace read_sync {

using boxes::Boxes;
using models::ChannelType;
using models::ReadStateStruct;
using Callback = std::function<void(int64_t)>;

constexpr const char* kDebounceKey = "syncReadStateToServer";

std::string text(bool b) { return b ? "true" : "false"; }
std::string text(std::optional<int64_t> v) { return v ? std::to_string(*v) : "null"; }

void logSyncFailed(const std::string& channelId, int64_t readId, const char* what) {
  log::error("[ReadState] sync failed: " + channelId + ", " + std::to_string(readId) + ", " + what);
}

void logClear(const std::string& channelId, std::optional<std::string> isImText, std::optional<int64_t> readId) {
  if (!isImText)
    log::info("[ReadState] clearReadState: " + channelId + ", lastMsg为空");
  else
    log::info("[ReadState] clearReadState: " + channelId + ", isImText: " + *isImText + ", " + text(readId));
}

struct PendingEntry {
  Callback callback;
  std::string communityId;
  ReadStateStruct state;
};

// Process-wide, lost on restart. `epoch` changes at every cancel, so work
// that was in flight then leaves the queue alone when it ends.
struct SyncQueue {
  // Channel id to the highest position queued or in flight. A request at or below it is dropped,
  // so the mark has to go when its send ends, whatever the outcome.
  std::unordered_map<std::string, int64_t> scheduled;
  std::vector<std::pair<std::string, PendingEntry>> pending;  // insertion order
  Debouncer debouncer;
  std::unique_ptr<ImTimer> retry;
  uint64_t epoch = 0;

  // The pointer leads into the vector and holds only until `pending` is next changed.
  PendingEntry* find(const std::string& channelId) {
    for (auto& [id, e] : pending)
      if (id == channelId) return &e;
    return nullptr;
  }
  // Keeps one entry per channel: a later position replaces the earlier one together with its
  // callback, and the channel keeps its place in the batch.
  void put(const std::string& channelId, PendingEntry entry) {
    if (auto* e = find(channelId))
      *e = std::move(entry);
    else
      pending.emplace_back(channelId, std::move(entry));
  }
  // Erases the mark only if it still belongs to this position. If 12 was scheduled while 10 was in
  // flight, the end of 10 leaves the mark of 12 alone.
  void unschedule(const std::string& channelId, int64_t id) {
    auto it = scheduled.find(channelId);
    if (it != scheduled.end() && it->second == id) scheduled.erase(it);
  }
};

SyncQueue& queue() {
  static SyncQueue q;
  return q;
}

void throwIfRefused(bool status, const QString& message, int code) {
  if (!status) throw dal::HttpBusinessError(message, code);
}

// A refusal in the envelope is a failure like a transport error.
QCoro::Task<> send(std::vector<api::ReadPosition> list) {
  const api::UserApi api(dal::dio());
  const auto result = co_await api.setReadState(std::move(list));
  throwIfRefused(result.status, result.message, result.code);
}

// Declared ahead because scheduleRetry and this coroutine refer to each other.
QCoro::Task<> syncReadStateToServer();

void scheduleRetry() {
  auto& q = queue();
  // Made on first use, and again after a cancel has reset it.
  if (!q.retry) q.retry = makeImTimer();
  q.retry->start(kReadSyncRetry, [] { (void)syncReadStateToServer(); });
}

QCoro::Task<> syncReadStateToServer() {
  auto& q = queue();
  // Takes the whole queue before the await, so positions that arrive during the request gather in
  // an empty list for the next batch. The clear is needed because a moved-from vector has no
  // guaranteed content.
  auto entries = std::move(q.pending);
  q.pending.clear();
  // The debounce and the retry both end up here, so one may find that the other has already sent
  // everything.
  if (entries.empty()) co_return;
  const uint64_t epoch = q.epoch;
  std::vector<api::ReadPosition> list;
  list.reserve(entries.size());
  for (const auto& [id, e] : entries) list.push_back({e.state, e.communityId});
  bool failed = false;
  try {
    co_await send(std::move(list));
  } catch (...) {
    // Only noted here, so that the epoch check comes first for success and failure alike.
    failed = true;
  }
  // After a cancel neither the callbacks nor the re-queueing may run: the queue now serves
  // whatever came after the sign-out.
  if (epoch != q.epoch) co_return;
  if (failed) {
    for (auto& [id, e] : entries) {
      const int64_t readId = e.state.lastMessageId;
      const auto* newer = q.find(id);
      // A newer position may have been queued during the request. With 40 failed and 45 waiting,
      // 45 stays and 40 is dropped; with nothing waiting, 40 goes back in.
      if (!newer || newer->state.lastMessageId < readId) q.put(id, std::move(e));
      // Without its mark the same position can be enqueued again before the retry; put then
      // replaces the waiting entry instead of doubling it.
      q.unschedule(id, readId);
    }
    scheduleRetry();
    co_return;
  }
  for (const auto& [id, e] : entries) {
    // Runs over the local `entries`, so a callback that leads to a new enqueue does not disturb
    // this loop.
    if (e.callback) e.callback(e.state.lastMessageId);
    q.unschedule(id, e.state.lastMessageId);
  }
}

// Unlike the batch, a failure here is logged and not queued again. The mark is dropped all the
// same, so a later setReadState with immediateSync can send the same position.
QCoro::Task<> sendAtOnce(std::string channelId, ReadStateStruct state, Callback callback) {
  auto& q = queue();
  const uint64_t epoch = q.epoch;
  // Read before `state` is moved into the request.
  const int64_t readId = state.lastMessageId;
  try {
    std::vector<api::ReadPosition> one;
    one.push_back(api::ReadPosition{std::move(state), std::nullopt});
    co_await send(std::move(one));
    if (epoch == q.epoch && callback) callback(readId);
  } catch (const std::exception& e) {
    logSyncFailed(channelId, readId, e.what());
  }
  if (epoch == q.epoch) q.unschedule(channelId, readId);
}

void enqueueSyncReadStateToServer(const std::string& channelId, const ReadStateStruct& state, Callback callback,
                                  std::optional<std::string> communityId) {
  auto& q = queue();
  const int64_t readId = state.lastMessageId;
  // With 50 scheduled, requests for 50 or 48 end here and 51 goes on.
  if (auto it = q.scheduled.find(channelId); it != q.scheduled.end() && it->second >= readId) return;
  // Must be set before sendAtOnce, which starts running when called and erases the mark at its
  // end; set afterwards, it could outlive the send and block the position.
  q.scheduled[channelId] = readId;
  if (!communityId) {
    (void)sendAtOnce(channelId, state, std::move(callback));
    return;
  }
  q.put(channelId, PendingEntry{std::move(callback), std::move(*communityId), state});
  // All channels share one key, so a move in any community channel restarts the wait for the whole
  // batch.
  q.debouncer.debounce(kDebounceKey, kReadSyncDebounce, [] { (void)syncReadStateToServer(); });
}

}  // namespace read_sync

using namespace read_sync;

void cancelReadStateSyncQueue() {
  auto& q = queue();
  q.debouncer.cancelAll();  // drops the timers; the next use makes fresh ones
  q.retry.reset();
  q.pending.clear();
  // Old marks would otherwise swallow positions at or below them after the next sign-in.
  q.scheduled.clear();
  ++q.epoch;
}

ReadState::State ReadState::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  if (auto stored = Boxes::readState.get(channelId_)) return *stored;
  State fresh;
  // With no last-message id known the position starts at 0, and any positive id then counts as
  // newer.
  fresh.lastMessageId = LastMessageId::get(channelId_).value_or(0);
  fresh.id = channelId_;
  (void)Boxes::readState.put(channelId_, fresh);
  return fresh;
}

void ReadState::save(State next) {
  (void)Boxes::readState.put(channelId_, next);
  setState(std::move(next));
}

// The order matters: position, then count, then clear, which wipes what the first two left. The
// sync is decided before the comparison with the current record, so a position that did not move
// but is not yet synced is still sent.
void ReadState::setReadState(SetReadStateArgs args) {
  const State& current = state();
  State next = current;
  if (args.readId && *args.readId > next.lastMessageId) {
    next.lastMessageId = *args.readId;
    // Mentions up to the new position are read. Moving to 30 with mentions 25, 30 and 34 leaves
    // 34.
    std::erase_if(next.atMessageIds, [&](int64_t id) { return id <= *args.readId; });
    if (args.synced) next.syncedId = *args.readId;
  }
  if (args.count) {
    next.count = *args.count;
    if (*args.count < 1) {
      next.firstUnreadId.reset();
      next.atMessageIds.clear();
    }
  }
  if (args.clear) {
    // Only the two ids and the channel id survive a clear; count, first unread id and mentions
    // return to their defaults.
    State cleared;
    cleared.lastMessageId = next.lastMessageId;
    cleared.syncedId = next.syncedId;
    cleared.id = channelId_;
    next = std::move(cleared);
  }
  // A count on its own takes effect only while position and synced id differ: at 30 with 30 synced
  // it is ignored, with 28 or nothing synced it is applied.
  if (!args.readId && !args.clear && std::optional<int64_t>(next.lastMessageId) == next.syncedId) return;
  if (args.immediateSync && next.lastMessageId > next.syncedId.value_or(0)) {
    std::optional<std::string> communityId;
    if (auto channel = channelOf(channelId_)) communityId = channel->communityId;
    // The answer may come after this notifier is gone, so the callback asks the token before it
    // touches `this`.
    auto token = ref().mounted();
    Callback callback = [this, token](int64_t id) {
      if (token) setReadSynced(id);
    };
    enqueueSyncReadStateToServer(channelId_, next, std::move(callback), std::move(communityId));
  }
  if (next == current) return;
  log::info("[ReadState] setReadState: " + channelId_ + ", " + std::to_string(next.lastMessageId) + ", " +
            text(args.immediateSync) + ", " + text(args.clear) + ", count: " + std::to_string(next.count) + ", " +
            std::to_string(next.atMessageIds.size()));
  save(std::move(next));
}

QCoro::Task<> ReadState::clearReadState(bool immediateSync) {
  const bool isDmText = readDmChannel(channelId_, [](const models::DmChannelStruct& dm) {
                          return isDmTextType(dm.type);
                        }).value_or(false);
  const auto channel = channelOf(channelId_);
  const bool isImText =
      isDmText || (channel && (channel->type == ChannelType::text || channel->type == ChannelType::announcement));
  std::optional<int64_t> readId;
  if (isImText) {
    auto token = ref().mounted();
    const models::MessagePtr last = co_await getLastMsg(channelId_);
    // The notifier may have been disposed during the await, and `channelId_` refers to a key that
    // goes with its node.
    if (!token) co_return;
    if (!last) {
      logClear(channelId_, std::nullopt, std::nullopt);
      co_return;
    }
    readId = last->messageId;
  } else {
    // May be empty; the clear below then resets the unread figures and leaves the position where
    // it is.
    readId = LastMessageId::get(channelId_);
  }
  logClear(channelId_, text(isImText), readId);
  setReadState({.readId = readId, .clear = true, .immediateSync = immediateSync});
}

void ReadState::increaseCount(IncreaseCountArgs args) {
  log::info("[ReadState] increaseCount: " + channelId_ + ", " + std::to_string(args.count) + ", " +
            std::to_string(args.atMessageIds.size()));
  State next = state();
  next.count += args.count;
  // The set holds a mention reported twice only once, while the count grows by the full amount on
  // each call.
  next.atMessageIds.insert(args.atMessageIds.begin(), args.atMessageIds.end());
  if (args.firstUnreadId) next.firstUnreadId = args.firstUnreadId;
  save(std::move(next));
}

void ReadState::reduceUnreadIfNeeded(const std::set<int64_t>& messageIds) {
  const State& current = state();
  std::set<int64_t> mentions = current.atMessageIds;
  for (int64_t id : messageIds) mentions.erase(id);
  int64_t count = current.count;
  // Messages at or below the position were not counted as unread. At position 100 with count 3 and
  // mention 105, removing 98 and 105 gives count 2 and no mentions.
  for (int64_t id : messageIds)
    if (id > current.lastMessageId) --count;
  log::info("[ReadState] reduce: " + std::to_string(count) + ", " + std::to_string(mentions.size()) + ", ids：" +
            std::to_string(messageIds.size()));
  if (count < 1) mentions.clear();
  count = std::max<int64_t>(count, 0);
  // Comparing sizes is enough, because the mentions can only have shrunk.
  if (count == current.count && mentions.size() == current.atMessageIds.size()) return;
  State next = current;
  next.count = count;
  next.atMessageIds = std::move(mentions);
  if (next != current) save(std::move(next));
}

void ReadState::remove() {
  // The record can be deleted only while the boxes are open; the notifier is invalidated either
  // way.
  if (Boxes::opened) (void)Boxes::readState.remove(channelId_);
  ref().invalidateSelf();
}

void ReadState::setReadSynced(int64_t id) {
  const State& current = state();
  // Answers can arrive out of order: once 45 is recorded, a late 40 changes nothing.
  if (id <= current.syncedId.value_or(0)) return;
  State next = current;
  next.syncedId = id;
  save(std::move(next));
  log::info("[ReadState] setReadSynced: " + channelId_ + ", " + std::to_string(id));
}

}  // namespace korvella::bl
