/*
 * Checks which items a channel's menu holds for given facts, in what state, and how its groups
 * become one flat list with dividers. The tests fill a ChannelMenuFacts, let channelMenuGroups
 * build the groups and then compare the actions or look at single items. Items are addressed by
 * group and position, so a reordered menu fails here. Flattening is tested on the output of the
 * grouping, not on groups written by hand.
 */
#include "app/pages/home/components/src/channel_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvella::home {
namespace {

using models::ChannelType;
using A = ChannelMenuAction;

// Drops the group borders: an expected list fixes the order of the items, not the group that holds
// each.
std::vector<A> actions(const ChannelMenuGroups& groups) {
  std::vector<A> out;
  for (const auto& g : groups)
    for (const auto& i : g) out.push_back(i.action);
  return out;
}

// Grants the four rights together; the cases without rights build ChannelMenuFacts directly and
// keep its defaults.
ChannelMenuFacts permitted(ChannelType type) {
  ChannelMenuFacts f;
  f.type = type;
  f.canInvite = f.canManageChannel = f.canManageChannels = f.canManageCircle = true;
  return f;
}

TEST(ChannelMenuGroups, DesktopItemsPerChannelType) {
  struct Case {
    ChannelMenuFacts facts;
    std::vector<A> expected;
  } cases[] = {
      {permitted(ChannelType::text),
       {A::markAsRead, A::favorite, A::invite, A::hideFromList, A::autoTranslate, A::editChannel, A::copyChannel}},
      {permitted(ChannelType::voice), {A::favorite, A::invite, A::hideFromList, A::editChannel, A::copyChannel}},
      {permitted(ChannelType::category), {A::markAsRead, A::hideFromList, A::editCategory, A::createChannel}},
      {permitted(ChannelType::circle), {A::invite, A::circleManagement}},
      {ChannelMenuFacts{ChannelType::circle}, {}},
      {ChannelMenuFacts{ChannelType::link}, {A::favorite, A::hideFromList, A::copyLink}},
      {ChannelMenuFacts{ChannelType::text}, {A::markAsRead, A::favorite, A::hideFromList, A::autoTranslate}},
  };
  // Text and circle each have two cases, so the printed number names the type but not the case.
  for (const auto& c : cases) EXPECT_EQ(actions(channelMenuGroups(c.facts)), c.expected) << int(c.facts.type);
}

TEST(ChannelMenuGroups, MobileBrowserSwapsTranslationForNotificationSettings) {
  auto f = permitted(ChannelType::text);
  f.mobileBrowser = true;
  const auto got = actions(channelMenuGroups(f));
  EXPECT_NE(std::find(got.begin(), got.end(), A::notificationSettings), got.end());
  EXPECT_EQ(std::find(got.begin(), got.end(), A::autoTranslate), got.end());
}

TEST(ChannelMenuGroups, StateOfEachItem) {
  ChannelMenuFacts f{ChannelType::category};
  EXPECT_FALSE(channelMenuGroups(f)[0][0].enabled);  // a category without unread children
  f.hasUnread = true;
  EXPECT_TRUE(channelMenuGroups(f)[0][0].enabled);

  ChannelMenuFacts t{ChannelType::text};
  t.favorited = true;
  t.autoTranslate = true;
  const auto groups = channelMenuGroups(t);
  // Without rights a text channel has the groups [mark as read], [favourite, visibility] and
  // [translation], which gives the indexes used here.
  EXPECT_EQ(groups[1][0].action, A::unfavorite);
  EXPECT_TRUE(groups[2][0].checked);

  // Under a displayed parent the action is unfollowCategory whatever the channel's own flag says;
  // otherwise that flag chooses between hiding and showing. The icon follows the channel's own
  // flag in all four cases.
  struct Visibility {
    bool parentDisplayed, displayed;
    A action;
  } vis[] = {{true, true, A::unfollowCategory}, {true, false, A::unfollowCategory}, {false, true, A::hideFromList},
             {false, false, A::showInList}};
  for (const auto& v : vis) {
    ChannelMenuFacts c{ChannelType::text};
    c.parentDisplayed = v.parentDisplayed;
    c.displayed = v.displayed;
    const auto item = channelMenuGroups(c)[1][1];
    EXPECT_EQ(item.action, v.action);
    EXPECT_EQ(item.displayedIcon, v.displayed);
  }
}

TEST(FlattenChannelMenu, DividerBetweenGroupsAndForAnEmptyGroup) {
  // A circle without rights keeps the (empty) second group and no other: no divider at all.
  EXPECT_TRUE(flattenChannelMenu(channelMenuGroups(ChannelMenuFacts{ChannelType::circle})).empty());
  auto f = permitted(ChannelType::circle);
  f.canInvite = false;
  const auto flat = flattenChannelMenu(channelMenuGroups(f));  // [], [circle management]
  // The empty first group still gets its divider, so the divider leads the list and there are two
  // entries, not one.
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_TRUE(flat[0].isDivider);
  EXPECT_EQ(flat[1].item.action, A::circleManagement);
  const auto text = flattenChannelMenu(channelMenuGroups(ChannelMenuFacts{ChannelType::text}));
  // Groups of one, two and one items give item, divider, item, item, divider, item: dividers at 1
  // and 4, none at the end.
  ASSERT_EQ(text.size(), 6u);
  EXPECT_TRUE(text[1].isDivider && text[4].isDivider);
  EXPECT_FALSE(text.back().isDivider);
}

}  // namespace
}  // namespace korvella::home
