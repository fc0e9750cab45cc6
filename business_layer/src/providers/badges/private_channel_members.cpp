/*
 * Computes who can view one channel from three watched inputs: the channel's overwrites, the
 * community's owner id and the community's roles. Each input is first reduced by a selector to
 * just the part used here. The allowed users and roles come first in the result, then the owner
 * and the administrator roles are appended without duplicates. On request the role ids are finally
 * put in order of position.
 */
#include "business_layer/src/providers/badges/private_channel_members.h"

#include <algorithm>
#include <unordered_set>

#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"

namespace korvella::bl {

namespace {

// The equality lets two selected results be compared by value instead of by the overwrites they
// came from.
struct AllowedIds {
  std::vector<std::string> roles;
  std::vector<std::string> users;
  bool operator==(const AllowedIds&) const = default;
};

// The list keeps first-seen order, which the set alone would lose; insert reports false for an id
// already present, so a second copy is dropped.
void appendOnce(std::vector<std::string>& list, std::unordered_set<std::string>& seen, const std::string& id) {
  if (seen.insert(id).second) list.push_back(id);
}

}  // namespace

std::string PrivateChannelMembersKey::toString() const {
  return "(" + channelId + ", " + communityId + ", " + (sortRoles ? "true" : "false") + ")";
}

const provider::ProviderFamily<PrivateChannelAccessibleMembersState, PrivateChannelMembersKey>
    privateChannelAccessibleMembersProvider{
        QStringLiteral("privateChannelAccessibleMembersProvider"),
        [](provider::Ref& ref, const PrivateChannelMembersKey& key) {
          // Only an allow counts; a deny beside it does not take it back.
          const auto allowed =
              ref.watch(provider::select(overwritesProvider(key.channelId), [](const models::ChannelOverwrites& o) {
                const auto grouped = OverwritesSelector::groupByType(o);
                const uint64_t bit = PermissionX::value(Permission::viewChannels);
                AllowedIds ids;
                for (const auto& r : grouped.roles)
                  if (r.allow & bit) ids.roles.push_back(r.id);
                for (const auto& u : grouped.users)
                  if (u.allow & bit) ids.users.push_back(u.id);
                return ids;
              }));
          const auto ownerId =
              ref.watch(provider::select(communityProvider(CommunityKey{key.communityId}),
                                         [](const CommunityState& c) { return c ? c->ownerId : std::string(); }));
          const auto roles = ref.watch(provider::select(
              rolesProvider, [id = key.communityId](const RolesMap& m) { return RolesSelector::forCommunity(m, id); }));

          PrivateChannelAccessibleMembersState state;
          // Without an owner id the whole state stays empty, even if the overwrites allow someone.
          if (ownerId.empty()) return state;
          state.ownerId = ownerId;
          std::unordered_set<std::string> seenMembers, seenRoles;
          for (const auto& u : allowed.users) appendOnce(state.memberIds, seenMembers, u);
          // Added after the allowed users, so an owner with an own overwrite keeps that place:
          // users 7 and 1 with owner 1 give 7, 1.
          appendOnce(state.memberIds, seenMembers, ownerId);
          const uint64_t admin = PermissionX::value(Permission::administrator);
          for (const auto& r : roles)
            if (r->permissions & admin) state.adminRoleIds.push_back(r->roleId);
          for (const auto& r : allowed.roles) appendOnce(state.roleIds, seenRoles, r);
          for (const auto& r : state.adminRoleIds) appendOnce(state.roleIds, seenRoles, r);
          if (key.sortRoles) {
            // Read, not watched, so this adds no dependency. An id the store does not hold is
            // dropped here, while the unsorted list keeps it.
            const auto& all = ref.read(rolesProvider);
            std::vector<models::RolePtr> held;
            for (const auto& id : state.roleIds)
              if (const auto* r = all.find(id)) held.push_back(*r);
            // Highest position first; being stable, the sort leaves roles of equal position in the
            // order built above.
            std::stable_sort(held.begin(), held.end(), [](const models::RolePtr& a, const models::RolePtr& b) {
              return a->position > b->position;
            });
            state.roleIds.clear();
            for (const auto& r : held) state.roleIds.push_back(r->roleId);
          }
          return state;
        }};

}  // namespace korvella::bl
