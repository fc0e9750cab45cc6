/*
 * Keeps one channel's loaded messages as a window ordered by id and fills it from the local table,
 * or from the server where the table may have gaps or has no rows. `loadMore` picks an anchor,
 * reads a page, has placeholder rows fetched by id, merges the result and works out whether more
 * lies beyond. A jump sets the current window aside as `backup`, and the two are joined once their
 * id ranges overlap. Changes to the shared state carry revisions for `MessageListChanges`. Code
 * that resumes after a suspension must test its mounted token before touching members.
 */
#include "business_layer/src/providers/im/messages.h"

#include <algorithm>

#include <QtCore/QTimer>

#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/im_timer.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/im/user_operations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/http_types.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierFamily<Messages, std::string> messagesProvider{"messagesProvider"};

namespace {

using models::GetMessageResult;
using models::MessagePtr;
using models::MessageType;
using models::SendStatus;

// Looked up at each use and not kept, so a call works on whichever database is current at that
// moment.
db::MessageDao& dao() { return db::currentDatabase().messageDao(); }

std::string idText(const std::optional<int64_t>& id) { return id ? std::to_string(*id) : "null"; }
const char* boolText(bool b) { return b ? "true" : "false"; }

// A call message whose call still runs.
bool isCallIn(const models::MessageStruct& m) {
  if (m.type != MessageType::call && m.type != MessageType::awsCall) return false;
  // Missing call data, a missing end time and an empty end time all count as still running.
  return !m.callData || !m.callData->endedAt || m.callData->endedAt->empty();
}

// A failed local copy (keyed by its nonce) of a message the server has.
bool isFailedCopy(const MessagePtr& m, const std::set<int64_t>& nonces) {
  return m && nonces.count(m->messageId) && m->sendStatus == SendStatus::failed;
}

constexpr int64_t kExpiredPlaceholderSecs = 1'296'000;  // 15 days

// Awaits `request` with `token` installed; past `limit` the token is
// cancelled through `onTimeout` and MessageLoadTimeout is raised instead.
template <class T>
QCoro::Task<T> withTimeLimit(QCoro::Task<T> request, std::optional<std::chrono::seconds> limit,
                             std::shared_ptr<dal::CancelToken> token, std::function<void()> onTimeout) {
  // Without a limit no timer is made, and errors from the request pass through unchanged.
  if (!limit) co_return co_await std::move(request);
  // Shared with the timer's callback, which sets it before cancelling. The cancel error that
  // follows can then be told from one caused by somebody else cancelling the token.
  auto timedOut = std::make_shared<bool>(false);
  std::unique_ptr<ImTimer> timer = makeImTimer();
  timer->start(std::chrono::duration_cast<std::chrono::milliseconds>(*limit), [timedOut, token, onTimeout] {
    *timedOut = true;
    if (onTimeout) onTimeout();
    if (token && !token->isCancelled()) token->cancel();
  });
  try {
    T value = co_await std::move(request);
    timer->stop();
    // An answer that arrives after the timer fired is discarded too, because `onTimeout` has
    // already changed the caller's state as if the request had failed.
    if (*timedOut) throw MessageLoadTimeout();
    co_return value;
  } catch (const dal::HttpError& e) {
    timer->stop();
    // Only a cancellation after the limit becomes a timeout; a connection error, or a cancel from
    // leaving the channel, is rethrown as it came.
    if (*timedOut && e.type == dal::HttpErrorType::cancel) throw MessageLoadTimeout();
    throw;
  }
}

// A row that stands for a message still to be fetched by its id.
bool isPlaceholder(const MessagePtr& m) {
  // `incomplete` rows qualify whatever they hold, while a `reset` row does so only as a text
  // without content. A `reset` row that still has its text is shown as it is.
  return m->sendStatus == SendStatus::incomplete ||
         (m->sendStatus == SendStatus::reset && m->type == MessageType::text && m->content.empty());
}

}  // namespace

// ---- MessageListState ----

std::optional<int64_t> MessageListState::firstMessageId() const {
  if (list.empty()) return std::nullopt;
  return list.begin()->first;
}

std::optional<int64_t> MessageListState::lastMessageId() const {
  if (list.empty()) return std::nullopt;
  return list.rbegin()->first;
}

models::MessagePtr MessageListState::lastMessage() const { return list.empty() ? nullptr : list.rbegin()->second; }

models::MessagePtr MessageListState::firstNormalMessage() const {
  for (const auto& [id, m] : list)
    if (m && isNormalMessage(*m)) return m;
  return nullptr;
}

models::MessagePtr MessageListState::lastNormalMessage() const {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->second && isNormalMessage(*it->second)) return it->second;
  return nullptr;
}

void MessageListState::resetListLoadState() {
  historyState = ListLoadState{true, false};
  moreState = ListLoadState{false, false};
}

namespace {
uint64_t nextWindowRevision() {
  // One counter serves all windows, so a revision taken from an earlier state of a channel is
  // lower than one given out after a rebuild.
  static uint64_t revision = 0;
  return ++revision;
}
}  // namespace

std::optional<std::vector<int64_t>> MessageListChanges::since(uint64_t seen) const {
  // None covers two cases: nothing changed since `seen`, or something changed that cannot be
  // listed by id. Callers compare `revision` with `seen` to tell them apart.
  if (revision <= seen || wholeAt > seen) return std::nullopt;
  std::vector<int64_t> ids;
  // Revisions rise towards the back, so the walk can stop at the first one already seen. With told
  // entries (5, A), (6, B), (7, A) and `seen` 5, it collects A and B, and the duplicates are
  // removed after sorting.
  for (auto it = told.rbegin(); it != told.rend() && it->first > seen; ++it) ids.push_back(it->second);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

void MessageListChanges::whole() { revision = wholeAt = nextWindowRevision(); }

void MessageListChanges::tell(int64_t messageId) {
  revision = nextWindowRevision();
  told.emplace_back(revision, messageId);
  if (told.size() > kKept) {
    // The dropped entry's revision becomes the limit for itemised answers. If revision 10 is
    // dropped, a reader at 10 still gets a full list of ids, while one at 9 is told to compare the
    // whole window.
    wholeAt = std::max(wholeAt, told.front().first);
    told.pop_front();
  }
}

// Hides the base method on purpose: a caller holding `State&` may change anything, so the whole
// window is marked as changed even if only a flag is written. Single-message changes use
// `putInWindow` or `notifyChanged` to avoid that cost.
Messages::State& Messages::mutableState() {
  State& s = Notifier::mutableState();
  s.changes.whole();
  return s;
}

void Messages::notifyListeners() {
  Notifier::mutableState().changes.whole();
  Notifier::notifyListeners();
}

void Messages::setState(State next) {
  next.changes.whole();
  Notifier::setState(std::move(next));
}

// A null message removes the id. The base `mutableState` and `notifyListeners` are called by their
// qualified names, since the versions in this class would mark the whole window and make the
// single id pointless.
void Messages::putInWindow(int64_t messageId, models::MessagePtr message) {
  State& s = Notifier::mutableState();
  if (message)
    s.list[messageId] = std::move(message);
  else
    s.list.erase(messageId);
  s.changes.tell(messageId);
  Notifier::notifyListeners();
}

void Messages::notifyChanged(int64_t messageId) {
  Notifier::mutableState().changes.tell(messageId);
  Notifier::notifyListeners();
}

bool isNormalMessage(const models::MessageStruct& m) {
  // Leaves out failed sends and the remaining local states. Paging anchors and comparisons with
  // the server's ids rely on this, because a failed send is keyed by its nonce and not by a server
  // id.
  return m.sendStatus == SendStatus::sent || m.sendStatus == SendStatus::incomplete ||
         m.sendStatus == SendStatus::reset;
}

bool isDeletedResult(const GetMessageResult& r) {
  if (r.deleted && !r.deleted->empty()) return true;
  if (r.deletedUser) {
    const std::string me = loggedInUserId();
    return std::find(r.deletedUser->begin(), r.deletedUser->end(), me) != r.deletedUser->end();
  }
  return false;
}

std::vector<models::MessagePtr> toMessages(const std::vector<GetMessageResult>& results) {
  std::vector<models::MessagePtr> out;
  out.reserve(results.size());
  for (const auto& r : results) out.push_back(r.toMessageData().message);
  return out;
}

// ---- Messages ----

Messages::State Messages::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  MessageListState fresh;
  fresh.changes.whole();  // a reader of an earlier build compares the whole window
  return fresh;
}

