/*
 * Runs one conversation's message list: row positions, paging, unread tracking, jumps and the Qt
 * model behind the view. The controller opens a MessageListUI per conversation and passes store
 * changes to the model, while the view reports its visible rows through applyPositions to
 * onPositions, which decides on paging and read state. Store and model keep messages ascending by
 * id, but model rows count from the newest, and list rows add a loading row and the extra rows
 * below them. Coroutines hold a shared alive flag, checked after suspending because the list may
 * have closed meanwhile.
 */
#include "app/components/im/message_list/message_list.h"
#include "app/components/im/message_list/list_extras.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <qcoro/qcorotimer.h>

#include "app/components/im/src/im_rows.h"
#include "app/components/im/src/message_rules.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/im/reference_message.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/relations.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/models/channel.h"
#include "extensions/src/logger.h"
#include "report_sdk/src/report_sdk.h"

namespace korvella::im {

namespace {

// Starts a task nobody waits for. Its exceptions end in the log, since no caller is left to
// receive them.
template <class T>
void detached(QCoro::Task<T> task) {
  // The lambda captures nothing and takes the task as a parameter, which the coroutine frame keeps
  // alive after the temporary lambda is gone.
  [](QCoro::Task<T> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      qWarning("[IM] %s", e.what());
    }
  }(std::move(task));
}

// Days are compared in local time, so two messages around local midnight differ even when their
// UTC dates agree.
bool sameDay(const QDateTime& a, const QDateTime& b) { return localTime(a).date() == localTime(b).date(); }

}  // namespace

// ---- row arithmetic ----

ItemPosition maxPosition(const std::vector<ItemPosition>& positions) {
  // Edges are fractions of the view height measured up from its bottom, so the row nearest the
  // bottom is the one with the smallest trailing edge above 0. Trailing edges of 0, 0.1 and 0.3
  // give the second row, as the first lies wholly below the view. If no row qualifies, row 0 with
  // zero edges is returned.
  const ItemPosition* best = nullptr;
  for (const auto& p : positions)
    if (p.trailing > 0 && (!best || p.trailing < best->trailing)) best = &p;
  return best ? *best : ItemPosition{0, 0.0, 0.0};
}

int minIndex(const std::vector<ItemPosition>& positions) {
  // The counterpart for the top of the view: the greatest leading edge still below 1. Without such
  // a row the answer is 0.
  const ItemPosition* best = nullptr;
  for (const auto& p : positions)
    if (p.leading < 1 && (!best || p.leading > best->leading)) best = &p;
  return best ? best->index : 0;
}

int windowPosition(int row, int n, int e) {
  if (n <= 0) return 0;
  // List row 0 is the loading row, rows 1 to e are the extra ones and row e + 1 is the newest
  // message, whereas the window is ascending. With n = 20 and e = 1, row 2 gives 19 and row 21
  // gives 0; rows outside the messages clamp to the nearest end.
  return std::clamp(n + e - row, 0, n - 1);
}

bool checkAtBottom(const ItemPosition& bottom, int e) {
  // A loading or extra row at the bottom means that the newest message is already above it.
  if (bottom.index <= e) return true;
  if (bottom.index != e + 1) return false;
  // Edges that are not numbers cannot be compared; the newest message at the bottom then counts as
  // being there.
  if (std::isnan(bottom.leading) || std::isnan(bottom.trailing)) return true;
  // The newest message may be partly scrolled out: edges of -0.3 and 0.5 still count as the
  // bottom, -0.6 and 0.2 do not.
  return std::abs(bottom.leading) <= std::abs(bottom.trailing);
}

// The divider belongs above the first message after dividerId. The older neighbour decides it, so
// the oldest loaded row shows none.
bool shouldShowNewMessageDivider(std::optional<int64_t> dividerId, const models::MessageStruct& m,
                                 const models::MessageStruct* previous) {
  if (!dividerId) return false;
  if (previous && previous->messageId == *dividerId) return true;
  if (!previous) return false;
  // The read message itself may be missing from the window: a divider id of 100 between neighbours
  // 98 and 103 still marks 103.
  if (previous->messageId < *dividerId && *dividerId < m.messageId) return true;
  // An id of 0 means nothing was read, so the divider goes directly after the start row.
  return *dividerId == 0 && previous->type == models::MessageType::start;
}

bool showDateDivider(const models::MessageStruct& m, const models::MessageStruct* previous) {
  if (m.type == models::MessageType::start) return false;
  // The oldest loaded message gets a date as well, because nothing above it could show the day.
  return !previous || !sameDay(previous->time, m.time);
}

// Chooses where the view opens on window position s of n messages. c is that message's list row
// when there are no extra rows, so the newest message gives 1.
ListAlignment openingAlignment(int s, int n, double height) {
  const int c = n - s;
  // Near the newest end the message itself is placed just off the bottom: n = 50, s = 45 and a
  // height of 800 give row 5 at 0.02. A height of 0 would divide by zero and gives 0 instead.
  if (c <= 8) return {c, height > 0 ? 16.0 / height : 0.0};
  // Further up the row above the message is placed at the top edge, which leaves the message right
  // below it: n = 50 and s = 10 give row 41 at 1.0. The oldest message has no older message above
  // it and uses 1.1.
  return {c + 1, s == 0 ? 1.1 : 1.0};
}

QString dividerDateText(const QDateTime& time) {
  static const QLocale locale = QLocale::system();
  // Built once from the system locale and kept, so a locale changed while the program runs does
  // not alter the dates.
  static const QString pattern = [] {
    // The long date without the weekday, with abbreviated month names: "MMM d, yyyy", "d. MMM yyyy".
    QString p = locale.dateFormat(QLocale::LongFormat);
    // Takes the punctuation and spaces after the weekday along: "dddd, MMMM d, yyyy" becomes "MMMM
    // d, yyyy", and the next step turns that into "MMM d, yyyy".
    p.remove(QRegularExpression(QStringLiteral("d{4}[,.\\s]*")));
    p.replace(QRegularExpression(QStringLiteral("M{3,4}")), QStringLiteral("MMM"));
    p.replace(QRegularExpression(QStringLiteral("\\bdd\\b")), QStringLiteral("d"));
    return p.trimmed();
  }();
  return locale.toString(localTime(time).date(), pattern);
}

// ---- view state ----

MessageListUI::MessageListUI(provider::Container& container, std::string communityId, std::string channelId,
                             Hooks hooks)
    : container_(container),
      communityId_(std::move(communityId)),
      channelId_(std::move(channelId)),
      hooks_(std::move(hooks)) {
  // A count given by the caller stays; otherwise the message database counts the messages after an
  // id, with the user's own id passed along.
  if (!hooks_.countAfter) {
    hooks_.countAfter = [](std::string channelId, int64_t id) -> QCoro::Task<int64_t> {
      return db::currentDatabase().messageDao().getChannelMessageCount(std::move(channelId), bl::loggedInUserId(), id);
    };
  }
  assignReadState();
  // The listeners share this flag with the object, so a callback that still runs after the
  // destructor finds it false and does not touch the members.
  auto alive = alive_;
  auto jump = GlobalEvents::instance().listen<GlobalEventRequestJumpToMessageId>(
      [this, alive](const GlobalEventRequestJumpToMessageId& e) {
        if (!*alive || e.channelId != channelId_) return;
        // A request without a message id asks for the newest end.
        if (!e.messageId)
          detached(jumpToBottom(container_.read(bl::messagesProvider(channelId_)).moreState.hasMore));
        else
          detached(jumpToMessage(*e.messageId));
      });
  // Kept so that the destructor can end the listener; the global event source lives longer than
  // this view state.
  cancels_.push_back([jump]() mutable { jump.cancel(); });
  // Live arrivals keep the visible rows in place and mark where the unread ones begin.
  auto arrived = GlobalEvents::instance().listen<GlobalEventIMNewMessage>([this, alive](const GlobalEventIMNewMessage& e) {
    if (*alive && e.message) onNewMessage(*e.message, e.countsAsUnread);
  });
  cancels_.push_back([arrived]() mutable { arrived.cancel(); });
  // Messages the offline catch-up stored for this channel while it was on screen.
  auto caughtUp = GlobalEvents::instance().listen<GlobalEventIMOfflineNewMessage>(
      [this, alive](const GlobalEventIMOfflineNewMessage& e) {
        if (*alive && e.channelId == channelId_) onOfflineMessages(e.messageIds, e.overThreshold);
      });
  cancels_.push_back([caughtUp]() mutable { caughtUp.cancel(); });
  // The timer has no parent and is deleted by the destructor, which also ends the use of this in
  // its slot.
  syncTimer_ = new QTimer;
  syncTimer_->setInterval(10000);
  QObject::connect(syncTimer_, &QTimer::timeout, [this] {
    // A channel of a community syncs its read position only while the home chat is visible; a
    // direct conversation does so at each tick.
    if (isDm() || hooks_.homeChatVisible()) syncReadId();
  });
  syncTimer_->start();
}

