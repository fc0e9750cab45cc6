/*
 * Feeds the friend panes from the root provider container and runs their actions. Provider
 * listeners copy state into members: the page state rereads all its counts on any change, while
 * the list models pass each new list through applyRows, so that rows are removed, inserted or
 * updated instead of reset. Searches go through one shared scheduler, and actions run as detached
 * coroutines that report through a toast and a script callback. Both can finish after their page
 * has closed, so they hold a copy of the alive flag and test it before touching the page or its
 * callback.
 */
#include "app/pages/friend/src/friend_pages.h"

#include <QtCore/QLocale>

#include <chrono>
#include <utility>

#include "app/pages/friend/src/friend_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room_opener.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/keyed_debouncer.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/contacts/contact_sync.h"
#include "business_layer/src/providers/contacts/friend_model.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::app::friends {

namespace {

constexpr std::chrono::milliseconds kSearchDelay{50};
const QString kFriendSearchKey = QStringLiteral("localSearchFriendByKeyword");
const QString kBlockedSearchKey = QStringLiteral("localBlockFriendsByKeyword");

// The nickname wins and the username stands in only when it is empty: nickname "" with username
// "ann" gives "ann".
QString displayName(const models::UserStruct& u) {
  return QString::fromStdString(u.nickname.empty() ? u.username : u.nickname);
}

// A default-constructed QJSValue is undefined and so not callable, which lets a caller without a
// callback pass {}.
void answer(QJSValue done, bool ok) {
  if (done.isCallable()) done.call({QJSValue(ok)});
}

}  // namespace

SearchScheduler& searchScheduler() {
  // Built on the first call and returned by reference, so assigning to the result replaces the
  // scheduler for every later search in both panes.
  static SearchScheduler scheduler = [](const QString& key, std::chrono::milliseconds delay, std::function<void()> run) {
    utils::KeyedDebouncer::debounce(key, delay, std::move(run));
  };
  return scheduler;
}

// ---- FriendPagesState ----

FriendPagesState::FriendPagesState(QObject* parent) : QObject(parent) {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  auto again = [this](const auto*, const auto&) { read(); };
  subs_.push_back(c->listen(bl::friendModelProvider, again));
  subs_.push_back(c->listen(bl::relationshipApplyProvider, again));
  subs_.push_back(c->listen(bl::numFriendRequestProvider, again));
  // The listeners above are registered without the closing `true` that the list models pass, so
  // the starting values are read here.
  read();
}

// A search still pending is dropped by the flag, not cancelled: another page may have scheduled it.
FriendPagesState::~FriendPagesState() { *alive_ = false; }

void FriendPagesState::read() {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  // Counts the positions in `shown`, not the whole `friends` list, so hasFriends() also speaks of
  // the shown ones.
  friendCount_ = int(c->read(bl::friendModelProvider).shown.size());
  blocked_ = c->read(bl::relationshipApplyProvider).blockedUsers;
  // While the count reloads or after a failure the last value stays; none counts as 0.
  if (const auto& v = c->read(bl::numFriendRequestProvider).valueOrNull()) {
    received_ = int(v->numReceived);
    sent_ = int(v->numSent);
  }
  emit changed();
}

QString FriendPagesState::receivedTabText() const {
  const auto& t = l10n::tr();
  // The number is written the way the default locale groups digits, for example 1200 as "1,200" in
  // US English. At zero the label without a count is used.
  return received_ > 0 ? t.friendReceivedTabCount(QLocale().toString(received_)) : t.friendReceivedTab();
}

QString FriendPagesState::sentTabText() const {
  const auto& t = l10n::tr();
  return sent_ > 0 ? t.friendSentTabCount(QLocale().toString(sent_)) : t.friendSentTab();
}

// Goes through the whole route stack without stopping, so the last friend route wins. One without
// an extra clears what an earlier one asked for: extra 1 followed by no extra leaves `requested`
// empty. The pointer form of any_cast gives null for other route types instead of throwing.
int FriendPagesState::firstPane() const {
  std::optional<int> requested;
  if (auto* router = ::korvella::utils::rootRouter())
    for (const auto& entry : router->configuration())
      if (const auto* r = std::any_cast<routes::FriendRoute>(&entry.match.route))
        requested = r->extra ? std::optional<int>(int(*r->extra)) : std::nullopt;
  // The namespace is needed: inside the class, the plain name would find this member, which hides
  // the free function.
  return int(friends::firstPane(requested, hasFriends()));
}

void FriendPagesState::search(const QString& text) {
  // The flag is captured by value, so it outlives the page and can be read before `this` is used.
  // The keyword is stored only when the search runs, which is why the property shows the search in
  // effect and not the text being typed.
  searchScheduler()(kFriendSearchKey, kSearchDelay, [alive = alive_, this, text] {
    if (!*alive) return;  // the page has closed
    keyword_ = text;
    if (provider::Container* c = provider::Container::root()) c->notifier(bl::friendModelProvider).search(text);
    emit changed();
  });
}

