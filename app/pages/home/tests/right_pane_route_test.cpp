/*
 * Checks, row by row, which view the right pane takes for a route name combined with the current
 * community and channel: the chat panes or the route's own page.
 */
#include "app/pages/home/src/right_pane_route.h"

#include <gtest/gtest.h>

namespace korvella::home {
namespace {

TEST(RightPaneView, TheChatPanesDrawTheChatRoutesAndTheFriendsRouteShowsItsPage) {
  struct Case {
    const char* route;
    const char* community;
    const char* channel;
    RightPaneView view;
  };
  // In these rows only FriendRoute's answer depends on the ids: "dm" with channel "9" gives
  // chatPanes, while "fl", an empty channel or another community such as "42" gives routePage. An
  // unrecognised route name falls to routePage even with both ids set, but an empty name gives
  // chatPanes.
  const Case cases[] = {
      {"", "", "", RightPaneView::chatPanes},  // nothing of the shell on the stack yet
      {"HomeChannelRoute", "42", "7", RightPaneView::chatPanes},
      {"HomeFollowByCommunityIdRoute", "42", "", RightPaneView::chatPanes},
      {"DirectMessageRoute", "dm", "9", RightPaneView::chatPanes},
      {"GroupChatMessageRoute", "dm", "9", RightPaneView::chatPanes},
      {"NotificationMessageRoute", "dm", "9", RightPaneView::chatPanes},
      {"CommunityExplorePageRoute", "explore", "", RightPaneView::chatPanes},
      {"CommunityExplorePageResultRoute", "explore", "cats", RightPaneView::chatPanes},
      {"FriendRoute", "dm", "fl", RightPaneView::routePage},
      {"FriendRoute", "", "", RightPaneView::routePage},  // after sign-out
      {"FriendRoute", "dm", "9", RightPaneView::chatPanes},  // a conversation of the list, opened beside it
      {"FriendRoute", "dm", "", RightPaneView::routePage},   // the conversation just closed
      {"FriendRoute", "42", "7", RightPaneView::routePage},
      {"SomeLaterShellRoute", "42", "7", RightPaneView::routePage},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rightPaneView(c.route, c.community, c.channel), c.view) << c.route << " " << c.community << "/" << c.channel;
}

}  // namespace
}  // namespace korvella::home