MessageListUI::~MessageListUI() {
  *alive_ = false;
  for (auto& c : cancels_) c();
  for (auto& [tag, t] : timers_) delete t;
  delete syncTimer_;
}

// Returns a copy, so callers can go on using the values after they changed the read state or
// suspended.
models::ReadStateStruct MessageListUI::readState() const { return container_.read(bl::readStateProvider(channelId_)); }

void MessageListUI::onNewMessage(const models::MessageStruct& message, bool countsAsUnread) {
  if (message.channelId != channelId_ || !countsAsUnread) return;
  bool changed = false;
  const auto read = readState();
  // The first unread arrival fixes the divider at the read position of that moment; later arrivals
  // find it set and leave it there.
  if (!newMessageDividerId && message.author != bl::loggedInUserId() && message.messageId > read.lastMessageId) {
    newMessageDividerId = read.lastMessageId;
    changed = true;
  }
  if (!container_.notifier(bl::messagesProvider(channelId_)).hasBackup() && !positions_.empty()) {
    // The visible rows keep their place while the new row is added below them.
    const auto bottom = maxPosition(positions_);
    // A message added at the newest end moves the rows up by one. With bottom row 4 and one extra
    // row the pinned row is 4 - 1 + 1 = 4, at the same leading edge as before.
    pendingAlignment = ListAlignment{bottom.index - extraRows_ + 1, bottom.leading};
    // The controller turns a new key into listKeyChanged; the alignment waits in pendingAlignment
    // until the view takes it.
    ++listKey;
    changed = true;
  }
  if (changed) notify();
}

// Three cases: a catch-up over the threshold reloads the newest page, a store holding a backup
// drops that backup, and otherwise the caught-up messages are joined to the window.
void MessageListUI::onOfflineMessages(const std::vector<int64_t>& ids, bool overThreshold) {
  assignReadState();
  notify();
  auto& store = container_.notifier(bl::messagesProvider(channelId_));
  if (overThreshold) {
    // The stored history was dropped: the newest page from the read position.
    bl::LoadMoreArgs latest{.force = true, .loadLatestPage = true, .readId = readState().lastMessageId};
    detached(store.loadMore(latest));
    return;
  }
  if (store.hasBackup()) {
    log::info("loadMore1 offline emptyBackup");
    store.emptyBackup();
    return;
  }
  if (ids.empty() || store.current().isEmpty()) return;
  // If the first caught-up message is already in the window, the two are only compared; if not,
  // the window ends before it and the next page has to be loaded.
  if (store.current().containsMessage(ids.front())) {
    store.checkLatestMessagesEqual(ids);
  } else {
    store.setMoreStateAfterOfflineDataAdded();
    detached(loadNextPage(true));
  }
}

void MessageListUI::assignReadState() {
  const auto read = readState();
  if (read.count > 0) {
    // A divider already placed is kept. With nothing unread neither it nor uiReadState changes, so
    // an earlier snapshot survives until clearUiReadState.
    if (!newMessageDividerId) newMessageDividerId = read.lastMessageId;
    uiReadState = read;
  }
}

// Picks the opening load: the newest page for an empty store without a target, a jump if a target
// message is set, and no load if a window is already there. Each path then looks for unread
// messages above the view.
void MessageListUI::start() {
  auto& store = container_.notifier(bl::messagesProvider(channelId_));
  const auto& state = store.current();
  const auto readId = readState().lastMessageId;
  auto alive = alive_;
  if (state.isEmpty() && !state.initMessageId) {
    bl::LoadMoreArgs args;
    args.loadLatestPage = true;
    args.readId = readId;
    // Everything the coroutine needs is passed as a parameter, since captures would vanish with
    // the temporary lambda at the first suspension.
    detached([](MessageListUI* self, std::shared_ptr<bool> alive, bl::LoadMoreArgs args) -> QCoro::Task<> {
      auto& store = self->container_.notifier(bl::messagesProvider(self->channelId_));
      co_await store.loadMore(args);
      if (*alive) co_await self->getTopNewCount();
    }(this, alive, args));
  } else if (state.initMessageId) {
    const int64_t target = *state.initMessageId;
    const bool empty = state.isEmpty();
    detached([](MessageListUI* self, std::shared_ptr<bool> alive, int64_t target, bool empty,
                int64_t readId) -> QCoro::Task<> {
      // The time limit and the read position are handed over only when no page was loaded yet;
      // with a window present the jump leaves the read state alone.
      if (empty)
        co_await self->jumpToMessage(target, std::chrono::seconds(3), readId);
      else
        co_await self->jumpToMessage(target);
      if (*alive) co_await self->getTopNewCount();
    }(this, alive, target, empty, readId));
  } else {
    detached(getTopNewCount());
  }
}

void MessageListUI::debounce(const std::string& tag, std::chrono::milliseconds wait, std::function<void()> f) {
  auto alive = alive_;
  // The flag is tested when the call fires, as the view state may be gone by then, above all when
  // a hook does the waiting.
  auto guarded = [alive, f = std::move(f)] {
    if (*alive) f();
  };
  if (hooks_.debounce) {
    hooks_.debounce(tag, wait, std::move(guarded));
    return;
  }
  // One timer per tag, created at first use and reused, so different tags do not delay one
  // another.
  QTimer*& t = timers_[tag];
  if (!t) {
    t = new QTimer;
    t->setSingleShot(true);
  }
  // Drops the callback of the previous call; without it the timer would run each callback
  // connected so far. Restarting the timer then begins the wait anew.
  t->disconnect();
  QObject::connect(t, &QTimer::timeout, std::move(guarded));
  t->start(wait);
}

void MessageListUI::onPositions(const std::vector<ItemPosition>& positions, int extraRows) {
  // An unchanged report stops here, which also keeps it from restarting the debounce below.
  if (positions.empty() || (positions == positions_ && extraRows == extraRows_)) return;
  positions_ = positions;
  extraRows_ = extraRows;
  const ItemPosition bottom = maxPosition(positions);
  const int top = minIndex(positions);
  isAtBottom = checkAtBottom(bottom, extraRows);
  notify();
  // The positions are captured by value, so after 100 ms without a new report the last one is
  // handled. The window is read only then, as it may have changed during the wait.
  debounce("im-list-list-scroll-" + channelId_, std::chrono::milliseconds(100), [this, bottom, top, extraRows] {
    auto& store = container_.notifier(bl::messagesProvider(channelId_));
    const auto& state = store.current();
    const int n = int(state.list.size());
    if (n == 0) return;
    const int topIndex = windowPosition(top, n, extraRows);
    const int bottomIndex = windowPosition(bottom.index, n, extraRows);
    if (topIndex == lastTopIndex && bottomIndex == lastBottomIndex) return;
    // Within the three oldest loaded messages the older page is fetched: with 30 messages and no
    // extra rows, top row 28 is window position 2. History goes first, so a short window touching
    // both ends does not start two loads at once.
    if (topIndex <= 2 && state.canLoadHistory()) {
      detached(store.loadMore({}));
    } else if (bottomIndex + 1 == n && state.canLoadMore()) {
      detached(loadNextPage(false));
    }
    // checkClearUnread works from these two indexes, so they must be stored before it is
    // scheduled.
    lastBottomIndex = bottomIndex;
    lastTopIndex = topIndex;
    if (!isDm() && !hooks_.homeChatVisible()) return;
    debounce("im-list-check-" + channelId_, std::chrono::milliseconds(500), [this] { detached(checkClearUnread()); });
  });
}

// Loads the next newer page and pins the view, because rows added at the newest end shift the
// numbers of those on screen.
QCoro::Task<> MessageListUI::loadNextPage(bool fromOffline) {
  auto alive = alive_;
  auto& store = container_.notifier(bl::messagesProvider(channelId_));
  // Evaluated before the load, since both the read count and the bottom position may change while
  // it runs.
  const bool keepRow = fromOffline && readState().count >= 1 && isAtBottom;
  bl::LoadMoreArgs args;
  args.loadMoreRatherThanHistory = true;
  std::optional<int> added;
  try {
    added = co_await store.loadMore(args);
  } catch (...) {
    // A failed load must leave the newer-side loading row enabled, as the successful path does at
    // its end. The exception goes on to the caller.
    if (*alive) store.mutableCurrent().showMoreLoading = true;
    throw;
  }
  if (!*alive) co_return;
  if (added && *added > 0) {
    if (!positions_.empty()) {
      const auto bottom = maxPosition(positions_);
      const int row = bottom.index - extraRows_;
      // Rows move up by the number added: bottom row 3 and 20 new messages give row 23 if it is
      // kept, otherwise row 24, the next older one. The leading edge of that older row is the
      // trailing edge of the old bottom row, so the rows above do not move.
      pendingAlignment = ListAlignment{keepRow ? row + *added : row + *added + 1, bottom.trailing};
    }
    ++listKey;
    notify();
  }
  store.mutableCurrent().showMoreLoading = true;
}

