/*
 * Derives whether screen sharing is blocked for a channel, and whether the user may manage its
 * settings, from watched providers, so the state is rebuilt when one of them changes. Group chats,
 * channels and conversations found as neither each have their own rule.
 */
#include "app/pages/video_room/providers/screen_share_permission_provider.h"

#include "app/pages/video_room/providers/video_room_session_selectors.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"

namespace korvella::call {

// Each combination of flags gives its own text: channel "7" gives "7/stream/sharing" or
// "7/no-stream".
std::string ScreenSharePermissionKey::toString() const {
  return channelId + (hasStreamPermission ? "/stream" : "/no-stream") + (screenShareEnabled ? "/sharing" : "");
}

const provider::ProviderFamily<ScreenSharePermissionState, ScreenSharePermissionKey> screenSharePermissionProvider{
    "screenSharePermissionProvider",
    [](provider::Ref& ref, const ScreenSharePermissionKey& key) {
      const bool someoneSharing = ref.watch(currentContentShareStateProvider).count() > 0;
      ScreenSharePermissionState s;
      if (const models::ChannelPtr* found = ref.watch(bl::channelsProvider).find(key.channelId)) s.channel = *found;
      s.dmChannel = ref.watch(bl::dmProvider(key.channelId));
      const std::optional<std::string> owner = ref.watch(bl::callInfoProvider(key.channelId)).ownerId;
      // An unknown owner counts as not being the user.
      const bool callOwner = owner && *owner == bl::loggedInUserId();
      // Without a channel there is no community to ask about, so no bits are set.
      const uint64_t bits =
          s.channel ? ref.watch(bl::permissionProvider(bl::PermissionKey{key.channelId, s.channel->communityId})) : 0;
      // Compares with the whole mask, so every bit of the constant has to be present.
      const bool manageChannels = (bits & bl::PermissionX::manageChannels) == bl::PermissionX::manageChannels;
      s.isGroupChat = s.dmChannel && s.dmChannel->type == models::ChannelType::groupChat;
      s.screenShareEnabled = key.screenShareEnabled;
      // Tested first, so the group chat rule wins even if a channel is found under the same id.
      if (s.isGroupChat) {
        s.isBlocked = bl::dm_ext::isScreenShareBlocked(*s.dmChannel, key.hasStreamPermission, callOwner,
                                                       key.screenShareEnabled, someoneSharing);
        s.canManageSettings = bl::dm_ext::canManageScreenShareSettings(*s.dmChannel);
      } else if (s.channel) {
        s.isBlocked = bl::channel_ext::isScreenShareBlocked(*s.channel, key.hasStreamPermission,
                                                            key.screenShareEnabled, someoneSharing);
        s.canManageSettings = bl::channel_ext::canManageScreenShareSettings(*s.channel, manageChannels);
      } else {
        // With sharing enabled in the key nothing is blocked. Otherwise a user with the stream
        // permission is blocked only while someone shares, and one without it is blocked
        // regardless.
        s.isBlocked = key.screenShareEnabled ? false : key.hasStreamPermission ? someoneSharing : true;
      }
      return s;
    },
    provider::Lifetime::keepAlive};

}  // namespace korvella::call
