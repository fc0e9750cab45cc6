/*
 * Runs the picker that rings group members into a call. start() reads the group and any running
 * call once, then loadData() fetches members page by page, or one page for a search, and rebuilds
 * the rows. Taps change selection_, while present_ collects loaded members who take a place
 * without being picked. openVideoRoom() and inviteMembers() check the attendee count, do their
 * work in a detached coroutine and ask the page to close on success. Whatever runs after a wait
 * checks alive_ before touching the picker.
 */
#include "app/pages/chat/group_chat/src/group_call.h"

#include <QtCore/QTimer>

#include <algorithm>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/im/message_list/list_extras.h"
#include "app/utils/src/keyed_debouncer.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "report_sdk/src/report_sdk.h"

namespace korvella::chat {

namespace {

bool listed(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

QString nextCallDebounceKey() {
  // The create sheet searches under the same name; each page keeps its own timer.
  static int serial = 0;
  return QStringLiteral("localSearchFriend3:call:%1").arg(++serial);
}

QCoro::Task<bool> openRoom(std::string channelId, bool microphoneOn, std::vector<std::string> ring) {
  if (const auto& f = groupCallPorts().openGroupVideoRoom) {
    auto opened = f(std::move(channelId), microphoneOn, std::move(ring));
    co_return co_await std::move(opened);
  }
  // The call screens take the room with the microphone setting; the camera starts off.
  const auto& open = im::GroupCallState::openGroupVideoRoom();
  if (!open) {
    log::error("openGroupVideoRoom: no call screen is installed");
    co_return false;
  }
  open(channelId, microphoneOn);
  // True here means that the installed opener was called; its outcome is not waited for.
  co_return true;
}

}  // namespace

// The page size is 50, so 50 users mean there may be more, and 49 end the list. A group of exactly
// 50 therefore costs one more request, which comes back empty.
MemberLoad memberPageResult(bool searching, int usersInPage) {
  if (searching) return MemberLoad::noMore;
  return usersInPage < kGroupCallPageSize ? MemberLoad::noMore : MemberLoad::success;
}

QString callCountTip(bool runningCall, int selected, int present) {
  if (!runningCall) return {};
  // Present members count as well: 3 picked and 2 present are shown as 5 against 16.
  return l10n::tr().groupCallSelectedMembers(selected + present, kGroupCallLimit);
}

GroupCallPorts& groupCallPorts() {
  static GroupCallPorts ports;
  return ports;
}

// One value shared by every picker, handed out by reference so that it can be changed.
int& GroupCallPicker::debounceMs() {
  static int ms = 50;
  return ms;
}

GroupCallPicker::GroupCallPicker(QObject* parent) : QObject(parent), debounceKey_(nextCallDebounceKey().toStdString()) {
  // The callbacks read selection_ and present_ at the time a row is drawn, so the list needs a
  // refresh after either changes. The third mark is left empty because this picker has no invited
  // state.
  members_ = new FriendPickList(
      {[this](const std::string& id) { return listed(selection_, id); },
       [this](const std::string& id) { return listed(present_, id); },
       {},
       [this](const std::string& id) {
         auto* root = provider::Container::root();
         if (!root) return false;
         const bool groupPrivate = root->read(bl::communityUserPrivateProvider({std::nullopt, channelId_.toStdString()}));
         // Leaves early for an ordinary group, which spares each row the search through users_ and
         // the friend lookup.
         if (!groupPrivate) return false;
         const auto user = std::find_if(users_.begin(), users_.end(), [&](const auto& u) { return u.userId == id; });
         const bool bot = user != users_.end() && user->bot;
         return !callRowUsernameShown(groupPrivate, bot, id == bl::loggedInUserId(), root->read(bl::isFriendProvider(id)));
       }},
      this);
}

GroupCallPicker::~GroupCallPicker() {
  *alive_ = false;
  // The timer is held by key outside this object, so it has to be cancelled here by the same key.
  app::utils::KeyedDebouncer::cancel(QString::fromStdString(debounceKey_));
  if (cancel_ && !cancel_->isCancelled()) cancel_->cancel();
}

void GroupCallPicker::componentComplete() {
  complete_ = true;
  start();
}

void GroupCallPicker::setChannelId(const QString& id) {
  if (id == channelId_ || started_) return;
  channelId_ = id;
  if (complete_) start();
}

void GroupCallPicker::start() {
  auto* root = provider::Container::root();
  // started_ is still false when the channel id or the container is missing, so a later
  // setChannelId() can start the page.
  if (started_ || channelId_.isEmpty() || !root) return;
  started_ = true;
  const std::string id = channelId_.toStdString();
  exists_ = root->read(bl::dmProvider(id)).has_value();
  // Start or invite is decided once: a call that starts or ends meanwhile does not switch it.
  messageId_ = root->read(bl::callInfoProvider(id)).messageId;
  emit loadedChanged();
  if (!exists_) return;
  keyword_.clear();
  setLoading(true);
  loadData(true);
}

void GroupCallPicker::setLoading(bool on) {
  if (on == loading_) return;
  loading_ = on;
  emit loadingChanged();
}

void GroupCallPicker::setBusy(bool on) {
  if (on == busy_) return;
  busy_ = on;
  emit busyChanged();
}

void GroupCallPicker::setMicrophoneOn(bool on) {
  if (on == microphoneOn_) return;
  microphoneOn_ = on;
  emit microphoneOnChanged();
}

QString GroupCallPicker::countTip() const {
  return callCountTip(runningCall(), selectedCount(), int(present_.size()));
}

// Counts every attendee, including those without a user id, whom inCallIds() has to leave out. It
// is read afresh on each call, so the room-full checks see people who joined after the page
// opened.
int GroupCallPicker::attendeeCount() const {
  auto* root = provider::Container::root();
  return root ? int(root->read(bl::callAttendeesProvider(channelId_.toStdString())).users.size()) : 0;
}

std::vector<std::string> GroupCallPicker::inCallIds() const {
  std::vector<std::string> ids;
  auto* root = provider::Container::root();
  if (!root) return ids;
  const std::string id = channelId_.toStdString();
  // The user's own running call knows its participants better than the attendee list.
  if (root->read(bl::currentRoomIdProvider) == id) {
    for (const auto& p : root->read(bl::currentCallSessionProvider).participants) ids.push_back(p.userId);
    return ids;
  }
  for (const auto& u : root->read(bl::callAttendeesProvider(id)).users)
    if (u.userId) ids.push_back(*u.userId);
  return ids;
}

void GroupCallPicker::onSearch(const QString& text) {
  // A delay of zero or less searches at once, without a timer.
  if (debounceMs() <= 0) return runSearch(text);
  std::weak_ptr<bool> alive = alive_;
  app::utils::KeyedDebouncer::debounce(QString::fromStdString(debounceKey_), std::chrono::milliseconds(debounceMs()),
                                       [this, alive, text] {
                                         if (!alive.expired()) runSearch(text);
                                       });
}

void GroupCallPicker::runSearch(const QString& text) {
  const QString trimmed = text.trimmed();
  searching_ = !trimmed.isEmpty();
  // Text of spaces alone trims to nothing, which leaves search mode and loads the plain member
  // list from page 1.
  keyword_ = trimmed;
  setLoading(true);
  // `searching` shares this signal, and setLoading() is silent when loading was already on, so the
  // change is announced here as well.
  emit loadingChanged();
  loadData(true);
}

void GroupCallPicker::loadMore() {
  // A failed load does not stop paging. page_ moves on only once an answer is in, so after a
  // failed request the next call asks for the same page again.
  if (lastLoad_ == MemberLoad::noMore || loading_ || !exists_) return;
  loadData(false);
}

// Fetches one page and merges it into users_; isInit goes back to page 1. Each call has its own
// token, and cancel_ holds the newest, so comparing the two after the wait tells whether this call
// still owns the list.
QCoro::Task<> GroupCallPicker::loadData(bool isInit) {
  if (isInit) page_ = 1;
  // A newer request supersedes the one in flight.
  if (cancel_ && !cancel_->isCancelled()) cancel_->cancel();
  auto token = std::make_shared<dal::CancelToken>();
  cancel_ = token;
  std::weak_ptr<bool> alive = alive_;
  const std::string channelId = channelId_.toStdString();
  MemberLoad result = MemberLoad::fail;
  try {
    const api::DmApi api(dal::dio());
    api::SearchGroupMembersArgs args;
    args.limit = kGroupCallPageSize;
    args.after = std::to_string(page_);
    args.cancelToken = token;
    auto request = dal::maybeError(api.searchGroupMembers(channelId, keyword_.toStdString(), args));
    api::SearchUsersResultModel found = co_await std::move(request);
    // Throwing skips the merge and lands in the catch below; the two checks after it then end the
    // call without changing the rows.
    if (alive.expired() || token->isCancelled()) throw std::runtime_error("cancelled");
    // Old rows are cleared only when the new first page has arrived, so they stay visible while it
    // loads and survive a failed request.
    if (page_ == 1) users_.clear();
    ++page_;
    // Counted on the page as received, before deleted accounts are skipped: 50 users with 3
    // deleted is still a full page, though it adds 47 rows.
    result = memberPageResult(searching_, int(found.list.size()));
    const std::vector<std::string> inCall = inCallIds();
    const std::string me = bl::loggedInUserId();
    auto* root = provider::Container::root();
    for (auto& u : found.list) {
      if (u.accountDeleted) continue;
      if (root) {
        auto merge = root->notifier(bl::userProvider(u.userId)).setUserPartial(u);
        co_await std::move(merge);
        // The page can close during any of these waits, so this is asked before present_ or users_
        // is touched again.
        if (alive.expired()) co_return;
        bl::StorageUtils::setRoles(u, std::nullopt);
      }
      // The user counts as present even outside the call, because the caller takes a place too.
      // present_ is kept across searches and pages, so the lookup prevents a member met twice from
      // taking two places.
      if ((listed(inCall, u.userId) || u.userId == me) && !listed(present_, u.userId)) present_.push_back(u.userId);
      users_.push_back(std::move(u));
    }
  } catch (const std::exception& e) {
    log::error(std::string("d-aze loadData error: ") + e.what());
    result = MemberLoad::fail;
  }
  if (alive.expired()) co_return;
  // A superseded request leaves the list to the newer one.
  if (token != cancel_) co_return;
  lastLoad_ = result;
  // Also runs after a failure, showing again whatever users_ holds. The rows are copies in a new
  // source, so the view is reset on each load.
  std::vector<bl::FriendInfo> rows;
  for (const auto& u : users_) rows.push_back({QString(), u});
  members_->setRows(std::move(rows));
  setLoading(false);
  // noMore shares this signal and may have changed while loading did not, so it is sent
  // regardless.
  emit loadingChanged();
  // countTip includes present_, which this load may have extended.
  emit selectionChanged();
}

void GroupCallPicker::toggle(const QString& userId) {
  const std::string id = userId.toStdString();
  // Present members cannot be picked or unpicked; a tap on one does nothing.
  if (listed(present_, id)) return;
  const auto it = std::find(selection_.begin(), selection_.end(), id);
  if (it != selection_.end()) {
    selection_.erase(it);
  } else if (int(selection_.size()) >= callPickRoom(int(present_.size()))) {
    const QString text = l10n::tr().groupMemberLimit(kGroupCallLimit);
    design::Toast::instance()->warning(text);
    emit refused(text);
    return;
  } else {
    selection_.push_back(id);
  }
  // Only the tapped row is signalled, after selection_ has changed, because the list reads the
  // tick back from it.
  members_->refresh(id);
  emit selectionChanged();
}

bool GroupCallPicker::isSelected(const QString& userId) const { return listed(selection_, userId.toStdString()); }
bool GroupCallPicker::isPresent(const QString& userId) const { return listed(present_, userId.toStdString()); }

QCoro::Task<> GroupCallPicker::roomFull() {
  // Taken before the wait, since the picker may be destroyed while the notice is open and its
  // members can no longer be read then.
  std::weak_ptr<bool> alive = alive_;
  if (const auto& f = groupCallPorts().showRoomFull) {
    auto shown = f();
    co_await std::move(shown);
  } else {
    const auto& tr = l10n::tr();
    components::ConfirmationOptions options;
    options.okText = tr.iGotIt();
    options.showCancel = false;
    options.barrierDismissible = false;
    auto shown = components::showConfirmationDialog(nullptr, {}, tr.msgListCallFull(), tr.groupCallPrompt(), options);
    co_await std::move(shown);
  }
  if (!alive.expired()) emit closeRequested();
}

void GroupCallPicker::openVideoRoom() {
  if (busy_ || !exists_) return;
  // Checked at the tap and against the attendee list, not present_, which knows only the members
  // loaded so far.
  if (groupCallFull(attendeeCount())) {
    roomFull();
    return;
  }
  // Busy is set before the coroutine starts, so a second tap cannot open the room twice.
  setBusy(true);
  // The selection is copied into the coroutine, so taps made while the room opens do not change
  // who is passed on.
  [](GroupCallPicker* self, std::weak_ptr<bool> alive, std::string channelId, bool mic,
     std::vector<std::string> ring) -> QCoro::Task<> {
    bool opened = false;
    try {
      auto opening = openRoom(channelId, mic, std::move(ring));
      opened = co_await std::move(opening);
    } catch (const std::exception& e) {
      log::error(std::string("openGroupVideoRoom error: ") + e.what());
    }
    // Reported before the alive check: the room did open, even if the page has closed meanwhile.
    if (opened) {
      if (auto* sdk = report::ReportSdk::instance())
        sdk->reportEventDetached("channel_media_join", report::Json{{"channel_id", channelId}});
    }
    if (alive.expired()) co_return;
    self->setBusy(false);
    // A refusal was explained by the opener; the page stays.
    if (opened) emit self->closeRequested();
  }(this, alive_, channelId_.toStdString(), microphoneOn_, selection_);
}

void GroupCallPicker::inviteMembers() {
  if (busy_ || !exists_) return;
  if (groupCallFull(attendeeCount())) {
    roomFull();
    return;
  }
  setBusy(true);
  // messageId_ is the call found when the page started, so the invitation goes to that call even
  // if another has begun since.
  [](GroupCallPicker* self, std::weak_ptr<bool> alive, std::string channelId, std::string messageId,
     std::vector<std::string> ids) -> QCoro::Task<> {
    bool ok = false;
    try {
      const api::MessageApi api(dal::dio());
      auto request = bl::toastErrorStatus(api.meetingInvite(channelId, messageId, ids));
      co_await std::move(request);
      ok = true;
    } catch (const std::exception& e) {
      // The service's refusal was toasted; the page stays so the user can try again.
      log::error(std::string("meetingInvite error: ") + e.what());
    }
    // The toast belongs to the app and not the page, so success is shown even when the page has
    // already closed.
    if (ok) design::Toast::instance()->info(l10n::tr().groupInviteInvited());
    if (alive.expired()) co_return;
    self->setBusy(false);
    if (ok) emit self->closeRequested();
  }(this, alive_, channelId_.toStdString(), messageId_, selection_);
}

}  // namespace korvella::chat