void MessageListUI::firstFrame() {
  if (isDm() || hooks_.homeChatVisible()) detached(checkClearUnread());
}

void MessageListUI::clearReadState() {
  // The flag is true for the first call only, so the first clear of this view goes out immediately
  // and later ones are left to the provider's timing.
  const bool immediate = std::exchange(firstClear_, false);
  detached(container_.notifier(bl::readStateProvider(channelId_)).clearReadState(immediate));
}

// Brings the read state in line with the lowest message on screen. It runs at the first frame and,
// debounced, after scrolling.
QCoro::Task<> MessageListUI::checkClearUnread() {
  auto alive = alive_;
  const auto& list = container_.read(bl::messagesProvider(channelId_)).list;
  if (list.empty()) co_return;
  const int n = int(list.size());
  auto bottomIt = std::next(list.begin(), std::clamp(lastBottomIndex, 0, n - 1));
  // A shared pointer of its own, because the list may drop the message while the count below is
  // awaited.
  const models::MessagePtr bottom = bottomIt->second;
  const auto read = readState();
  // With nothing unread the state is cleared all the same, which passes the call on to the
  // provider.
  if (read.count < 1) {
    clearReadState();
  } else if (bottom->messageId >= read.lastMessageId) {
    const int64_t c = co_await hooks_.countAfter(channelId_, bottom->messageId);
    if (!*alive) co_return;
    if (c > 0) {
      // Part of the unread messages is still below the view: read position 100, bottom message 110
      // and 4 messages after it give position 110 with count 4.
      bl::SetReadStateArgs args;
      args.readId = bottom->messageId;
      args.count = c;
      container_.notifier(bl::readStateProvider(channelId_)).setReadState(args);
    } else {
      clearReadState();
    }
  } else if (!container_.read(bl::messagesProvider(channelId_)).moreState.hasMore && isAtBottom) {
    // Here the bottom message is older than the read position. Clearing needs the true newest end:
    // no newer page to load and the view at the bottom.
    clearReadState();
  }
  // Read again, as the await and the calls above may have changed the window.
  const auto& now = container_.read(bl::messagesProvider(channelId_)).list;
  if (lastTopIndex >= 0 && !now.empty() && uiReadState && uiReadState->count > 0) {
    auto topIt = std::next(now.begin(), std::clamp(lastTopIndex, 0, int(now.size()) - 1));
    // Once the oldest visible message is at or before the read position, the user has seen where
    // the unread ones begin, and the pointer to them is no longer needed.
    if (uiReadState->lastMessageId >= topIt->first) clearUiReadState();
  }
}

void MessageListUI::syncReadId() {
  bl::SetReadStateArgs args;
  // Neither a read id nor a count is set; the call asks only for the immediate sync.
  args.immediateSync = true;
  container_.notifier(bl::readStateProvider(channelId_)).setReadState(args);
}

// Finds out whether unread messages begin above the view, and if so sets topNewCount so that the
// view can offer a jump to them.
QCoro::Task<> MessageListUI::getTopNewCount() {
  auto alive = alive_;
  if (!uiReadState || uiReadState->count <= 0) co_return;
  // Copied, because uiReadState can be reset during the awaits.
  const int64_t readId = uiReadState->lastMessageId;
  const int64_t c = co_await hooks_.countAfter(channelId_, readId);
  if (!*alive || c <= 0) co_return;
  // Gives the view time to lay out its rows and report positions, on which the test below depends.
  co_await QCoro::sleepFor(std::chrono::seconds(1));
  if (!*alive) co_return;
  const auto& list = container_.read(bl::messagesProvider(channelId_)).list;
  if (list.empty()) co_return;
  const int n = int(list.size());
  const int top = windowPosition(minIndex(positions_), n, extraRows_);
  const int bottom = windowPosition(maxPosition(positions_).index, n, extraRows_);
  const auto& topMessage = std::next(list.begin(), top)->second;
  // Without reported positions both ends clamp to the newest message and are equal, so nothing is
  // shown. Otherwise the top message must lie past the read position: read 100 with 140 at the top
  // means unread messages above.
  if (top != bottom && topMessage->type != models::MessageType::start && readId < topMessage->messageId) {
    topNewCount = c;
    notify();
  }
}

void MessageListUI::clearUiReadState() {
  if (!uiReadState && !topNewCount) return;
  // Both go together, as the controller shows topNewCount only while uiReadState is set.
  uiReadState.reset();
  topNewCount.reset();
  notify();
}

void MessageListUI::clearInitMessageId() {
  container_.notifier(bl::messagesProvider(channelId_)).mutableCurrent().initMessageId.reset();
}

// Hands the alignment out once; a second call gets nothing, so an old pin cannot be applied to a
// later rebuild.
std::optional<ListAlignment> MessageListUI::takeAlignment() { return std::exchange(pendingAlignment, std::nullopt); }

void MessageListUI::flash(int64_t messageId) {
  flashMessageId = messageId;
  auto alive = alive_;
  QTimer::singleShot(hooks_.flashTime, [this, alive, messageId] {
    // The timer ends only the flash of its own message. If another message was flashed meanwhile,
    // that one's timer ends it.
    if (!*alive || flashMessageId != messageId) return;
    flashMessageId.reset();
    notify();
  });
}

// Loads the window around a message and rebuilds the list there; if that fails, it falls back to
// the newest end. readId comes only from start(), for a conversation opened directly on a message.
QCoro::Task<> MessageListUI::jumpToMessage(int64_t messageId, std::optional<std::chrono::seconds> limitTime,
                                           std::optional<int64_t> readId) {
  auto alive = alive_;
  auto& store = container_.notifier(bl::messagesProvider(channelId_));
  // Set before the load so that the rebuilt list finds its opening row in takeAlignment, which
  // also clears it.
  store.mutableCurrent().initMessageId = messageId;
  bool ok = false;
  try {
    ok = co_await store.jumpToMessage(messageId, limitTime);
  } catch (const std::exception& e) {
    // An exception is treated like a message that was not found: ok stays false and the fallback
    // runs.
    qWarning("[IM] %s", e.what());
  }
  if (!*alive) co_return;
  if (ok) {
    // The target lies past the read position, so the divider stays at the old position while the
    // read state moves on to the target.
    if (readId && messageId > *readId) {
      newMessageDividerId = *readId;
      bl::SetReadStateArgs args;
      args.readId = messageId;
      args.immediateSync = true;
      container_.notifier(bl::readStateProvider(channelId_)).setReadState(args);
    }
    ++listKey;
    flash(messageId);
    notify();
    co_return;
  }
  // Left in place, the target would still be used by a later takeAlignment or start.
  clearInitMessageId();
  if (store.current().isEmpty()) {
    bl::LoadMoreArgs args;
    args.loadLatestPage = true;
    co_await store.loadMore(args);
    // Leaves a moment for the new rows to reach the view before it is scrolled.
    co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    if (!*alive) co_return;
  }
  co_await jumpToBottom(store.current().moreState.hasMore);
}

QCoro::Task<> MessageListUI::jumpToBottom(bool hasMore) {
  auto alive = alive_;
  auto& store = container_.notifier(bl::messagesProvider(channelId_));
  if (hasMore) {
    store.mutableCurrent().showMoreLoading = true;
    notify();
  }
  // With no view attached the store's backup stays where it is.
  if (!scrollToNewest) co_return;
  // The newest window must be back before scrolling, or the view would go to the end of the older
  // window. The callback is tested again because it may have been removed during the wait.
  co_await store.restoreBackupState();
  if (*alive && scrollToNewest) scrollToNewest();
}

QCoro::Task<> MessageListUI::jumpToFirstUnreadAndClearReadState() {
  auto alive = alive_;
  // Copied first, because clearUiReadState resets the state it comes from.
  const std::optional<int64_t> readId = uiReadState ? std::optional(uiReadState->lastMessageId) : std::nullopt;
  clearUiReadState();
  if (!readId) co_return;
  const auto first =
      co_await db::currentDatabase().messageDao().getFirstMessageAfterId(channelId_, *readId, bl::loggedInUserId());
  if (!*alive) co_return;
  // If the database has no message after the read position, the jump goes to the read message
  // itself.
  co_await jumpToMessage(first ? first->messageId : *readId);
}