// True only when the window is not empty and reaches the newest known message; after a jump into
// older history it is normally false.
bool Messages::lastMessageInList() const { return !state().list.empty() && !state().moreState.hasMore; }

bool Messages::hasStartMsg(const MessageList& messages) {
  return std::any_of(messages.begin(), messages.end(),
                     [](const MessagePtr& m) { return m && m->type == MessageType::start; });
}

bool Messages::canOperate() const {
  const auto channel = channelOf(channelId_);
  // Conversations outside communities can be operated on without further checks. For a community
  // channel an uninstalled `inCommunityList` link counts as not being a member.
  if (!channel) return true;
  const auto& slot = storeLinks().inCommunityList;
  return slot && slot(channel->communityId);
}

bool Messages::shouldSaveToDatabase() const {
  // Community messages are kept only while the user is in the community. Among direct channels the
  // notice-like kinds listed below stay out of the table, and a channel found in neither store is
  // saved.
  if (channelOf(channelId_)) return canOperate();
  if (const auto dm = dmChannelOf(channelId_)) {
    using models::ChannelType;
    switch (dm->type) {
      case ChannelType::systemMessage:
      case ChannelType::communityNotice:
      case ChannelType::circleNotice:
      case ChannelType::circle:
        return false;
      default:
        break;
    }
  }
  return true;
}

bool Messages::isCrypto() const {
  const auto dm = dmChannelOf(channelId_);
  return dm && dm->type == models::ChannelType::crypto;
}

bool Messages::hasOverlapData() const {
  const State& s = state();
  if (!s.backup || s.backup->empty() || s.list.empty()) return false;
  const int64_t first = s.list.begin()->first, last = s.list.rbegin()->first;
  const int64_t backupFirst = s.backup->begin()->first, backupLast = s.backup->rbegin()->first;
  // The ranges must share at least one position: 10–20 and 20–30 overlap, but 10–20 and 21–30 do
  // not, because nothing shows that the gap between two ids is empty.
  return !(last < backupFirst || first > backupLast);
}

// Keeps at most one running request per kind, by-id and list. The earlier token is cancelled
// before it is replaced, so an answer for an outdated position does not compete with the new one.
std::shared_ptr<dal::CancelToken> Messages::handlerApiToken(HandlerApiTokenArgs args) {
  State& s = mutableState();
  auto& token = args.isIdsApi ? s.idsCancelToken : s.listCancelToken;
  if (token && !token->isCancelled()) {
    log::info("[Messages] handlerApiToken cancel: " + channelId_ + ", " +
              args.reason.value_or(args.isIdsApi ? "cancel message-ids" : "cancel message-list"));
    token->cancel();
    // Remembered until `onExitChannel`, which then discards the window because placeholder rows
    // may have been left out of it.
    if (args.isIdsApi) s.idsRequestCancelled = true;
  }
  // With `setNull` the call only cancels; otherwise the caller passes the returned token to its
  // request.
  token = args.setNull ? nullptr : std::make_shared<dal::CancelToken>();
  return token;
}

Messages::Results Messages::decryptIfNeeded(Results results, bool checkTtl) const {
  return decryptResultsFor(channelId_, std::move(results), checkTtl);
}

std::vector<GetMessageResult> decryptResultsFor(const std::string& channelId, std::vector<GetMessageResult> results,
                                                bool checkTtl) {
  const auto dm = dmChannelOf(channelId);
  if (!dm || dm->type != models::ChannelType::crypto) return results;
  const QDateTime now = models::SystemTime::instance().now();
  std::vector<GetMessageResult> out;
  out.reserve(results.size());
  for (auto& r : results) {
    // The lifetime is counted from the sending time. A message sent at 12:00:00 with 30 seconds is
    // kept at 12:00:30 and dropped at 12:00:31. Messages announcing a changed duration are exempt,
    // so they remain in the conversation.
    if (checkTtl && r.type != MessageType::selfDestructDurationChanged && r.destructDuration) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*r.destructDuration).count();
      if (r.time.addMSecs(ms) < now) continue;
    }
    // When decryption gives nothing, the row is kept with the content and type it came with. On
    // success the type is replaced too, because the real one travels inside the encrypted content.
    if (auto plain = decryptMsgContent(channelId, r.content)) {
      r.content = plain->content;
      r.type = models::messageTypeFromValue(plain->messageType);
    }
    out.push_back(std::move(r));
  }
  return out;
}

GetMessageResult Messages::startResult(int64_t id) const {
  GetMessageResult r;
  r.messageId = id;
  r.channelId = channelId_;
  r.type = MessageType::start;
  r.time = models::SystemTime::instance().now();
  return r;
}

Messages::Results Messages::removeClearedMessages(Results results) const {
  const auto dm = dmChannelOf(channelId_);
  if (!dm || !dm->clearHistoryMessageId) return results;
  const int64_t cleared = *dm->clearHistoryMessageId;
  const size_t before = results.size();
  std::erase_if(results, [cleared](const GetMessageResult& r) { return r.messageId <= cleared; });
  // The marker takes the cleared id, so it sorts before the messages that are left. With ids 5, 8
  // and 12 and 8 cleared, 12 and a start marker at 8 remain, and `loadMore` then sees that there
  // is no older history. If nothing was removed, no marker is added and paging goes on.
  if (results.size() != before) results.push_back(startResult(cleared));
  return results;
}

void Messages::addStartForPrivateDm(Results& results) const {
  // Applies only when both the window and the page are empty. Id 0 places the marker before the
  // real messages that arrive later.
  if (state().list.empty() && results.empty() && isCrypto()) results.push_back(startResult(0));
}

void Messages::addMessageList(const MessageList& messages) {
  State& s = mutableState();
  bool callIn = false;
  for (const auto& m : messages) {
    if (!m) continue;
    // A row already loaded under this id is replaced by the new record, so code that holds the old
    // pointer no longer shares it with the window.
    s.list[m->messageId] = m;
    // Skipped when the message has no keys, so a page without them does not wipe what the
    // operations store already holds.
    if (!m->messageKeys.empty()) {
      ref().notifier(userOperationsProvider(m->messageId)).setAll(m->messageKeys);
    }
    if (isCallIn(*m)) callIn = true;
  }
  // Asked once per batch after the loop, however many running calls the page contains.
  if (callIn && isDmChannel(channelId_)) {
    if (const auto& slot = storeLinks().fetchMediaUsersIfNoAttendees) slot(channelId_);
  }
}

