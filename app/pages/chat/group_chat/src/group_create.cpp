/*
 * Takes a group chat from ticked friends to an open conversation. The picker keeps one snapshot of
 * the friend list and one ordered selection, and both of its row lists ask that selection whether
 * a row is ticked. Searching filters the snapshot through lower-cased keys built on the first
 * search. Creating passes copies of the selection and the privacy switch to a detached coroutine,
 * which may outlive the picker, so its callbacks test a weak pointer before touching it. The
 * shared create step then stores the new channel, goes home and opens the chat, with replaceable
 * ports deciding where the last two lead.
 */
#include "app/pages/chat/group_chat/src/group_create.h"

#include <QtCore/QUrl>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include "app/pages/chat/group_chat/src/group_pick_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/keyed_debouncer.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::chat {

namespace {

void goHome() {
  if (const auto& f = groupCreatePorts().backHome) return f();
  if (auto* router = utils::rootRouter()) routes::backHomeOrRoute(*router);
}

void openCreated(const std::string& channelId) {
  if (const auto& f = groupCreatePorts().openChannel) return f(channelId);
  bl::selectedDirectMessage().setValue(QString::fromStdString(channelId));
}

// Every open sheet searches under its own key, so that a second picker never cancels this one's search.
QString nextDebounceKey() {
  // The counter is process-wide and pre-incremented, so the first picker gets the key ending in 1
  // and no later picker repeats a key.
  static std::atomic<int> serial{0};
  return QStringLiteral("localSearchFriend3:%1").arg(++serial);
}

}  // namespace

GroupCreatePorts& groupCreatePorts() {
  static GroupCreatePorts ports;
  return ports;
}

std::vector<bl::FriendInfo> getFriendList(provider::Container& ref) {
  std::vector<bl::FriendInfo> out;
  try {
    for (const auto& f : ref.read(bl::friendModelProvider).allFriends())
      if (!f.user.accountDeleted) out.push_back(f);
  } catch (const std::exception& e) {  // a friend whose record is not loaded yet: the list shows none
    log::error(std::string("getFriendList error: ") + e.what());
  }
  return out;
}

// Entry i of the result belongs to entry i of the list. searchFriends relies on that pairing, so
// nothing may be skipped or reordered here.
FriendSearchKeys friendSearchKeys(const std::vector<bl::FriendInfo>& list) {
  FriendSearchKeys keys;
  keys.reserve(list.size());
  for (const auto& f : list)
    keys.push_back({QString::fromStdString(f.user.userId).toLower(), QString::fromStdString(f.user.username).toLower(),
                    QString::fromStdString(f.user.nickname).toLower()});
  return keys;
}

// The comparison ignores case by lowering both sides. An empty text would match every friend,
// because every string contains the empty one; runSearch therefore calls this only with trimmed,
// non-empty text.
std::vector<int> searchFriends(provider::Container& ref, const std::vector<bl::FriendInfo>& list,
                               const FriendSearchKeys& keys, const QString& text) {
  const QString needle = text.toLower();
  // Remarks are few: those that match are found once, not looked up per friend.
  std::unordered_set<std::string> byRemark;
  for (const auto& [userId, remark] : ref.read(bl::userRemarkProvider)) {
    const QString r = QString::fromStdString(remark.remark);
    if (!r.isEmpty() && r.toLower().contains(needle)) byRemark.insert(userId);
  }
  std::vector<int> out;
  // Stopping at the shorter of the two lengths keeps both lookups in range if the keys were made
  // for another list.
  for (std::size_t i = 0; i < list.size() && i < keys.size(); ++i) {
    const auto& k = keys[i];
    // Both tests share one condition, so a friend whose nickname and remark both match is still
    // listed once.
    if (std::any_of(k.begin(), k.end(), [&needle](const QString& key) { return key.contains(needle); }) ||
        (!byRemark.empty() && byRemark.count(list[i].user.userId)))
      out.push_back(int(i));
  }
  return out;
}

