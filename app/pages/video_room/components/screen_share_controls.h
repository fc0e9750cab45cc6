// What the screen-share controls offer, decided apart from the screens: the button's look and whose avatar sits
// on it, what a press does (a press while sharing always stops), the share settings a manager may change, and
// the entries of a shared-screen tile's menu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/pages/video_room/providers/screen_share_permission_provider.h"

namespace korvella::call {

struct ScreenShareButtonLook {
  int icon = 0;
  bool red = false;
  const char* tooltipKey = "";
};
ScreenShareButtonLook screenShareButtonLook(bool sharing);
// None while the user shares or nobody does; else the first sharer.
std::optional<std::string> screenShareBadgeUserId(bool sharing, const std::optional<std::string>& firstSharerUserId);
// 17 with the settings arrow beside the button, -2 without.
inline double screenShareBadgeRightOffset(bool withMenu) { return withMenu ? 17 : -2; }

enum class ScreenSharePress { stop, start, blockedDisabled, blockedNoPermission };
ScreenSharePress screenSharePressAction(bool sharing, bool isBlocked, bool hasStreamPermission);

enum class ShareSetting { allowTakeover, hostOnly };
struct ShareSettingEntry {
  ShareSetting setting;
  bool ticked = false;
  bool enabled = true;
  bool operator==(const ShareSettingEntry&) const = default;
};
// Nothing unless the user may manage them; a group chat has both, a community channel the take-over alone.
std::vector<ShareSettingEntry> shareSettingsEntries(const ScreenSharePermissionState& state);
// The value a selection sends: for a group the take-over flag is sent as the record's current
// "take-over disabled" (which flips it) and host-only as its negation; a channel sends the negated take-over.
bool shareSettingNextValue(const ScreenSharePermissionState& state, ShareSetting setting);

enum class ContentShareEntry { stopSharing, changeScreen, viewShare, stopWatching };
std::vector<ContentShareEntry> contentShareMenuEntries(bool ownShare, bool paused);

}  // namespace korvella::call
