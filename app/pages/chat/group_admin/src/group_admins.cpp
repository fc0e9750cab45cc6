/*
 * Loads a group's administrators into one list model and lets its owner pick new ones from a
 * second, paged model. The list follows the group's record and reloads on the admin event, so
 * adding and removing never edit its rows directly: both go through setAdmins on the dms notifier.
 * The picker keeps its picks apart from its rows, so they survive a search or another page. Work
 * that waits for the service may outlive either model, so it holds a weak pointer to alive_ and
 * tests it before touching the object again.
 */
#include "app/pages/chat/group_admin/src/group_admins.h"

#include <QtCore/QUrl>

#include <algorithm>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/chat/group/src/group_record.h"
#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "app/utils/src/keyed_debouncer.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::chat {

// The parameters are taken by value because the coroutine still uses them after it suspends, when
// the caller's own variables may be gone.
QCoro::Task<std::vector<models::UserStruct>> groupAdminUsers(std::vector<std::string> adminIds,
                                                             std::function<void(bool)> onLoading) {
  std::vector<models::UserStruct> out;
  std::vector<std::string> missing;
  // Without a root container no user can be looked up, so the whole list of ids goes to the
  // request.
  auto* root = provider::Container::root();
  for (const auto& id : adminIds) {
    const auto known = root ? root->read(bl::userProvider(id)) : std::nullopt;
    if (known)
      out.push_back(*known);
    else
      missing.push_back(id);
  }
  if (missing.empty()) co_return out;
  // The callback hears of loading just when a request is needed; with all users known it is not
  // called at all.
  if (onLoading) onLoading(true);
  try {
    std::string joined;
    // The ids go out as one comma-separated string: "a" and "b" become "a,b", with no comma in
    // front.
    for (const auto& id : missing) joined += (joined.empty() ? "" : ",") + id;
    const api::AccountApi api(dal::dio());
    std::vector<models::UserStruct> fetched = co_await bl::toastError(api.getUserInfoList(joined));
    for (auto& u : fetched) {
      co_await bl::StorageUtils::setUserAndRoles(u, std::nullopt);
      // Users are added one by one, so an exception later in the loop keeps those already added.
      out.push_back(std::move(u));
    }
  } catch (const std::exception&) {
    // Toasted; the known admins stay.
  }
  // Placed after the catch so that a failed request also ends the loading state.
  if (onLoading) onLoading(false);
  co_return out;
}

void showSelectAdminDialog(const std::string& channelId, const std::vector<std::string>& adminIds) {
  // A port that is set replaces the dialog completely.
  if (const auto& f = groupAdminPorts().selectAdmins) return f(channelId, adminIds);
  QStringList ids;
  for (const auto& id : adminIds) ids << QString::fromStdString(id);
  components::DialogRouteOptions options;
  options.dialog = QVariantMap{
      {QStringLiteral("childSource"),
       QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/GroupAdmin/SelectGroupChatAdminPage.qml"))},
      {QStringLiteral("childProperties"),
       QVariantMap{{QStringLiteral("channelId"), QString::fromStdString(channelId)},
                   {QStringLiteral("adminIds"), ids},
                   {QStringLiteral("inDialog"), true}}},
      {QStringLiteral("width"), 420},
      {QStringLiteral("maxHeight"), 660},
      {QStringLiteral("padding"), QVariantMap{{QStringLiteral("left"), 0}, {QStringLiteral("top"), 0},
                                              {QStringLiteral("right"), 0}, {QStringLiteral("bottom"), 0}}},
      {QStringLiteral("showDialogClose"), false}};
  // The options travel as a parameter, not as a capture: the coroutine frame keeps its parameters,
  // while the lambda object is gone after this statement. Nobody awaits the task, so its
  // exceptions end here.
  [](components::DialogRouteOptions o) -> QCoro::Task<> {
    try {
      auto shown = components::showDialogRoute(std::move(o));
      co_await std::move(shown);
    } catch (const std::exception&) {
    }
  }(std::move(options));
}

// ---- the admin list ----

struct GroupAdminListLink : GroupRecord {
  // Held next to the followed record so that both change together when the list moves to another
  // group. The header just declares the struct, which is why the list's constructor and destructor
  // are defined in this file.
  GlobalEventSubscription events;
};

GroupAdminList::GroupAdminList(QObject* parent)
    : QAbstractListModel(parent), link_(std::make_unique<GroupAdminListLink>()) {}

GroupAdminList::~GroupAdminList() {
  *alive_ = false;
  // The event handler captures `this`, so it is cancelled before the members are destroyed.
  // Coroutines still waiting notice the end by their weak pointer, which expires with alive_.
  link_->events.cancel();
}

int GroupAdminList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant GroupAdminList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  // Roles after UsernameRole give an empty value instead of reaching userRowData.
  return role <= UsernameRole ? userRowData(admins_[std::size_t(index.row())], role) : QVariant();
}

QHash<int, QByteArray> GroupAdminList::roleNames() const {
  return userRowRoleNames(3);
}