void Messages::markUnreadAudioMessages(const MessageList& messages, std::optional<int64_t> readId) {
  // A given `readId` replaces the stored read position, which may already have moved by the time
  // the page arrives. Only messages strictly newer than it are marked, and the user's own audio is
  // left out.
  const int64_t threshold = readId ? *readId : ref().read(readStateProvider(channelId_)).lastMessageId;
  const std::string me = loggedInUserId();
  for (const auto& m : messages)
    if (m && m->type == MessageType::audio && m->author != me && m->messageId > threshold)
      (void)boxes::Boxes::unreadAudioMessages.put(std::to_string(m->messageId), true);
}

void Messages::setUserAndRolesFromMessage(const GetMessageResult& r) {
  if (!r.author) return;
  (void)ref().notifier(userProvider(r.author->userId)).setUserPartial(*r.author);
  const auto channel = channelOf(channelId_);
  // Roles and nickname belong to a community, so a message in a direct conversation stops here
  // with just the user updated.
  if (!channel || !r.authorRoles) return;
  if (const auto& slot = storeLinks().setMemberRolesFromMessage)
    slot(channel->communityId, r.author->userId, *r.authorRoles, r.author->communityNickname);
}

QCoro::Task<> Messages::saveMessageUsersToDb(Results results) {
  for (const auto& r : results) setUserAndRolesFromMessage(r);
  co_return;
}

QCoro::Task<> Messages::saveMessageResultsToDb(Results results) {
  log::info("[Messages] saveToDb: " + std::to_string(results.size()));
  // When messages may not be stored, the authors carried by these results are not processed here
  // either.
  if (results.empty() || !shouldSaveToDatabase()) co_return;
  (void)saveMessageUsersToDb(results);
  db::MessageDao::MessageList messages;
  std::vector<std::pair<models::MessagePtr, models::UserStruct>> references;
  db::MessageDao::PlainTextMap texts, referenceTexts;
  for (const auto& r : results) {
    models::MessageData data = r.toMessageData();
    // The plain text is derived while the full message is at hand and handed over by id,
    // separately from the rows themselves.
    texts[data.message->messageId] = message2text(*data.message);
    // Quoted messages go along as rows of their own, so a reply can show its quote even if that
    // message was never loaded. An unknown author becomes an empty user.
    if (data.reference && data.reference->first) {
      const auto& quoted = data.reference->first;
      referenceTexts[quoted->messageId] = message2text(*quoted);
      references.emplace_back(quoted, data.reference->second.value_or(models::UserStruct{}));
    }
    messages.push_back(std::move(data.message));
  }
  co_await dao().batchUpdateMessages(messages, texts, references, referenceTexts);
}

QCoro::Task<models::MessagePtr> Messages::getTableLastMessage() {
  co_return co_await dao().getLastMessage(channelId_);
}

QCoro::Task<models::MessagePtr> Messages::getLastMsg() {
  if (lastMessageInList()) {
    // A window holding only failed or unsent messages has no normal one, and the table is asked
    // after all.
    if (auto m = state().lastNormalMessage()) co_return m;
  }
  co_return co_await getTableLastMessage();
}

QCoro::Task<std::optional<int>> Messages::loadMore(LoadMoreArgs args) {
  const bool newer = args.loadMoreRatherThanHistory;
  log::info(std::string("[Messages] loadMore - 向下: ") + boolText(newer) + ", force: " + boolText(args.force) +
            ", latest: " + boolText(args.loadLatestPage) + ", " + channelId_);
  State& s = mutableState();
  // None means that the load was refused, because one is running or nothing more is expected; 0
  // means that it ran and added no page rows. `force` overrides the refusal.
  if (!args.force && (newer ? !s.canLoadMore() : !s.canLoadHistory())) co_return std::nullopt;
  (newer ? s.moreState : s.historyState).isLoading = true;
  // Taken before the first suspension. The notifier can be disposed of while the page loads, and
  // then neither the state nor the listeners may be touched.
  auto token = ref().mounted();
  try {
    const int count = co_await loadMoreInner(args);
    if (token) {
      (newer ? mutableState().moreState : mutableState().historyState).isLoading = false;
      notifyListeners();
    }
    co_return count;
  } catch (...) {
    // Failures clear the loading flag as well before going on to the caller; otherwise it would
    // stay set after the load had ended.
    if (token) {
      (newer ? mutableState().moreState : mutableState().historyState).isLoading = false;
      notifyListeners();
    }
    throw;
  }
}