// ---- model ----

MessageListModel::MessageListModel(QObject* parent) : QAbstractListModel(parent) {}

// A valid parent gets no children, as a flat list model requires.
int MessageListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(asc_.size()); }

// Translates a row into the ascending storage: of 10 messages row 0 is index 9. The pointer
// reaches into asc_ and is valid only until that changes; a row out of range gives null, which
// data() relies on at both ends.
const models::MessagePtr* MessageListModel::ptrAt(int row) const {
  const int n = int(asc_.size());
  return row >= 0 && row < n ? &asc_[size_t(n - 1 - row)].message : nullptr;
}

const models::MessageStruct* MessageListModel::at(int row) const {
  const auto* p = ptrAt(row);
  return p ? p->get() : nullptr;
}

std::vector<models::MessagePtr> MessageListModel::rows() const {
  std::vector<models::MessagePtr> out;
  out.reserve(asc_.size());
  for (auto it = asc_.rbegin(); it != asc_.rend(); ++it) out.push_back(it->message);
  return out;
}

// Gives the index of the id or, if it is absent, the place where it belongs: among 10, 20 and 30
// the id 25 gives 2 and 40 gives 3. Callers must compare the id themselves before using the entry.
size_t MessageListModel::positionOf(int64_t messageId) const {
  // An arrival is at the newest end: found without the search's reads of a record at each step.
  if (!asc_.empty()) {
    const int64_t newest = asc_.back().message->messageId;
    if (messageId > newest) return asc_.size();
    if (messageId == newest) return asc_.size() - 1;
  }
  return size_t(std::lower_bound(asc_.begin(), asc_.end(), messageId,
                                 [](const Row& r, int64_t id) { return r.message->messageId < id; }) -
                asc_.begin());
}

models::MessagePtr MessageListModel::messageAt(int row) const {
  const auto* p = ptrAt(row);
  return p ? *p : models::MessagePtr();
}

models::MessagePtr MessageListModel::find(int64_t messageId) const {
  const size_t p = positionOf(messageId);
  // The position alone does not prove a match, so the id is checked.
  return p < asc_.size() && asc_[p].message->messageId == messageId ? asc_[p].message : models::MessagePtr();
}

namespace {
QString shapeName(RowShape shape) {
  switch (shape) {
    case RowShape::text:
      return QStringLiteral("text");
    case RowShape::reply:
      return QStringLiteral("reply");
    case RowShape::footer:
      return QStringLiteral("footer");
    case RowShape::content:
      return QStringLiteral("content");
    case RowShape::notice:
      break;
  }
  return QStringLiteral("notice");
}
}  // namespace

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  const auto* m = at(row);
  if (!m) return {};
  // Rows are newest first: the older neighbour is the next row.
  const auto* previous = at(row + 1);
  switch (role) {
    case MessageRole:
      return QVariant::fromValue(ImMessage(*ptrAt(row)));
    case MessageIdRole:
      // Sent as text because a JavaScript number holds integers exactly only up to 53 bits.
      return QString::number(m->messageId);
    case CornersRole:
      return leftCorners(previous, *m, at(row - 1));
    case HideUserRowRole: {
      const bool divider = shouldShowNewMessageDivider(dividerId_, *m, previous);
      // The author line disappears when the message merges with the older one, but comes back
      // below a divider, which separates the two visually. System messages go without it in any
      // case.
      return (!divider && shouldMergeMessage(previous, *m)) || isSystem(*m);
    }
    case ShowDateRole:
      return showDateDivider(*m, previous);
    case ShowDividerRole:
      return shouldShowNewMessageDivider(dividerId_, *m, previous);
    case KindRole:
      return m->type == models::MessageType::start ? QStringLiteral("start") : QStringLiteral("message");
    case SelfDestructRole:
      return bl::message_x::isSelfDestructMessage(*m);
    case ShapeRole:
      // A folded or self-destructing message takes the notice shape whatever its content would
      // give.
      return shapeName(folds_.count(m->messageId) || bl::message_x::isSelfDestructMessage(*m) ? RowShape::notice
                                                                                              : rowShape(*m));
    case FoldRole:
    case FoldMessagesRole:
    case FoldDividerRole:
    case FoldNewDayRole: {
      const auto it = folds_.find(m->messageId);
      if (role == FoldMessagesRole) {
        QVariantList list;
        if (it != folds_.end())
          for (const auto& f : it->second.messages) list.append(QVariant::fromValue(ImMessage(f)));
        return list;
      }
      // Rows without an entry answer 0, the number of FoldKind::none, or false; a box is 1 and a
      // hidden row 2.
      if (it == folds_.end()) return role == FoldRole ? QVariant(0) : QVariant(false);
      if (role == FoldRole) return it->second.kind;
      return role == FoldDividerRole ? it->second.divider : it->second.newDay;
    }
    default:
      return {};
  }
}

QHash<int, QByteArray> MessageListModel::roleNames() const {
  return {{MessageRole, "message"},          {MessageIdRole, "messageId"},
          {CornersRole, "corners"},
          {HideUserRowRole, "hideUserRow"},  {ShowDateRole, "showDate"},
          {ShowDividerRole, "showDivider"},  {KindRole, "kind"},
          {FoldRole, "fold"},                {FoldMessagesRole, "foldMessages"},
          {FoldDividerRole, "foldDivider"},  {FoldNewDayRole, "foldNewDay"},
          {SelfDestructRole, "selfDestruct"}, {ShapeRole, "shape"}};
}

void MessageListModel::touch(int row) {
  if (row < 0 || row >= int(asc_.size())) return;
  // In range already: the index needs no checks.
  const QModelIndex at = createIndex(row, 0);
  // No roles are named, so the view reads the whole row again.
  emit dataChanged(at, at);
}

void MessageListModel::setWindow(const std::vector<models::MessagePtr>& ascending) {
  merge(ascending.begin(), ascending.end(), [](auto it) -> const models::MessagePtr& { return *it; });
}

void MessageListModel::setStoreWindow(const std::map<int64_t, models::MessagePtr>& window) {
  merge(window.begin(), window.end(), [](auto it) -> const models::MessagePtr& { return it->second; });
}

// Applies only the listed changes instead of walking the whole window. ids must be ascending,
// because settle looks ids up by bisection in the lists filled here.
void MessageListModel::setStoreWindow(const std::map<int64_t, models::MessagePtr>& window,
                                      const std::vector<int64_t>& ids) {
  // Emptying or filling the rows is a reset, as the whole comparison makes it; a large change is compared whole.
  bool small = !asc_.empty() && !window.empty() && ids.size() <= 256;
  // The store's newest message is the usual one to have changed: looked at before the tree is searched.
  auto findIn = [&window](int64_t id) {
    // An id past the last key cannot be in the map, so it is reported missing without a search.
    // This needs a window with at least one entry, which the test for a small change ensures.
    if (const auto last = std::prev(window.end()); last->first <= id) return last->first == id ? last : window.end();
    return window.find(id);
  };
  for (size_t k = 0; small && k < ids.size(); ++k)
    if (const auto w = findIn(ids[k]); w != window.end() && !w->second) small = false;
  if (!small) return setStoreWindow(window);
  const int before = int(asc_.size());
  // An arrival changes a row or two: kept beside the call rather than on the heap.
  QVarLengthArray<int64_t, 4> touched, inserted, removed;
  for (int64_t id : ids) {
    const auto w = findIn(id);
    // Worked out anew for each id, since the insertions and removals before it have moved the
    // entries.
    const size_t p = positionOf(id);
    const bool shown = p < asc_.size() && asc_[p].message->messageId == id;
    const int s = int(asc_.size());
    if (w != window.end() && shown) {
      const models::MessagePtr& m = w->second;
      // The same record can change its send status in place, so the status last shown is stored
      // beside the pointer and compared too.
      if (asc_[p].message == m && asc_[p].shown == m->sendStatus) continue;
      asc_[p] = {m, m->sendStatus};
      touched.push_back(id);
    } else if (w != window.end()) {
      // Index p in ascending order becomes row s - p once the list has grown by one: with 10 rows
      // an arrival at p = 10 is row 0.
      beginInsertRows({}, s - int(p), s - int(p));
      asc_.insert(asc_.begin() + long(p), Row{w->second, w->second->sendStatus});
      endInsertRows();
      inserted.push_back(id);
    } else if (shown) {
      // Before a removal the size is still s, hence the extra 1: of 10 rows, index 9 is row 0.
      beginRemoveRows({}, s - 1 - int(p), s - 1 - int(p));
      asc_.erase(asc_.begin() + long(p));
      endRemoveRows();
      removed.push_back(id);
    }
  }
  settle(before, touched, inserted, removed);
}

