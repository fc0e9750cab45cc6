/*
 * Backs the two role pages: a list that filters, reorders, deletes and creates roles, and an
 * editor that shows one entry and saves it. Both read the shared roles state from the root
 * provider container and send changes through coroutines. In the list, reload() fills editable_,
 * show() filters that into shown_, and the rows are served from shown_. In the editor, select()
 * picks an entry, readRole() fetches its record and bumps the revision, and runSave() wraps a save
 * with the busy flag and a result signal. Coroutines hold a copy of alive_, which the destructor
 * clears, and check it before touching the object.
 */
#include "role_settings_web.h"

#include <QtCore/QLocale>

#include <algorithm>

#include "app/mixins/community_mixins.h"
#include "app/pages/roles/role_edit_pages.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "extensions/src/logger.h"

namespace korvella::webpc::settings {

namespace {
QString text(const std::string& s) { return QString::fromStdString(s); }
const char* kOwnerEntry = "owner";
}  // namespace

// Grouping is English whatever the interface language: 1234 becomes "1,234" before the localized
// text wraps it. Zero or less reads as no members.
QString roleMemberCountText(int64_t count) {
  const auto& t = l10n::tr();
  if (count <= 0) return t.rwNoMembers();
  if (count == 1) return t.rwOneMember();
  return t.rwMembers(QLocale(QLocale::English).toString(qlonglong(count)));
}

std::vector<models::RolePtr> editableRolesFor(const std::vector<models::RolePtr>& sortedOthers, bool isOwner,
                                              uint64_t bits, const models::RolePtr& highest) {
  if (isOwner || (bits & bl::PermissionX::admin) != 0) return sortedOthers;
  // Without a highest role there is no position to compare with, so manageRoles alone grants
  // nothing.
  if ((bits & bl::PermissionX::manageRoles) == 0 || !highest) return {};
  std::vector<models::RolePtr> out;
  // Strictly below: with one's highest role at position 5, a role at 4 is kept and another at 5 is
  // left out.
  for (const auto& r : sortedOthers)
    if (r->position < highest->position) out.push_back(r);
  return out;
}

std::vector<std::string> moveRoleBefore(std::vector<std::string> ids, const std::string& dragged,
                                        const std::string& target) {
  const auto from = std::find(ids.begin(), ids.end(), dragged);
  if (from == ids.end() || dragged == target) return ids;
  // Checked before the erase, so a missing target leaves the list whole rather than short of the
  // dragged id.
  if (!target.empty() && std::find(ids.begin(), ids.end(), target) == ids.end()) return ids;
  ids.erase(from);
  // Searched again because the erase shifted the elements. Moving a before c in [a, b, c] leaves
  // [b, c] and then gives [b, a, c]; moving a before b gives the input back.
  const auto at = target.empty() ? ids.end() : std::find(ids.begin(), ids.end(), target);
  ids.insert(at, dragged);
  return ids;
}

// A tab keeps its number when others are left out: a bot role gets 0 and 1, a system entry just 1.
QVariantList roleEditorTabs(bool systemEntry, bool bot) {
  const auto& t = l10n::tr();
  QVariantList out;
  auto add = [&](const QString& label, int index) { out << QVariantMap{{"label", label}, {"index", index}}; };
  if (!systemEntry) add(t.rwOverview(), 0);
  add(t.rwPermissionSettings(), 1);
  if (!systemEntry && !bot) add(t.rwMemberManagement(), 2);
  return out;
}

int roleEditorTab(int wanted, bool systemEntry, bool bot) {
  if (systemEntry) return 1;
  if (wanted == 2 && bot) return 1;
  return std::clamp(wanted, 0, 2);
}

// ---- RoleListWebModel ----

RoleListWebModel::RoleListWebModel(QObject* parent) : MovingListModel(parent) {}
RoleListWebModel::~RoleListWebModel() { *alive_ = false; }

int RoleListWebModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }

QVariant RoleListWebModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(shown_.size())) return {};
  const models::RoleStruct& r = *shown_[size_t(index.row())];
  switch (role) {
    case RoleIdRole:
      return text(r.roleId);
    case NameRole:
      return text(r.name);
    case ColorRole:
      // The alpha byte is forced to opaque, so a stored 0x003366CC is drawn as 0xFF3366CC instead
      // of invisibly.
      return QColor::fromRgba(uint32_t(r.color.argb) | 0xFF000000u);
    case CountTextRole: {
      // Unknown until the counts first arrive: no row claims "no members" meanwhile.
      if (!counts_) return QString();
      const auto it = counts_->find(r.roleId);
      return roleMemberCountText(it == counts_->end() ? 0 : it->second);
    }
    case DeletableRole:
      return !readOnly_ && r.type == models::CommunityRoleType::normal;
    case BotRole:
      return r.type == models::CommunityRoleType::bot;
    default:
      return {};
  }
}

QHash<int, QByteArray> RoleListWebModel::roleNames() const {
  return {{RoleIdRole, "roleId"},         {NameRole, "name"},           {ColorRole, "roleColor"},
          {CountTextRole, "countText"},   {DeletableRole, "deletable"}, {BotRole, "bot"}};
}

void RoleListWebModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // Drops the former community's counts, so they do not appear beside the new rows.
  counts_.reset();
  provider::Container* c = provider::Container::root();
  if (c && !id.isEmpty()) {
    auto take = [this](const provider::AsyncValue<bl::RoleMemberCounts>& v) {
      if (!v.hasValue()) return;  // the last known counts while reloading or after a failure
      counts_ = v.value();
      if (!shown_.empty()) emit dataChanged(index(0), index(int(shown_.size()) - 1), {CountTextRole});
    };
    // Later changes arrive through this listener, the present value through the read that follows.
    // The assignment replaces the former community's watch.
    countsWatch_ = c->listen(bl::communityRolesSettingsProvider(id.toStdString()),
                             [take](const auto*, const provider::AsyncValue<bl::RoleMemberCounts>& v) { take(v); });
    take(c->read(bl::communityRolesSettingsProvider(id.toStdString())));
  }
  reload();
}

void RoleListWebModel::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  show();
}

void RoleListWebModel::reload() {
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty()) return;
  const std::string id = communityId_.toStdString();
  const auto sorted = bl::RolesSelector::forCommunitySorted(c->read(bl::rolesProvider), id).others;
  const app::roles::SignedInStanding s = app::roles::signedInStanding(*c, id);
  ownerUser_ = s.isOwner;
  editable_ = editableRolesFor(sorted, s.isOwner, s.bits, s.highest);
  // Also true for someone who has manageRoles but no role beneath their own.
  readOnly_ = editable_.empty();
  // Without the right to change any role the list is still shown, read-only.
  if (readOnly_) editable_ = sorted;
  show();
}

// Has to run after a change to editable_ or the keyword, since data() and rowCount() look at
// shown_ alone.
void RoleListWebModel::show() {
  std::vector<models::RolePtr> next;
  const QString needle = keyword_.trimmed();
  for (const auto& r : editable_)
    if (needle.isEmpty() || text(r->name).contains(needle, Qt::CaseInsensitive)) next.push_back(r);
  // A drop moves one row: the list moves one delegate instead of building them all again.
  replaceRows(shown_, std::move(next), [](const models::RolePtr& r) { return r->roleId; });
  emit changed();
}

bool RoleListWebModel::accepts(const QString& draggedId, const QString& targetId) const {
  // A filtered list holds part of the roles, so an order taken from it would lack the hidden ones.
  // moving_ keeps a second order from starting before the first is answered.
  if (readOnly_ || !keyword_.trimmed().isEmpty() || moving_ || draggedId == targetId) return false;
  auto listed = [&](const QString& id) {
    return std::any_of(shown_.begin(), shown_.end(), [&](const auto& r) { return text(r->roleId) == id; });
  };
  return listed(draggedId) && (targetId.isEmpty() || listed(targetId));
}

