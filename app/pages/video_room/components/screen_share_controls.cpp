/*
 * Maps sharing state and permissions to what the share controls show and do. The functions keep no
 * state; shareSettingsEntries gives the ticks to display and shareSettingNextValue the value to
 * send when one is pressed, so both must read the same channel record in the same way.
 */
#include "app/pages/video_room/components/screen_share_controls.h"

#include "business_layer/src/extensions/channel_extension.h"

namespace korvella::call {

ScreenShareButtonLook screenShareButtonLook(bool sharing) {
  return sharing ? ScreenShareButtonLook{0xF2B9, true, "stopScreenShare"}
                 : ScreenShareButtonLook{0xF2B7, false, "shareYourScreen"};
}

std::optional<std::string> screenShareBadgeUserId(bool sharing, const std::optional<std::string>& firstSharerUserId) {
  // An empty user id counts as no sharer.
  if (sharing || !firstSharerUserId || firstSharerUserId->empty()) return std::nullopt;
  return firstSharerUserId;
}

ScreenSharePress screenSharePressAction(bool sharing, bool isBlocked, bool hasStreamPermission) {
  // Stopping one's own share is never blocked, whatever the settings say now.
  if (sharing) return ScreenSharePress::stop;
  // Permission only picks the reason for a block; an unblocked press starts a share without
  // looking at it.
  if (isBlocked) return hasStreamPermission ? ScreenSharePress::blockedDisabled : ScreenSharePress::blockedNoPermission;
  return ScreenSharePress::start;
}

std::vector<ShareSettingEntry> shareSettingsEntries(const ScreenSharePermissionState& state) {
  if (!state.canManageSettings) return {};
  if (state.isGroupChat) {
    if (!state.dmChannel) return {};
    const bool hostOnly = bl::dm_ext::screenShareHostOnly(*state.dmChannel);
    // Host-only greys out the take-over entry but leaves its tick as the record has it.
    return {{ShareSetting::allowTakeover, bl::dm_ext::screenSharePreemptionToggleValue(*state.dmChannel), !hostOnly},
            {ShareSetting::hostOnly, hostOnly, true}};
  }
  if (state.channel) return {{ShareSetting::allowTakeover, bl::channel_ext::allowSharePreemption(*state.channel), true}};
  return {};
}

bool shareSettingNextValue(const ScreenSharePermissionState& state, ShareSetting setting) {
  if (state.isGroupChat && state.dmChannel) {
    return setting == ShareSetting::allowTakeover ? state.dmChannel->preemptiveDisabled
                                                  : !bl::dm_ext::screenShareHostOnly(*state.dmChannel);
  }
  // The setting is not looked at here, since a channel offers take-over alone. Without a channel
  // record the answer is false.
  return state.channel && !bl::channel_ext::allowSharePreemption(*state.channel);
}

std::vector<ContentShareEntry> contentShareMenuEntries(bool ownShare, bool paused) {
  if (ownShare) return {ContentShareEntry::stopSharing, ContentShareEntry::changeScreen};
  return {paused ? ContentShareEntry::viewShare : ContentShareEntry::stopWatching};
}

}  // namespace korvella::call