bool FriendPagesState::isBlocked(const QString& userId) const {
  return std::find(blocked_.begin(), blocked_.end(), userId.toStdString()) != blocked_.end();
}

void FriendPagesState::openDm(const QString& userId) {
  provider::Container* c = provider::Container::root();
  if (userId.isEmpty() || !c) return;
  runDetached(bl::web_dm_navigator::openByUserId(*c, userId.toStdString()));
}

void FriendPagesState::call(const QString& userId, bool video) {
  provider::Container* c = provider::Container::root();
  if (userId.isEmpty() || !c) return;
  // The lambda captures nothing on purpose. It is a temporary that is gone once this statement
  // ends, and captures would go with it, while parameters are copied into the coroutine's frame
  // and last across each co_await. Without `this`, the call also goes on when the page closes.
  runDetached([](provider::Container* c, std::string id, bool video) -> QCoro::Task<> {
    try {
      // The room is opened on a channel, so the direct message channel for this user has to be
      // obtained first.
      const std::string channelId = co_await c->notifier(bl::dmsProvider).activeDirectMessage(id);
      co_await call::VideoRoomOpener::instance().openDirectMessageVideoRoom(video, channelId);
    } catch (const std::exception& e) {
      log::warning(std::string("friend call failed: ") + e.what());
    }
  }(c, userId.toStdString(), video));
}

void FriendPagesState::createGroupChat() {
  if (auto* router = ::korvella::utils::rootRouter()) {
    routes::GroupCreateWebRoute route;
    router->pushLocation(route.location(), route.extraValue());
  }
}

void FriendPagesState::push(const QString& location) {
  if (auto* router = ::korvella::utils::rootRouter()) router->pushLocation(location);
}

// Common end of the friend actions: awaits the service call, turns an exception into ok = false,
// then shows the toast and answers the script. An empty `success` means no toast.
void FriendPagesState::finish(QCoro::Task<> action, QString success, QJSValue done) {
  runDetached([](QCoro::Task<> action, QString success, QJSValue done, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    bool ok = true;
    try {
      co_await std::move(action);
    } catch (const std::exception& e) {
      ok = false;  // the service layer has shown its toast
      log::warning(std::string("friend action failed: ") + e.what());
    }
    // Not tied to the alive flag: the toast appears even when the page closed while the service
    // was answering. Only the callback below is dropped then.
    if (ok && !success.isEmpty() && bl::successToastFunc()) bl::successToastFunc()(success);
    if (*alive) answer(done, ok);
  }(std::move(action), std::move(success), std::move(done), alive_));
}

void FriendPagesState::unblock(const QString& userId, const QJSValue& done) {
  provider::Container* c = provider::Container::root();
  // Without a container nothing is sent, and the callback gets false at once, before this method
  // returns.
  if (!c) return answer(done, false);
  finish(c->notifier(bl::relationshipProvider).userUnblock(userId.toStdString()), l10n::tr().friendUnblocked(), done);
}

void FriendPagesState::dealFriendRelation(const QString& userId, bool accept, const QJSValue& done,
                                          const QString& success) {
  provider::Container* c = provider::Container::root();
  if (!c) return answer(done, false);
  const auto& t = l10n::tr();
  // A non-empty `success` is used for accepting and refusing alike. With it empty, accept = false
  // gives the refused text.
  finish(bl::FriendRequest::handleReceivedFriendRequest(*c, userId.toStdString(), accept),
         !success.isEmpty() ? success
         : accept           ? t.friendAddedOk()
                            : t.friendRefused(),
         done);
}

void FriendPagesState::cancelSent(const QString& userId, const QJSValue& done) {
  provider::Container* c = provider::Container::root();
  if (!c) return answer(done, false);
  finish(bl::FriendRequest::cancelSentRequest(*c, userId.toStdString()), l10n::tr().friendRevoked(), done);
}

void FriendPagesState::deleteFriend(const QString& userId) {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  // The empty callback makes answer() do nothing, so the outcome shows only as a toast.
  finish(c->notifier(bl::relationshipProvider).userDeleteFriend(userId.toStdString()), l10n::tr().friendDeleted(), {});
}

// ---- FriendListModel ----

QHash<int, QByteArray> userRoleNames() {
  return {{UserIdRole, "userId"},
          {NameRole, "name"},
          {UsernameRole, "username"},
          {AvatarRole, "avatar"},
          {LoadedRole, "loaded"}};
}

