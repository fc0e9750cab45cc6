/*
 * Backs the pages that edit a role's permissions, its form, the order of roles and the choice of a
 * role for a channel. Each page model reads its ids from the top route when it is built, and the
 * editing pages compare the role with the signed-in user's standing to decide what may change.
 * Requests run as detached coroutines: a busy flag goes up, the call is awaited, and on success
 * the page closes with a result for the page below. The models share an `alive_` flag with the
 * coroutines that come back to them, which must be checked before the model is touched again.
 */
#include "app/pages/roles/role_edit_pages.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include "app/mixins/community_mixins.h"
#include "app/pages/roles/role_decisions.h"
#include "app/permissions/permission_ext.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/text_utils.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::app::roles {

namespace {

// Text that is empty, not a number or too large for 64 bits reads as the empty set.
uint64_t parseSet(const QString& text) {
  bool ok = false;
  const uint64_t v = text.toULongLong(&ok);
  return ok ? v : 0;
}

// Null without a container, so a caller that gets a role also knows that the container exists.
models::RolePtr storedRole(provider::Container* c, const QString& roleId) {
  return c ? bl::RolesSelector::role(c->read(bl::rolesProvider), roleId.toStdString()) : nullptr;
}

void popWith(const QVariant& value) {
  if (router::Router* router = utils::rootRouter()) router->pop(value);
}

}  // namespace

SignedInStanding signedInStanding(provider::Container& c, const std::string& communityId) {
  SignedInStanding s;
  const std::string me = bl::loggedInUserId();
  const auto& community = c.read(bl::communityProvider(bl::CommunityKey{communityId}));
  // The check for an empty id keeps a signed-out user from matching a community whose owner id is
  // empty.
  s.isOwner = community && !me.empty() && community->ownerId == me;
  s.highest = c.read(bl::highestRoleProvider(std::make_pair(me, communityId)));
  s.bits = bl::PermissionCalculator::computeCommunityPermission(communityId);
  return s;
}

// ---- RolePermissionsContent ----

RolePermissionsContent::RolePermissionsContent(QObject* parent) : QObject(parent) {}

void RolePermissionsContent::setPermissions(const QString& set) {
  const uint64_t v = parseSet(set);
  // Writing the same set again stays silent, so a binding that feeds the value back does not go
  // round in circles. `switched` is not sent from here: it reports flips only.
  if (v == set_) return;
  set_ = v;
  emit changed();
}

QVariantList RolePermissionsContent::groups() const {
  // Without a container or a community the editor stays at its defaults, neither owner nor holder
  // of any bit.
  PermissionEditor editor;
  if (provider::Container* c = provider::Container::root(); c && !communityId_.isEmpty()) {
    const SignedInStanding s = signedInStanding(*c, communityId_.toStdString());
    editor = {s.isOwner, s.bits};
  }
  const bool ownerEntry = roleId_ == QLatin1String(kOwnerRoleId);
  QVariantList out;
  // Worked out afresh on each read. The properties share one `changed` signal, so a new filter,
  // role or set makes QML read the whole list again.
  for (const PermissionGroup& g : filterPermissionGroups(filter_)) {
    QVariantList rows;
    for (bl::Permission p : g.permissions) {
      const PermissionDesc d = PermissionExt::getDesc(p);
      rows.push_back(
          QVariantMap{{QStringLiteral("permission"), int(p)},
                      {QStringLiteral("title"), d.title},
                      {QStringLiteral("description"), d.description},
                      {QStringLiteral("on"), bl::PermissionX::hasPermission(p, set_)},
                      {QStringLiteral("enabled"), !readOnly_ && permissionSwitchEnabled(p, ownerEntry, editor)}});
    }
    out.push_back(QVariantMap{{QStringLiteral("title"), g.title}, {QStringLiteral("rows"), rows}});
  }
  return out;
}

void RolePermissionsContent::flip(int permission, bool on) {
  // The number comes from QML, so its range is checked before it is cast to the enum.
  if (permission < 0 || permission >= bl::kPermissionCount) return;
  set_ = switchPermission(set_, bl::Permission(permission), on);
  emit changed();
  // Sent after `set_` is updated, since the text is taken from it.
  emit switched(permissions());
}

// ---- RoleCommunityPermissionsPage ----