// Both sides ascending by id. The rows are kept oldest first, so a message at the newest end is an append; the
// store is read where it lies, without a copy of the window.
template <class It, class Get>
void MessageListModel::merge(It first, It last, Get get) {
  const int before = int(asc_.size());
  // A window that shares no message with the rows shown was replaced (a jump, the newest window restored).
  bool overlap = false;
  {
    size_t a = 0;
    It b = first;
    // Advances the side with the smaller id, so one pass over both sorted sequences finds a common
    // message and stops at the first.
    while (a < asc_.size() && b != last && !overlap) {
      const int64_t x = asc_[a].message->messageId, y = get(b)->messageId;
      overlap = x == y;
      if (x < y)
        ++a;
      else
        ++b;
    }
  }
  if (!overlap) {
    if (asc_.empty() && first == last) return;
    beginResetModel();
    asc_.clear();
    for (It it = first; it != last; ++it) asc_.push_back({get(it), get(it)->sendStatus});
    // Folds are rebuilt inside the reset, so the view reads finished folds afterwards; no row
    // signals are sent while the model is resetting.
    refold(false);
    endResetModel();
    emit countChanged();
    return;
  }
  // Ids, ascending, of rows replaced in place, rows added and rows gone.
  std::vector<int64_t> touched, inserted, removed;
  size_t i = 0;
  It j = first;
  // The usual change leaves the rows shown as they were and adds at the newest end: the unchanged stretch is
  // passed over comparing records only.
  for (const size_t n = asc_.size(); i < n && j != last; ++i, ++j) {
    const Row& row = asc_[i];
    const models::MessageStruct* m = get(j).get();
    // Stops at the first difference with i and j on the same place, where the full comparison
    // takes over.
    if (row.message.get() != m || row.shown != m->sendStatus) break;
  }
  while (i < asc_.size() || j != last) {
    if (i < asc_.size() && j != last && asc_[i].message->messageId == get(j)->messageId) {
      const auto& m = get(j);
      if (asc_[i].message != m || asc_[i].shown != m->sendStatus) {
        // The same id with another record or status keeps its row, so the view updates it and need
        // not create it again.
        asc_[i] = {m, m->sendStatus};
        touched.push_back(m->messageId);
      }
      ++i;
      ++j;
    } else if (j == last || (i < asc_.size() && asc_[i].message->messageId < get(j)->messageId)) {
      size_t end = i + 1;
      while (end < asc_.size() && (j == last || asc_[end].message->messageId < get(j)->messageId)) ++end;
      const int s = int(asc_.size());
      // A stretch of vanished messages is removed in one step. Ascending indexes [i, end) become
      // rows s - end to s - 1 - i: with s = 10, i = 2 and end = 5 these are rows 5 to 7.
      beginRemoveRows({}, s - int(end), s - 1 - int(i));
      // The ids are noted before the erase; settle needs them to find the neighbours and
      // refoldAround to drop their folds.
      for (size_t q = i; q < end; ++q) removed.push_back(asc_[q].message->messageId);
      asc_.erase(asc_.begin() + long(i), asc_.begin() + long(end));
      endRemoveRows();
    } else {
      std::vector<Row> run;
      // Collects all new messages that belong before entry i, so that they go in as one block.
      while (j != last && (i == asc_.size() || get(j)->messageId < asc_[i].message->messageId)) {
        run.push_back({get(j), get(j)->sendStatus});
        inserted.push_back(get(j)->messageId);
        ++j;
      }
      const int s = int(asc_.size()), k = int(run.size());
      // With s = 10, i = 10 and three new messages the rows are 0 to 2; the row numbers must be
      // announced before asc_ changes.
      beginInsertRows({}, s - int(i), s - int(i) + k - 1);
      asc_.insert(asc_.begin() + long(i), std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
      endInsertRows();
      // Steps over the block just inserted, as its entries already match the window.
      i += size_t(k);
    }
  }
  settle(before, touched, inserted, removed);
}

// Refreshes what depends on neighbours after asc_ has its final content. touched and inserted must
// be ascending, and before is the row count from before the change.
void MessageListModel::settle(int before, std::span<const int64_t> touched, std::span<const int64_t> inserted,
                              std::span<const int64_t> removed) {
  // Merge, date and divider marks depend on the older neighbour, corners on both: only the rows next to a
  // change are refreshed, added rows aside.
  const long n = long(asc_.size());
  // Rows to refresh, and the rows whose stretch of one author may fold anew.
  QVarLengthArray<size_t, 16> dirty, foldAround;
  auto mark = [&](long p) {
    if (p >= 0 && p < n) dirty.push_back(size_t(p)), foldAround.push_back(size_t(p));
  };
  // Bisection, and therefore the demand for ascending ids.
  auto isIn = [](std::span<const int64_t> ids, int64_t id) { return std::binary_search(ids.begin(), ids.end(), id); };
  // A fold depends on its own stretch and the message before it: an arrival leaves the older neighbour's stretch as
  // it was unless it parts that stretch from the neighbour's next surviving row, which must then be its author's.
  // That row is known only when no row went, and its author only when its record was not replaced.
  auto partsOlder = [&](long p) {
    if (!removed.empty()) return true;
    long s = p + 1;
    while (s < n && isIn(inserted, asc_[size_t(s)].message->messageId)) ++s;
    // Nothing but inserted messages follows, so the older stretch was not parted from anything.
    if (s == n) return false;
    const auto& next = *asc_[size_t(s)].message;
    // Reads the entry before p, so it may be asked only for p above 0, as the loop over the
    // inserted ids ensures.
    return isIn(touched, next.messageId) || next.author == asc_[size_t(p - 1)].message->author;
  };
  for (int64_t id : touched) {
    const long p = long(positionOf(id));
    // A replaced record can change author, type or time, which affects the marks of the newer row
    // and the corners of both neighbours.
    mark(p - 1), mark(p), mark(p + 1);
  }
  for (int64_t id : inserted) {
    const long p = long(positionOf(id));
    if (p > 0) {
      // The older neighbour always needs new corners, but its fold is worked out again only if the
      // arrival can have changed it.
      dirty.push_back(size_t(p - 1));
      if (blocked_ && partsOlder(p)) foldAround.push_back(size_t(p - 1));
    }
    mark(p + 1);
    foldAround.push_back(size_t(p));
  }
  for (int64_t id : removed) {
    // The id is gone, so this is the place it had: p - 1 is now its older neighbour and p its
    // newer one.
    const long p = long(positionOf(id));
    mark(p - 1), mark(p);
  }
  if (dirty.size() > 1) std::sort(dirty.begin(), dirty.end());
  // A row beside several changes is listed more than once and must be signalled only once.
  dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
  for (auto p = dirty.rbegin(); p != dirty.rend(); ++p)
    if (!isIn(inserted, asc_[*p].message->messageId)) touch(rowOf(*p));
  // Folds change only around the changes; a large change is worked out whole.
  if (touched.size() + inserted.size() + removed.size() > 256)
    refold();
  else
    refoldAround(foldAround, removed);
  if (before != int(asc_.size())) emit countChanged();
}

void MessageListModel::setBlocked(std::function<bool(const std::string&)> blocked, std::string ownId) {
  // Both values are replaced before the folds are worked out, as own messages are exempt by
  // ownId_.
  blocked_ = std::move(blocked);
  ownId_ = std::move(ownId);
  refold();
}

// The roles a fold changes, made once: an arrival beside a blocked author's run refreshes its rows each time.
namespace {
const QList<int>& foldRoles() {
  static const QList<int> roles{MessageListModel::FoldRole, MessageListModel::FoldMessagesRole,
                                MessageListModel::FoldDividerRole, MessageListModel::FoldNewDayRole};
  return roles;
}
}  // namespace

void MessageListModel::refold(bool notify) {
  // Nothing to fold and nothing to undo. If the predicate was removed while folds exist, the pass
  // still runs and clears them.
  if (!blocked_ && folds_.empty()) return;
  const auto newestFirst = rows();
  auto marks = blockedFolds(newestFirst, blocked_, ownId_, dividerId_);
  std::unordered_map<int64_t, Fold> next;
  for (size_t r = 0; r < newestFirst.size(); ++r)
    if (marks[r].kind != FoldKind::none)
      next.emplace(newestFirst[r]->messageId,
                   Fold{int(marks[r].kind), std::move(marks[r].messages), marks[r].divider, marks[r].newDay});
  // Collected while folds_ still holds the old state, since the comparison needs both maps.
  std::vector<int> changed;
  // Only a row whose fold moved is refreshed; a row without a fold before or after costs two failed lookups.
  if (notify && !(next.empty() && folds_.empty()))
    for (size_t r = 0; r < newestFirst.size(); ++r) {
      const int64_t id = newestFirst[r]->messageId;
      const auto a = folds_.find(id), b = next.find(id);
      if (a == folds_.end() && b == next.end()) continue;
      if (a == folds_.end() || b == next.end() || !(a->second == b->second)) changed.push_back(int(r));
    }
  // Swapped in before the signals, because a view that receives dataChanged reads the folds back
  // through data().
  folds_ = std::move(next);
  const QList<int>& roles = foldRoles();
  for (int r : changed) emit dataChanged(index(r), index(r), roles);
}

void MessageListModel::refoldAround(std::span<size_t> positions, std::span<const int64_t> removed) {
  // Folds are keyed by message id, so those of removed messages must be dropped here; no later
  // step visits them.
  for (int64_t id : removed) folds_.erase(id);
  if (!blocked_ || positions.empty()) return;
  if (positions.size() > 1) std::sort(positions.begin(), positions.end());
  // A fold is made of one author's stretch and the message before it: each change widens to the stretches it
  // touches (its neighbours are among the positions).
  const size_t n = asc_.size();
  auto sameAuthor = [&](size_t a, size_t b) { return asc_[a].message->author == asc_[b].message->author; };
  size_t k = 0;
  while (k < positions.size()) {
    // Widens to the full stretch of one author on both sides, whether or not that author is
    // blocked.
    size_t lo = positions[k], hi = positions[k];
    while (lo > 0 && sameAuthor(lo - 1, lo)) --lo;
    while (hi + 1 < n && sameAuthor(hi + 1, hi)) ++hi;
    ++k;
    // Positions inside the stretch or directly after it join the same range: positions 4, 5 and 9
    // with a stretch from 3 to 5 give one range there and another around 9. No message is folded
    // twice.
    while (k < positions.size() && positions[k] <= hi + 1) {
      hi = std::max(hi, positions[k++]);
      while (hi + 1 < n && sameAuthor(hi + 1, hi)) ++hi;
    }
    refoldRange(lo, hi);
  }
}

void MessageListModel::refoldRange(size_t lo, size_t hi) {
  // Newest first, with the message before the stretch as the oldest, only its context: no mark for it.
  QVarLengthArray<const models::MessagePtr*, 16> newestFirst;
  // One older message is added as context if there is one; at the oldest entry the range stands
  // alone.
  const size_t oldest = lo > 0 ? lo - 1 : lo;
  newestFirst.reserve(qsizetype(hi + 1 - oldest));
  // Counts down in unsigned numbers without passing below 0. For lo = 3 and hi = 5 the entries are
  // 5, 4, 3 and, as context, 2, while there are only three marks.
  for (size_t p = hi + 1; p-- > oldest;) newestFirst.push_back(&asc_[p].message);
  QVarLengthArray<FoldMark, 16> marks(qsizetype(hi + 1 - lo));
  blockedFolds(std::span<const models::MessagePtr* const>(newestFirst.data(), size_t(newestFirst.size())), blocked_,
               ownId_, dividerId_, std::span<FoldMark>(marks.data(), size_t(marks.size())));
  const QList<int>& roles = foldRoles();
  for (size_t p = lo; p <= hi; ++p) {
    // Marks run newest first and p runs ascending, hence hi - p.
    FoldMark& mk = marks[hi - p];
    const int64_t id = asc_[p].message->messageId;
    const auto it = folds_.find(id);
    if (mk.kind == FoldKind::none) {
      if (it == folds_.end()) continue;
      folds_.erase(it);
    } else {
      Fold f{int(mk.kind), std::move(mk.messages), mk.divider, mk.newDay};
      if (it != folds_.end()) {
        // An equal fold sends no signal, so boxes whose content stayed the same are not built
        // again.
        if (it->second == f) continue;
        it->second = std::move(f);
      } else {
        folds_.emplace(id, std::move(f));
      }
    }
    const int r = rowOf(p);
    emit dataChanged(index(r), index(r), roles);
  }
}

void MessageListModel::setDividerId(std::optional<int64_t> id) {
  if (id == dividerId_) return;
  dividerId_ = id;
  // The divider also decides whether the author line is hidden, so both roles are refreshed for
  // all rows.
  if (!asc_.empty()) emit dataChanged(index(0), index(int(asc_.size()) - 1), {ShowDividerRole, HideUserRowRole});
  // A box carries its own divider flag, which depends on the id as well.
  refold();
}

void MessageListModel::replace(const models::MessagePtr& message) {
  const size_t p = positionOf(message->messageId);
  // An id the model does not hold is ignored, as after a change of conversation during a refetch.
  if (p >= asc_.size() || asc_[p].message->messageId != message->messageId) return;
  asc_[p] = {message, message->sendStatus};
  const int r = rowOf(p);
  // The neighbours' corners and merging depend on this record too; touch ignores rows past either
  // end.
  for (int q : {r - 1, r, r + 1}) touch(q);
}

// Fetches the full record of a message whose stored one is reset or incomplete. A null result
// means that nothing needs replacing or that the fetch brought nothing.
QCoro::Task<models::MessagePtr> refetchResetMessage(provider::Container& container, models::MessagePtr message) {
  using models::SendStatus;
  if (!message || (message->sendStatus != SendStatus::reset && message->sendStatus != SendStatus::incomplete))
    co_return models::MessagePtr();
  const std::string channelId = message->channelId;
  auto result = co_await bl::getRemoteMessage(channelId, std::to_string(message->messageId));
  if (!result) co_return models::MessagePtr();
  models::MessagePtr fresh = result->toMessageData().message;
  if (!fresh) co_return models::MessagePtr();
  // Decrypted before it is handed to the store, so the store receives the readable record.
  if (bl::isPrivateConversation(channelId)) bl::decryptSingleMsg(*fresh);
  // The store does not tell its listeners about this update, so the caller has to put the result
  // into the model, as checkReset does.
  co_await container.notifier(bl::messagesProvider(channelId)).updateSingleMessageWithoutNotifyListeners(fresh);
  co_return fresh;
}

// ---- controller ----

namespace {

struct Shown {
  std::string communityId;
  std::string channelId;
  bool operator==(const Shown&) const = default;
};

MessageListController*& slotOwner(bool dm) {
  // One owner for channels and one for direct conversations. It lets a closing list see whether
  // the hook is still its own.
  static MessageListController* owners[2] = {nullptr, nullptr};
  return owners[dm ? 1 : 0];
}

std::vector<Shown>& shownLists() {
  // A vector and not a set: two controllers may show the same conversation, and each close takes
  // out one entry only.
  static auto* lists = new std::vector<Shown>;
  return *lists;
}

}  // namespace

bool channelIsDisplayedFuc(const std::optional<QString>& communityId, const QString& channelId) {
  // A missing or empty community stands for "dm", the same key that open() stores.
  const std::string community = communityId && !communityId->isEmpty() ? communityId->toStdString() : "dm";
  const Shown key{community, channelId.toStdString()};
  const auto& lists = shownLists();
  return std::find(lists.begin(), lists.end(), key) != lists.end();
}

std::function<bool(const QString&)>& channelListAtBottomHook() {
  static auto* hook = new std::function<bool(const QString&)>;
  return *hook;
}
std::function<bool(const QString&)>& dmListAtBottomHook() {
  static auto* hook = new std::function<bool(const QString&)>;
  return *hook;
}

MessageListUI::Hooks& MessageListController::defaultHooks() {
  static auto* hooks = new MessageListUI::Hooks;
  return *hooks;
}

MessageListController::MessageListController(QObject* parent) : QObject(parent), model_(new MessageListModel(this)) {
  // The static makes the first controller install the callback once for the process.
  static const bool installed = [] {
    bl::setChannelIsDisplayed(channelIsDisplayedFuc);
    return true;
  }();
  (void)installed;
}

MessageListController::~MessageListController() {
  *alive_ = false;
  // Runs after the flag is cleared, so a refetch that ends later leaves this object alone.
  close();
}

void MessageListController::checkReset(const QString& messageId) {
  auto* root = provider::Container::root();
  bool ok = false;
  const int64_t id = messageId.toLongLong(&ok);
  // Set even for an id that does not parse: messageAhead skips its next turn whenever the view has
  // just built rows.
  rowsBuilt_ = true;
  if (ok) laidOut_.insert(id);
  // An id already being fetched is not requested twice, although its row may be built again while
  // the answer is on its way.
  if (!ui_ || !root || !ok || fetching_.count(id)) return;
  const models::MessagePtr message = copyOf(*root, id);
  using models::SendStatus;
  if (!message || (message->sendStatus != SendStatus::reset && message->sendStatus != SendStatus::incomplete)) return;
  fetching_.insert(id);
  [](MessageListController* self, std::shared_ptr<bool> alive, provider::Container* root, models::MessagePtr message,
     int64_t id) -> QCoro::Task<> {
    models::MessagePtr fresh;
    try {
      fresh = co_await refetchResetMessage(*root, message);
    } catch (const std::exception& e) {
      qWarning("[IM] %s", e.what());
    }
    if (!*alive) co_return;
    // Also removed after a failure, so the next time the row is built it can try again.
    self->fetching_.erase(id);
    if (!fresh) co_return;
    self->model_->replace(fresh);
    self->storeSeen_ = 0;  // the row no longer shows the store's record: the next change compares all
  }(this, alive_, root, message, id);
}

void MessageListController::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // Each key that changes reopens the list. With the community id set first, while the channel id
  // is empty, only the second setter opens a conversation.
  open();
  emit keyChanged();
}

