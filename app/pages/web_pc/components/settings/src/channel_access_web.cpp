/*
 * Works out which roles and members can see a channel from its overwrites, and changes that
 * through a queue of pending toggles. The free functions hold the decisions and touch no shared
 * state. The section rebuilds both of its lists from scratch whenever the accessible members or
 * the roles signal a change. The picker stores no access state: it reads overwrites and roles at
 * each question and lays its pending entries over the answer. toggle() fills the queue, apply()
 * sends a copy of it from a detached coroutine, and busy_ keeps the queue still until the results
 * are taken back.
 */
#include "channel_access_web.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/private_channel_members.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/detached_task.h"

namespace korvella::webpc::settings {

namespace {

constexpr uint64_t viewBit = bl::PermissionX::viewChannel;
const uint64_t adminBit = bl::PermissionX::value(bl::Permission::administrator);

bool isAdministrator(const models::RoleStruct& role) { return (role.permissions & adminBit) != 0; }

// The colour comes out as "#rrggbb": an argb of 0x003366CC is made opaque by the OR and gives
// "#3366cc".
QString colorName(const models::RoleStruct& role) { return QColor::fromRgba(role.color.argb | 0xFF000000u).name(); }

}  // namespace

// ---- decisions ----

void PendingAccess::toggle(const AccessTarget& target, bool current, bool wanted) {
  // Targets match on id and isUser together, so a role and a member with the same id keep separate
  // entries.
  auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& e) { return e.first == target; });
  if (wanted == current) {
    if (it != items_.end()) items_.erase(it);
  } else if (it != items_.end()) {
    // Overwriting in place keeps the entry's position, and with it the order of sending.
    it->second = wanted;
  } else {
    items_.emplace_back(target, wanted);
  }
}

// Empty means no pending change, which differs from a pending false; callers fall back to the
// current state with value_or.
std::optional<bool> PendingAccess::wanted(const AccessTarget& target) const {
  for (const auto& [t, w] : items_)
    if (t == target) return w;
  return std::nullopt;
}

void PendingAccess::dropFirst(size_t count) {
  // The clamp keeps the erase within the vector when count exceeds its size.
  items_.erase(items_.begin(), items_.begin() + std::min(count, items_.size()));
}

bool memberHasAccess(bool isOwner, const models::ChannelOverwrite* overwrite) {
  if (isOwner) return true;
  // An overwrite made for a role gives a member nothing, even if it was found under the same id.
  if (!overwrite || !overwrite->isUser) return false;
  return (overwrite->allow & viewBit) != 0;
}

bool roleHasAccess(const models::RoleStruct& role, const models::ChannelOverwrite* overwrite) {
  if (isAdministrator(role)) return true;
  // Without a role overwrite the answer is no, even when the role's own permissions hold the view
  // bit.
  if (!overwrite || overwrite->isUser) return false;
  // For a role that has the bit itself only an unanswered deny hides the channel: allow 0 and deny
  // 0 give true, deny alone gives false, and allow with deny gives true.
  if (role.permissions & viewBit) return ((overwrite->allow | ~overwrite->deny) & viewBit) != 0;
  return (overwrite->allow & viewBit) != 0;
}

// Works on its own copy, so the caller's overwrite is untouched. Starting from allow 0 with view
// denied, wanted true yields view allowed and deny cleared; wanted false from there leaves the bit
// clear in both masks.
models::ChannelOverwrite withViewWanted(models::ChannelOverwrite overwrite, bool wanted) {
  if (wanted)
    overwrite.allow |= viewBit;
  else
    overwrite.allow &= ~viewBit;
  overwrite.deny &= ~viewBit;
  return overwrite;
}

QString keptSelection(const QString& selected, const QString& everyoneId, const QStringList& listed) {
  return listed.contains(selected) ? selected : everyoneId;
}

// ---- access section ----

ChannelAccessSection::ChannelAccessSection(QObject* parent) : QObject(parent) {}
ChannelAccessSection::~ChannelAccessSection() = default;

void ChannelAccessSection::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  watch();
}

void ChannelAccessSection::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  watch();
}