void RoleListWebModel::move(const QString& draggedId, const QString& targetId) {
  provider::Container* c = provider::Container::root();
  if (!c || !accepts(draggedId, targetId)) return;
  std::vector<std::string> ids;
  for (const auto& r : shown_) ids.push_back(r->roleId);
  const auto order = moveRoleBefore(ids, draggedId.toStdString(), targetId.toStdString());
  if (order == ids) return;  // dropped on itself or on the place it holds: nothing to send
  std::vector<models::RolePtr> moved;
  for (const auto& id : order)
    moved.push_back(*std::find_if(shown_.begin(), shown_.end(), [&](const auto& r) { return r->roleId == id; }));
  // Kept for a refusal, hence copied before editable_ takes the new order.
  const std::vector<models::RolePtr> before = editable_;
  editable_ = moved;
  moving_ = true;
  show();
  // The lambda captures nothing and gets its state as parameters: a coroutine copies those into
  // its frame, while captures would die with the temporary lambda at the end of this statement.
  [](RoleListWebModel* self, std::shared_ptr<bool> alive, provider::Container* c, std::string communityId,
     std::vector<models::RolePtr> roles, std::vector<models::RolePtr> before) -> QCoro::Task<> {
    bool done = false;
    try {
      co_await mixins::CommunityMixin::reorderRoles(*c, communityId, roles);
      done = true;
    } catch (const std::exception&) {
      // Toasted already.
    }
    if (!*alive) co_return;
    self->moving_ = false;
    // A refused order puts the old one back: the service and the roles state still hold it.
    if (!done) self->editable_ = std::move(before);
    self->show();
    // Emitted after a refusal as well: it tells that the move is over, not that it succeeded.
    emit self->moved();
  }(this, alive_, c, communityId_.toStdString(), std::move(moved), before);
}

// Searches editable_ rather than shown_, so a role hidden by the keyword still has its name. An
// unknown id gives an empty string.
QString RoleListWebModel::roleName(const QString& roleId) const {
  for (const auto& r : editable_)
    if (text(r->roleId) == roleId) return text(r->name);
  return {};
}

QString RoleListWebModel::deleteQuestion(const QString& roleId) const {
  return l10n::tr().rwDeleteQuestion(roleName(roleId));
}

void RoleListWebModel::deleteRole(const QString& roleId) {
  provider::Container* c = provider::Container::root();
  if (!c || readOnly_) return;
  [](RoleListWebModel* self, std::shared_ptr<bool> alive, provider::Container* c, std::string communityId,
     std::string roleId) -> QCoro::Task<> {
    try {
      co_await bl::deleteRole(communityId, roleId, *c);
    } catch (const std::exception&) {
      co_return;  // toasted; the list stays
    }
    if (!*alive) co_return;
    std::erase_if(self->editable_, [&](const auto& r) { return r->roleId == roleId; });
    self->show();
  }(this, alive_, c, communityId_.toStdString(), roleId.toStdString());
}

void RoleListWebModel::createRole() {
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty()) return;
  [](RoleListWebModel* self, std::shared_ptr<bool> alive, provider::Container* c,
     std::string communityId) -> QCoro::Task<> {
    models::RolePtr role;
    try {
      role = co_await mixins::CommunityMixin::createDefaultRole(*c, communityId);
    } catch (const std::exception&) {
      co_return;  // toasted; no editor opens
    }
    // Created and stored even when the page went meanwhile; only a page still shown opens the editor.
    if (!*alive || !role) co_return;
    // The list is refreshed before the signal, so a handler of created already works with the
    // reread roles.
    self->reload();
    emit self->created(text(role->roleId));
  }(this, alive_, c, communityId_.toStdString());
}

// ---- RoleEditorWebModel ----

RoleEditorWebModel::RoleEditorWebModel(QObject* parent) : QObject(parent) {}
RoleEditorWebModel::~RoleEditorWebModel() { *alive_ = false; }

// The community id also decides which entry counts as everyone, so the record is read again
// although selectedId_ stays.
void RoleEditorWebModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  provider::Container* c = provider::Container::root();
  if (c)
    rolesWatch_ = c->listen(bl::rolesProvider, [this](const auto*, const auto&) { readRole(); });
  readRole();
}

bool RoleEditorWebModel::ownerEntry() const { return selectedId_ == QLatin1String(kOwnerEntry); }

// tab_ keeps the wish and the fallback is applied on reading: with tab 2 wished, a bot role shows
// 1 and the next normal role shows 2 again.
int RoleEditorWebModel::tab() const { return roleEditorTab(tab_, systemEntry(), bot()); }