// A null record gives empty strings and false for LoadedRole, so a row can exist before its user
// is known. The friend and blocked lists share this mapping.
QVariant userData(const models::UserStruct* u, int role) {
  switch (role) {
    case UserIdRole:
      return u ? QString::fromStdString(u->userId) : QString();
    case NameRole:
      return u ? displayName(*u) : QString();
    case UsernameRole:
      return u ? QString::fromStdString(u->username) : QString();
    case AvatarRole:
      return u ? QString::fromStdString(u->avatar) : QString();
    case LoadedRole:
      return u != nullptr;
    default:
      return {};
  }
}

FriendListModel::FriendListModel(QObject* parent) : DiffListModel(parent) {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  sub_ = c->listen(
      bl::friendModelProvider, [this](const auto*, const bl::FriendModelState& state) { take(state); }, true);
}

// Rows point into the model's shared list: a keystroke moves positions, not records. The old list is kept until
// the new rows have been compared with it; then every row points into the new one.
void FriendListModel::take(const bl::FriendModelState& state) {
  const int before = count();
  std::vector<Row> next;
  next.reserve(state.shown.size());
  // `shown` holds positions in `friends`: {4, 0} gives two rows, pointing at friends 4 and 0 in
  // that order.
  for (const uint32_t at : state.shown) next.push_back({&(*state.friends)[at]});
  const auto old = std::exchange(list_, state.friends);
  // The pointer test is the cheap path for an unchanged list. In a new list the user id decides,
  // so a friend whose record changed keeps the row and gets dataChanged instead of a removal and
  // an insert.
  applyRows(rows_, std::move(next),
            [](const Row& a, const Row& b) { return a.f == b.f || a.f->user.userId == b.f->user.userId; });
  // A row left in place for an equal record still points into the old list, which goes once this returns.
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i].f = &(*list_)[state.shown[i]];
  if (before != count()) emit countChanged();
  QStringList tags;
  // Only neighbouring repeats are merged, which relies on friends of one letter standing together:
  // rows A, A, B, # give the tags A, B, #.
  for (const auto& row : rows_)
    if (tags.isEmpty() || tags.back() != row.f->tagIndex) tags << row.f->tagIndex;
  if (tags != tags_) {
    tags_ = std::move(tags);
    emit sectionsChanged();
  }
}

// With rows tagged A, A, B, the tag "B" gives 1 + 1 = 2, the index of the third row.
int FriendListModel::firstRowOf(const QString& tag) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].f->tagIndex == tag) return int(i);
  return -1;
}

int FriendListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }
QVariant FriendListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const bl::FriendInfo& row = *rows_[size_t(index.row())].f;
  if (role == TagRole) return row.tagIndex;
  return userData(&row.user, role);
}
QHash<int, QByteArray> FriendListModel::roleNames() const {
  auto names = userRoleNames();
  names[TagRole] = "tag";
  return names;
}

// ---- BlockedListModel ----

BlockedListModel::BlockedListModel(QObject* parent) : DiffListModel(parent) {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  relations_ = c->listen(
      bl::relationshipApplyProvider,
      [this](const auto*, const bl::RelatioshipState& state) {
        // The order matters: watchUsers() goes through the new ids, and rebuild() filters them.
        blocked_ = state.blockedUsers;
        watchUsers();
        rebuild();
      },
      true);
}

BlockedListModel::~BlockedListModel() { *alive_ = false; }

void BlockedListModel::watchUsers() {
  provider::Container* c = provider::Container::root();
  // Starts over for the new set of ids, so users no longer blocked are not listened to any more.
  users_.clear();
  std::vector<std::string> missing;
  for (const auto& id : blocked_) {
    users_.push_back(c->listen(bl::userProvider(id), [this](const auto*, const auto&) { rebuild(); }));
    if (!c->read(bl::userProvider(id))) missing.push_back(id);
  }
  if (missing.empty()) return;
  runDetached([](provider::Container* c, std::vector<std::string> ids) -> QCoro::Task<> {
    try {
      // One request covers all the missing ids; the first id merely picks the notifier that makes
      // it, and the early return above guarantees there is one. Loaded records reach the rows
      // through the listeners set up in the loop.
      co_await c->notifier(bl::userProvider(ids.front())).saveUserInfoPatch(ids);
    } catch (const std::exception& e) {
      log::warning(std::string("blocked users not loaded: ") + e.what());  // their rows stay empty
    }
  }(c, std::move(missing)));
}

std::optional<models::UserStruct> BlockedListModel::record(const std::string& id) const {
  provider::Container* c = provider::Container::root();
  return c ? c->read(bl::userProvider(id)) : std::nullopt;
}

void BlockedListModel::rebuild() {
  const int before = count();
  auto next = filterBlocked(blocked_, keyword_, [this](const std::string& id) { return record(id); });
  applyRows(ids_, std::move(next), [](const std::string& a, const std::string& b) { return a == b; });
  // Records that arrived change their rows.
  if (!ids_.empty()) emit dataChanged(index(0), index(count() - 1));
  if (before != count()) emit countChanged();
}