// Does the work of one load in a fixed order: choose the anchor, read local rows, ask the server
// if there are none or they cannot be used, add the page, update the has-more flags, join the
// backup, then add failed sends. The later steps look at the window's bounds, so they need the
// page to be in it.
QCoro::Task<int> Messages::loadMoreInner(LoadMoreArgs args) {
  const bool newer = args.loadMoreRatherThanHistory;
  const bool older = !newer;
  auto token = ref().mounted();
  remoteFailed_ = false;
  {
    State& s = mutableState();
    // The latest page starts from an empty window, so the search for an anchor below finds
    // nothing. The backup goes as well, since the window is about to show the newest messages
    // itself.
    if (args.loadLatestPage) {
      s.list.clear();
      s.backup.reset();
      s.moreState = ListLoadState{false, false};
    }
  }
  std::optional<int64_t> anchor;
  {
    // The edge facing the load direction is used: the last normal message for newer pages, the
    // first for older ones.
    const auto m = newer ? state().lastNormalMessage() : state().firstNormalMessage();
    if (m) anchor = m->messageId;
  }
  // Newer messages can only be asked for after a known one, so an empty window ends the load here.
  if (newer && !anchor) co_return 0;

  // While a backup exists the window is a separate stretch, and newer pages for it come from the
  // server, as the table may have a hole between the two.
  bool readDb = shouldSaveToDatabase() && !(newer && state().backup);
  if (readDb && older && anchor) {
    const auto recorded = LastMessageId::get(channelId_);
    // The table is gap-free only up to the recorded id. With 100 recorded and an anchor of 150,
    // rows between them may be missing, so the older page comes from the server. With an anchor of
    // 90 the table is enough.
    if (recorded && *anchor > *recorded) readDb = false;
  }

  MessageList page;
  bool pageRead = false;
  FailedPrefetch prefetch{.latest = args.loadLatestPage, .failed = std::nullopt};
  if (readDb) {
    const std::optional<int64_t> from = args.loadLatestPage ? std::nullopt : anchor;
    std::optional<std::chrono::seconds> limit;
    // Only an ordinary load of the latest page is bounded in time, so that opening a channel does
    // not wait on a slow by-id request. Forced loads and further pages wait as long as the request
    // takes.
    if (args.loadLatestPage && !args.force) limit = kLatestPageIdsLimit;
    bool timedOut = false;
    try {
      page = co_await getLocalMessages(older, from, limit, &prefetch);
    } catch (const MessageLoadTimeout&) {
      timedOut = true;
    }
    // The fallback below reads other rows: the failed sends are read for them afterwards.
    if (timedOut) prefetch.failed.reset();
    if (!token) co_return 0;
    if (!timedOut) {
      log::info("[Messages] loadMore local: " + std::to_string(page.size()) + ", " + idText(anchor));
    } else {
      // The fallback shows rows that are already complete instead of waiting for the placeholders.
      // Their fetch is cancelled, which also sets `idsRequestCancelled`, so leaving the channel
      // discards this partial window.
      log::info("[Messages] loadMore loadMsgTimeOut");
      HandlerApiTokenArgs cancelIds{.isIdsApi = true, .reason = std::nullopt, .setNull = true};
      handlerApiToken(cancelIds);
      page = co_await dao().getLatestNormalMessages(channelId_);
      if (!token) co_return 0;
      if (!page.empty()) {
        const MessagePtr tableLast = co_await getTableLastMessage();
        if (!token) co_return 0;
        State& s = mutableState();
        s.showMoreLoading = false;
        // Set here because the branch for older pages further down leaves `moreState` alone. A
        // table row newer than the fallback page's first one means that something is still to be
        // loaded.
        s.moreState.hasMore = tableLast && tableLast->messageId > page.front()->messageId;
      }
    }
    pageRead = true;
  }

  // An empty local page is not taken as the end of history; the server has the last word.
  if (!pageRead || page.empty()) {
    prefetch.failed.reset();  // bounded by rows this page no longer holds
    const std::optional<int64_t> from = args.loadLatestPage ? std::nullopt : anchor;
    Results results = co_await getRemoteMessages(older, from);
    if (!token) co_return 0;
    log::info("[Messages] loadMore remote: " + std::to_string(results.size()));
    std::erase_if(results, [](const GetMessageResult& r) { return isDeletedResult(r); });
    if (older) addStartForPrivateDm(results);
    // For a stretch separated from the backup only the authors are processed, and its messages
    // stay out of the table. Otherwise the whole page is stored without holding up the window.
    if (state().backup)
      (void)saveMessageUsersToDb(results);
    else
      (void)saveMessageResultsToDb(results);
    page = toMessages(results);
  }

  addMessageList(page);
  // After the page is in the window: a timer looks its record up there, and
  // one that is due removes it at once.
  if (pageRead) triggerSelfDestructIfNeeded(page);
  markUnreadAudioMessages(page, args.readId);
  const int count = static_cast<int>(page.size());
  const bool hasStart = hasStartMsg(page);

  // The end of newer history is judged against the table: with the window ending at 200 and a
  // table row at 250 there is more, and with 200 in both there is none. An empty table says
  // nothing, so more is assumed.
  if (newer) {
    const MessagePtr tableLast = co_await getTableLastMessage();
    if (!token) co_return 0;
    log::info("[Messages] loadMore tableLast: " + (tableLast ? std::to_string(tableLast->messageId) : "null"));
    State& s = mutableState();
    s.moreState.hasMore = !tableLast || (s.lastMessageId() && tableLast->messageId > *s.lastMessageId());
  } else {
    // Older history ends only at a start marker; a short or empty page does not stop further
    // loads.
    mutableState().historyState.hasMore = !hasStart;
  }

  // Runs after the page is in, since it may be what closes the gap. Where both maps hold an id the
  // backup's record wins, and dropping the backup lets local paging towards newer messages resume.
  if (hasOverlapData()) {
    State& s = mutableState();
    for (const auto& [id, m] : *s.backup) s.list[id] = m;
    s.backup.reset();
    log::info("[Messages] loadMore 合并消息");
  }

  if (!state().list.empty()) {
    const State& s = state();
    // The latest page has only a lower bound, other pages only an upper one. With a latest window
    // of 100–200, a failed send at 205 is added and one at 90 waits until older pages are loaded.
    const std::optional<int64_t> upper = args.loadLatestPage ? std::nullopt : s.lastMessageId();
    const std::optional<int64_t> lower = args.loadLatestPage ? s.firstMessageId() : std::nullopt;
    MessageList failed;
    // The ids may have changed since the prefetch, for example through merging or messages that
    // arrived meanwhile, so the bounds are applied again to what was read.
    if (prefetch.failed) {
      // Read with the page; only the window's own bounds still apply.
      for (auto& m : *prefetch.failed)
        if ((!lower || m->messageId > *lower) && (!upper || m->messageId < *upper)) failed.push_back(std::move(m));
    } else {
      failed = co_await dao().getSendFailedMessagesBetween(channelId_, upper, lower);
      if (!token) co_return 0;
    }
    if (!failed.empty()) {
      log::info("[Messages] loadMore failedMessages：" + std::to_string(failed.size()));
      addMessageList(failed);
    }
  }

  // Takes the last entry of the window whatever its status, so a failed send added just above can
  // become the channel's last message.
  if (args.loadLatestPage && !state().list.empty())
    ref().notifier(lastMessageProvider(channelId_)).setMessage(*state().lastMessage(), true);

  log::info("[Messages] loadMore loadLength: " + std::to_string(count) + ", " + boolText(state().moreState.hasMore));
  co_return count;
}

QCoro::Task<Messages::MessageList> Messages::getLocalMessages(bool before, std::optional<int64_t> anchor,
                                                              std::optional<std::chrono::seconds> limitTime,
                                                              FailedPrefetch* failed) {
  MessageList page;
  if (failed) {
    // Bounds wide enough for whatever the window holds once the page and the backup are in it; the exact
    // ones are applied when the failed sends are added.
    std::optional<int64_t> lowest = state().firstMessageId(), highest = state().lastMessageId();
    if (state().backup && !state().backup->empty()) {
      const int64_t backupLowest = state().backup->begin()->first, backupHighest = state().backup->rbegin()->first;
      lowest = lowest ? std::min(*lowest, backupLowest) : backupLowest;
      highest = highest ? std::max(*highest, backupHighest) : backupHighest;
    }
    // One query returns the page together with the failed sends around it, which saves
    // `loadMoreInner` a second read in the common case.
    QCoro::Task<db::MessageDao::PageWithFailed> reading =
        dao().getMessagesWithSendFailed(channelId_, anchor, before, failed->latest, lowest, highest);
    db::MessageDao::PageWithFailed read = co_await std::move(reading);
    page = std::move(read.page);
    failed->failed = std::move(read.failed);
    // Placeholders are fetched by id, and an echoed nonce then deletes its failed copy: read after that.
    const bool placeholders = std::any_of(page.begin(), page.end(), isPlaceholder);
    if (placeholders) failed->failed.reset();
  } else {
    QCoro::Task<MessageList> reading = dao().getMessages(channelId_, anchor, before);
    page = co_await std::move(reading);
  }
  // May remove rows and append fetched ones at the end, so the page can come back out of order.
  // The window is keyed by id and restores the order.
  co_await handleLocalMessages(page, limitTime);
  co_return page;
}

