/*
 * Works out what accompanies the message rows of a conversation: which rows of blocked authors
 * fold into one box, whether a running group call is announced, whether the partner deleted the
 * account, and when capture protection is requested. The fold functions keep no state and share
 * one template over two ways of reaching the rows. The QObject classes follow one pattern: setting
 * the channel id drops the old subscriptions, listens to the new channel's providers and calls
 * refresh, which reads the providers again and signals only on a difference.
 */
#include "app/components/im/message_list/list_extras.h"

#include <algorithm>

#include <QtCore/QVarLengthArray>

#include "app/components/im/message_list/message_list.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/send/message_group.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"

namespace korvella::im {

namespace {

// `row(r)` is the message of row r (0 = newest) of `rows`; `out` holds default marks for the newest `out.size()`
// of them, the others being only the older context of those.
template <class Row>
void foldsOf(Row row, int rows, std::span<FoldMark> out, const std::function<bool(const std::string&)>& blocked,
             const std::string& ownId, std::optional<int64_t> dividerId) {
  const int n = int(out.size());
  if (n == 0 || !blocked) return;
  // The user's own messages stay unfolded even if the predicate would name their id; it is asked
  // only about other authors.
  auto isBlocked = [&](const models::MessageStruct& m) { return m.author != ownId && blocked(m.author); };
  // Runs merge only one author's messages, so only stretches of one blocked author need the merge rule; rows are
  // newest first, and a stretch is walked oldest first the way the store groups its window.
  int r = 0;
  while (r < n) {
    const auto& m = *row(r);
    if (!isBlocked(m)) {
      ++r;
      continue;
    }
    int end = r + 1;  // one past the stretch's oldest row
    while (end < rows && row(end)->author == m.author) ++end;
    // Runs inside the stretch, oldest first, as [newest row, oldest row].
    QVarLengthArray<std::pair<int, int>, 8> runs;
    // The grouping rule needs the message before the stretch even though someone else wrote it;
    // null stands for no older row known.
    const models::MessageStruct* previous = end < rows ? row(end).get() : nullptr;
    for (int k = end - 1; k >= r; --k) {
      const auto& cur = *row(k);
      // The stretch's oldest message always starts a run: its older neighbour is someone else's.
      const bool starts = k == end - 1 || (cur.type != models::MessageType::start &&
                                           !bl::lastMessageSentOnSameDay(previous, cur)) ||
                          !bl::shouldMergeMessage(previous, cur);
      // The walk goes towards newer rows, so a continued run moves its newest end. With rows 5 to
      // 2 as the stretch and a break found at row 3, the runs become [4, 5] and [2, 3].
      if (starts)
        runs.push_back({k, k});
      else
        runs.back().first = k;
      previous = &cur;
    }
    // Bottom-up: each run folds into a box at its newest row, the rest of it empty rows.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
      const auto [newest, oldest] = *it;
      if (newest >= n) continue;  // context only
      FoldMark& mark = out[size_t(newest)];
      mark.kind = FoldKind::box;
      // A box may take messages from the context rows: with two marked rows and a run over rows 1
      // to 3, the box at row 1 holds the messages of rows 3, 2 and 1, and the loop that hides rows
      // has nothing to do.
      for (int k = oldest; k >= newest; --k) mark.messages.push_back(row(k));
      const models::MessageStruct* inRun =
          mark.messages.size() > 1 ? mark.messages[mark.messages.size() - 2].get() : nullptr;
      // The run's second newest message serves as the older neighbour. A run of one has none, and
      // a null neighbour makes the divider false.
      mark.divider = shouldShowNewMessageDivider(dividerId, *row(newest), inRun);
      const models::MessageStruct* before = oldest + 1 < rows ? row(oldest + 1).get() : nullptr;
      // With no older row known the run counts as starting a day, unless its oldest message is of
      // the start type.
      mark.newDay = showDateDivider(*row(oldest), before);
      for (int k = newest + 1; k <= std::min(oldest, n - 1); ++k) out[size_t(k)].kind = FoldKind::hidden;
    }
    r = end;
  }
}

}  // namespace

std::vector<FoldMark> blockedFolds(std::span<const models::MessagePtr> newestFirst,
                                   const std::function<bool(const std::string&)>& blocked, const std::string& ownId,
                                   std::optional<int64_t> dividerId) {
  std::vector<FoldMark> out(newestFirst.size());
  foldsOf([&](int r) -> const models::MessagePtr& { return newestFirst[size_t(r)]; }, int(out.size()), out, blocked,
          ownId, dividerId);
  return out;
}