void MessageListController::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  open();
  emit keyChanged();
}

void MessageListController::close() {
  if (!ui_) return;
  auto* root = provider::Container::root();
  // Copied out, because the steps after ui_.reset() still need the channel and the kind of list.
  const std::string channel = ui_->channelId();
  const bool dm = ui_->isDm();
  auto& lists = shownLists();
  const Shown key{ui_->communityId(), channel};
  if (auto it = std::find(lists.begin(), lists.end(), key); it != lists.end()) lists.erase(it);
  // A list replaced by a newer one leaves the newer one's hook in place.
  auto& slot = ui_->isDm() ? dmListAtBottomHook() : channelListAtBottomHook();
  if (slotOwner(ui_->isDm()) == this) {
    slot = nullptr;
    slotOwner(ui_->isDm()) = nullptr;
  }
  // The subscriptions end before ui_ goes, so no store change reaches the list while it is being
  // taken down.
  storeSub_ = {};
  readSub_ = {};
  blockedSub_ = {};
  ui_.reset();
  if (root) {
    bl::SetReadStateArgs args;
    args.immediateSync = true;
    // Sends the last read position right away, as the view's sync timer has just gone with it.
    root->notifier(bl::readStateProvider(channel)).setReadState(args);
  }
  GlobalEvents::instance().fire(GlobalEventExitChannel{.channelId = channel});
  if (!dm) {
    // The desktop home leaves a channel's view when its list goes; a missing record gives an empty name.
    const auto record = bl::channelOf(channel);
    if (auto* sdk = report::ReportSdk::instance())
      sdk->reportEventDetached("channel_view_end",
                               Json{{"channel_id", channel}, {"channel_name", record ? record->name : std::string()}});
  }
  model_->setWindow({});
  // Together with the emptied model this makes the next refresh start from the beginning of the
  // change log.
  storeSeen_ = 0;
  lastEmpty_ = true;
  emit emptyChanged();
}

