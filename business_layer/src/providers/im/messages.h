// The message store of one channel (community channel, direct message or
// group chat): the window of messages the chat screen shows, paged between
// the database and the service.
//
// How a message list uses it:
//   - Read the window: `container.read(messagesProvider(channelId))` gives the
//     one `MessageListState` of the channel; `list` is the window, ascending by
//     message id (keys are the records' `messageId`). The object is changed in
//     place and never replaced while the store lives, so keep no iterators
//     across notifications.
//   - Listen: `container.listen(messagesProvider(channelId), cb)` calls
//     `cb(const MessageListState*, const MessageListState&)` after every change
//     (paging, jumps, inserts by sending, updates, self-destruct). Most changes
//     do not say what moved: `changes.since(seen)` gives the ids changed after
//     the revision you last saw when every change since said; otherwise diff
//     `list` against the rows you show by key.
//   - Page: `container.notifier(messagesProvider(channelId)).loadMore({...})`:
//     `loadLatestPage` for the first page, no flags for older messages while
//     `canLoadHistory()`, `loadMoreRatherThanHistory` for newer ones while
//     `canLoadMore()`. It answers none when refused.
//   - Writers (sending, socket events) change `list` (or `backup` while it
//     exists) through the notifier's operations and then call `notify()`, or
//     put one message with `putInWindow`, which says which one.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/get_message_result.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::dal {
class CancelToken;
}

namespace korvella::bl {

struct ListLoadState {
  bool hasMore = true;
  bool isLoading = false;
};

using MessageMap = std::map<int64_t, models::MessagePtr>;

// The changes of a window by revision, so a list shown beside it can change only the rows that moved. Revisions
// come from one count for every store, so a rebuilt store never repeats one a reader saw.
struct MessageListChanges {
  static constexpr size_t kKept = 64;
  uint64_t revision = 0;  // of the newest change
  uint64_t wholeAt = 0;   // of the newest change that did not say which messages it touched, or is no longer kept
  std::deque<std::pair<uint64_t, int64_t>> told;  // (revision, message id), oldest first
  // The ids changed after revision `seen`, ascending and unique; none unless every change since said which
  // message it touched (nothing changed since counts as unknown too).
  std::optional<std::vector<int64_t>> since(uint64_t seen) const;
  void whole();
  void tell(int64_t messageId);
};

struct MessageListState {
  MessageMap list;
  MessageListChanges changes;
  std::optional<MessageMap> backup;
  ListLoadState historyState{true, false};
  ListLoadState moreState{false, false};
  std::optional<int64_t> initMessageId;
  // (author's user id, message id)
  std::optional<std::pair<std::string, int64_t>> replyingMessage;
  std::shared_ptr<dal::CancelToken> listCancelToken;
  std::shared_ptr<dal::CancelToken> idsCancelToken;
  bool idsRequestCancelled = false;
  bool showMoreLoading = true;

  bool isEmpty() const { return list.empty(); }
  std::optional<int64_t> firstMessageId() const;
  std::optional<int64_t> lastMessageId() const;
  models::MessagePtr lastMessage() const;
  models::MessagePtr firstNormalMessage() const;
  models::MessagePtr lastNormalMessage() const;
  bool canLoadHistory() const { return historyState.hasMore && !historyState.isLoading; }
  bool canLoadMore() const { return moreState.hasMore && !moreState.isLoading; }
  bool containsMessage(int64_t id) const { return list.count(id) != 0; }
  void resetListLoadState();
};

// A message the server knows (sent, incomplete, reset): only these anchor pages.
bool isNormalMessage(const models::MessageStruct& message);
// Deleted for everyone, or for the signed-in user.
bool isDeletedResult(const models::GetMessageResult& result);

// A read of the database or service that ran past its time limit.
struct MessageLoadTimeout : std::exception {
  const char* what() const noexcept override { return "message load timed out"; }
};

struct LoadMoreArgs {
  bool force = false;
  bool loadLatestPage = false;
  bool loadMoreRatherThanHistory = false;
  std::optional<int64_t> readId;
};

struct HandlerApiTokenArgs {
  bool isIdsApi = false;
  std::optional<std::string> reason;
  bool setNull = false;
};

class Messages : public provider::Notifier<MessageListState> {
 public:
  using State = MessageListState;
  using Results = std::vector<models::GetMessageResult>;
  using MessageList = std::vector<models::MessagePtr>;