// Replaces the placeholders in `page` with real messages. It takes them out, asks the server for
// their ids in one request, removes failed copies and deleted messages everywhere they are kept,
// then stores and appends what is left. Ids the server does not return are simply absent from the
// page.
QCoro::Task<> Messages::handleLocalMessages(MessageList& page, std::optional<std::chrono::seconds> limitTime) {
  auto token = ref().mounted();
  const std::string channelId = channelId_;
  std::vector<int64_t> ids;
  // Walks backwards because `erase` returns the position after the removed row, and the next step
  // back from there reaches the row before it. No row is skipped.
  for (auto it = page.end(); it != page.begin();) {
    --it;
    const auto& m = *it;
    if (isPlaceholder(m)) {
      ids.push_back(m->messageId);
      it = page.erase(it);
    }
  }
  log::info("[Messages] handleLocal ids: " + std::to_string(ids.size()) + ", " +
            (limitTime ? std::to_string(limitTime->count()) : std::string("null")));
  if (ids.empty()) co_return;

  // In encrypted conversations placeholders older than 15 days are given up instead of requested.
  // The limit of 1,296,000 seconds is scaled to milliseconds to match the id's creation time.
  if (isCrypto()) {
    const int64_t nowMs = models::SystemTime::instance().now().toMSecsSinceEpoch();
    std::vector<int64_t> expired;
    std::erase_if(ids, [&](int64_t id) {
      const bool old = models::Snowflake::getTime(id) < nowMs - kExpiredPlaceholderSecs * 1000;
      if (old) expired.push_back(id);
      return old;
    });
    if (!expired.empty()) {
      co_await dao().deleteMessagesByIds(expired);
      if (!token) co_return;
      log::warning("[Messages] handleLocal deleted expired: " + std::to_string(expired.size()));
      // The set is ordered, so its last element is the newest expired id, which is what the
      // last-message update is given. Unread counts are reduced too, since these messages will not
      // be shown.
      const std::set<int64_t> expiredSet(expired.begin(), expired.end());
      ref().notifier(readStateProvider(channelId)).reduceUnreadIfNeeded(expiredSet);
      (void)ref().notifier(lastMessageProvider(channelId)).updateFromDatabase(*expiredSet.rbegin());
    }
    if (ids.empty()) co_return;
  }

  api::BatchMessageBody body;
  body.channelId = channelId;
  for (int64_t id : ids) body.messageIds.push_back(std::to_string(id));
  HandlerApiTokenArgs tokenArgs{.isIdsApi = true, .reason = std::nullopt, .setNull = false};
  // Cancels a by-id request still running for this channel, so only the newest page's fetch goes
  // on.
  auto cancel = handlerApiToken(tokenArgs);
  dal::RequestOptions options;
  options.cancelToken = cancel;
  const api::MessageApi api(dal::dio());
  // Clears the token from the state at the moment of the timeout. `withTimeLimit` then finds it
  // already cancelled and does not cancel it twice.
  std::function<void()> onTimeout = [this, token] {
    if (!token) return;
    HandlerApiTokenArgs cancelIds{.isIdsApi = true, .reason = std::nullopt, .setNull = true};
    handlerApiToken(cancelIds);
  };
  auto answer = co_await withTimeLimit(api.getMessagesByIds(body, options), limitTime, cancel, onTimeout);
  if (!token) co_return;
  // Thrown before any of the requested ids is written, so their placeholder rows stay in the table
  // and a later read can ask for them again.
  if (!answer.status) throw dal::HttpBusinessError(answer.message, answer.code);
  mutableState().idsCancelToken = nullptr;
  Results results = answer.data.value_or(Results{});
  log::info("[Messages] handleLocal idsMessages: " + std::to_string(ids.size()) + ", " +
            std::to_string(results.size()));
  if (results.empty()) co_return;

  std::set<int64_t> nonces;
  for (const auto& r : results)
    if (r.nonce) nonces.insert(*r.nonce);
  // A returned nonce proves that the server did receive a send marked as failed here. The local
  // copy is removed from the page, the window, the backup and the table, or the same message would
  // appear twice.
  if (!nonces.empty()) {
    std::erase_if(page, [&nonces](const MessagePtr& m) { return isFailedCopy(m, nonces); });
    State& s = mutableState();
    std::erase_if(s.list, [&nonces](const auto& e) { return isFailedCopy(e.second, nonces); });
    if (s.backup) std::erase_if(*s.backup, [&nonces](const auto& e) { return isFailedCopy(e.second, nonces); });
    co_await dao().deleteFailedMessagesByNonce(channelId, std::vector<int64_t>(nonces.begin(), nonces.end()));
    if (!token) co_return;
    log::info("[Messages] handleLocal nonce.length: " + std::to_string(nonces.size()));
  }

  std::vector<int64_t> deletedIds;
  for (const auto& r : results)
    if (isDeletedResult(r)) deletedIds.push_back(r.messageId);
  // Deleted messages are answered as such, so their placeholder rows are removed from the table;
  // otherwise each later read would request them again.
  if (!deletedIds.empty()) {
    log::warning("[Messages] handleLocal delete ids: " + std::to_string(deletedIds.size()));
    std::erase_if(results, [](const GetMessageResult& r) { return isDeletedResult(r); });
    co_await dao().deleteMessagesByIds(deletedIds);
    if (!token) co_return;
  }

  // Done before saving, so that the table, the search text and the page are all made from the same
  // decrypted content.
  results = decryptIfNeeded(std::move(results));
  co_await saveMessageResultsToDb(results);
  if (!token) co_return;
  for (auto& m : toMessages(results)) page.push_back(std::move(m));
  log::info("[Messages] handleLocal length: " + std::to_string(page.size()));
}

// Asks for the messages before or after the anchor, or for the newest ones when there is none. A
// refused request gives an empty result like an empty history does, and `remoteFailed_` keeps the
// two apart.
QCoro::Task<Messages::Results> Messages::getRemoteMessages(bool before, std::optional<int64_t> anchor) {
  auto token = ref().mounted();
  api::MessageApi::GetMessagesArgs named;
  if (anchor) (before ? named.before : named.after) = std::to_string(*anchor);
  HandlerApiTokenArgs tokenArgs{.isIdsApi = false, .reason = std::nullopt, .setNull = false};
  dal::RequestOptions options;
  options.cancelToken = handlerApiToken(tokenArgs);
  const api::MessageApi api(dal::dio());
  const std::string channelId = channelId_;
  auto answer = co_await api.getMessages(channelId, options, named);
  if (!token) co_return Results{};
  mutableState().listCancelToken = nullptr;
  remoteFailed_ = !answer.status;
  if (!answer.status) {
    log::error("[Messages] getRemote Failed: " + answer.message.toStdString());
    co_return Results{};
  }
  Results results = answer.data.value_or(Results{});
  std::erase_if(results, [](const GetMessageResult& r) { return isDeletedResult(r); });
  // Cleared rows go first, so no decryption is spent on them. The lifetime check then applies only
  // to encrypted conversations.
  results = removeClearedMessages(std::move(results));
  co_return decryptIfNeeded(std::move(results), true);
}

// ---- self-destructing messages ----

void fireAfter(std::chrono::milliseconds delay, std::function<void()> fire) {
  // Each timer is dropped on a later turn than the one it fires on. Timers
  // still pending at exit are left alone: their factory may be gone by then.
  static auto* live = new std::map<uint64_t, std::unique_ptr<ImTimer>>();
  static uint64_t serial = 0;
  const uint64_t id = ++serial;
  // `fire` may call `fireAfter` again, as the self-destruct timers do. Inserting into a `std::map`
  // leaves the existing timers where they are.
  auto& timer = (*live)[id];
  timer = makeImTimer();
  timer->start(delay, [id, fire = std::move(fire)] {
    if (fire) fire();
    QTimer::singleShot(0, [id] { live->erase(id); });
  });
}