void GroupAdminList::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  // The old subscription filters on the previous channel id, so it has to go before the new group
  // is followed.
  link_->events.cancel();
  link_->follow(id, [this] { emit groupChanged(); });
  if (provider::Container::root() && !id.isEmpty()) {
    const std::string channel = id.toStdString();
    std::weak_ptr<bool> alive = alive_;
    link_->events = GlobalEvents::instance().listen<GlobalEventGroupChatOperate>(
        [this, alive, channel](const GlobalEventGroupChatOperate& e) {
          // The event is shared by all groups and operations; only an admin change of this group
          // reloads.
          if (alive.expired() || e.channelId != channel || e.operation != GroupChatOperateType::admin) return;
          reload();
        });
  }
  emit groupChanged();
  // Without a record there are no administrator ids to load yet.
  if (link_->group) reload();
}

bool GroupAdminList::present() const { return link_->group.has_value(); }
bool GroupAdminList::isOwner() const { return link_->group && bl::dm_ext::isOwner(*link_->group); }

void GroupAdminList::reload() {
  auto* root = provider::Container::root();
  // The ids are read from the provider at the moment of the reload. A missing group or missing ids
  // give an empty list, which clears the rows.
  const auto group = root ? root->read(bl::dmProvider(channelId_.toStdString())) : std::nullopt;
  std::vector<std::string> ids = group && group->adminIds ? *group->adminIds : std::vector<std::string>{};
  std::weak_ptr<bool> alive = alive_;
  // The lambda captures nothing and gets the list and its weak pointer as parameters, which stay
  // valid in the coroutine frame across the wait.
  [](GroupAdminList* self, std::weak_ptr<bool> alive, std::vector<std::string> ids) -> QCoro::Task<> {
    auto loading = [self, alive](bool on) {
      if (alive.expired()) return;
      self->loading_ = on;
      emit self->stateChanged();
    };
    auto users = co_await groupAdminUsers(std::move(ids), loading);
    // The list may have been destroyed during the request; `self` must not be used before this
    // check.
    if (alive.expired()) co_return;
    self->beginResetModel();  // three rows at most
    self->admins_ = std::move(users);
    self->endResetModel();
    // Counts finished reloads, including those whose request failed.
    ++self->loads_;
    emit self->stateChanged();
  }(this, alive, std::move(ids));
}

void GroupAdminList::add() const {
  if (!isOwner() || !link_->group) return;
  showSelectAdminDialog(channelId_.toStdString(), link_->group->adminIds.value_or(std::vector<std::string>{}));
}

design::Pending* GroupAdminList::remove(const QString& userId) {
  auto run = [](std::string channelId, std::string userId) -> QCoro::Task<> {
    auto* root = provider::Container::root();
    if (!root) co_return;
    co_await root->notifier(bl::dmsProvider).setAdmins(channelId, false, {}, userId);
  };
  // Anyone but the owner gets a task that is already complete, so the caller has a Pending to work
  // with in both cases.
  if (!isOwner()) return design::Pending::fromTask([]() -> QCoro::Task<> { co_return; }(), this);
  return design::Pending::fromTask(run(channelId_.toStdString(), userId.toStdString()), this);
}

// ---- the picker ----

int& SelectAdminPicker::debounceMs() {
  // Returned by reference so that a caller can change the delay; onSearch reads it again for each
  // keystroke.
  static int ms = 50;
  return ms;
}

SelectAdminPicker::SelectAdminPicker(QObject* parent) : QAbstractListModel(parent) {}

SelectAdminPicker::~SelectAdminPicker() {
  *alive_ = false;
  // Drops a search that is still waiting for its delay. The key is a fixed string, so it is shared
  // by all pickers and not tied to this one.
  app::utils::KeyedDebouncer::cancel(QStringLiteral("searchGroupMember"));
}

int SelectAdminPicker::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant SelectAdminPicker::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& u = members_[std::size_t(index.row())];
  switch (role) {
    case ExistingRole: return existing(u.userId);
    case SelectedRole:
      // Existing administrators read as selected although they are not in selected_, which holds
      // the new picks alone.
      return existing(u.userId) || std::find(selected_.begin(), selected_.end(), u.userId) != selected_.end();
    default: return role <= UsernameRole ? userRowData(u, role) : QVariant();
  }
}

QHash<int, QByteArray> SelectAdminPicker::roleNames() const {
  auto names = userRowRoleNames(3);
  names.insert(ExistingRole, "existing");
  names.insert(SelectedRole, "picked");
  return names;
}

bool SelectAdminPicker::existing(const std::string& id) const { return adminIds_.contains(QString::fromStdString(id)); }

std::vector<std::string> SelectAdminPicker::memberIds() const {
  std::vector<std::string> out;
  for (const auto& m : members_) out.push_back(m.userId);
  return out;
}

void SelectAdminPicker::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  // An empty id is stored without a request.
  if (!id.isEmpty()) loadData(true);
}