// Failures split at the service's answer: before it they reach the caller, after it they are
// logged here. If converting the answer fails, the caller gets a default-constructed channel; if a
// later step fails, it still gets the converted one.
QCoro::Task<models::DmChannelStruct> createGroup(api::CreateGroupBody body, std::function<void()> created,
                                                 std::function<void()> answered) {
  const api::DmApi api(dal::dio());
  auto request = bl::toastError(api.createGroup(body));
  api::GetDirectMessageResult result = co_await std::move(request);
  // Reported before any local step, so the picker knows the group exists even if storing or
  // opening it fails afterwards.
  if (answered) answered();
  // The group exists on the service now: whatever fails below, the sheet goes home and never sends again.
  models::DmChannelStruct channel;
  bool wentHome = false;
  try {
    channel = models::DmChannelStruct::fromHttpResult(result);
    auto* root = provider::Container::root();
    if (!root) throw std::runtime_error("no provider container");
    auto& dms = root->notifier(bl::dmsProvider);
    dms.updateChannel(channel);
    auto stored = dms.preStoreDirectMessageData(channel.channelId, result);
    co_await std::move(stored);
    auto activated = root->notifier(bl::dmsProvider).activeDmByChannelId(channel.channelId);
    co_await std::move(activated);
    // Set before the callback runs: if the callback itself throws, the handler below sees true and
    // does not call it a second time.
    wentHome = true;
    if (created) created();
    // The pause falls between going home and opening the chat. A delay of zero or less opens the
    // chat without suspending.
    const auto delay = groupCreatePorts().openDelay;
    if (delay.count() > 0) co_await QCoro::sleepFor(delay);
    openCreated(channel.channelId);
  } catch (const std::exception& e) {
    log::error(std::string("createGroup error: ") + e.what());
    if (!wentHome && created) created();
  }
  co_return channel;
}

QCoro::Task<> showCreateGroupChatDialog(std::vector<std::string> selectIds) {
  router::Router* router = utils::rootRouter();
  if (!router) co_return;
  QStringList ids;
  for (const auto& id : selectIds) ids << QString::fromStdString(id);
  routes::ModalSheetRoute route;
  route.showDragHandle = false;
  route.maxPosition = 1.0;
  route.isScrollControlled = true;
  route.extra.body = routes::QmlView{
      QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/GroupChat/CreateGroupChatPage.qml")),
      QVariantMap{{QStringLiteral("selectIds"), ids}}};
  auto pending = router->pushLocation(route.location(), route.extraValue());
  co_await pending->wait();
}

void GroupChatLauncher::showCreateGroupChatDialog(const QStringList& selectIds) {
  std::vector<std::string> ids;
  for (const auto& id : selectIds) ids.push_back(id.toStdString());
  // The lambda captures nothing and takes the ids as a parameter. Parameters live in the coroutine
  // frame, whereas captures would die with the temporary lambda at the end of this statement,
  // while the sheet is still open.
  [](std::vector<std::string> ids) -> QCoro::Task<> {
    auto shown = chat::showCreateGroupChatDialog(std::move(ids));
    co_await std::move(shown);
  }(std::move(ids));
}

// ---- the picker ----

int& GroupCreatePicker::debounceMs() {
  // Returned by reference, so a new value applies to every picker in the process from its next
  // search on.
  static int ms = 50;
  return ms;
}

GroupCreatePicker::GroupCreatePicker(QObject* parent) : QObject(parent), debounceKey_(nextDebounceKey()) {
  // The predicate reads the selection at the time it is asked. Rows do not learn of a change by
  // themselves, which is why each change to the selection is followed by a refresh of both lists.
  auto isSelected = [this](const std::string& id) {
    return std::find(selection_.begin(), selection_.end(), id) != selection_.end();
  };
  friends_ = new FriendPickList({isSelected, {}, {}}, this);
  results_ = new FriendPickList({isSelected, {}, {}}, this);
  // Without a root container the limit keeps its initial 100 and no settings change is followed.
  if (auto* root = provider::Container::root()) {
    memberLimit_ = groupMemberLimit(root->read(bl::commonSettingProvider));
    settings_ = root->listen(bl::commonSettingProvider,
                             [this](const models::CommonSettingsInfo*, const models::CommonSettingsInfo& next) {
                               const int limit = groupMemberLimit(next);
                               if (limit == memberLimit_) return;
                               memberLimit_ = limit;
                               emit memberLimitChanged();
                               // The subtitle contains the limit but is announced through
                               // selectionChanged, so this signal is needed although the selection
                               // stays as it was, even when the new limit is below its size.
                               emit selectionChanged();
                             });
  }
}

// Cancelling drops a search still waiting on this picker's key. Once the members are destroyed,
// every weak pointer taken from alive_ is expired, which is what the remaining callbacks check.
GroupCreatePicker::~GroupCreatePicker() {
  *alive_ = false;
  app::utils::KeyedDebouncer::cancel(debounceKey_);
}

void GroupCreatePicker::componentComplete() { load(); }

void GroupCreatePicker::load() {
  // setFriends sets the same flag, so a list handed in earlier is not replaced when QML completes
  // the component.
  if (loaded_) return;
  loaded_ = true;
  auto* root = provider::Container::root();
  if (!root) return;
  setAll(getFriendList(*root));
  if (!all_->empty()) return;
  // Opened before the friends arrived (just after signing in): the list is taken once, when they are known.
  friendsWatch_ =
      root->listen(bl::friendModelProvider, [this](const bl::FriendModelState*, const bl::FriendModelState&) {
        auto* root = provider::Container::root();
        // Once a non-empty list is held, further model changes are ignored, so rows do not move
        // while the user is picking. An empty result below keeps the watch running.
        if (!root || !all_->empty()) return;
        auto list = getFriendList(*root);
        if (list.empty()) return;
        setAll(std::move(list));
        // Clearing the subscription here would destroy the callback while it is still running, so
        // that is queued for the event loop. With this object as context, the queued call is
        // dropped if the picker goes first.
        QMetaObject::invokeMethod(
            this, [this] { friendsWatch_ = {}; }, Qt::QueuedConnection);
      });
}