RoleCommunityPermissionsPage::RoleCommunityPermissionsPage(QObject* parent) : QObject(parent) {
  communityId_ = topRouteQuery("community-id");
  roleId_ = topRouteQuery("role-id");
  ownerEntry_ = roleId_ == QLatin1String(kOwnerRoleId);
  provider::Container* c = provider::Container::root();
  // The owner entry is no stored role: `role_` stays null, which also makes save() return at once.
  if (ownerEntry_) {
    set_ = bl::permissionAll;
    readOnly_ = true;
  } else if ((role_ = storedRole(c, roleId_))) {
    set_ = role_->permissions;
    // `c` can be used unchecked here, because storedRole() gives no role without a container.
    const SignedInStanding s = signedInStanding(*c, communityId_.toStdString());
    readOnly_ = !roleEditable(*role_, s.isOwner, s.highest);
  }
}

// The coroutine in save() holds its own reference to this flag, so it can still read it after the
// page is gone.
RoleCommunityPermissionsPage::~RoleCommunityPermissionsPage() { *alive_ = false; }

QString RoleCommunityPermissionsPage::title() const {
  if (ownerEntry_) return l10n::tr().rlOwner();
  return l10n::tr().rlRoles();
}

QString RoleCommunityPermissionsPage::subtitle() const {
  if (ownerEntry_ || !role_) return {};
  // The everyone role carries the community's id as its own.
  return roleId_ == communityId_ ? l10n::tr().rlEveryone() : QString::fromStdString(role_->name);
}

void RoleCommunityPermissionsPage::setPermissions(const QString& set) {
  const uint64_t v = parseSet(set);
  // The first write counts as an edit even if it equals the stored set; after that, equal writes
  // are dropped.
  if (v == set_ && edited_) return;
  set_ = v;
  edited_ = true;  // once anything was switched, even back, leaving asks
  emit changed();
}

void RoleCommunityPermissionsPage::save() {
  provider::Container* c = provider::Container::root();
  // `saving_` keeps a second press from sending a second request.
  if (!role_ || !c || saving_ || readOnly_) return;
  // An empty result tells the page below that nothing was updated.
  if (set_ == role_->permissions) {
    popWith({});
    return;
  }
  // Raised before the coroutine starts, so that the page shows it while the request is under way.
  saving_ = true;
  emit changed();
  // Everything is passed as a parameter and nothing captured. Parameters are copied into the
  // coroutine's frame, while captures would live in the lambda object, which is gone once this
  // statement ends. The set is thus the one at the time of the press, whatever is switched later.
  [](RoleCommunityPermissionsPage* self, std::shared_ptr<bool> alive, provider::Container* c, models::RolePtr role,
     uint64_t set) -> QCoro::Task<> {
    bool ok = false;
    try {
      co_await c->notifier(bl::rolesProvider).modifyPermissions(role, set);
      ok = true;
    } catch (const std::exception&) {
      // Toasted; the page keeps the switches.
    }
    // Must come before any use of `self`. It also skips the pop: if the user has already left,
    // popping would close some other page.
    if (!*alive) co_return;
    self->saving_ = false;
    emit self->changed();
    // Comes last, so the model is not touched once its page has been told to close.
    if (ok) popWith(QVariantMap{{QStringLiteral("updated"), QString::number(set)}});
  }(this, alive_, c, role_, set_);
}

// ---- ModifyRolePageModel ----

ModifyRolePageModel::ModifyRolePageModel(QObject* parent) : QObject(parent) {
  communityId_ = topRouteQuery("community-id");
  provider::Container* c = provider::Container::root();
  role_ = storedRole(c, topRouteQuery("role-id"));
  if (role_ && c) {
    // The standing is read once, on opening; `readOnly_` does not follow later changes of the
    // user's roles.
    const SignedInStanding s = signedInStanding(*c, communityId_.toStdString());
    readOnly_ = !roleEditable(*role_, s.isOwner, s.highest);
  }
}

ModifyRolePageModel::~ModifyRolePageModel() { *alive_ = false; }

QString ModifyRolePageModel::title() const { return role_ ? QString::fromStdString(role_->name) : QString(); }

// The colour travels as a double because an opaque one does not fit a signed 32-bit int:
// 0xFF95A5A6 is 4287997350. A double holds every 32-bit value exactly, and save() casts it back to
// an integer.
QVariantMap ModifyRolePageModel::initial() const {
  if (!role_) return {};
  return {{QStringLiteral("name"), QString::fromStdString(role_->name)},
          {QStringLiteral("color"), double(role_->color.argb & 0xFFFFFFu)},
          {QStringLiteral("mentionable"), role_->mentionable}};
}

bool ModifyRolePageModel::deletable() const {
  // Bot roles and the everyone role fail the type test, so neither can be deleted from here.
  return role_ && role_->type == models::CommunityRoleType::normal && !readOnly_;
}