  explicit Messages(std::string channelId) : channelId_(std::move(channelId)) {}
  State build(provider::Ref& ref) override;

  const std::string& channelId() const { return channelId_; }
  const State& current() const { return state(); }
  // A change through these does not say what moved: readers compare the whole window.
  State& mutableCurrent() { return mutableState(); }
  void notify() { notifyListeners(); }
  // Puts `message` into the window under its id, or takes the id out with none, telling readers that only
  // this message moved. Notifies.
  void putInWindow(int64_t messageId, models::MessagePtr message);
  // The message under `messageId` was changed in place (its status, its fields) and nothing else: readers
  // compare only its row. Notifies.
  void notifyChanged(int64_t messageId);

  // ---- paging ----
  // The count of messages loaded, or none when refused by the load flags.
  QCoro::Task<std::optional<int>> loadMore(LoadMoreArgs args = {});
  QCoro::Task<models::MessagePtr> getLastMsg();
  QCoro::Task<models::MessagePtr> getTableLastMessage();
  bool lastMessageInList() const;
  // Whether the service refused the last page asked of it (the page then reads as empty).
  bool lastRemoteFailed() const { return remoteFailed_; }
  static bool hasStartMsg(const MessageList& messages);
  bool shouldSaveToDatabase() const;
  bool canOperate() const;
  QCoro::Task<> saveMessageResultsToDb(Results results);
  QCoro::Task<> saveMessageUsersToDb(Results results);
  std::shared_ptr<dal::CancelToken> handlerApiToken(HandlerApiTokenArgs args = {});
  bool hasOverlapData() const;
  bool isCrypto() const;
  Results decryptIfNeeded(Results results, bool checkTtl = false) const;

  // Puts the records into the window under their ids; no notification.
  void addMessageList(const MessageList& messages);

  // The server copy of one's own message claims its pending entry: the entry
  // (window first, else backup) is moved from its nonce to the server id and
  // marked sent. Returns the entry that now stands for the message, or none
  // when the copy is not one's own or matches nothing; notifies on a move.
  models::MessagePtr confirmSentMessageFromWs(const models::MessageStruct& message);

  // ---- self-destructing messages (encrypted conversations) ----
  // Starts the countdown of a window message; with `request` the server is
  // told it was read (kept in the box until it accepts).
  void revealSelfDestructMessage(int64_t messageId, bool request = false);
  // Starts the timers of revealed, still active messages; `outside`: the
  // messages need not be in the window.
  void triggerSelfDestructIfNeeded(const MessageList& messages, bool outside = false);

  // ---- updates of loaded messages (no notification, no database write
  // unless said) ----
  // (message id, recall id) pairs.
  QCoro::Task<> setMessagesRecall(std::vector<std::pair<int64_t, std::string>> recalls);
  // Held records are marked deleted; the window drops them, the backup keeps them.
  QCoro::Task<> setMessagesDeleted(std::set<int64_t> messageIds);
  void resetMessages(const std::set<int64_t>& messageIds);
  // Records the end of a call in its message; notifies.
  QCoro::Task<> setCallEnd(models::CallDataPtr callData, std::string messageIdText);
  models::MessagePtr getLastCallMessage() const;
  // Replaces the record in window and backup and writes it to the database.
  QCoro::Task<> updateSingleMessageWithoutNotifyListeners(models::MessagePtr message);