void Messages::revealSelfDestructMessage(int64_t messageId, bool request) {
  auto it = state().list.find(messageId);
  if (it == state().list.end() || !it->second || !message_x::isSelfDestructMessage(*it->second)) return;
  // Holds the record by shared pointer, because the timer step below may take the message out of
  // the window at once and make `it` invalid.
  const MessagePtr record = it->second;
  const auto d = *record->destructDuration;
  // The server is told whole seconds, rounded down: a duration of 1.5 seconds is sent as 1, while
  // the local timer keeps the milliseconds.
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  // The pending entry is written before the request and removed only after a successful answer, so
  // a read that was cut short is still on record.
  if (request) {
    const std::string key = std::to_string(messageId);
    (void)boxes::Boxes::pendingDestructReads.put(key, boxes::PendingDestructRead{channelId_, d});
    // Everything it needs comes in as parameters. The lambda object is gone after this statement,
    // and captures would go with it, while parameters live on in the coroutine's frame.
    [](std::string channelId, std::string key, int64_t ttl) -> QCoro::Task<> {
      try {
        const api::MessageApi api(dal::dio());
        std::vector<std::string> ids{key};
        const auto answer = co_await api.read(channelId, ids, ttl);
        if (answer.status) co_await boxes::Boxes::pendingDestructReads.remove(key);
      } catch (const std::exception& e) {
        log::warning(std::string("[Messages] destruct read failed: ") + key + ", " + e.what());
      }
    }(channelId_, key, seconds);  // not awaited: a failure leaves the entry for the start-up retry
  }
  // Stored as a point in time, not a duration, so that the countdown carries on correctly when the
  // message is loaded again later.
  const QDateTime at = models::SystemTime::instance().now().addMSecs(
      std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  (void)dao().setDestructAt(messageId, at);
  triggerSelfDestructTimer(messageId, std::chrono::duration_cast<std::chrono::milliseconds>(d), nullptr);
  record->destructAt = at;
  ref().notifier(lastMessageProvider(channelId_)).revealSelfDestructMessageIfMatches(messageId);
  notifyListeners();
  GlobalEvents::instance().fire(GlobalEventRevealSelfDestructMessage{.channelId = channelId_, .messageId = messageId});
}

void Messages::triggerSelfDestructIfNeeded(const MessageList& messages, bool outside) {
  if (!isCrypto()) return;
  const QDateTime now = models::SystemTime::instance().now();
  for (const auto& m : messages) {
    if (!m || !m->destructAt) continue;
    if (!ExpirationUtils::isActive(*m->destructAt)) continue;
    // Only what is left of the countdown is used: a message due at 12:01:00 and loaded at 12:00:40
    // gets 20 seconds. With `outside` the record is passed along, since the window may not hold
    // it.
    const std::chrono::milliseconds remaining{now.msecsTo(*m->destructAt)};
    triggerSelfDestructTimer(m->messageId, remaining, outside ? m : nullptr);
  }
}

void Messages::triggerSelfDestructTimer(int64_t messageId, std::chrono::milliseconds remaining,
                                        models::MessagePtr message) {
  MessagePtr record = message;
  if (!record) {
    auto it = state().list.find(messageId);
    if (it != state().list.end()) record = it->second;
  }
  if (!record) return;
  // A message needs either a duration or a fixed end time; one with neither is left alone.
  if (!message_x::isSelfDestructMessage(*record) && !record->destructAt) return;
  // With less than a second left the message goes straight away, without the animation or its
  // extra second.
  if (remaining < std::chrono::seconds(1)) {
    msgSelfDestruct(messageId);
    return;
  }
  std::chrono::milliseconds wait = remaining;
  if (record->attachments) {
    double longest = 0;
    for (const auto& a : *record->attachments)
      if (a) longest = std::max(longest, a->durationSecs.value_or(0));
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    // Lets the longest attachment play to its end before the message goes. With 10 seconds left
    // and a clip of 42.7 seconds the wait becomes 42 seconds, as the fraction is cut off. A
    // shorter clip leaves the wait unchanged.
    if (longest > double(whole)) wait = std::chrono::seconds(static_cast<int64_t>(longest));
  }
  auto token = ref().mounted();
  // Runs in two steps: the animation event at the end of the wait, the removal one second later.
  // The token is tested in both, since the notifier may be gone before either one fires.
  fireAfter(wait, [this, token, messageId] {
    if (!token) return;
    GlobalEvents::instance().fire(GlobalEventPlayDestrctAnimation{.messageId = messageId});
    fireAfter(std::chrono::seconds(1), [this, token, messageId] {
      if (token) msgSelfDestruct(messageId);
    });
  });
}

void Messages::msgSelfDestruct(int64_t messageId) {
  State& s = mutableState();
  s.list.erase(messageId);
  // The message may have moved to the backup since its timer started, so both maps are cleared.
  // Erasing an absent id does nothing, so two timers for one message do no harm.
  if (s.backup) s.backup->erase(messageId);
  (void)ref().notifier(lastMessageProvider(channelId_)).updateFromDatabase(messageId);
  notifyListeners();
}

// ---- updates of loaded messages ----

models::MessagePtr Messages::held(int64_t messageId) const {
  const State& s = state();
  // The window is searched before the backup. The shared record itself is returned, so a change
  // made to it is seen by everyone who holds it.
  if (auto it = s.list.find(messageId); it != s.list.end()) return it->second;
  if (s.backup)
    if (auto it = s.backup->find(messageId); it != s.backup->end()) return it->second;
  return nullptr;
}

QCoro::Task<> Messages::setMessagesRecall(std::vector<std::pair<int64_t, std::string>> recalls) {
  const auto& exists = storeLinks().chatPinExists;
  const bool pins = exists && exists(channelId_);
  for (const auto& [id, recallId] : recalls) {
    // Changes the loaded record in place and does not notify listeners; telling them is left to
    // the caller.
    if (auto m = held(id)) m->retractId = recallId;
    if (pins && storeLinks().chatPinRemove) storeLinks().chatPinRemove(channelId_, id);
  }
  co_return;
}

QCoro::Task<> Messages::setMessagesDeleted(std::set<int64_t> messageIds) {
  const auto& exists = storeLinks().chatPinExists;
  const bool pins = exists && exists(channelId_);
  for (int64_t id : messageIds) {
    if (auto m = held(id)) {
      m->deleted = "1";
      mutableState().list.erase(id);
    }
    // Pins are removed even for messages that are not loaded, since a pinned message is often far
    // outside the window.
    if (pins && storeLinks().chatPinRemove) storeLinks().chatPinRemove(channelId_, id);
  }
  co_return;
}

void Messages::resetMessages(const std::set<int64_t>& messageIds) {
  // The record stays in the window and still counts as normal, but once its status is `reset` it
  // no longer counts as plainly sent.
  for (int64_t id : messageIds)
    if (auto m = held(id)) m->sendStatus = SendStatus::reset;
}

QCoro::Task<> Messages::setCallEnd(models::CallDataPtr callData, std::string messageIdText) {
  int64_t id = 0;
  try {
    size_t used = 0;
    id = std::stoll(messageIdText, &used);
    // The whole text has to be a number: "123abc" converts to 123 after 3 of 6 characters and is
    // ignored. Text without digits, or a number too large, throws and is ignored as well.
    if (used != messageIdText.size()) co_return;
  } catch (const std::exception&) {
    co_return;
  }
  auto it = state().list.find(id);
  if (it == state().list.end() || !it->second) co_return;
  MessagePtr record = it->second;
  // The first end time wins; a repeated end event changes nothing.
  if (record->callData && record->callData->endedAt && !record->callData->endedAt->empty()) co_return;
  // An event without an end time still ends the call, using the current service time in seconds.
  // Without that, `isCallIn` would go on treating the call as running.
  if (!callData || !callData->endedAt || callData->endedAt->empty()) {
    auto ended = std::make_shared<models::CallData>();
    ended->endedAt = std::to_string(models::SystemTime::instance().now().toSecsSinceEpoch());
    callData = ended;
  }
  record->editedCallDataFrom(callData);
  auto token = ref().mounted();
  co_await updateSingleMessageWithoutNotifyListeners(record);
  if (token) notifyListeners();
}

models::MessagePtr Messages::getLastCallMessage() const {
  const auto& list = state().list;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->second && (it->second->type == MessageType::call || it->second->type == MessageType::awsCall))
      return it->second;
  return nullptr;
}

