/*
 * Turns the facts about a channel into ordered groups of menu actions, then flattens the groups
 * into one list with divider entries between them, so the order of the pushes is the order of the
 * entries.
 */
#include "app/pages/home/components/src/channel_menu.h"

namespace korvella::home {

using models::ChannelType;
using A = ChannelMenuAction;

ChannelMenuGroups channelMenuGroups(const ChannelMenuFacts& f) {
  const bool textLike = f.type == ChannelType::text || f.type == ChannelType::announcement;
  const bool category = f.type == ChannelType::category;
  const bool circle = f.type == ChannelType::circle;
  ChannelMenuGroups groups;

  if (textLike || category) groups.push_back({{A::markAsRead, f.hasUnread}});

  std::vector<ChannelMenuItem> list;
  if (!circle && !category) list.push_back({f.favorited ? A::unfavorite : A::favorite});
  if (f.canInvite && !category) list.push_back({A::invite});
  if (!circle) {
    // A displayed parent wins: a displayed channel under it gets unfollowCategory, not
    // hideFromList, while the icon flag still follows displayed alone.
    ChannelMenuItem visibility{f.parentDisplayed ? A::unfollowCategory : (f.displayed ? A::hideFromList : A::showInList)};
    visibility.displayedIcon = f.displayed;
    list.push_back(visibility);
  }
  if (f.type == ChannelType::link) list.push_back({A::copyLink});
  groups.push_back(std::move(list));

  // A text-like channel gets exactly one of these two groups; a category outside the mobile
  // browser gets neither.
  if ((textLike || category) && f.mobileBrowser) groups.push_back({{A::notificationSettings}});
  if (textLike && !f.mobileBrowser) groups.push_back({{A::autoTranslate, true, f.autoTranslate}});

  if (!circle) {
    std::vector<ChannelMenuItem> ops;
    if (category) {
      if (f.canManageChannel) ops.push_back({A::editCategory});
      if (f.canManageChannels) ops.push_back({A::createChannel});
    } else {
      if (f.canManageChannel) ops.push_back({A::editChannel});
      if (f.canManageChannels) ops.push_back({A::copyChannel});
    }
    // flattenChannelMenu would give even an empty group a divider, so none is pushed here.
    if (!ops.empty()) groups.push_back(std::move(ops));
  } else if (f.canManageCircle) {
    groups.push_back({{A::circleManagement}});
  }
  return groups;
}

std::vector<DesktopMenuEntry> flattenChannelMenu(const ChannelMenuGroups& groups) {
  std::vector<DesktopMenuEntry> out;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const auto& item : groups[g]) out.push_back({false, item});
    // Groups of 1, 3 and 2 items give 8 entries, 2 of them dividers.
    if (g + 1 < groups.size()) out.push_back({true});
  }
  return out;
}

}  // namespace korvella::home
