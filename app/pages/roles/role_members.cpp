/*
 * Holds the rows of one role's member list and changes them through asynchronous calls to the role
 * service and the community mixin. Setting the community, role or keyword starts a reload through
 * load(), whose answer goes to takePage(); loadMore() takes the same path for the page after the
 * last row. The calls run as coroutines that share an alive flag with the object and check it
 * before touching the object again; page loads also compare a generation number. Removing and
 * adding share one busy flag, so a second change is ignored while the first is under way.
 */
#include "app/pages/roles/role_members.h"

#include "app/mixins/community_mixins.h"
#include "app/mixins/member_pages.h"
#include "app/pages/roles/role_pages.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::app::roles {

api::RoleMembersArgs roleMembersQuery(const std::vector<models::UserStruct>& loaded, const QString& keyword) {
  api::RoleMembersArgs args;
  args.limit = kRoleMembersPageSize;
  if (!loaded.empty()) args.after = loaded.back().userId;
  if (!keyword.isEmpty()) args.keyword = keyword.toStdString();
  return args;
}

RoleMembers::RoleMembers(QObject* parent) : QAbstractListModel(parent) {}
// Running coroutines hold their own copy of the pointer, so they can still read the flag once the
// object is gone and stop before using it.
RoleMembers::~RoleMembers() { *alive_ = false; }

// The list is flat: a valid parent is itself a row, and rows have no children.
int RoleMembers::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant RoleMembers::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const models::UserStruct& u = rows_[size_t(index.row())];
  switch (role) {
    case UserIdRole:
      return QString::fromStdString(u.userId);
    case NameRole:
      return members::memberRowName(u);
    case UsernameRole:
      return QString::fromStdString(u.username);
    case AvatarRole:
      return QString::fromStdString(u.avatar);
    default:
      return {};
  }
}

QHash<int, QByteArray> RoleMembers::roleNames() const {
  return {{UserIdRole, "userId"}, {NameRole, "name"}, {UsernameRole, "username"}, {AvatarRole, "avatar"}};
}

void RoleMembers::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit changed();
  refresh();
}

void RoleMembers::setRoleId(const QString& id) {
  if (id == roleId_) return;
  roleId_ = id;
  emit changed();
  refresh();
}

void RoleMembers::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  emit changed();
  refresh();
}

QString RoleMembers::roleName() const {
  provider::Container* c = provider::Container::root();
  if (!c) return {};
  const auto role = bl::RolesSelector::role(c->read(bl::rolesProvider), roleId_.toStdString());
  return role ? QString::fromStdString(role->name) : QString();
}

QString RoleMembers::emptyText() const {
  if (!loaded_ || !rows_.empty()) return {};
  return keyword_.isEmpty() ? l10n::tr().rmNoneAdded() : l10n::tr().rmNoneFound();
}

void RoleMembers::readRoute() {
  const QString community = topRouteQuery("community-id");
  const QString role = topRouteQuery("role-id");
  if (community.isEmpty() || role.isEmpty()) return;
  // Written straight to the field, since setCommunityId would already load the new community with
  // the old role. setRoleId then starts one load with both ids in place.
  communityId_ = community;
  setRoleId(role);
}

void RoleMembers::refresh() { load(true); }

void RoleMembers::loadMore() {
  // Until a first page has come there is nothing to continue, and a second request during a load
  // would ask for the same page twice.
  if (!loaded_ || ended_ || loading_) return;
  load(false);
}

void RoleMembers::load(bool refresh) {
  // The two ids may be set in either order: the first setter stops here and the second one loads.
  if (communityId_.isEmpty() || roleId_.isEmpty()) return;
  if (refresh) {
    // A reload starts empty: a failed one leaves the list empty rather than showing another keyword's rows.
    ++generation_;
    beginResetModel();
    rows_.clear();
    endResetModel();
    ended_ = false;
  }
  loading_ = true;
  emit changed();
  // Everything is passed as a parameter because parameters are copied into the coroutine frame,
  // while captures would go with the temporary lambda at the first suspension. roleMembersQuery
  // reads rows_ after the clear above, so a refresh sends no "after".
  [](RoleMembers* self, std::shared_ptr<bool> alive, std::string communityId, std::string roleId,
     api::RoleMembersArgs args, int generation) -> QCoro::Task<> {
    std::optional<std::vector<models::UserStruct>> page;
    try {
      const api::RoleApi api(dal::dio());
      page = co_await dal::maybeError(api.getRoleMembers(communityId, roleId, std::move(args)));
    } catch (const std::exception& e) {
      log::warning(std::string("role members failed: ") + e.what());
    }
    // An answer for an earlier keyword or role never replaces the list of the current one.
    if (!*alive || generation != self->generation_) co_return;
    // A dropped answer does not get this far, because the flag then belongs to the newer load.
    self->loading_ = false;
    // A failed page leaves ended_ and the rows as they are, so loadMore can ask again if a first
    // page was loaded before.
    if (!page) {
      emit self->changed();
      co_return;
    }
    self->takePage(std::move(*page));
  }(this, alive_, communityId_.toStdString(), roleId_.toStdString(),
    roleMembersQuery(rows_, keyword_), generation_);
}