void blockedFolds(std::span<const models::MessagePtr* const> newestFirst,
                  const std::function<bool(const std::string&)>& blocked, const std::string& ownId,
                  std::optional<int64_t> dividerId, std::span<FoldMark> out) {
  // The marks are cut to the number of rows, so foldsOf does not ask for a row past the end of the
  // input.
  foldsOf([&](int r) -> const models::MessagePtr& { return *newestFirst[size_t(r)]; }, int(newestFirst.size()),
          out.first(std::min(out.size(), newestFirst.size())), blocked, ownId, dividerId);
}

bool groupCallBannerShown(bool groupChat, const std::vector<std::string>& attendees, const std::string& ownId,
                          const std::optional<std::string>& currentRoomId, const std::string& channelId) {
  // An empty attendee list is taken as no running call.
  if (!groupChat || attendees.empty()) return false;
  if (currentRoomId && *currentRoomId == channelId) return false;
  return std::find(attendees.begin(), attendees.end(), ownId) == attendees.end();
}

bool callMemberUsernameShown(bool profilesPrivate, bool bot, bool self, bool friendOfUser) {
  return !profilesPrivate || bot || self || friendOfUser;
}

// ---- group call ----

GroupCallState::GroupCallState(QObject* parent) : QObject(parent) {}

std::function<void(const std::string&, bool)>& GroupCallState::openGroupVideoRoom() {
  // Allocated once and not freed, so the reference stays valid until the process ends; assigning
  // through it installs the opener.
  static auto* open = new std::function<void(const std::string&, bool)>;
  return *open;
}

void GroupCallState::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  attendeesSub_ = {};
  roomSub_ = {};
  dmSub_ = {};
  privateSub_ = {};
  // Forgetting the attendees of the old call lets refresh subscribe afresh to those of the new
  // one.
  userSubs_.clear();
  auto* root = provider::Container::root();
  if (root && !id.isEmpty()) {
    const std::string channel = id.toStdString();
    attendeesSub_ = root->listen(bl::callAttendeesProvider(channel), [this](const auto*, const auto&) { refresh(); });
    roomSub_ = root->listen(bl::currentRoomIdProvider, [this](const auto*, const auto&) { refresh(); });
    dmSub_ = root->listen(bl::dmProvider(channel), [this](const auto*, const auto&) { refresh(); });
    privateSub_ = root->listen(bl::communityUserPrivateProvider({std::nullopt, channel}),
                               [this](const auto*, const auto&) { refresh(); });
  }
  refresh();
}

// The listeners of this object all end here, and the attendee list is rebuilt from the providers
// rather than patched. An empty channel id or a missing root container gives no banner and an
// empty list.
void GroupCallState::refresh() {
  auto* root = provider::Container::root();
  bool show = false;
  QVariantList list;
  if (root && !channelId_.isEmpty()) {
    const std::string channel = channelId_.toStdString();
    const auto& users = root->read(bl::callAttendeesProvider(channel)).users;
    const bool profilesPrivate = root->read(bl::communityUserPrivateProvider({std::nullopt, channel}));
    const std::string ownId = bl::loggedInUserId();
    std::vector<std::string> ids;
    for (const auto& u : users) {
      // An entry without a user id is left out of the list, and so also of count(), the banner
      // test and the limit in join().
      if (!u.userId) continue;
      const std::string& userId = *u.userId;
      ids.push_back(userId);
      // Subscribing only at the first sight of a user keeps repeated refreshes from stacking
      // listeners, as these listeners call refresh themselves.
      if (!userSubs_.count(userId)) {
        auto& subs = userSubs_[userId];
        subs.push_back(root->listen(bl::userProvider(userId), [this](const auto*, const auto&) { refresh(); }));
        subs.push_back(root->listen(bl::isFriendProvider(userId), [this](const auto*, const auto&) { refresh(); }));
      }
      const auto& record = root->read(bl::userProvider(userId));
      const bool shown = callMemberUsernameShown(profilesPrivate, record && record->bot, userId == ownId,
                                                 root->read(bl::isFriendProvider(userId)));
      list.append(QVariantMap{{"userId", QString::fromStdString(userId)},
                              {"video", u.videoActive.value_or(0) == 1},
                              {"audio", u.audioActive.value_or(0) == 1},
                              {"showUsername", shown}});
    }
    // Those who left the call are no longer followed.
    for (auto it = userSubs_.begin(); it != userSubs_.end();)
      it = std::find(ids.begin(), ids.end(), it->first) == ids.end() ? userSubs_.erase(it) : std::next(it);
    const auto dm = root->read(bl::dmProvider(channel));
    const bool group = dm && dm->type == models::ChannelType::groupChat;
    show = groupCallBannerShown(group, ids, bl::loggedInUserId(), root->read(bl::currentRoomIdProvider), channel);
  }
  // Provider updates that leave the banner and the list equal end here, so the view does not
  // rebuild its attendees for them.
  if (show == showBanner_ && list == attendees_) return;
  showBanner_ = show;
  attendees_ = std::move(list);
  emit changed();
}

