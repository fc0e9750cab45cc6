/*
 * Works out what the side panel shows about one member and which actions the viewer may take. Once
 * both ids are set, the model subscribes to the user, community, member and role providers, and a
 * change in one of them rebuilds the whole view from their current values. The viewer's rank and
 * permission bits are read when the subscriptions are made and reused by later rebuilds. A
 * separate listener on the selected community asks for the panel to be closed when the selection
 * leaves this one.
 */
#include "app/pages/web_pc/components/admin_member_view/admin_member_view.h"

#include <QtCore/QTimer>
#include <QtGui/QColor>

#include <algorithm>

#include "app/pages/home/windows/member_list/src/member_decisions.h"
#include "app/permissions/permission_ext.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::webpc::admin_view {

namespace {

using bl::Permission;
using bl::PermissionX;

bool holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The alpha byte is forced to full, since fromRgba honours it: a stored 0x00FF8800 would be
// invisible and becomes 0xFFFF8800.
QVariantMap roleView(const models::RoleStruct& r) {
  return {{QStringLiteral("name"), QString::fromStdString(r.name)},
          {QStringLiteral("color"), QColor::fromRgba(r.color.argb | 0xFF000000u)}};
}

}  // namespace

// Walks the community's roles rather than the member's ids, so an id with no matching role adds
// nothing.
uint64_t memberCommunityPermission(bool isOwner, const std::vector<models::RolePtr>& communityRoles,
                                   const std::vector<std::string>& memberRoleIds) {
  if (isOwner) return bl::permissionAll;
  uint64_t bits = 0;
  for (const auto& role : communityRoles)
    if (role && role->type != models::CommunityRoleType::everyone && holds(memberRoleIds, role->roleId))
      bits |= role->permissions;
  // The administrator bit in a single role widens the result to the full set, whatever the other
  // roles hold.
  return PermissionX::hasPermission(Permission::administrator, bits) ? bl::permissionAll : bits;
}

// An owner with no roles still gets an entry for each permission, each with an empty role list,
// because ownership grants them and no role does.
std::vector<PermissionEntry> permissionEntries(bool isOwner, const std::vector<models::RolePtr>& communityRoles,
                                               const std::vector<std::string>& memberRoleIds) {
  const uint64_t bits = memberCommunityPermission(isOwner, communityRoles, memberRoleIds);
  std::vector<models::RolePtr> mine;
  for (const auto& role : communityRoles)
    if (role && role->type != models::CommunityRoleType::everyone && holds(memberRoleIds, role->roleId))
      mine.push_back(role);
  std::vector<PermissionEntry> out;
  // Casting the index relies on the permissions being numbered from 0 without gaps up to the
  // count.
  for (int i = 0; i < bl::kPermissionCount; ++i) {
    const auto p = Permission(i);
    if (!PermissionX::hasPermission(p, bits)) continue;
    PermissionEntry entry{p, {}, {}, {}};
    const auto desc = app::PermissionExt::getDesc(p);
    entry.title = desc.title;
    entry.description = desc.description;
    // With one role holding only the kick bit and another only the administrator bit, the kick
    // entry lists both, while other entries list just the administrator's.
    for (const auto& role : mine)
      if ((role->permissions & PermissionX::value(p)) ||
          PermissionX::hasPermission(Permission::administrator, role->permissions))
        entry.roles.push_back(role);
    out.push_back(std::move(entry));
  }
  return out;
}

// A blank query matches each entry, so an empty search box shows the full list; "  KICK " is
// compared as "kick".
bool entryMatches(const PermissionEntry& entry, const QString& search) {
  const QString query = search.trimmed().toLower();
  if (query.isEmpty()) return true;
  if (entry.title.toLower().contains(query) || entry.description.toLower().contains(query)) return true;
  return std::any_of(entry.roles.begin(), entry.roles.end(),
                     [&](const auto& r) { return QString::fromStdString(r->name).toLower().contains(query); });
}

AdminMemberViewModel::AdminMemberViewModel(QObject* parent) : QObject(parent) {
  auto& selection = bl::selectedCommunityAndChannel();
  const auto id = selection.addListener([this] {
    // Moving between channels of this community keeps the panel; another community closes it, once.
    const auto& now = bl::selectedCommunityAndChannel().value();
    // Ignored once closing has begun or before an id is set. Having no community selected counts
    // as an empty id, which differs from this one and so closes the panel.
    if (closing_ || communityId_.isEmpty() || now.communityId.value_or(QString()) == communityId_) return;
    closing_ = true;
    // Put off to the next event loop turn, so that a handler which deletes this model does not do
    // so while the selection is still calling its listeners. With this as context, the timer is
    // dropped if the model goes first.
    QTimer::singleShot(0, this, [this] { emit closeRequested(); });
  });
  // The selection is global and outlives the model, and its listener captures this, so the
  // destructor has to remove it.
  unlisten_ = [id] { bl::selectedCommunityAndChannel().removeListener(id); };
}

AdminMemberViewModel::~AdminMemberViewModel() {
  if (unlisten_) unlisten_();
}

void AdminMemberViewModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // The rank was read for the previous pair of ids. Until watch reads it again, an empty value
  // counts as not outranking the member.
  outranks_.reset();
  emit idsChanged();
  watch();
}

void AdminMemberViewModel::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  outranks_.reset();
  emit idsChanged();
  watch();
}