void GroupCreatePicker::setFriends(std::vector<bl::FriendInfo> friends) {
  loaded_ = true;
  friendsWatch_ = {};
  setAll(std::move(friends));
}

void GroupCreatePicker::setAll(std::vector<bl::FriendInfo> friends) {
  all_ = std::make_shared<const std::vector<bl::FriendInfo>>(std::move(friends));
  // runSearch rebuilds the keys only when their number differs from the number of friends. Without
  // this reset, 20 friends replaced by 20 others would be searched with the old names.
  keys_.clear();
  friends_->setRows(all_);
}

QStringList GroupCreatePicker::selectIds() const {
  QStringList out;
  for (const auto& id : selection_) out << QString::fromStdString(id);
  return out;
}

// Replaces the whole selection, keeping first occurrences in order: a, b, a becomes a, b. The
// member limit is not consulted here; toggle does that.
void GroupCreatePicker::setSelectIds(const QStringList& ids) {
  selection_.clear();
  for (const auto& id : ids)
    if (std::find(selection_.begin(), selection_.end(), id.toStdString()) == selection_.end())
      selection_.push_back(id.toStdString());
  friends_->refreshAll();
  results_->refreshAll();
  emit selectionChanged();
}

QString GroupCreatePicker::subtitle() const { return selectedMembersText(selectedCount(), memberLimit_); }

void GroupCreatePicker::setIsPrivate(bool on) {
  if (on == isPrivate_) return;
  isPrivate_ = on;
  emit isPrivateChanged();
}

void GroupCreatePicker::onSearch(const QString& text) {
  if (debounceMs() <= 0) return runSearch(text);
  std::weak_ptr<bool> alive = alive_;
  app::utils::KeyedDebouncer::debounce(debounceKey_, std::chrono::milliseconds(debounceMs()), [this, alive, text] {
    if (!alive.expired()) runSearch(text);
  });
}

void GroupCreatePicker::runSearch(const QString& text) {
  const QString trimmed = text.trimmed();
  const bool searching = !trimmed.isEmpty();
  auto* root = provider::Container::root();
  if (searching && root) {
    if (keys_.size() != all_->size()) keys_ = friendSearchKeys(*all_);
    results_->setRows(all_, searchFriends(*root, *all_, keys_, trimmed));
  } else {
    results_->setRows(all_, {});
  }
  // The rows are replaced before the signal, so whoever reacts to it by showing the results
  // already finds the new ones.
  if (searching != searching_) {
    searching_ = searching;
    emit searchingChanged();
  }
}

void GroupCreatePicker::toggle(const QString& userId) {
  const std::string id = userId.toStdString();
  if (pickMember(selection_, id, createRoom(memberLimit_)) == PickOutcome::refused) {
    const QString text = memberLimitText(memberLimit_);
    design::Toast::instance()->warning(text);
    emit refused(text);
    return;
  }
  // The same friend can have a row in both lists, so both are refreshed whichever one was tapped.
  friends_->refresh(id);
  results_->refresh(id);
  emit selectionChanged();
}

bool GroupCreatePicker::isSelected(const QString& userId) const {
  return std::find(selection_.begin(), selection_.end(), userId.toStdString()) != selection_.end();
}

void GroupCreatePicker::setCreating(bool on) {
  if (on == creating_) return;
  creating_ = on;
  emit creatingChanged();
}

void GroupCreatePicker::create() {
  // The first flag stops a second tap while a request is running; answered_ stops any further
  // request once the service has created the group.
  if (creating_ || answered_ || selection_.empty()) return;
  setCreating(true);
  std::weak_ptr<bool> alive = alive_;
  [](GroupCreatePicker* self, std::weak_ptr<bool> alive, api::CreateGroupBody body) -> QCoro::Task<> {
    try {
      // goHome is a free function and needs no picker, so it still runs if the picker is gone.
      // Only the callback that sets answered_ has to check.
      auto flow = createGroup(std::move(body), goHome, [self, alive] {
        if (!alive.expired()) self->answered_ = true;
      });
      co_await std::move(flow);
    } catch (const std::exception& e) {
      log::error(std::string("createGroup error: ") + e.what());
      // Reached when the request fails, before a group exists, so clearing the flag lets the user
      // try again. After a success the flag stays set.
      if (!alive.expired()) self->setCreating(false);
    }
  }(this, alive, createGroupBody(selection_, isPrivate_));
}

}  // namespace korvella::chat