// Runs on every id change. Old subscriptions go first, so the vector holds only those of the
// current pair of ids; while one id is still empty nothing is listened to, and rebuild() then just
// empties the lists.
void ChannelAccessSection::watch() {
  subscriptions_.clear();
  provider::Container* c = provider::Container::root();
  if (c && !channelId_.isEmpty() && !communityId_.isEmpty()) {
    const bl::PrivateChannelMembersKey key{channelId_.toStdString(), communityId_.toStdString(), true};
    subscriptions_.push_back(c->listen(bl::privateChannelAccessibleMembersProvider(key),
                                       [this](const auto*, const auto&) { rebuild(); }));
    subscriptions_.push_back(c->listen(bl::rolesProvider, [this](const auto*, const auto&) { rebuild(); }));
  }
  rebuild();
}

void ChannelAccessSection::rebuild() {
  roles_.clear();
  members_.clear();
  provider::Container* c = provider::Container::root();
  if (c && !channelId_.isEmpty() && !communityId_.isEmpty()) {
    const auto& t = l10n::tr();
    const auto& state = c->read(bl::privateChannelAccessibleMembersProvider(
        bl::PrivateChannelMembersKey{channelId_.toStdString(), communityId_.toStdString(), true}));
    const auto& allRoles = c->read(bl::rolesProvider);
    for (const auto& id : state.roleIds) {
      const models::RolePtr role = bl::RolesSelector::role(allRoles, id);
      // A role id can be listed while rolesProvider has no such role; it is skipped here and
      // returns with the rebuild that the roles listener triggers.
      if (!role) continue;
      const bool admin = std::find(state.adminRoleIds.begin(), state.adminRoleIds.end(), id) != state.adminRoleIds.end();
      roles_ << QVariantMap{{QStringLiteral("id"), QString::fromStdString(id)},
                            {QStringLiteral("name"), QString::fromStdString(role->name)},
                            {QStringLiteral("color"), colorName(*role)},
                            {QStringLiteral("tag"), admin ? t.permTitleAdministrator() : t.rlRoles()},
                            {QStringLiteral("locked"), admin},
                            {QStringLiteral("tooltip"), admin ? t.wcsCannotRemove() : t.cpRemoveRole()}};
    }
    for (const auto& id : state.memberIds) {
      // Member rows carry no name, only the id, so the view has to look up the rest itself.
      const bool owner = id == state.ownerId;
      members_ << QVariantMap{{QStringLiteral("id"), QString::fromStdString(id)},
                              {QStringLiteral("tag"), owner ? t.rlOwner() : QString()},
                              {QStringLiteral("locked"), owner},
                              {QStringLiteral("tooltip"), owner ? t.wcsOwnerNotRemovable() : t.cpRemoveMember()}};
    }
  }
  emit changed();
}

// ---- picker ----

ChannelAccessPicker::ChannelAccessPicker(QObject* parent) : QObject(parent) {}
// The flag is shared with a running apply() task, which may outlive the picker and checks it
// before touching any member.
ChannelAccessPicker::~ChannelAccessPicker() { *alive_ = false; }

void ChannelAccessPicker::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  subscriptions_.clear();
  if (provider::Container* c = provider::Container::root(); c && !id.isEmpty()) {
    subscriptions_.push_back(c->listen(bl::overwritesProvider(id.toStdString()), [this](const auto*, const auto&) { bump(); }));
    subscriptions_.push_back(c->listen(bl::rolesProvider, [this](const auto*, const auto&) { bump(); }));
  }
  bump();
}

// No subscription is renewed here: overwrites are keyed by channel and rolesProvider takes no key,
// so signalling is enough.
void ChannelAccessPicker::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  bump();
}

void ChannelAccessPicker::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  bump();
}

// Calls such as memberSelected() have no notify signal of their own; a binding that also reads
// revision runs again when it moves.
void ChannelAccessPicker::bump() {
  ++revision_;
  emit changed();
}

bool ChannelAccessPicker::isOwner(const std::string& userId) const {
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty()) return false;
  const bl::CommunityState& community = c->read(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}));
  // The empty check stops an empty user id from matching a community whose owner is not known.
  return community && !community->ownerId.empty() && community->ownerId == userId;
}

// The stored state without pending changes. It serves as the baseline for toggle(), so it must not
// consult pending_. An unknown role reads as no access.
bool ChannelAccessPicker::currentState(const AccessTarget& target) const {
  provider::Container* c = provider::Container::root();
  if (!c || channelId_.isEmpty()) return false;
  const models::ChannelOverwrite* overwrite = c->read(bl::overwritesProvider(channelId_.toStdString())).find(target.id);
  if (target.isUser) return memberHasAccess(isOwner(target.id), overwrite);
  const models::RolePtr role = bl::RolesSelector::role(c->read(bl::rolesProvider), target.id);
  return role && roleHasAccess(*role, overwrite);
}