void RoleEditorWebModel::select(const QString& id, int tab) {
  if (id == selectedId_ && (tab < 0 || tab == tab_)) return;
  selectedId_ = id;
  if (tab >= 0) tab_ = tab;
  if (systemEntry()) tab_ = 1;
  // Forgetting the record and bumping the revision restarts the tabs, even when the same entry is
  // selected again with another tab.
  role_.reset();
  ++revision_;
  readRole();
  // Needed besides the emit in readRole(), which returns early when there is no record, as for the
  // owner entry.
  emit changed();
}

void RoleEditorWebModel::setTab(int tab) {
  if (tab == tab_) return;
  tab_ = tab;
  emit changed();
}

void RoleEditorWebModel::readRole() {
  provider::Container* c = provider::Container::root();
  models::RolePtr now;
  if (c && !ownerEntry() && !selectedId_.isEmpty())
    now = bl::RolesSelector::role(c->read(bl::rolesProvider), selectedId_.toStdString());
  // Compares pointers, not fields, so a replaced record counts as a change. The revision test lets
  // the very first read through even when it finds nothing.
  if (now == role_ && revision_ > 0) return;
  role_ = now;
  ++revision_;
  emit changed();
}

QString RoleEditorWebModel::title() const {
  const QString shown = ownerEntry() ? l10n::tr().rlOwner() : everyoneEntry() ? l10n::tr().rlEveryone() : name();
  return l10n::tr().rwEditRoles(shown);
}

QString RoleEditorWebModel::name() const { return role_ ? text(role_->name) : QString(); }

// Drops the alpha byte: 0xFF3366CC gives 0x3366CC, which is 3368652.
double RoleEditorWebModel::color() const { return role_ ? double(uint32_t(role_->color.argb) & 0xFFFFFFu) : 0; }

// Passed as text because a QML number is a double, exact only up to 2^53, and would lose bits of a
// 64-bit set.
QString RoleEditorWebModel::permissions() const {
  if (ownerEntry()) return QString::number(~uint64_t(0));
  return role_ ? QString::number(role_->permissions) : QStringLiteral("0");
}

void RoleEditorWebModel::runSave(QCoro::Task<> save) {
  busy_ = true;
  emit changed();
  // A refusal is toasted by the call; the tab keeps what the user changed for a retry or a cancel.
  [](RoleEditorWebModel* self, std::shared_ptr<bool> alive, QCoro::Task<> save) -> QCoro::Task<> {
    bool done = false;
    try {
      co_await std::move(save);
      done = true;
    } catch (const std::exception&) {
    }
    if (!*alive) co_return;
    // Busy ends before the result is signalled, so a handler of saved or saveFailed can start the
    // next save.
    self->busy_ = false;
    emit self->changed();
    if (done)
      emit self->saved();
    else
      emit self->saveFailed();
  }(this, alive_, std::move(save));
}

void RoleEditorWebModel::savePermissions(const QString& permissions) {
  provider::Container* c = provider::Container::root();
  bool ok = false;
  const uint64_t bits = permissions.toULongLong(&ok);
  // Text that is no decimal number or does not fit 64 bits is dropped without a signal. busy_ is
  // checked before the call below because a QCoro task starts running as soon as it is created.
  if (!c || !role_ || !ok || busy_) return;
  runSave(c->notifier(bl::rolesProvider).modifyPermissions(role_, bits));
}

void RoleEditorWebModel::saveBase(const QVariantMap& changes) {
  provider::Container* c = provider::Container::root();
  if (!c || !role_ || changes.isEmpty() || busy_) return;
  Json body = Json::object();
  // Copies the known fields with the JSON type of each and ignores other keys.
  for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
    if (it.key() == QLatin1String("name")) body["name"] = it.value().toString().toStdString();
    if (it.key() == QLatin1String("color")) body["color"] = int64_t(it.value().toDouble());
    if (it.key() == QLatin1String("mentionable")) body["mentionable"] = it.value().toBool();
  }
  // Body and role go in by value, so the running save keeps its own copies when role_ is replaced
  // meanwhile.
  runSave([](provider::Container* c, std::string communityId, Json body, models::RoleStruct role) -> QCoro::Task<> {
    co_await mixins::CommunityMixin::modifyRole(*c, std::move(communityId), std::move(body), std::move(role));
  }(c, communityId_.toStdString(), std::move(body), *role_));
}

}  // namespace korvella::webpc::settings