void ModifyRolePageModel::save(const QVariantMap& changes) {
  provider::Container* c = provider::Container::root();
  if (!role_ || !c || busy_ || readOnly_ || changes.isEmpty()) return;
  Json body = Json::object();
  // The body holds only the fields that were changed, and keys other than these three are ignored.
  for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
    if (it.key() == QLatin1String("name")) body["name"] = it.value().toString().toStdString();
    if (it.key() == QLatin1String("color")) body["color"] = int64_t(it.value().toDouble());
    if (it.key() == QLatin1String("mentionable")) body["mentionable"] = it.value().toBool();
  }
  busy_ = true;
  emit changed();
  // The role is passed as a copy of the stored one, so the request does not depend on the page's
  // pointer.
  [](ModifyRolePageModel* self, std::shared_ptr<bool> alive, provider::Container* c, std::string communityId, Json body,
     models::RoleStruct role) -> QCoro::Task<> {
    // Stays null when the call throws, which is how the end of the coroutine tells failure from
    // success.
    models::RolePtr saved;
    try {
      saved = co_await mixins::CommunityMixin::modifyRole(*c, communityId, std::move(body), std::move(role));
    } catch (const std::exception&) {
      // Toasted; the form stays as edited.
    }
    if (!*alive) co_return;
    self->busy_ = false;
    emit self->changed();
    if (saved) popWith(QVariantMap{{QStringLiteral("updated"), QString::fromStdString(saved->roleId)}});
  }(this, alive_, c, communityId_.toStdString(), std::move(body), *role_);
}

void ModifyRolePageModel::deleteRole() {
  provider::Container* c = provider::Container::root();
  // Saving and deleting share `busy_`, so one cannot start while the other runs. deletable()
  // covers the read-only case.
  if (!role_ || !c || busy_ || !deletable()) return;
  busy_ = true;
  emit changed();
  [](ModifyRolePageModel* self, std::shared_ptr<bool> alive, provider::Container* c, std::string communityId,
     std::string roleId) -> QCoro::Task<> {
    bool ok = false;
    try {
      co_await bl::deleteRole(communityId, roleId, *c);
      ok = true;
    } catch (const std::exception&) {
    }
    if (!*alive) co_return;
    self->busy_ = false;
    emit self->changed();
    // The key differs from the one save() uses, so the page below can tell a deleted role from an
    // updated one.
    if (ok) popWith(QVariantMap{{QStringLiteral("deleted"), QString::fromStdString(roleId)}});
  }(this, alive_, c, communityId_.toStdString(), role_->roleId);
}

void ModifyRolePageModel::openPermissions() {
  // Open to read-only roles too; the permission page works out for itself whether its switches
  // move.
  if (!role_) return;
  if (router::Router* router = utils::rootRouter()) {
    const routes::RoleCommunityPermissionsRoute route{communityId_, QString::fromStdString(role_->roleId)};
    router->pushLocation(route.location(), route.extraValue());
  }
}

void ModifyRolePageModel::openMembers() {
  // Bot roles have no way to the member page from here.
  if (!role_ || isBot()) return;
  if (router::Router* router = utils::rootRouter()) {
    const routes::CommunityRoleSettingsMembersRoute route{communityId_, QString::fromStdString(role_->roleId)};
    router->pushLocation(route.location(), route.extraValue());
  }
}

// ---- CommunityRolesReorderPageModel ----

CommunityRolesReorderPageModel::CommunityRolesReorderPageModel(QObject* parent) : QObject(parent) {
  communityId_ = topRouteQuery("community-id");
  provider::Container* c = provider::Container::root();
  // The list then stays empty, and save() does nothing for an empty list.
  if (!c || communityId_.isEmpty()) return;
  const std::string id = communityId_.toStdString();
  const SignedInStanding s = signedInStanding(*c, id);
  // Roles above the user's highest one are left out before the rows are filled, so they can be
  // neither dragged nor sent by save().
  rows_.setRoles(canEditRolesList(bl::RolesSelector::forCommunitySorted(c->read(bl::rolesProvider), id).others,
                                  s.isOwner, s.highest));
  // Kept in a member so that the subscription lasts as long as the page model.
  counts_ = rows_.followCounts(id);
}

CommunityRolesReorderPageModel::~CommunityRolesReorderPageModel() { *alive_ = false; }

void CommunityRolesReorderPageModel::move(int from, int to) {
  rows_.move(from, to);
  // The signal goes out for the first drop only, since `moved_` does not go back to false.
  if (!moved_) {
    moved_ = true;  // also when dropped back where it was
    emit changed();
  }
}