QCoro::Task<> Messages::updateSingleMessageWithoutNotifyListeners(models::MessagePtr message) {
  {
    State& s = mutableState();
    // Replaces the record only where the id is already loaded. A message outside the window is
    // updated in the table but not pulled into view.
    if (auto it = s.list.find(message->messageId); it != s.list.end()) it->second = message;
    if (s.backup)
      if (auto it = s.backup->find(message->messageId); it != s.backup->end()) it->second = message;
  }
  auto token = ref().mounted();
  const std::string text = message2text(*message);
  co_await dao().updateMessage(*message, text);
  if (!token) co_return;
  // Set even when the keys are empty, unlike in `addMessageList`: this is the message's current
  // state, so the removal of the last key has to get through.
  ref().notifier(userOperationsProvider(message->messageId)).setAll(message->messageKeys);
}

// ---- jumps and the backup window ----

QCoro::Task<bool> Messages::jumpToMessage(int64_t messageId, std::optional<std::chrono::seconds> limitTime) {
  if (messageId == 0) {
    log::info("[Messages] Jump to: messageId is zero");
    co_return false;
  }
  log::info("[Messages] Jump to: " + std::to_string(messageId) + ", " + channelId_ + ", " +
            (limitTime ? std::to_string(limitTime->count()) : std::string("null")));
  // Checked before anything is reset, so a jump within the window leaves the list and the backup
  // untouched.
  if (state().containsMessage(messageId)) {
    log::info("[Messages] Jump to a message which already loaded");
    co_return true;
  }
  auto token = ref().mounted();
  const MessagePtr stored = co_await dao().getSingleMessage(messageId);
  if (!token) co_return false;
  // A message unknown to the table is looked for on the server; the time limit applies only on
  // that path.
  if (!stored) co_return co_await jumpRemote(messageId, limitTime);
  // Comes before the window is set aside, so a jump to a deleted message fails without disturbing
  // what is shown.
  if (message_x::isDeleted(*stored)) co_return false;

  resetListStateAndBackupData();
  auto around = co_await dao().getAroundMessages(channelId_, messageId);
  if (!token) co_return false;
  // Put together around the target from the two halves, with the stored message between them.
  // `handleLocalMessages` then replaces the placeholders among them, the target included if it is
  // one.
  MessageList stretch = std::move(around.first);
  stretch.push_back(stored);
  for (auto& m : around.second) stretch.push_back(std::move(m));
  co_await handleLocalMessages(stretch, std::nullopt);
  if (!token) co_return false;
  if (stretch.empty()) {
    log::error("[Messages] jump Failed to get getAroundMessages");
    co_return false;
  }
  addMessageList(stretch);
  triggerSelfDestructIfNeeded(stretch);
  // Joins the stretch to the old window when they meet. This has to come before `setListState`,
  // which judges the has-more flags from the final contents of the list.
  checkMergeBackupData();
  (void)setListState();
  log::info("[Messages] jump localMessages: " + std::to_string(state().list.size()));
  notifyListeners();
  co_return true;
}

QCoro::Task<bool> Messages::jumpRemote(int64_t messageId, std::optional<std::chrono::seconds> limitTime) {
  auto token = ref().mounted();
  resetListStateAndBackupData();
  HandlerApiTokenArgs cancelIds{.isIdsApi = true, .reason = std::string("jumpToMessage"), .setNull = true};
  // Stops a by-id fetch that belongs to the earlier position, then does the same for the list
  // request while taking a new token for this jump.
  handlerApiToken(cancelIds);
  HandlerApiTokenArgs listArgs{.isIdsApi = false, .reason = std::string("jumpToMessage"), .setNull = false};
  auto cancel = handlerApiToken(listArgs);
  dal::RequestOptions options;
  options.cancelToken = cancel;
  api::MessageApi::GetMessagesArgs named;
  named.around = std::to_string(messageId);
  const api::MessageApi api(dal::dio());
  const std::string channelId = channelId_;
  std::optional<std::string> failure;
  Results results;
  // Errors are kept as text and handled below, so a failed answer, a lost connection and a timeout
  // end alike: a log entry and false for the caller.
  try {
    std::function<void()> noTimeoutStep;
    auto answer =
        co_await withTimeLimit(api.getMessages(channelId, options, named), limitTime, cancel, noTimeoutStep);
    if (!answer.status) throw dal::HttpBusinessError(answer.message, answer.code);
    results = answer.data.value_or(Results{});
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!token) co_return false;
  mutableState().listCancelToken = nullptr;
  if (failure) {
    log::error("[Messages] jump Failed，error message: " + *failure);
    co_return false;
  }
  std::erase_if(results, [](const GetMessageResult& r) { return isDeletedResult(r); });
  results = removeClearedMessages(std::move(results));
  if (results.empty()) {
    log::error("[Messages] jump Failed, get messages empty");
    co_return false;
  }
  // The server can answer with the neighbours of a message that is gone. Without the target there
  // is nothing to jump to, so the stretch is refused before it reaches the window.
  const bool found = std::any_of(results.begin(), results.end(),
                                 [messageId](const GetMessageResult& r) { return r.messageId == messageId; });
  if (!found) {
    log::error("[Messages] jump Failed, message is deleted");
    co_return false;
  }
  for (const auto& r : decryptIfNeeded(std::move(results), true)) {
    // Rows go into the window only and are not written to the table, which may have nothing around
    // this stretch.
    mutableState().list[r.messageId] = r.toMessageData().message;
    if (r.author) setUserAndRolesFromMessage(r);
  }
  checkMergeBackupData();
  (void)setListState();
  log::info("[Messages] jump remoteMessages: " + std::to_string(state().list.size()));
  notifyListeners();
  co_return true;
}

void Messages::resetListStateAndBackupData() {
  State& s = mutableState();
  s.resetListLoadState();
  // Only the first of several jumps makes a backup; later ones keep it, so `restoreBackupState`
  // still leads back to where the user began.
  if (!s.list.empty() && !s.backup) {
    s.backup = s.list;
    s.list.clear();
    log::info("[Messages] jump: " + channelId_ + " 备份消息");
  }
  notifyListeners();
}

void Messages::checkMergeBackupData() {
  if (!hasOverlapData()) return;
  State& s = mutableState();
  for (const auto& [id, m] : *s.backup) s.list[id] = m;
  s.backup.reset();
  log::info("[Messages] jump: " + channelId_ + " 合并消息");
}

// Works out both has-more flags from the finished window. A QCoro task runs at once up to its
// first suspension, so callers that do not await it still see `historyState` updated on return,
// while the newer side may follow after the table read.
QCoro::Task<> Messages::setListState() {
  auto token = ref().mounted();
  State& s = mutableState();
  MessageList all;
  all.reserve(s.list.size());
  for (const auto& [id, m] : s.list) all.push_back(m);
  s.historyState = ListLoadState{!hasStartMsg(all), false};
  if (!s.list.empty() && shouldSaveToDatabase()) {
    const MessagePtr tableLast = co_await getTableLastMessage();
    if (!token) co_return;
    // Reads the state afresh, since messages may have been added or removed while the table was
    // being read.
    State& now = mutableState();
    const auto last = now.lastMessage();
    now.moreState.hasMore = !tableLast || (last && tableLast->messageId > last->messageId);
  } else if (!s.list.empty()) {
    // With messages loaded but no table kept for this channel there is nothing to compare with, so
    // the window is taken to reach the end.
    s.moreState.hasMore = false;
  } else {
    s.moreState.hasMore = true;
  }
  log::info("[Messages] listState: " + channelId_ + ", " + boolText(state().historyState.hasMore) + ", " +
            boolText(state().moreState.hasMore));
}