void SelectAdminPicker::setAdminIds(const QStringList& ids) {
  if (ids == adminIds_) return;
  adminIds_ = ids;
  emit channelIdChanged();
  // Both the existing and the selected role depend on the ids, so all rows are announced. With no
  // rows, index(count() - 1) would be invalid.
  if (!members_.empty()) emit dataChanged(index(0), index(count() - 1));
}

void SelectAdminPicker::toggle(const QString& userId) {
  const std::string id = userId.toStdString();
  if (existing(id)) return;  // an administrator already: fixed
  const auto at = std::find(selected_.begin(), selected_.end(), id);
  // New picks and existing administrators share the limit: with one administrator and two picks, a
  // third pick is refused.
  switch (adminPick(at != selected_.end(), selected_.size(), std::size_t(adminIds_.size()))) {
    // The iterator is valid here, as adminPick answers remove just when the find succeeded.
    case AdminPick::remove: selected_.erase(at); break;
    // Returns before the signals, since a refused pick changes nothing.
    case AdminPick::refuse: design::Toast::instance()->warning(l10n::tr().groupAdminLimit()); return;
    case AdminPick::add: selected_.push_back(id); break;
  }
  // A picked member may be absent from the current rows after a search; selectionChanged is still
  // sent then.
  for (int i = 0; i < count(); ++i)
    if (members_[std::size_t(i)].userId == id) emit dataChanged(index(i), index(i), {SelectedRole});
  emit selectionChanged();
}

void SelectAdminPicker::onSearch(const QString& text) {
  std::weak_ptr<bool> alive = alive_;
  app::utils::KeyedDebouncer::debounce(QStringLiteral("searchGroupMember"), std::chrono::milliseconds(debounceMs()),
                                       [this, alive, text] {
                                         if (alive.expired()) return;
                                         const QString keyword = text.trimmed();
                                         // Set before loadData, which uses it to decide noMore_.
                                         // Clearing the field gives an empty keyword and loads the
                                         // plain member list again.
                                         searching_ = !keyword.isEmpty();
                                         emit stateChanged();
                                         loadData(true, keyword.toStdString());
                                       });
}

void SelectAdminPicker::loadMore() {
  // A finished search sets noMore_, so this request, which carries no keyword, does not append
  // other members to the search's rows.
  if (noMore_ || loading_) return;
  loadData(false);
}

QCoro::Task<bool> SelectAdminPicker::loadData(bool isInit, std::optional<std::string> keyword) {
  if (loading_) co_return false;  // dropped, not queued
  loading_ = true;
  if (isInit) page_ = 1;
  emit stateChanged();
  std::weak_ptr<bool> alive = alive_;
  bool ok = true;
  try {
    const api::DmApi api(dal::dio());
    api::SearchGroupMembersArgs args;
    args.limit = kGroupMemberPageSize;
    // The `after` argument carries the page number as text: "1" for the first page, then "2". The
    // number rises after an answer, so a failed page is asked for again.
    args.after = std::to_string(page_);
    auto result =
        co_await dal::maybeError(api.searchGroupMembers(channelId_.toStdString(), keyword.value_or(""), args));
    if (alive.expired()) co_return false;
    ++page_;
    const auto& users = result.list;
    // Judged by what the service sent, before the signed-in user and deleted accounts are skipped.
    // A search is a single page, whatever its size.
    noMore_ = searching_ || users.size() < std::size_t(kGroupMemberPageSize);
    const std::string me = bl::loggedInUserId();
    auto* root = provider::Container::root();
    beginResetModel();  // a page replaces or extends the rows, 50 at a time
    // Cleared only once the answer is here, so the old rows stay during the request and after a
    // failure.
    if (isInit) members_.clear();
    for (const auto& u : users) {
      // The user store is updated even for users who get no row.
      if (root) (void)root->notifier(bl::userProvider(u.userId)).setUserPartial(u);
      if (u.userId == me || u.accountDeleted) continue;
      members_.push_back(u);
    }
    endResetModel();
  } catch (const std::exception& e) {
    if (alive.expired()) co_return false;
    log::error(std::string("searchGroupMembers error: ") + e.what());
    ok = false;
  }
  // Reached after success and failure alike; left set, it would make the guard at the top drop
  // each later load.
  loading_ = false;
  firstLoad_ = false;
  emit stateChanged();
  co_return ok;
}

design::Pending* SelectAdminPicker::confirm() {
  std::weak_ptr<bool> alive = alive_;
  auto run = [](SelectAdminPicker* self, std::weak_ptr<bool> alive, std::string channelId,
                std::vector<std::string> picked) -> QCoro::Task<> {
    auto* root = provider::Container::root();
    // Without picks the task completes with no request and no done signal.
    if (!root || picked.empty()) co_return;
    co_await root->notifier(bl::dmsProvider).setAdmins(channelId, true, picked);
    // An exception from setAdmins skips this line, so a failed save does not report done.
    if (!alive.expired()) emit self->done();
  };
  // The picks are copied into the task; a tap made while it runs does not change what is sent.
  return design::Pending::fromTask(run(this, alive, channelId_.toStdString(), selected_), this);
}

}  // namespace korvella::chat
