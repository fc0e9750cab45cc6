#include "business_layer/src/providers/community/community_privacy.h"

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"

namespace korvella::bl {

namespace {
bool isCommunityId(const std::optional<std::string>& id) { return id && !id->empty() && *id != "dm"; }

constexpr int64_t kDisableDirectMessage = 0x80;

// The community of the context: the given one, else the channel's in the
// channel store (watched through that one channel).
std::optional<std::string> resolveCommunityContextId(provider::Ref& ref, const std::optional<std::string>& communityId,
                                                     const std::optional<std::string>& channelId) {
  if (isCommunityId(communityId)) return communityId;
  if (!channelId || channelId->empty()) return std::nullopt;
  return ref.watch(provider::select(channelsProvider, [id = *channelId](const ChannelsMap& channels) {
    const models::ChannelPtr* channel = channels.find(id);
    return channel && *channel ? std::optional<std::string>((*channel)->communityId) : std::nullopt;
  }));
}

bool holdsManageCommunity(provider::Ref& ref, const std::string& communityId) {
  const uint64_t bits = ref.watch(permissionProvider({std::nullopt, communityId}));
  return PermissionSelector::hasPermission(Permission::manageCommunity, bits);
}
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
        return !holdsManageCommunity(ref, *key.communityId);
      }
      return readDmChannel(*key.channelId,
                           [](const models::DmChannelStruct& dm) {
                             return dm.type == models::ChannelType::groupChat && dm.isAnonymous &&
                                    !dm_ext::isOwnerOrAdmin(dm);
                           })
          .value_or(false);
    }};

std::string UserInfoKey::toString() const {
  return "(" + userId + ", channelId: " + channelId.value_or("null") + ", communityId: " + communityId.value_or("null") +
         ")";
}

const provider::ProviderFamily<bool, UserInfoKey> communityUserInfoAvailableProvider{
    "communityUserInfoAvailableProvider", [](provider::Ref& ref, const UserInfoKey& key) {
      if (key.userId == loggedInUserId()) return true;
      const auto context = resolveCommunityContextId(ref, key.communityId, key.channelId);
      if (!context || context->empty()) return true;
      return !ref.watch(communityUserPrivateProvider({context, std::nullopt}));
    }};

const provider::ProviderFamily<bool, CommunityContextKey> communityUserContactActionsVisibleProvider{
    "communityUserContactActionsVisibleProvider", [](provider::Ref& ref, const CommunityContextKey& key) {
      const auto context = resolveCommunityContextId(ref, key.communityId, key.channelId);
      if (!context || context->empty()) return true;
      const int64_t flags = ref.watch(provider::select(communityProvider({*context}), [](const CommunityState& c) {
        return c ? c->flags.value_or(0) : int64_t{0};
      }));
      if ((flags & kDisableDirectMessage) == 0) return true;
      return holdsManageCommunity(ref, *context);
    }};

}  // namespace korvella::bl