// Offers one text message just outside the visible rows, so that its layout can be prepared ahead;
// an empty result means nothing to do now.
ImMessage MessageListController::messageAhead() {
  // Rows past the cache buffer, several screens of short rows.
  constexpr int kAhead = 24;
  if (std::exchange(rowsBuilt_, false) || topRow_ < 0 || bottomRow_ < 0) return {};
  const int count = model_->rowCount();
  // Positions count the loading row and the extra rows below the messages.
  const int top = std::min(count - 1, topRow_ - extraRows_ - 1), bottom = std::max(0, bottomRow_ - extraRows_ - 1);
  // A growing top row means that the user scrolls towards older messages; without movement the
  // last direction stays.
  if (lastTopRow_ >= 0 && topRow_ != lastTopRow_) olderFirst_ = topRow_ > lastTopRow_;
  lastTopRow_ = topRow_;
  const auto pick = [&](int from, int step) -> models::MessagePtr {
    for (int i = 1; i <= kAhead; ++i) {
      models::MessagePtr m = model_->messageAt(from + step * i);
      if (!m) return {};
      if (laidOut_.contains(m->messageId)) continue;
      // Noted before the shape is tested, so rows that are not text bubbles are also passed over
      // next time.
      laidOut_.insert(m->messageId);
      if (isTextBubbleRow(*m)) return m;
    }
    return {};
  };
  models::MessagePtr m = olderFirst_ ? pick(top, 1) : pick(bottom, -1);
  // With nothing left in the direction of scrolling, the other side gets its turn.
  if (!m) m = olderFirst_ ? pick(bottom, -1) : pick(top, 1);
  return m ? ImMessage(std::move(m)) : ImMessage();
}

ImMessage MessageListController::quotedOf(const ImMessage& reply) const {
  auto* root = provider::Container::root();
  if (!reply.valid() || !reply.get()->referenceId || !ui_ || !root) return {};
  models::MessagePtr m = copyOf(*root, *reply.get()->referenceId);
  return m ? ImMessage(std::move(m)) : ImMessage();
}

// Looks in the current window, then in the backup kept during a jump, then in the rows shown,
// which may hold a record that the store has dropped. ui_ must be set.
models::MessagePtr MessageListController::copyOf(provider::Container& root, int64_t id) const {
  const auto& state = root.read(bl::messagesProvider(ui_->channelId()));
  if (auto it = state.list.find(id); it != state.list.end()) return it->second;
  if (state.backup && state.backup->count(id)) return state.backup->at(id);
  return model_->find(id);
}

void MessageListController::open() {
  // A list still open must give up its hook, subscriptions and shown entry before the new one
  // registers its own.
  close();
  laidOut_.clear();
  lastTopRow_ = -1;
  if (channelId_.isEmpty()) {
    emit changed();
    return;
  }
  auto* root = provider::Container::root();
  if (!root) return;
  const std::string community = communityId_.isEmpty() ? std::string("dm") : communityId_.toStdString();
  const std::string channel = channelId_.toStdString();
  ui_ = std::make_unique<MessageListUI>(*root, community, channel, defaultHooks());
  shownLists().push_back({community, channel});
  // The view state's changes (scrolling among them) leave the store's window alone.
  ui_->onChanged = [this] { viewStateChanged(); };
  ui_->scrollToNewest = [this] { emit scrollToNewest(); };
  const bool dm = ui_->isDm();
  // A copy, so the hook does not depend on defaultHooks() being left unchanged later.
  auto homeVisible = defaultHooks().homeChatVisible;
  (dm ? dmListAtBottomHook() : channelListAtBottomHook()) = [this, dm, homeVisible](const QString& id) {
    // Only the list on screen for this id, scrolled to the bottom, may say that the newest message
    // is in view; a channel also needs the home chat to be visible.
    if (!ui_ || id != channelId_ || !ui_->isAtBottom) return false;
    if (!dm && homeVisible && !homeVisible()) return false;
    return provider::Container::root()->notifier(bl::messagesProvider(ui_->channelId())).lastMessageInList();
  };
  slotOwner(dm) = this;
  // The live-message handler asks the store links whether to count an arrival as unread: they answer through
  // the list's slot (empty while no list of that kind is shown). Installed at every open because a sign-out
  // empties the links.
  (dm ? bl::storeLinks().isViewingDmLatest : bl::storeLinks().isViewingChannelLatest) = [dm](const std::string& id) {
    // The slot is looked up at each call and not captured, so the link follows whichever list
    // holds it now.
    const auto& hook = dm ? dmListAtBottomHook() : channelListAtBottomHook();
    return hook && hook(QString::fromStdString(id));
  };
  storeSub_ = root->listen(bl::messagesProvider(channel),
                           [this](const bl::MessageListState*, const bl::MessageListState&) { refresh(); });
  // A read state change leaves the rows alone, so it only publishes and does not compare the
  // window.
  readSub_ = root->listen(bl::readStateProvider(channel), [this](const auto*, const auto&) { publish(); });
  // Blocked authors' runs fold; a change of the blocked list folds them again.
  auto followBlocked = [this, root] {
    auto blockedNow = [root] {
      // The returned predicate owns a copy of the blocked users, which is why the listener below
      // has to install a new one after each change.
      return [users = root->read(bl::relationshipApplyProvider).blockedUsers](const std::string& id) {
        return std::find(users.begin(), users.end(), id) != users.end();
      };
    };
    model_->setBlocked(blockedNow(), bl::loggedInUserId());
    blockedSub_ = root->listen(bl::relationshipApplyProvider, [this, blockedNow](const auto*, const auto&) {
      model_->setBlocked(blockedNow(), bl::loggedInUserId());
    });
  };
  // A blocked list not made yet knows nobody until it has restored itself through the database worker, and the page
  // read would queue behind that restore instead of being read here at once: the page goes first then. A blocked
  // list already made folds the rows as they come in.
  const bool blockedKnown = root->exists(bl::relationshipProvider);
  if (blockedKnown) followBlocked();
  // Shows what the store already holds before start() decides what to load.
  refresh();
  ui_->start();
  // A receiver of the first rows may have closed the list.
  if (!blockedKnown && ui_) followBlocked();
}

