/*
 * Turns a member's community roles and a channel's overwrites into one 64-bit permission set. The
 * roles are first sorted into the everyone role and the held ones, their bits are then merged into
 * a base set, and the overwrites of a channel are laid over that base. A base that contains the
 * administrator bit becomes permissionAll, which the overwrite step returns untouched. A constant
 * table maps each enumerator to its name and bit for lookups in both forms.
 */
#include "business_layer/src/permission/permission.h"

#include <array>
#include <unordered_set>

namespace korvella::bl {

namespace {
struct Entry {
  const char* name;
  uint64_t bit;
};
// In the order of the enumeration.
constexpr std::array<Entry, kPermissionCount> kEntries{{
    {"createInstantInvite", PermissionX::createInstantInvite},
    {"kickMembers", PermissionX::kickMembers},
    {"banMembers", PermissionX::banMembers},
    {"administrator", PermissionX::admin},
    {"viewChannels", PermissionX::viewChannel},
    {"manageChannels", PermissionX::manageChannels},
    {"manageChannelsCircle", PermissionX::manageChannelsCircle},
    {"viewCircleChannel", PermissionX::viewChannel},
    {"manageCommunity", PermissionX::manageCommunity},
    {"manageRoles", PermissionX::manageRoles},
    {"sendContent", PermissionX::sendContent},
    {"addReactions", PermissionX::addReactions},
    {"manageStickers", PermissionX::manageEmojis},
    {"attachFiles", PermissionX::attachFiles},
    {"manageMessages", PermissionX::manageMessages},
    {"moderateMembers", PermissionX::moderateMembers},
    {"manageBot", PermissionX::manageBot},
    {"readMessageHistory", PermissionX::readMessageHistory},
    {"postCircle", PermissionX::postCircle},
    {"manageCircle", PermissionX::manageCircle},
    {"postComment", PermissionX::postComment},
    {"changeNickname", PermissionX::changeNickname},
    {"manageNicknames", PermissionX::manageNicknames},
    {"embedLinks", PermissionX::embedLinks},
    {"sendVoiceMessage", PermissionX::sendVoiceMessage},
    {"connect", PermissionX::connect},
    {"speak", PermissionX::speak},
    {"stream", PermissionX::stream},
    {"useSoundboard", PermissionX::useSoundboard},
    {"useExternalSounds", PermissionX::useExternalSounds},
    {"useEmbeddedActivities", PermissionX::useEmbeddedActivities},
    {"muteMembers", PermissionX::muteMembers},
    {"deafenMembers", PermissionX::deafenMembers},
    {"moveMembers", PermissionX::moveMembers},
    {"useApplicationCommands", PermissionX::useApplicationCommands},
    {"manageEvents", PermissionX::manageEvents},
    {"createEvents", PermissionX::createEvents},
}};

// Clears the denied bits before setting the allowed ones, so a bit in both masks ends up set. With
// set 6, allow 3 and deny 2, clearing leaves 4 and the result is 7.
void apply(uint64_t& set, uint64_t allow, uint64_t deny) { set = (set & ~deny) | allow; }
}  // namespace

// The enumerator is used as a table index without a range check, so p must be a declared
// enumerator and the table must keep the enumeration's order.
uint64_t PermissionX::value(Permission p) { return kEntries[static_cast<size_t>(p)].bit; }

QString PermissionX::toString(Permission p) {
  return QStringLiteral("Permission.") + QString::fromLatin1(kEntries[static_cast<size_t>(p)].name);
}

bool anyPermission(uint64_t set, const std::vector<Permission>& permissions) {
  for (Permission p : permissions)
    if (PermissionX::hasPermission(p, set)) return true;
  return false;
}

EveryoneAndOtherRoles everyoneAndOtherRoles(const std::vector<models::RolePtr>& communityRoles,
                                            const std::string& communityId,
                                            const std::vector<std::string>& memberRoleIds) {
  EveryoneAndOtherRoles out;
  // Members hold a handful of roles: a linear scan beats hashing.
  auto holds = [&memberRoleIds](const std::string& id) {
    for (const auto& r : memberRoleIds)
      if (r == id) return true;
    return false;
  };
  for (const auto& role : communityRoles) {
    // The type test comes first, so the everyone role is taken even when the member's ids don't
    // list it, and never lands in others. If several roles have this type, the last one wins.
    if (role->type == models::CommunityRoleType::everyone)
      out.everyone = role;
    else if (holds(role->roleId))
      out.others.push_back(role);
  }
  if (!out.everyone) {
    static const auto stand = [] {
      models::RoleStruct r;
      r.name = "everyone";
      r.color = Color{0};
      return r;
    }();
    // Each call copies the static template, so the ids written below never reach a role handed out
    // for another community.
    auto substitute = std::make_shared<models::RoleStruct>(stand);
    substitute->communityId = communityId;
    substitute->roleId = communityId;
    out.everyone = std::move(substitute);
  }
  return out;
}

uint64_t computeBasePermission(const EveryoneAndOtherRoles& roles) {
  uint64_t set = roles.everyone ? roles.everyone->permissions : 0;
  // Roles only add bits here; a role without a permission can't take it from another.
  for (const auto& role : roles.others) set |= role->permissions;
  return (set & PermissionX::admin) ? permissionAll : set;
}

uint64_t computeOverwrites(uint64_t base, const models::ChannelOverwrites& overwrites, const std::string& communityId,
                           const std::vector<models::RolePtr>& memberRoles, const std::string& userId) {
  if (base & PermissionX::admin) return permissionAll;
  uint64_t set = base;
  if (overwrites.empty()) return set;
  if (const auto* everyone = overwrites.find(communityId)) apply(set, everyone->allow, everyone->deny);
  uint64_t allow = 0, deny = 0;
  // Masks are gathered before being applied, so role order doesn't matter: if one role denies bit
  // 11 and another allows it, the bit ends up set. A role whose id equals communityId would bring
  // the everyone overwrite into this layer too, letting its allow beat another role's deny.
  for (const auto& role : memberRoles) {
    if (const auto* o = overwrites.find(role->roleId)) {
      allow |= o->allow;
      deny |= o->deny;
    }
  }
  apply(set, allow, deny);
  // Applied last, so the member's own deny removes even a bit that a role overwrite has just
  // allowed.
  if (const auto* member = overwrites.find(userId)) apply(set, member->allow, member->deny);
  return set;
}

}  // namespace korvella::bl
