// How far the signed-in user has read each channel, how many messages are
// unread and which of them mention the user, persisted per channel (box
// "read-state-4"), and the sync of read positions to the service: a direct
// message or group chat goes at once, community channels go in one batch
// two seconds after the last move.
//
// A position the service refuses is not recorded as synced. A refused or
// failed community batch is queued again and sent by a retry five seconds
// later (or earlier, with the next batch). Nothing is sent after
// cancelReadStateSyncQueue (sign-out).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/read_state.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct SetReadStateArgs {
  std::optional<int64_t> readId;
  std::optional<int64_t> count;
  bool clear = false;
  bool immediateSync = false;
  // The service already has `readId` (the socket's read-state event).
  bool synced = false;
};

struct IncreaseCountArgs {
  int64_t count = 1;
  std::set<int64_t> atMessageIds;
  std::optional<int64_t> firstUnreadId;  // replaces the stored one when given
  bool force = false;
};

class ReadState : public provider::Notifier<models::ReadStateStruct> {
 public:
  using State = models::ReadStateStruct;
  // `channelId` is the key of the node that holds this notifier, which outlives it: a large account's
  // thousands of read states would otherwise hold each id once more.
  explicit ReadState(const std::string& channelId) : channelId_(channelId) {}
  // The stored record; a channel seen for the first time starts read up to
  // its last-message id (LastMessageId), count 0.
  State build(provider::Ref& ref) override;

  // Only a higher `readId` moves the position (and, with `synced`, the synced id).
  void setReadState(SetReadStateArgs args);
  // Marks the whole channel read up to its newest message.
  QCoro::Task<> clearReadState(bool immediateSync = true);
  void increaseCount(IncreaseCountArgs args = {});
  // Messages that disappeared leave the unread figures.
  void reduceUnreadIfNeeded(const std::set<int64_t>& messageIds);
  // Deletes the stored record; the next use builds afresh.
  void remove();
  // The service has read position `id`.
  void setReadSynced(int64_t id);

  const std::string& channelId() const { return channelId_; }

 private:
  void save(State next);
  const std::string& channelId_;
};

// One per channel id, kept until sign-out.
extern const provider::NotifierFamily<ReadState, std::string> readStateProvider;

// Stops the debounce and the retry and forgets everything queued (sign-out).
void cancelReadStateSyncQueue();

// The waits of the community batch; tests shorten nothing, they drive the timers.
inline constexpr std::chrono::milliseconds kReadSyncDebounce{2000};
inline constexpr std::chrono::milliseconds kReadSyncRetry{5000};

}  // namespace korvella::bl