void MessageListController::refresh() {
  auto* root = provider::Container::root();
  if (!ui_ || !root) return;
  const auto& state = root->read(bl::messagesProvider(ui_->channelId()));
  // Set before the rows, so that added rows are built with the right divider at once.
  model_->setDividerId(ui_->newMessageDividerId);
  // The change log may no longer reach back to the revision last seen; then there are no ids and
  // the whole window is compared.
  if (const auto ids = state.changes.since(storeSeen_))
    model_->setStoreWindow(state.list, *ids);
  else
    model_->setStoreWindow(state.list);
  storeSeen_ = state.changes.revision;
  publish();
}

// Skips the store comparison, as scrolling calls this often and does not change the messages.
void MessageListController::viewStateChanged() {
  if (!ui_) return;
  model_->setDividerId(ui_->newMessageDividerId);
  publish();
}

void MessageListController::publish() {
  if (!ui_) return;
  // Every row binds to the flash: the shared signal goes out only when one of its values moved.
  Published now{hasOlder(), hasNewer(), showNewerLoading(), flashMessageId(), unreadCount(), topNewCount()};
  if (!(now == published_)) {
    // Stored before the signal, so that a receiver which leads back here finds nothing left to
    // publish.
    published_ = std::move(now);
    emit changed();
  }
  if (lastEmpty_ != empty()) {
    lastEmpty_ = empty();
    emit emptyChanged();
  }
  // A receiver of the signals above may have closed the list (its conversation was hidden or removed).
  if (!ui_) return;
  if (lastBottom_ != ui_->isAtBottom) {
    lastBottom_ = ui_->isAtBottom;
    emit atBottomChanged();
  }
  if (lastKey_ != ui_->listKey) {
    lastKey_ = ui_->listKey;
    emit listKeyChanged();
  }
}

bool MessageListController::hasOlder() const {
  auto* root = provider::Container::root();
  return ui_ && root && root->read(bl::messagesProvider(ui_->channelId())).historyState.hasMore;
}
bool MessageListController::hasNewer() const {
  auto* root = provider::Container::root();
  return ui_ && root && root->read(bl::messagesProvider(ui_->channelId())).moreState.hasMore;
}
bool MessageListController::showNewerLoading() const {
  auto* root = provider::Container::root();
  if (!ui_ || !root) return false;
  const auto& s = root->read(bl::messagesProvider(ui_->channelId()));
  // Needs a newer page and the flag, which loadNextPage sets again when a load ends.
  return s.moreState.hasMore && s.showMoreLoading;
}

QString MessageListController::flashMessageId() const {
  return ui_ && ui_->flashMessageId ? QString::number(*ui_->flashMessageId) : QString();
}

int MessageListController::unreadCount() const {
  auto* root = provider::Container::root();
  return ui_ && root ? int(root->read(bl::readStateProvider(ui_->channelId())).count) : 0;
}

int MessageListController::topNewCount() const {
  // -1 means that there is no count to show, which 0 could not say clearly.
  return ui_ && ui_->uiReadState && ui_->topNewCount ? int(*ui_->topNewCount) : -1;
}

void MessageListController::reportPositions(const QVariantList& positions) {
  if (!ui_) return;
  std::vector<ItemPosition> out;
  out.reserve(size_t(positions.size()));
  for (const auto& v : positions) {
    const auto l = v.toList();
    // Each entry is a list of row, leading edge and trailing edge; entries of another length are
    // skipped.
    if (l.size() == 3) out.push_back({l[0].toInt(), l[1].toDouble(), l[2].toDouble()});
  }
  applyPositions(out);
}

void MessageListController::reportView(QQuickItem* view) {
  // A height of 0 would make the fractions below meaningless, and an empty list has no messages to
  // report.
  if (!ui_ || !view || empty() || view->height() <= 0) return;
  const double h = view->height();
  const double contentY = view->property("contentY").toDouble();
  std::vector<ItemPosition> out;
  // An item hidden with a height (a row folded away) is not in view; an empty one (no height) still counts.
  auto push = [&](int row, QQuickItem* item) {
    if (!item || (!item->isVisible() && item->height() > 0)) return;
    const double top = item->y() - contentY;
    // Turns pixels into fractions measured from the bottom: a height of 800 and an item of 100 at
    // top 600 give 0.125 and 0.25.
    const double leading = (h - top - item->height()) / h;
    const double trailing = (h - top) / h;
    if (trailing >= 0 && leading <= 1) out.push_back({row, leading, trailing});
  };
  const int e = extraRows_;
  const int count = view->property("count").toInt();
  // The header is list row 0, the loading row below the newest message.
  push(0, view->property("headerItem").value<QQuickItem*>());
  int i = 0;
  // Asks for the item at the lowest visible pixel. indexAt gives -1 where there is none, as over
  // the header, and the walk then starts at the newest row.
  QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, i), Q_ARG(qreal, view->width() / 2),
                            Q_ARG(qreal, contentY + h - 1));
  for (i = std::max(0, i); i < count; ++i) {
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
    // The view has created no item for this index, so nothing further up can be visible.
    if (!item) break;
    push(i + e + 1, item);
    // This item crosses the top edge, so the walk ends with it.
    if (item->y() - contentY < 0) break;
  }
  push(count + e + 1, view->property("footerItem").value<QQuickItem*>());
  applyPositions(out);
}

void MessageListController::applyPositions(const std::vector<ItemPosition>& out) {
  // An empty report keeps the last known edges; onPositions ignores it as well.
  if (!out.empty()) {
    const int top = minIndex(out), bottom = maxPosition(out).index;
    if (top != topRow_ || bottom != bottomRow_) {
      topRow_ = top;
      bottomRow_ = bottom;
      emit edgesChanged();
    }
  }
  ui_->onPositions(out, extraRows_);
}

QVariantMap MessageListController::takeAlignment(double height) {
  auto* root = provider::Container::root();
  if (!ui_ || !root) return {{"row", 0}, {"alignment", 0.0}};
  ListAlignment a;
  // A pin left by an arrival or a page load goes before the opening target.
  if (auto pending = ui_->takeAlignment()) {
    a = *pending;
  } else {
    const auto& s = root->read(bl::messagesProvider(ui_->channelId()));
    // The target may still be loading. It is then left in place for the next call, and the view
    // opens at row 0.
    if (s.initMessageId && s.containsMessage(*s.initMessageId)) {
      const int pos = int(std::distance(s.list.begin(), s.list.find(*s.initMessageId)));
      a = openingAlignment(pos, int(s.list.size()), height);
      // Used up here, so later rebuilds do not return to the message.
      ui_->clearInitMessageId();
    }
  }
  return {{"row", a.row}, {"alignment", a.alignment}};
}

void MessageListController::firstFrame() {
  if (ui_) ui_->firstFrame();
}
void MessageListController::jumpToBottom() {
  if (ui_) detached(ui_->jumpToBottom(hasNewer()));
}
void MessageListController::jumpToMessage(const QString& messageId) {
  bool ok = false;
  const qint64 id = messageId.toLongLong(&ok);
  if (ui_ && ok) detached(ui_->jumpToMessage(id));
}
void MessageListController::jumpToFirstUnread() {
  if (ui_) detached(ui_->jumpToFirstUnreadAndClearReadState());
}
void MessageListController::clearUiReadState() {
  if (ui_) ui_->clearUiReadState();
}
QString MessageListController::ownUserId() const { return QString::fromStdString(bl::loggedInUserId()); }
void MessageListController::resend(const QString& messageId) {
  bool ok = false;
  // Ids arrive as text, and one that does not parse is ignored.
  const qint64 id = messageId.toLongLong(&ok);
  auto* root = provider::Container::root();
  if (!ok || !root || channelId_.isEmpty()) return;
  detached(bl::retryMessage(*root, channelId_.toStdString(), id));
}

void MessageListController::userDragged() { GlobalEvents::instance().fire(GlobalEventIMUnfocus{}); }

// 99 is shown as it is, 100 becomes "99+".
QString MessageListController::showMax99(int n) const { return n >= 100 ? QStringLiteral("99+") : QString::number(n); }

}  // namespace korvella::im