// Both setters end here. While one id is still empty nothing is subscribed, and rebuild just
// leaves the view blank.
void AdminMemberViewModel::watch() {
  // Drops the subscriptions of the previous pair first, so their changes no longer rebuild this
  // view.
  watches_.clear();
  provider::Container* c = provider::Container::root();
  if (c && !communityId_.isEmpty() && !userId_.isEmpty()) {
    const std::string cid = communityId_.toStdString(), uid = userId_.toStdString();
    // Ignores the value it is handed; rebuild reads the providers afresh, so one callback serves
    // them all.
    auto again = [this](const auto*, const auto&) { rebuild(); };
    watches_.push_back(c->listen(bl::userProvider(uid), again));
    watches_.push_back(c->listen(bl::communityProvider(bl::CommunityKey{cid}), again));
    watches_.push_back(c->listen(bl::communityUserProvider(bl::CommunityUserKey{uid, cid}), again));
    // The record held may predate the member's roles (nobody opened the member list yet): the service's copy,
    // asked for again at each opening, puts them into it.
    c->invalidate(bl::communityUserProvider(bl::CommunityUserKey{uid, cid, true}));
    watches_.push_back(c->listen(bl::communityUserProvider(bl::CommunityUserKey{uid, cid, true}),
                                 [c, key = bl::CommunityUserKey{uid, cid}](const auto*, const auto& fetched) {
                                   // Nothing to copy while the fetch has no result, or when it
                                   // came without roles; the held record then stays as it is.
                                   if (!fetched || !fetched->roles) return;
                                   auto& held = c->notifier(bl::communityUserProvider(key));
                                   // Written only when the roles differ, to avoid needless
                                   // notifications. The change reaches the panel through the
                                   // subscription on the held record above.
                                   if (held.getUserRoles() != *fetched->roles) held.setUserRoles(*fetched->roles);
                                 }));
    watches_.push_back(c->listen(bl::rolesProvider, again));
    // The viewer's standing is read once, as the panel opens.
    outranks_ = c->read(bl::communityUserRoleComparisionProvider(bl::RoleComparisonKey{cid, uid}));
    viewerBits_ = bl::PermissionCalculator::computeCommunityPermission(cid);
  }
  rebuild();
}

// Clears the shown values first, so that a missing container, id or record leaves blanks and
// refusals rather than the previous member's data. The change signal comes once, at the end.
void AdminMemberViewModel::rebuild() {
  nickname_.clear();
  username_.clear();
  avatar_.clear();
  entries_.clear();
  roles_.clear();
  communityHasRoles_ = canMessage_ = canKick_ = canBan_ = canMute_ = muted_ = false;
  provider::Container* c = provider::Container::root();
  if (c && !communityId_.isEmpty() && !userId_.isEmpty()) {
    const std::string cid = communityId_.toStdString(), uid = userId_.toStdString();
    if (const auto& user = c->read(bl::userProvider(uid))) {
      nickname_ = QString::fromStdString(user->nickname);
      username_ = QString::fromStdString(user->username);
      avatar_ = QString::fromStdString(user->avatar);
    }
    const auto& community = c->read(bl::communityProvider(bl::CommunityKey{cid}));
    const auto& member = c->read(bl::communityUserProvider(bl::CommunityUserKey{uid, cid}));
    // A record without roles counts as a member with none.
    const std::vector<std::string> memberRoles = member && member->roles ? *member->roles : std::vector<std::string>{};
    const auto& all = c->read(bl::rolesProvider);
    const auto communityRoles = bl::RolesSelector::forCommunity(all, cid);
    // Needs the community to know who owns it, so the entries stay empty until it is there.
    if (community) entries_ = permissionEntries(community->ownerId == uid, communityRoles, memberRoles);
    for (const auto& role : bl::RolesSelector::roles(all, memberRoles))
      if (role && role->type != models::CommunityRoleType::everyone) roles_ << roleView(*role);
    // Everyone and bot roles do not count here, so a community with only those reports no roles,
    // although a bot role the member holds is still listed above.
    communityHasRoles_ = std::any_of(communityRoles.begin(), communityRoles.end(), [](const auto& r) {
      return r && r->type != models::CommunityRoleType::everyone && r->type != models::CommunityRoleType::bot;
    });
    const bool self = uid == bl::loggedInUserId();
    // Combines the viewer's bits, rank and ownership with whether the member is the viewer; the
    // three moderation flags below come from these checks, while messaging depends only on not
    // being oneself.
    const home::ManageMemberChecks checks{viewerBits_, outranks_.value_or(false),
                                          community && community->ownerId == bl::loggedInUserId(), self};
    canMessage_ = !self;
    canKick_ = checks.canKickOut();
    canBan_ = checks.canBan();
    canMute_ = checks.canMuteAudio();
    // Muted only while the expiry lies in the future; a missing expiry, or one equal to now,
    // counts as not muted.
    muted_ = member && member->communicationDisableExpire &&
             *member->communicationDisableExpire > models::SystemTime::instance().now();
  }
  emit changed();
}

QStringList AdminMemberViewModel::chips() const {
  QStringList out;
  for (const auto& e : entries_) out << e.title;
  return out;
}

// Filters the stored entries on each call and leaves them unchanged, so the chips and the entry
// count do not follow the search.
QVariantList AdminMemberViewModel::entries(const QString& search) const {
  QVariantList out;
  for (const auto& e : entries_) {
    if (!entryMatches(e, search)) continue;
    QVariantList roles;
    // The pointers can be followed unchecked because permissionEntries leaves null roles out.
    for (const auto& r : e.roles) roles << roleView(*r);
    out << QVariantMap{{QStringLiteral("title"), e.title},
                       {QStringLiteral("description"), e.description},
                       {QStringLiteral("roles"), roles}};
  }
  return out;
}

}  // namespace korvella::webpc::admin_view
