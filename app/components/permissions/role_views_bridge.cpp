#include "app/components/permissions/role_views_bridge.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/QJSEngine>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/mixins/community_mixins.h"
#include "app/permissions/permission_ext.h"
#include "app/permissions/role_views.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::app::permissions {

namespace {

models::RolePtr heldRole(const QString& communityId, const QString& roleId) {
  auto* root = provider::Container::root();
  if (!root || roleId.isEmpty()) return nullptr;
  const auto* role = root->read(bl::rolesProvider).find(roleId.toStdString());
  if (!role || !*role || (*role)->communityId != communityId.toStdString()) return nullptr;
  return *role;
}

QVariantMap roleEntry(const models::RoleStruct& r) {
  return {{"roleId", QString::fromStdString(r.roleId)},
          {"name", QString::fromStdString(r.name)},
          {"color", QColor::fromRgba(r.color.argb)},
          {"type", int(r.type)},
          {"mentionable", r.mentionable},
          {"deletable", roleDeletable(r.type)}};
}

uint64_t bitsOf(const QString& decimal) {
  bool ok = false;
  const qulonglong v = decimal.toULongLong(&ok);
  return ok ? uint64_t(v) : 0;
}

bool validPermission(int p) { return p >= 0 && p < bl::kPermissionCount; }

}  // namespace

QVariantMap RoleViews::role(const QString& communityId, const QString& roleId) const {
  const models::RolePtr r = heldRole(communityId, roleId);
  return r ? roleEntry(*r) : QVariantMap();
}

QVariantList RoleViews::rolesOf(const QString& communityId, const QStringList& roleIds) const {
  QVariantList out;
  for (const QString& id : roleIds)
    if (const models::RolePtr r = heldRole(communityId, id)) out.push_back(roleEntry(*r));
  return out;
}

QString RoleViews::memberCountText(int count) const { return l10n::tr().numMembers(count); }

QString RoleViews::bitOf(int permission) const {
  return validPermission(permission) ? QString::number(bl::PermissionX::value(bl::Permission(permission))) : QString();
}

int RoleViews::switchValue(int permission, const QString& allow, const QString& deny) const {
  if (!validPermission(permission)) return int(PermissionSwitchValue::neutral);
  return int(permissionSwitchValue(bl::Permission(permission), {bitsOf(allow), bitsOf(deny)}));
}

QVariantMap RoleViews::applySwitch(int permission, int choice, const QString& allow, const QString& deny) const {
  OverwriteBits bits{bitsOf(allow), bitsOf(deny)};
  if (validPermission(permission) && choice >= 0 && choice <= 2)
    bits = applyPermissionSwitch(bl::Permission(permission), PermissionSwitchValue(choice), bits);
  return {{"allow", QString::number(bits.allow)}, {"deny", QString::number(bits.deny)}};
}

QString RoleViews::switchText(int value) const {
  const auto& t = l10n::tr();
  switch (PermissionSwitchValue(value)) {
    case PermissionSwitchValue::allow:
      return t.permissionSwitchAllow();
    case PermissionSwitchValue::deny:
      return t.permissionSwitchDeny();
    case PermissionSwitchValue::neutral:
      break;
  }
  return t.permissionSwitchNeutral();
}

QVariantMap RoleViews::channelWording(int permission, int channelType) const {
  if (!validPermission(permission)) return {};
  const PermissionDesc d =
      PermissionExt::getDescForChannel(bl::Permission(permission), models::ChannelType(channelType));
  return {{"title", d.title}, {"description", d.description}};
}

void RoleViews::confirmDelete(const QString& communityId, const QString& roleId, const QJSValue& onDeleted) {
  const models::RolePtr r = heldRole(communityId, roleId);
  if (!r || !roleDeletable(r->type)) return;
  components::ConfirmationOptions options;
  options.dangerous = true;
  components::DialogAction::Action onOk = [this, alive = std::weak_ptr<bool>(alive_), c = communityId.toStdString(),
                                           id = roleId.toStdString(), done = onDeleted]() -> QCoro::Task<void> {
    if (alive.expired()) return []() -> QCoro::Task<void> { co_return; }();
    return deleteThenTell(c, id, done);
  };
  [](QCoro::Task<std::optional<bool>> asked) -> QCoro::Task<> {
    try {
      co_await std::move(asked);
    } catch (const std::exception& e) {
      log::info(std::string("delete role: ") + e.what());
    }
  }(components::showConfirmationDialog(nullptr, std::move(onOk),
                                             l10n::tr().roleDeleteConfirm(QString::fromStdString(r->name)), QString(),
                                             options));
}

QCoro::Task<void> RoleViews::deleteThenTell(std::string communityId, std::string roleId, QJSValue onDeleted) {
  std::weak_ptr<bool> alive = alive_;
  auto* root = provider::Container::root();
  if (!root) co_return;
  // A refusal raises here: its toast is shown and the confirmation stays.
  co_await bl::deleteRole(communityId, roleId, *root);
  if (!alive.expired() && onDeleted.isCallable()) onDeleted.call();
}

void RoleViews::save(const QString& communityId, const QString& roleId, const QVariantMap& changes,
                     const QJSValue& onSaved, const QJSValue& onFailed) {
  const models::RolePtr r = heldRole(communityId, roleId);
  auto* root = provider::Container::root();
  if (!r || !root) return;
  Json patch = Json::object();
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    const QVariant& v = it.value();
    if (it.key() == QLatin1String("color"))
      patch["color"] = int64_t(v.value<QColor>().rgba() & 0xFFFFFFu);
    else if (v.typeId() == QMetaType::Bool)
      patch[it.key().toStdString()] = v.toBool();
    else
      patch[it.key().toStdString()] = v.toString().toStdString();
  }
  [](std::weak_ptr<bool> alive, QPointer<QJSEngine> engine, provider::Container* c, std::string community, Json patch,
     models::RoleStruct role, QJSValue saved, QJSValue failed) -> QCoro::Task<> {
    models::RolePtr next;
    try {
      next = co_await mixins::CommunityMixin::modifyRole(*c, community, std::move(patch), std::move(role));
    } catch (const std::exception& e) {
      log::info(std::string("save role: ") + e.what());
    }
    if (alive.expired() || !engine) co_return;
    if (next && saved.isCallable()) {
      saved.call({engine->toScriptValue(roleEntry(*next))});
    } else if (!next && failed.isCallable()) {
      failed.call();
    }
  }(alive_, QPointer<QJSEngine>(qjsEngine(this)), root, communityId.toStdString(), std::move(patch), *r, onSaved,
                                                               onFailed);
}

}  // namespace korvella::app::permissions
