/*
 * Feeds a list view with one community's roles in two stages: the offered roles are read when the
 * community id changes, and the shown rows are cut from them again whenever the search changes.
 * Ticks are kept apart from both, as a list of role ids, so a ticked role stays ticked while the
 * search hides it.
 */
#include "app/components/claim_fields/role_picker.h"

#include <QtGui/QColor>

#include "business_layer/src/l10n/app_localizations.h"
#include "provider/src/provider.h"

namespace korvella::app::claim_roles {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::vector<models::RolePtr> offeredRoles(const bl::RolesMap& roles, const std::string& communityId) {
  std::vector<models::RolePtr> out = bl::RolesSelector::forCommunitySorted(roles, communityId).others;
  // Null entries are dropped here because filterRoles() and data() dereference each pointer
  // unchecked.
  std::erase_if(out, [](const models::RolePtr& r) { return !r || r->type == models::CommunityRoleType::bot; });
  return out;
}

std::vector<models::RolePtr> filterRoles(const std::vector<models::RolePtr>& offered, const QString& search) {
  const QString needle = search.trimmed().toLower();
  if (needle.isEmpty()) return offered;
  std::vector<models::RolePtr> out;
  for (const auto& r : offered)
    if (QString::fromStdString(r->name).toLower().contains(needle)) out.push_back(r);
  return out;
}

RolePickerModel::RolePickerModel(QObject* parent) : QAbstractListModel(parent) {}

void RolePickerModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  auto* root = provider::Container::root();
  offered_ = root ? offeredRoles(root->read(bl::rolesProvider), id.toStdString()) : std::vector<models::RolePtr>{};
  refilter();
}

void RolePickerModel::setSearch(const QString& s) {
  // Compared after trimming, so typing a space after "mod" does not reset the list.
  if (s.trimmed() == search_) return;
  search_ = s.trimmed();
  refilter();
}

void RolePickerModel::refilter() {
  beginResetModel();  // a community's roles: a short list
  shown_ = filterRoles(offered_, search_);
  endResetModel();
  // Sent after a community change too, because count and emptyText have this signal as their
  // notifier.
  emit searchChanged();
}

QString RolePickerModel::emptyText() const {
  return search_.isEmpty() ? l10n::tr().crNoRoles() : l10n::tr().crNoRolesFound();
}

void RolePickerModel::setSelection(const QStringList& s) {
  selection_ = s;
  emit selectionChanged();
  // With no rows the last index would be row -1, hence the check. Every shown row is reported,
  // since the new selection may differ in several ids.
  if (!shown_.empty()) emit dataChanged(index(0), index(count() - 1), {TickedRole});
}

void RolePickerModel::toggle(const QString& roleId) {
  QStringList next = selection_;
  if (next.contains(roleId))
    next.removeAll(roleId);
  else
    next.push_back(roleId);
  setSelection(next);
}

QVariant RolePickerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const models::RoleStruct& r = *shown_[size_t(index.row())];
  switch (role) {
    case RoleIdRole: return text(r.roleId);
    case NameRole: return text(r.name);
    // The alpha byte is forced to opaque: 0x00336699 becomes 0xFF336699, which would otherwise be
    // drawn fully transparent.
    case ColorRole: return QColor::fromRgba(r.color.argb | 0xFF000000u);
    case TickedRole: return selection_.contains(text(r.roleId));
    default: return {};
  }
}

QHash<int, QByteArray> RolePickerModel::roleNames() const {
  return {{RoleIdRole, "roleId"}, {NameRole, "name"}, {ColorRole, "roleColor"}, {TickedRole, "ticked"}};
}

}  // namespace korvella::app::claim_roles