void GroupCallState::fetch() {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  // The task is a parameter and not a capture: a coroutine's frame keeps its parameters, while the
  // temporary lambda is gone once the coroutine first suspends. A failed request is logged and
  // goes no further.
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      qWarning("[IM] %s", e.what());
    }
  }(root->notifier(bl::callAttendeesProvider(channelId_.toStdString())).fetchMediaUsers());
}

bool GroupCallState::join(bool microphoneOn) {
  // Uses the attendees of the last refresh: 15 still let the user in, 16 do not. True says that
  // there was room, whether or not an opener is installed.
  if (!canJoinGroupCall(count())) return false;
  if (const auto& open = openGroupVideoRoom()) open(channelId_.toStdString(), microphoneOn);
  return true;
}

// ---- deleted accounts ----

void DmRecipientDeleted::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  userSub_ = {};
  recipient_.clear();
  auto* root = provider::Container::root();
  if (root && !id.isEmpty()) {
    // The record once: a conversation's partner does not change.
    if (const auto dm = root->read(bl::dmProvider(id.toStdString())); dm && !dm->recipient.empty()) {
      recipient_ = dm->recipient;
      userSub_ = root->listen(bl::userProvider(recipient_), [this](const auto*, const auto&) { refresh(); });
    }
  }
  refresh();
  // refresh signals only when the deleted flag flips, but the channel id has changed in any case.
  emit changed();
}

void DmRecipientDeleted::refresh() {
  auto* root = provider::Container::root();
  bool deleted = false;
  if (root && !recipient_.empty()) {
    const auto& user = root->read(bl::userProvider(recipient_));
    // A partner without a record counts as not deleted.
    deleted = user && user->accountDeleted;
  }
  if (deleted == deleted_) return;
  deleted_ = deleted;
  emit changed();
}

// ---- screen capture ----

ScreenCaptureGuard& ScreenCaptureGuard::instance() {
  static auto* guard = new ScreenCaptureGuard;
  return *guard;
}

void ScreenCaptureGuard::setProtected(bool on, double blur, QColor overlay) {
  current_ = {on, blur, overlay};
  history_.push_back(current_);
}

CryptoChatWrapper::~CryptoChatWrapper() {
  // Gives back a request this object still holds; a wrapper that is not guarding leaves the guard
  // as it is.
  if (guarded_) ScreenCaptureGuard::instance().setProtected(false, 0, QColor());
}

void CryptoChatWrapper::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  dmSub_ = {};
  if (auto* root = provider::Container::root(); root && !id.isEmpty())
    dmSub_ = root->listen(bl::dmProvider(id.toStdString()), [this](const auto*, const auto&) { refresh(); });
  refresh();
  emit changed();
}

void CryptoChatWrapper::setLoaded(bool loaded) {
  if (loaded == loaded_) return;
  loaded_ = loaded;
  refresh();
  emit changed();
}

void CryptoChatWrapper::refresh() {
  auto* root = provider::Container::root();
  bool crypto = false;
  if (root && !channelId_.isEmpty()) {
    const auto dm = root->read(bl::dmProvider(channelId_.toStdString()));
    crypto = dm && dm->type == models::ChannelType::crypto;
  }
  // The skeleton before the first page is not protected; the loaded rows are.
  const bool on = crypto && loaded_;
  // Only a transition reaches the guard, so repeated provider updates add nothing to its history.
  // Changing to a plain channel or unloading the rows releases the protection through this same
  // path.
  if (on == guarded_) return;
  guarded_ = on;
  if (on)
    ScreenCaptureGuard::instance().setProtected(true, 30, QColor(Qt::black));
  else
    ScreenCaptureGuard::instance().setProtected(false, 0, QColor());
  emit changed();
}

}  // namespace korvella::im
