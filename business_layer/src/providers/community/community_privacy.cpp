#include "business_layer/src/providers/community/community_privacy.h"

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/store_links.h"

namespace korvella::bl {

namespace {
bool isCommunityId(const std::optional<std::string>& id) { return id && !id->empty() && *id != "dm"; }
}  // namespace

const provider::ProviderFamily<bool, std::optional<std::string>> communityPrivateProvider{
    "communityPrivateProvider", [](provider::Ref& ref, const std::optional<std::string>& communityId) {
      if (!isCommunityId(communityId)) return false;
      const CommunityState& community = ref.watch(communityProvider({*communityId}));
      return community && community->isPrivate();
    }};

std::string CommunityContextKey::toString() const {
  return "(" + communityId.value_or("null") + ", channelId: " + channelId.value_or("null") + ")";
}

const provider::ProviderFamily<bool, CommunityContextKey> communityUserPrivateProvider{
    "communityUserPrivateProvider", [](provider::Ref& ref, const CommunityContextKey& key) {
      const bool hasChannel = key.channelId && !key.channelId->empty();
      if (!isCommunityId(key.communityId) && !hasChannel) return false;
      if (key.communityId && !key.communityId->empty()) {
        const CommunityState& community = ref.watch(communityProvider({*key.communityId}));
        if (!community || !community->isPrivate()) return false;
        const uint64_t bits = ref.watch(permissionProvider({std::nullopt, key.communityId}));
        return !PermissionSelector::hasPermission(Permission::manageCommunity, bits);
      }
      const auto dm = dmChannelOf(*key.channelId);
      if (dm && dm->type == models::ChannelType::groupChat && dm->isAnonymous) return !dm_ext::isOwnerOrAdmin(*dm);
      return false;
    }};

}  // namespace korvella::bl
