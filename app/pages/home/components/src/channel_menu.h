// Which actions the menu of a channel or category offers, grouped as the menu shows them. The facts are read
// once when the menu is built; the groups are a pure function of them.
#pragma once

#include <vector>

#include "data_access_layer/src/models/channel_type.h"

namespace korvella::home {

enum class ChannelMenuAction {
  markAsRead,
  favorite,
  unfavorite,
  invite,
  unfollowCategory,
  hideFromList,
  showInList,
  copyLink,
  notificationSettings,
  autoTranslate,
  editCategory,
  createChannel,
  editChannel,
  copyChannel,
  circleManagement,
};

struct ChannelMenuFacts {
  models::ChannelType type = models::ChannelType::text;
  bool mobileBrowser = false;
  // A channel's badge is enabled; for a category, any of its listed channels' badge is.
  bool hasUnread = false;
  bool favorited = false;
  bool displayed = true;
  // The parent category is displayed; false for a category or a top-level channel.
  bool parentDisplayed = false;
  bool canInvite = false;           // not a category, createInstantInvite there and the channel public
  bool canManageChannel = false;    // manageChannels on the channel
  bool canManageChannels = false;   // manageChannels in the community
  bool canManageCircle = false;     // manageChannelsCircle on the channel
  bool autoTranslate = false;
  bool notificationsOff = false;    // level nothing: the settings item changes icon
};

struct ChannelMenuItem {
  ChannelMenuAction action;
  bool enabled = true;
  bool checked = false;  // the automatic translation switch
  // Shown as displayed (the visibility item's icon).
  bool displayedIcon = true;
  bool operator==(const ChannelMenuItem&) const = default;
};

using ChannelMenuGroups = std::vector<std::vector<ChannelMenuItem>>;

// The second group (favourite, invite, visibility, copy link) is kept even when it is empty.
ChannelMenuGroups channelMenuGroups(const ChannelMenuFacts& facts);

// The desktop right-click menu: the groups in one list, a divider (none) between consecutive groups.
struct DesktopMenuEntry {
  bool isDivider = false;
  ChannelMenuItem item{ChannelMenuAction::markAsRead};
};
std::vector<DesktopMenuEntry> flattenChannelMenu(const ChannelMenuGroups& groups);

}  // namespace korvella::home