QVariantList ChannelAccessPicker::roles() const {
  QVariantList out;
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty()) return out;
  // A keyword of blanks alone filters nothing.
  const bool filtering = !keyword_.trimmed().isEmpty();
  for (const auto& role : bl::RolesSelector::forCommunitySorted(c->read(bl::rolesProvider), communityId_.toStdString()).others) {
    const QString name = QString::fromStdString(role->name);
    if (filtering && !bl::fuzzyContains(name, keyword_)) continue;
    const AccessTarget target{role->roleId, false};
    const bool current = currentState(target);
    out << QVariantMap{{QStringLiteral("id"), QString::fromStdString(role->roleId)},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("color"), colorName(*role)},
                       {QStringLiteral("selected"), pending_.wanted(target).value_or(current)},
                       {QStringLiteral("enabled"), !isAdministrator(*role)}};
  }
  return out;
}

bool ChannelAccessPicker::memberSelected(const QString& userId) const {
  const AccessTarget target{userId.toStdString(), true};
  return pending_.wanted(target).value_or(currentState(target));
}

bool ChannelAccessPicker::memberEnabled(const QString& userId) const { return !isOwner(userId.toStdString()); }

// Refused while busy, because apply() later removes entries by count from the front; a queue that
// shifted meanwhile would lose the wrong ones. Owners and administrator roles are refused here as
// well, whatever the view shows as enabled.
void ChannelAccessPicker::toggle(const QString& id, bool isUser, bool wanted) {
  provider::Container* c = provider::Container::root();
  if (!c || busy_ || id.isEmpty()) return;
  const AccessTarget target{id.toStdString(), isUser};
  if (isUser) {
    if (!memberEnabled(id)) return;
  } else {
    const models::RolePtr role = bl::RolesSelector::role(c->read(bl::rolesProvider), target.id);
    if (!role || isAdministrator(*role)) return;
  }
  pending_.toggle(target, currentState(target), wanted);
  bump();
}

void ChannelAccessPicker::apply() {
  provider::Container* c = provider::Container::root();
  if (!c || busy_ || channelId_.isEmpty()) return;
  // Nothing to send counts as success, and applied() is then emitted before this call returns.
  if (pending_.items().empty()) {
    emit applied(true);
    return;
  }
  busy_ = true;
  bump();
  // The lambda captures nothing and takes everything as parameters, which are copied into the
  // coroutine frame; captures would die with the lambda object at the first suspension. The loop
  // uses only these copies, so the batch goes on even if the picker is destroyed.
  korvella::runDetached([](provider::Container* c, QPointer<ChannelAccessPicker> self, std::shared_ptr<bool> alive,
                           std::string channelId, std::vector<std::pair<AccessTarget, bool>> items) -> QCoro::Task<> {
    size_t stored = 0;
    bool ok = true;
    for (const auto& [target, wanted] : items) {
      // Afresh each time: an earlier request of this batch may have changed the map.
      auto& notifier = c->notifier(bl::overwritesProvider(channelId));
      const models::ChannelOverwrite* held = c->read(bl::overwritesProvider(channelId)).find(target.id);
      // Copied before the await, since the held pointer may not survive a change of the map. A
      // target without an overwrite starts from a blank one.
      const models::ChannelOverwrite base = held ? *held : models::ChannelOverwrite{0, 0, target.isUser, target.id, channelId};
      try {
        co_await notifier.userUpdateOverwrite(withViewWanted(base, wanted));
      } catch (const dal::HttpBusinessError& e) {
        bl::detail::toastRefusal(e.code, e.message, {});
        ok = false;
      } catch (const std::exception&) {
        ok = false;
      }
      // Stopping at the first failure keeps the stored entries a prefix of the queue. With three
      // items and the second refused, stored is 1 and the last two stay pending.
      if (!ok) break;
      ++stored;
    }
    if (!*alive || !self) co_return;
    self->pending_.dropFirst(stored);
    // The queue and busy_ are settled before bump(), so whoever re-reads on the signal sees the
    // final state, and applied() comes last.
    self->busy_ = false;
    self->bump();
    emit self->applied(ok);
  }(c, QPointer<ChannelAccessPicker>(this), alive_, channelId_.toStdString(), pending_.items()));
}

}  // namespace korvella::webpc::settings