  // ---- the composer's reply target and leaving the channel ----
  // (author's user id, message id); the next send replies to it.
  void setReplyingMessage(std::pair<std::string, int64_t> target);
  // Also drops the channel's stored draft (its text and reply reference).
  void clearReplyingMessage();
  // Leaves a cached window that is empty or the newest contiguous stretch:
  // requests cancelled, no jump target, no backup. Notifies nobody.
  void onExitChannel();

  // ---- jumps and the backup window ----
  // True when the window now holds the message.
  QCoro::Task<bool> jumpToMessage(int64_t messageId, std::optional<std::chrono::seconds> limitTime = std::nullopt);
  bool hasBackup() const { return state().backup.has_value(); }
  QCoro::Task<> restoreBackupState();
  void emptyBackup();
  void setMoreStateAfterOfflineDataAdded();
  // `ids`: what the offline catch-up stored for this channel, newest first.
  void checkLatestMessagesEqual(const std::vector<int64_t>& ids);
  // Recomputes the paging flags of a window filled outside loadMore; the
  // older-side flag is set before the first wait.
  QCoro::Task<> setListState();

 private:
  QCoro::Task<int> loadMoreInner(LoadMoreArgs args);
  // `failed`: when given, the failed sends the window may show are read in the page's own job (see
  // MessageDao::getMessagesWithSendFailed), for `latest` or not.
  struct FailedPrefetch {
    bool latest = false;
    std::optional<MessageList> failed;
  };
  QCoro::Task<MessageList> getLocalMessages(bool before, std::optional<int64_t> anchor,
                                            std::optional<std::chrono::seconds> limitTime,
                                            FailedPrefetch* failed = nullptr);
  QCoro::Task<> handleLocalMessages(MessageList& page, std::optional<std::chrono::seconds> limitTime);
  QCoro::Task<Results> getRemoteMessages(bool before, std::optional<int64_t> anchor);
  Results removeClearedMessages(Results results) const;
  void addStartForPrivateDm(Results& results) const;
  void markUnreadAudioMessages(const MessageList& messages, std::optional<int64_t> readId);
  void setUserAndRolesFromMessage(const models::GetMessageResult& result);
  models::GetMessageResult startResult(int64_t id) const;
  void triggerSelfDestructTimer(int64_t messageId, std::chrono::milliseconds remaining, models::MessagePtr message);
  void msgSelfDestruct(int64_t messageId);
  // The window's record, else the backup's; none when neither holds it.
  models::MessagePtr held(int64_t messageId) const;
  void resetListStateAndBackupData();
  void checkMergeBackupData();
  QCoro::Task<bool> jumpRemote(int64_t messageId, std::optional<std::chrono::seconds> limitTime);

  // In place of the notifier's own, so that every change made here counts as one that did not say what moved.
  State& mutableState();
  void notifyListeners();
  void setState(State next);

  std::string channelId_;
  bool remoteFailed_ = false;
};

extern const provider::NotifierFamily<Messages, std::string> messagesProvider;

// Fills the message-store slots of StoreLinks (last message, window's newest
// message, confirmation of sent messages) and drops a channel's store in the per-channel clean-up.
void installMessageStoreLinks(provider::Container& container);

// The records of service results (the message part of toMessageData).
std::vector<models::MessagePtr> toMessages(const std::vector<models::GetMessageResult>& results);

// The results of an encrypted direct message decrypted (with `checkTtl`,
// those past their self-destruct time dropped); others as they are.
std::vector<models::GetMessageResult> decryptResultsFor(const std::string& channelId,
                                                        std::vector<models::GetMessageResult> results, bool checkTtl);

// Runs `fire` once after `delay` on an ImTimer that lives until then.
void fireAfter(std::chrono::milliseconds delay, std::function<void()> fire);

// The wait of the by-ids refresh of a latest page.
inline constexpr std::chrono::seconds kLatestPageIdsLimit{3};

}  // namespace korvella::bl
