/*
 * Checks which view the home pane shows for a channel id and its type, and the key that goes with
 * that view. Event, circle, forum and voice channels get their own views, keyed by the channel id.
 * The other cases fall back to the chat window with an empty key.
 */
#include <gtest/gtest.h>

#include "app/routes/src/home_channel_view.h"

namespace {

using namespace korvella::routes;
using korvella::models::ChannelType;

TEST(HomeChannelView, ByChannelType) {
  struct Case {
    QString channelId;
    std::optional<ChannelType> type;
    HomeChannelViewChoice expected;
  };
  // Because the fallback key is empty, text channels "7" and "8" would give equal choices, while
  // circles "7" and "8" differ.
  const Case cases[] = {
      // No channel: the pane without a channel, whatever the map says.
      {"", std::nullopt, {HomeChannelView::chatWindow, ""}},
      {"", ChannelType::circle, {HomeChannelView::chatWindow, ""}},
      {"7", ChannelType::event, {HomeChannelView::activityHome, "7"}},
      {"7", ChannelType::circle, {HomeChannelView::circleHome, "7"}},
      {"7", ChannelType::forum, {HomeChannelView::questionHome, "7"}},
      {"7", ChannelType::voice, {HomeChannelView::channelVideoRoom, "7"}},
      {"7", ChannelType::text, {HomeChannelView::chatWindow, ""}},
      {"7", ChannelType::announcement, {HomeChannelView::chatWindow, ""}},
      {"7", ChannelType::link, {HomeChannelView::chatWindow, ""}},
      {"7", ChannelType::unknown, {HomeChannelView::chatWindow, ""}},
      // Not in the channel map: the chat pane with the ids.
      {"7", std::nullopt, {HomeChannelView::chatWindow, ""}},
  };
  for (const auto& c : cases) {
    const auto got = homeChannelView(c.channelId, c.type);
    // The failure message prints -1 when the channel has no type.
    EXPECT_EQ(got, c.expected) << c.channelId.toStdString() << " " << (c.type ? int(*c.type) : -1);
  }
}

TEST(HomeChannelView, KeyFollowsTheChannel) {
  // Moving to another circle builds a new view.
  EXPECT_NE(homeChannelView("7", ChannelType::circle).key, homeChannelView("8", ChannelType::circle).key);
  // Names are matched as exact strings, so renaming a view must be done here too.
  EXPECT_EQ(homeChannelViewName(HomeChannelView::questionHome), "LandscapeQuestionHomePage");
  EXPECT_EQ(homeChannelViewName(HomeChannelView::chatWindow), "HomeChatWebWindow");
}

}  // namespace
