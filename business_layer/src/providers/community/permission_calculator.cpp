#include "business_layer/src/providers/community/permission_calculator.h"

#include <algorithm>
#include <vector>

#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "extensions/src/logger.h"
#include "provider/src/microtask.h"

namespace korvella::bl {

const provider::NotifierFamily<PermissionNotifier, PermissionKey> permissionProvider{"permissionProvider"};

namespace {
provider::Container* container() { return PermissionCalculator::ref ? PermissionCalculator::ref : provider::Container::root(); }

const std::vector<std::string> kNoRoleIds;

// The member's roles and base set in a community whose owner is not the user.
struct Standing {
  EveryoneAndOtherRoles roles;
  uint64_t base = 0;
};
Standing standingIn(provider::Container& c, const std::string& communityId, const std::string& me) {
  const auto& member = c.read(communityUserProvider({me, communityId}));
  const auto& ids = member && member->roles ? *member->roles : kNoRoleIds;
  Standing s;
  s.roles = everyoneAndOtherRoles(c.read(rolesProvider).forCommunity(communityId), communityId, ids);
  s.base = computeBasePermission(s.roles);
  return s;
}
}  // namespace

uint64_t PermissionCalculator::computeCommunityPermission(const std::string& communityId) {
  if (communityId == "dm") return permissionAll;
  auto* c = container();
  if (!c) return 0;
  const auto& community = c->read(communityProvider({communityId}));
  if (!community) return 0;
  const std::string me = loggedInUserId();
  if (community->ownerId == me) return permissionAll;
  return standingIn(*c, communityId, me).base;
}

uint64_t PermissionCalculator::computeChannelPermission(const std::string& channelId) {
  if (dmChannelOf(channelId)) return permissionAll;
  auto* c = container();
  if (!c) return 0;
  const auto* held = c->read(channelsProvider).find(channelId);
  if (!held) return 0;
  const std::string& communityId = (*held)->communityId;
  const std::string me = loggedInUserId();
  if (const auto& community = c->read(communityProvider({communityId})); community && community->ownerId == me)
    return permissionAll;
  const Standing s = standingIn(*c, communityId, me);
  return computeOverwrites(s.base, c->read(overwritesProvider(channelId)), communityId, s.roles.others, me);
}

std::vector<uint64_t> PermissionCalculator::computeChannelPermissions(const std::string& communityId,
                                                                     const std::vector<std::string>& channelIds) {
  std::vector<uint64_t> out(channelIds.size(), 0);
  auto* c = container();
  if (!c) return out;
  const ChannelsMap& channels = c->read(channelsProvider);
  const std::string me = loggedInUserId();
  const auto& community = c->read(communityProvider({communityId}));
  const bool owner = community && community->ownerId == me;
  std::optional<Standing> standing;
  for (size_t i = 0; i < channelIds.size(); ++i) {
    const std::string& id = channelIds[i];
    if (dmChannelOf(id)) {
      out[i] = permissionAll;
      continue;
    }
    const auto* held = channels.find(id);
    if (!held) continue;
    if ((*held)->communityId != communityId) {  // filed elsewhere: the single rule
      out[i] = computeChannelPermission(id);
      continue;
    }
    if (owner) {
      out[i] = permissionAll;
      continue;
    }
    if (!standing) standing = standingIn(*c, communityId, me);
    out[i] = computeOverwrites(standing->base, c->read(overwritesProvider(id)), communityId, standing->roles.others, me);
  }
  return out;
}

bool PermissionCalculator::hasCommunityPermission(const std::string& communityId,
                                                  const std::vector<Permission>& permissions) {
  return anyPermission(computeCommunityPermission(communityId), permissions);
}

bool PermissionCalculator::hasChannelPermissions(const std::string& channelId,
                                                 const std::vector<Permission>& permissions) {
  return anyPermission(computeChannelPermission(channelId), permissions);
}

bool PermissionCalculator::hasChannelPermission(const std::string& channelId, Permission permission) {
  return hasChannelPermissions(channelId, {permission});
}

std::string PermissionKey::toString() const {
  return "(channelId: " + channelId.value_or("null") + ", communityId: " + communityId.value_or("null") + ")";
}

PermissionNotifier::State PermissionNotifier::build(provider::Ref& ref) {
  scheduled_ = false;
  if (!key_.channelId && !key_.communityId)
    log::info("[Permission] channelId 和 communityId 都为 null，这可能是个错误");
  models::ChannelPtr channel;
  if (key_.channelId)
    channel = ref.watch(provider::select(channelsProvider, [id = *key_.channelId](const ChannelsMap& m) {
      const auto* held = m.find(id);
      return held ? *held : models::ChannelPtr();
    }));
  communityId_ = key_.communityId;
  if (!communityId_ && channel) communityId_ = channel->communityId;
  if (communityId_) {
    ref.listen(provider::select(rolesProvider, [id = *communityId_](const RolesMap& m) { return m.forCommunity(id); }),
               [this, &ref](const std::vector<models::RolePtr>* prev, const std::vector<models::RolePtr>& next) {
                 // A change of the set of role records, not of their order.
                 if (prev && prev->size() == next.size()) {
                   std::vector<models::RolePtr> a = *prev, b = next;
                   std::sort(a.begin(), a.end());
                   std::sort(b.begin(), b.end());
                   if (a == b) return;
                 }
                 if (!prev && next.empty()) return;
                 schedule(ref);
               });
    if (key_.channelId)
      ref.listen(overwritesProvider(*key_.channelId),
                 [this, &ref](const models::ChannelOverwrites* prev, const models::ChannelOverwrites& next) {
                   if (!prev || !(*prev == next)) schedule(ref);
                 });
  }
  return compute();
}

PermissionNotifier::State PermissionNotifier::compute() const {
  // Without a community, missing data grants nothing; conversation ids still
  // resolve to everything through the channel rule.
  if (!communityId_) return key_.channelId ? PermissionCalculator::computeChannelPermission(*key_.channelId) : 0;
  if (!key_.channelId) return PermissionCalculator::computeCommunityPermission(*communityId_);
  return PermissionCalculator::computeChannelPermission(*key_.channelId);
}

void PermissionNotifier::schedule(provider::Ref& ref) {
  if (scheduled_) return;
  scheduled_ = true;
  provider::microtask::post([this, alive = ref.mounted()] {
    if (!alive) return;
    scheduled_ = false;
    setState(compute());
  });
}

}  // namespace korvella::bl