void BlockedListModel::search(const QString& text) {
  searchScheduler()(kBlockedSearchKey, kSearchDelay, [alive = alive_, this, text] {
    if (!*alive) return;
    keyword_ = text;
    rebuild();
    // The keyword property notifies through this signal too, so it is sent even if the number of
    // matches stays the same.
    emit countChanged();
  });
}

int BlockedListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }
QVariant BlockedListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& id = ids_[size_t(index.row())];
  const auto user = record(id);
  // Answered from the id itself, because userData() would give an empty string until the record
  // has loaded.
  if (role == UserIdRole) return QString::fromStdString(id);
  return userData(user ? &*user : nullptr, role);
}
QHash<int, QByteArray> BlockedListModel::roleNames() const { return userRoleNames(); }

// ---- FriendRequestListModel ----

FriendRequestListModel::FriendRequestListModel(QObject* parent) : DiffListModel(parent) {}

void FriendRequestListModel::setReceived(bool received) {
  // `received_` starts as true and the constructor listens to nothing. Without the `watched_`
  // test, a first setReceived(true) would look like no change and the list would never start.
  if (watched_ && received == received_) return;
  received_ = received;
  watch();
  emit stateChanged();
}

void FriendRequestListModel::watch() {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  // Set only once a container exists, so a call made without one can be repeated later with the
  // same direction.
  watched_ = true;
  const auto direction = received_ ? models::FriendRequestDirection::received : models::FriendRequestDirection::sent;
  sub_ = c->listen(
      bl::friendRequestProvider(direction),
      [this](const auto*, const bl::FriendRequestPages& pages) {
        loading_ = pages.isLoading;
        failed_ = pages.error != nullptr;
        // A request is the same row when both its id and its user id match; a new status or text
        // then updates the row in place.
        applyRows(rows_, pages.items(), [](const models::FriendRequestStruct& a, const models::FriendRequestStruct& b) {
          return a.id == b.id && a.user.userId == b.user.userId;
        });
        emit stateChanged();
      },
      true);
  // Subtitles are worked out from the synced contacts as well as the request, so a contact change
  // refreshes that one role on all rows.
  contacts_ = c->listen(bl::contactSyncProvider, [this](const auto*, const auto&) {
    if (count()) emit dataChanged(index(0), index(count() - 1), {SubtitleRole});
  });
}

void FriendRequestListModel::fetchNextPage() {
  provider::Container* c = provider::Container::root();
  // Asking again while a page is loading does nothing, so a view may call this repeatedly as it
  // nears its end.
  if (!c || loading_) return;
  const auto direction = received_ ? models::FriendRequestDirection::received : models::FriendRequestDirection::sent;
  if (c->read(bl::friendRequestProvider(direction)).hasNextPage)
    c->notifier(bl::friendRequestProvider(direction)).fetchNextPage();
}

int FriendRequestListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant FriendRequestListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& r = rows_[size_t(index.row())];
  // The role names here are the class's own enum, which hides the namespace's FriendRole. The
  // values differ: AvatarRole is Qt::UserRole + 3 here and + 4 there, so userData() and
  // userRoleNames() can't be used for these rows.
  switch (role) {
    case UserIdRole:
      return QString::fromStdString(r.user.userId);
    case NameRole:
      return displayName(r.user);
    case AvatarRole:
      return QString::fromStdString(r.user.avatar);
    case StatusRole:
      return int(r.type);
    case SubtitleRole: {
      provider::Container* c = provider::Container::root();
      const bl::ContactSyncState* contacts = nullptr;
      if (c)
        if (const auto& v = c->read(bl::contactSyncProvider).valueOrNull()) contacts = &*v;
      return friendRequestSubtitle(r, contacts).value_or(QString());
    }
    case ValidationRole:
      // Trimming only decides whether there is any text: "   " gives an empty string, while " hi "
      // is returned with its spaces.
      return QString::fromStdString(r.validation.value_or(std::string())).trimmed().isEmpty()
                 ? QString()
                 : QString::fromStdString(*r.validation);
    case DateRole:
      // Only the date is shown, in the default locale's long form; the time of day is dropped.
      return r.createdAt ? QLocale().toString(r.createdAt->date(), QLocale::LongFormat) : QString();
    default:
      return {};
  }
}

QHash<int, QByteArray> FriendRequestListModel::roleNames() const {
  return {{UserIdRole, "userId"}, {NameRole, "name"},         {AvatarRole, "avatar"},
          {StatusRole, "status"}, {SubtitleRole, "subtitle"}, {ValidationRole, "validation"},
          {DateRole, "date"}};
}

}  // namespace korvella::app::friends