QCoro::Task<> Messages::restoreBackupState() {
  if (!state().backup) co_return;
  log::info("[Messages] Restore backup messages to main list");
  State& s = mutableState();
  s.list = std::move(*s.backup);
  s.backup.reset();
  s.resetListLoadState();
  notifyListeners();
  // A backup cleared by `emptyBackup` leaves nothing to show, so the latest page is loaded, forced
  // past any running load.
  if (s.list.empty()) {
    log::info("[Messages] restoreBackupState - loadMore: " + channelId_);
    LoadMoreArgs latest{.force = true, .loadLatestPage = true};
    co_await loadMore(latest);
  }
}

void Messages::emptyBackup() {
  // Clears the contents but keeps the backup present. `restoreBackupState` tests for presence, so
  // it still returns to the newest messages, by loading them again.
  if (auto& backup = mutableState().backup) backup->clear();
}

void Messages::setMoreStateAfterOfflineDataAdded() {
  State& s = mutableState();
  // New rows have reached the table beyond the window, so the newer side is opened for loading
  // again even if it had been at its end.
  s.moreState = ListLoadState{true, false};
  if (!s.backup) s.showMoreLoading = false;
}

void Messages::checkLatestMessagesEqual(const std::vector<int64_t>& ids) {
  std::vector<int64_t> window;
  if (!ids.empty()) {
    const auto& list = state().list;
    // Collects the window's normal ids from the newest down, starting no higher than the first
    // given id. Messages that arrived after `ids` was made therefore do not count as a difference.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (it->first <= ids.front() && it->second && isNormalMessage(*it->second)) window.push_back(it->first);
  }
  const size_t n = std::min(ids.size(), window.size());
  // Compares only as far as both lists reach. Given 9, 8, 7 and a window of 9, 7, the second
  // position differs and the latest page is reloaded. Given 9, 8, 7 and 9, 8 they count as equal,
  // and so does an empty list against anything.
  const bool identical = std::equal(ids.begin(), ids.begin() + long(n), window.begin());
  log::info(std::string("[Messages] loadMore1 isIdentical: ") + boolText(identical) + ", " +
            std::to_string(ids.size()) + ", " + std::to_string(window.size()));
  if (!identical) {
    LoadMoreArgs latest{.force = true, .loadLatestPage = true};
    (void)loadMore(latest);
  }
}

models::MessagePtr Messages::confirmSentMessageFromWs(const models::MessageStruct& message) {
  if (message.author != loggedInUserId()) return nullptr;
  State& s = mutableState();
  // Already stored under its server id, perhaps because the send request was answered first; the
  // loaded record is returned unchanged.
  if (auto it = s.list.find(message.messageId); it != s.list.end()) return it->second;
  if (s.backup)
    if (auto it = s.backup->find(message.messageId); it != s.backup->end()) return it->second;
  if (!message.nonce) return nullptr;
  const int64_t nonce = *message.nonce;
  MessageMap* holder = nullptr;
  // A message being sent is keyed by its nonce until the server's id is known. A jump may have
  // moved it to the backup in the meantime, so both maps are tried.
  if (s.list.count(nonce))
    holder = &s.list;
  else if (s.backup && s.backup->count(nonce))
    holder = &*s.backup;
  if (!holder) return nullptr;
  // Takes the entry out under the nonce and puts it back under the server's id. If 500 is the
  // nonce and 812 the id, key 500 disappears and the same record, now marked as sent, sits at 812.
  // Views that hold it see the change.
  auto node = holder->extract(nonce);
  MessagePtr entry = node.mapped();
  if (!entry) return nullptr;
  entry->messageId = message.messageId;
  entry->nonce = nonce;
  entry->sendStatus = SendStatus::sent;
  (*holder)[message.messageId] = entry;
  notifyListeners();
  return entry;
}

void Messages::setReplyingMessage(std::pair<std::string, int64_t> target) {
  mutableState().replyingMessage = std::move(target);
  notifyListeners();
}

void Messages::clearReplyingMessage() {
  // The draft is removed along with the reply target, so the cleared reply does not return with a
  // restored draft.
  mutableState().replyingMessage.reset();
  (void)ref().notifier(draftProvider(channelId_)).remove();
  notifyListeners();
}

void Messages::onExitChannel() {
  // Both requests are cancelled first, because cancelling a running by-id request sets
  // `idsRequestCancelled`, which is tested a few lines further on.
  HandlerApiTokenArgs list{.isIdsApi = false, .reason = std::string("exitChannel"), .setNull = true};
  handlerApiToken(list);
  HandlerApiTokenArgs ids{.isIdsApi = true, .reason = std::string("exitChannel"), .setNull = true};
  handlerApiToken(ids);
  State& s = mutableState();
  s.initMessageId.reset();
  // The window may lack the messages whose fetch was just stopped, so it and the backup are thrown
  // away; the next visit loads them again.
  if (s.idsRequestCancelled) {
    s.backup.reset();
    s.list.clear();
    s.idsRequestCancelled = false;
  }
  // Leaving ends a jump: the window from before it becomes the channel's list again.
  if (s.backup) {
    s.list = std::move(*s.backup);
    s.backup.reset();
  }
  if (s.list.empty()) {
    s.resetListLoadState();
    return;
  }
  auto token = ref().mounted();
  // The notifier and token are passed as parameters, which the coroutine keeps beyond this
  // statement. A window that does not reach the newest message is then emptied, so the channel
  // next opens with its latest page and not in the middle of old history.
  [](Messages* self, provider::MountedToken token) -> QCoro::Task<> {
    co_await self->setListState();
    if (!token) co_return;
    State& now = self->mutableState();
    if (now.moreState.hasMore) {
      now.list.clear();
      now.resetListLoadState();
    }
  }(this, token);
}

// Gives other stores access to the windows without depending on this class. The links hold the
// container by reference, so it has to outlive their use.
void installMessageStoreLinks(provider::Container& container) {
  auto& links = storeLinks();
  links.confirmSentMessageFromWs = [&container](const std::string& channelId,
                                                const models::MessageStruct& message) -> models::MessagePtr {
    return container.notifier(messagesProvider(channelId)).confirmSentMessageFromWs(message);
  };
  links.getLastMsg = [&container](std::string channelId) -> QCoro::Task<models::MessagePtr> {
    co_return co_await container.notifier(messagesProvider(channelId)).getLastMsg();
  };
  links.windowLastMessage = [&container](const std::string& channelId) -> models::MessagePtr {
    // A channel without a live window answers null here and is not read.
    if (!container.exists(messagesProvider(channelId))) return nullptr;
    return container.read(messagesProvider(channelId)).lastMessage();
  };
  links.triggerSelfDestructIfNeeded = [&container](const std::string& channelId, std::vector<models::MessagePtr> messages,
                                                   bool outside) {
    container.notifier(messagesProvider(channelId)).triggerSelfDestructIfNeeded(messages, outside);
  };
  // Invalidating the provider drops the cleaned-up channel's window, so messages loaded earlier
  // are not shown again.
  links.addChannelCleanup(
      [&container](const std::string& channelId) { container.invalidate(messagesProvider(channelId)); });
}

}  // namespace korvella::bl