void CommunityRolesReorderPageModel::deleteRole(const QString& roleId) {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  // The row goes only after the service has deleted the role, and only if the page is still there.
  // Unlike save(), this leaves the page open.
  [](CommunityRolesReorderPageModel* self, std::shared_ptr<bool> alive, provider::Container* c, std::string communityId,
     std::string roleId) -> QCoro::Task<> {
    try {
      co_await bl::deleteRole(communityId, roleId, *c);
    } catch (const std::exception&) {
      co_return;  // toasted; the row stays
    }
    if (*alive) self->rows_.remove(roleId);
  }(this, alive_, c, communityId_.toStdString(), roleId.toStdString());
}

void CommunityRolesReorderPageModel::save() {
  provider::Container* c = provider::Container::root();
  if (!c || busy_ || rows_.count() == 0) return;
  busy_ = true;
  emit changed();
  // The roles are copied in the order they have now, so a drag during the request does not alter
  // what is sent.
  [](CommunityRolesReorderPageModel* self, std::shared_ptr<bool> alive, provider::Container* c, std::string communityId,
     std::vector<models::RolePtr> roles) -> QCoro::Task<> {
    bool ok = false;
    try {
      co_await mixins::CommunityMixin::reorderRoles(*c, communityId, std::move(roles));
      ok = true;
    } catch (const std::exception&) {
      // Toasted; the page keeps its order and no local position moved.
    }
    if (!*alive) co_return;
    self->busy_ = false;
    emit self->changed();
    if (ok) popWith(QVariantMap{{QStringLiteral("refresh"), true}});
  }(this, alive_, c, communityId_.toStdString(), rows_.roles());
}

// ---- RoleSelectionPageModel ----

RoleSelectionPageModel::RoleSelectionPageModel(QObject* parent) : QObject(parent) {
  communityId_ = topRouteQuery("community-id");
  channelId_ = topRouteQuery("channel-id");
  // Comes after both ids are set, because the offered roles depend on the community and the
  // channel.
  refresh();
}

RoleSelectionPageModel::~RoleSelectionPageModel() { *alive_ = false; }

void RoleSelectionPageModel::refresh() {
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty()) return;
  // `offered_` keeps the full list and `rows_` what is shown, so a refresh also undoes the last
  // search.
  offered_ = mixins::RoleSelectionMixin::getRoleData(*c, communityId_.toStdString(), channelId_.toStdString());
  rows_.setRoles(offered_);
}

void RoleSelectionPageModel::search(const QString& text) {
  // Filters the full list and not the rows on screen, so a second search is not narrowed by the
  // first.
  std::vector<models::RolePtr> shown;
  for (const auto& r : offered_)
    if (bl::fuzzyContains(QString::fromStdString(r->name), text)) shown.push_back(r);
  rows_.setRoles(std::move(shown));
}

void RoleSelectionPageModel::pick(const QString& roleId) {
  provider::Container* c = provider::Container::root();
  const models::RolePtr role = storedRole(c, roleId);
  // The role is looked up in the store again, so one that has been deleted since the list was
  // filled is not picked.
  if (!c || !role) return;
  const std::string channelId = channelId_.toStdString();
  // Worked out before the request starts, from the overwrites as they stand, since the everyone
  // overwrite decides whether viewing is allowed.
  const models::ChannelOverwrite overwrite = pickedRoleOverwrite(c->read(bl::overwritesProvider(channelId)),
                                                                 communityId_.toStdString(), channelId, role->roleId);
  // Not awaited: the editor picks the overwrite up when it arrives. A refusal is told (toasted by the call).
  [](provider::Container* c, std::string channelId, models::ChannelOverwrite overwrite) -> QCoro::Task<> {
    try {
      co_await c->notifier(bl::overwritesProvider(channelId)).userUpdateOverwrite(std::move(overwrite));
    } catch (const std::exception&) {
      // This coroutine holds no pointer to the model, so it needs no `alive_` check and can report
      // a failure after the page has closed.
      design::Toast::instance()->error(l10n::tr().rlOverwriteFailed());
    }
  }(c, channelId, overwrite);
  router::Router* router = utils::rootRouter();
  if (!router) return;
  const routes::ChannelOverwriteRoute route{channelId_, roleId, QString::fromStdString(role->name)};
  // Waits until the pushed editor closes. By then the picked role normally has its overwrite, so
  // the refresh takes it off the list.
  [](router::Router* router, QString location, std::shared_ptr<bool> alive,
     RoleSelectionPageModel* self) -> QCoro::Task<> {
    (void)co_await router->push<QVariant>(location);
    if (*alive) self->refresh();  // every offered role again; the search waits for the next submit
  }(router, route.location(), alive_, this);
}

}  // namespace korvella::app::roles