void RoleMembers::takePage(std::vector<models::UserStruct> page) {
  // Measured before duplicates are dropped: a full page of 50 with 2 known members must not look
  // like a short one of 48 and end the list. If the last page is exactly full, one more request
  // returns nothing and ends it.
  ended_ = int(page.size()) < kRoleMembersPageSize;
  // A member already listed (added here while the page was on its way) is not listed twice.
  std::erase_if(page, [&](const models::UserStruct& u) {
    return std::any_of(rows_.begin(), rows_.end(), [&](const auto& r) { return r.userId == u.userId; });
  });
  // beginInsertRows takes an inclusive range, which an empty page cannot form. With 50 rows and 48
  // new ones it is 50 to 97.
  if (!page.empty()) {
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    endInsertRows();
  }
  loaded_ = true;
  emit changed();
}

QString RoleMembers::removeQuestion(const QString& userId) const {
  for (const auto& u : rows_)
    if (u.userId == userId.toStdString()) {
      const QString name = u.nickname.empty() ? QString::fromStdString(u.username) : members::memberRowName(u);
      return l10n::tr().rmRemoveQuestion(name, roleName());
    }
  return {};
}

// The member is copied out of its row for the call, because rows_ may be reset or grow before the
// service answers. An unknown id does nothing.
void RoleMembers::remove(const QString& userId) {
  provider::Container* c = provider::Container::root();
  const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& u) { return u.userId == userId.toStdString(); });
  if (!c || it == rows_.end() || busy_) return;
  busy_ = true;
  emit changed();
  [](RoleMembers* self, std::shared_ptr<bool> alive, provider::Container* c, std::string communityId,
     std::string roleId, models::UserStruct user) -> QCoro::Task<> {
    bool done = false;
    try {
      co_await mixins::CommunityMixin::removeRoleMembers(*c, communityId, roleId, user);
      done = true;
    } catch (const std::exception&) {
      // Toasted already; the row stays.
    }
    if (!*alive) co_return;
    self->busy_ = false;
    if (done) {
      // Searched again by id, since a reload during the wait may have moved or dropped the row and
      // invalidated the earlier iterator. The removed signal is sent even if the row has already
      // gone.
      const auto at = std::find_if(self->rows_.begin(), self->rows_.end(),
                                   [&](const auto& u) { return u.userId == user.userId; });
      if (at != self->rows_.end()) {
        const int row = int(at - self->rows_.begin());
        self->beginRemoveRows({}, row, row);
        self->rows_.erase(at);
        self->endRemoveRows();
      }
      emit self->removed(QString::fromStdString(user.userId));
    }
    emit self->changed();
  }(this, alive_, c, communityId_.toStdString(), roleId_.toStdString(), *it);
}

// selectedUsers() returns a copy, so the picker is not used again after the call starts.
void RoleMembers::add(RoleMemberList* picked) {
  provider::Container* c = provider::Container::root();
  if (!c || !picked || picked->selectedCount() == 0 || busy_) return;
  busy_ = true;
  emit changed();
  [](RoleMembers* self, std::shared_ptr<bool> alive, provider::Container* c, std::string communityId,
     std::string roleId, std::vector<models::UserStruct> users) -> QCoro::Task<> {
    bool done = false;
    try {
      co_await mixins::CommunityMixin::addRoleMembers(*c, communityId, roleId, users);
      co_await c->notifier(bl::communityRolesSettingsProvider(communityId)).addMemberCount(roleId, int64_t(users.size()));
      done = true;
    } catch (const std::exception&) {
      // Toasted already; the picker stays open with its ticks.
    }
    if (!*alive) co_return;
    self->busy_ = false;
    if (done) {
      // A page that arrived during the wait may already list some of them. The role's count above
      // still rises by the full number picked.
      std::erase_if(users, [&](const models::UserStruct& u) {
        return std::any_of(self->rows_.begin(), self->rows_.end(), [&](const auto& r) { return r.userId == u.userId; });
      });
      if (!users.empty()) {
        self->beginInsertRows({}, int(self->rows_.size()), int(self->rows_.size() + users.size()) - 1);
        self->rows_.insert(self->rows_.end(), users.begin(), users.end());
        self->endInsertRows();
      }
      self->loaded_ = true;
      emit self->changed();
      emit self->added();
    } else {
      emit self->changed();
      emit self->addFailed();
    }
  }(this, alive_, c, communityId_.toStdString(), roleId_.toStdString(), picked->selectedUsers());
}

}  // namespace korvella::app::roles
