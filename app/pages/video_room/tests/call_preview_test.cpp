// The preview of a conversation's call the user is not in: when it shows, its tiles' keys, the five people of a
// larger call over a real call state, and where the app bar's "Invite Friends" leads.
#include <gtest/gtest.h>

#include "app/pages/video_room/views/call_preview.h"
#include "app/pages/video_room/views/desktop_video_room_scene.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"

namespace korvella::call {
namespace {

// The user is "42" and the conversation "d1" throughout; the room is the one this client is in, if
// any.
TEST(CallPreviewRules, ShownForACallRunningWithoutThisClient) {
  using Ids = std::vector<std::optional<std::string>>;
  struct Case {
    const char* name;
    bool group;
    Ids attendees;
    std::optional<std::string> room;
    bool shown;
  };
  // A one-to-one preview needs an attendee and a client that is not in "d1"; being in "voice" does
  // not hide it. A group also needs "42" among the attendees, which means the user is in the call
  // on another client.
  const Case cases[] = {
      {"no call", false, {}, std::nullopt, false},
      {"a one-to-one call started by the other side", false, {std::string("7")}, std::nullopt, true},
      {"the user is in this call", false, {std::string("7"), std::string("42")}, std::string("d1"), false},
      {"the user is in another call", false, {std::string("7")}, std::string("voice"), true},
      {"a group call without the user: the list's banner", true, {std::string("7")}, std::nullopt, false},
      {"a group call listing the user, running elsewhere", true, {std::string("7"), std::string("42")}, std::nullopt,
       true},
      {"an attendee without an id is not the user", true, {std::nullopt}, std::nullopt, false},
  };
  for (const auto& c : cases) EXPECT_EQ(callPreviewShown(c.group, c.attendees, "42", c.room, "d1"), c.shown) << c.name;
}

// The place in the key keeps people without an id apart; an empty id counts as a missing one.
TEST(CallPreviewRules, TilesAreKeyedByPersonOrPlace) {
  EXPECT_EQ(previewTileKey(std::string("101"), 3), "101");
  EXPECT_EQ(previewTileKey(std::nullopt, 3), "preview-3");
  EXPECT_EQ(previewTileKey(std::string(), 0), "preview-0");
}

// The record's type picks the route, and only the group route carries the conversation's id.
TEST(CallPreviewRules, InviteFriendsOpensTheGroupsInvitationOrANewGroup) {
  models::DmChannelStruct group;
  group.type = models::ChannelType::groupChat;
  models::DmChannelStruct direct;
  direct.type = models::ChannelType::directMessage;
  EXPECT_EQ(callInviteFriendsLocation("g1", group), "/dm-group-invite?channel-id=g1");
  EXPECT_EQ(callInviteFriendsLocation("d1", direct), "/group-create-web");
  EXPECT_EQ(callInviteFriendsLocation("v1", std::nullopt), "") << "a channel's call has no such action";
}

// Runs the preview over a real provider container, so that attendees reach it through the call
// state and not through a stub.
class CallPreviewTest : public ::testing::Test {
 protected:
  // Adds one person to the call in "d1". An empty user id or audio value is passed on as missing,
  // which the tiles have to cope with.
  void attend(const std::optional<std::string>& userId, std::optional<int64_t> audio) {
    api::MediaUserStruct user;
    user.userId = userId;
    user.audioActive = audio;
    container.notifier(bl::callAttendeesProvider("d1")).addMediaUsers(user);
    // Delivers the pending provider updates, so the preview is current when the test looks at it.
    container.flush();
  }
  QVariantMap cardAt(int row) {
    return preview.model()->data(preview.model()->index(row), AnimatedDynamicGridModel::CardRole).toMap();
  }
  QString keyAt(int row) {
    return preview.model()->data(preview.model()->index(row), AnimatedDynamicGridModel::KeyRole).toString();
  }

  // Declared before the preview, which is given a pointer to it, so the container is destroyed
  // last.
  provider::Container container;
  CallPreview preview;
};

// Seven people: five tiles, laid out for five; a missing or zero `audio_active` shows the microphone off.
TEST_F(CallPreviewTest, ShowsTheFirstFiveOfTheCall) {
  preview.setContainer(&container);
  preview.setChannelId(QStringLiteral("d1"));
  preview.setAreaWidth(1000);
  preview.setAreaHeight(500);
  // Without attendees there is no call to preview, even though container, channel and area are
  // set.
  EXPECT_FALSE(preview.shown());
  attend(std::string("1"), 1);
  attend(std::string("2"), 0);
  attend(std::string("3"), std::nullopt);
  attend(std::nullopt, 1);
  // Adds the fifth to seventh person; the four calls above cover audio on, zero and missing, and a
  // person without an id.
  for (int i = 5; i <= 7; ++i) attend(std::to_string(i), 1);
  ASSERT_TRUE(preview.shown());
  // The count is that of the people shown, not the seven in the call.
  EXPECT_EQ(preview.memberCount(), 5);
  ASSERT_EQ(preview.model()->rowCount(), 5);
  // Rows count from 0, so the fourth person, who has no id, is keyed by place 3.
  EXPECT_EQ(keyAt(3), "preview-3");
  EXPECT_EQ(cardAt(0).value("microphoneOn"), true);
  EXPECT_EQ(cardAt(1).value("microphoneOn"), false);
  EXPECT_EQ(cardAt(2).value("microphoneOn"), false);
  // The last tile is compared with the last place of a five-card layout; a layout worked out for
  // seven people could give another size.
  const QRectF five = DesktopVideoRoomGridLayout::cardLayout({1000, 500}, 5, 4);
  EXPECT_EQ(preview.model()->rectAt(4).size(), five.size());
}

// Expanding lasts while the preview does: joining the call ends it and a later preview starts collapsed.
TEST_F(CallPreviewTest, ExpandedResetsWhenThePreviewComesOrGoes) {
  preview.setContainer(&container);
  preview.setChannelId(QStringLiteral("d1"));
  attend(std::string("7"), 1);
  preview.toggleExpanded();
  EXPECT_TRUE(preview.expanded());
  // Joining the room with the previewed channel's own id is what ends the preview; another room
  // would leave it up.
  container.notifier(bl::currentCallSessionProvider).update([](const bl::CallSessionState& s) {
    return s.copyWith({.lifecycle = bl::CallLifecycleState::joined, .roomId = std::string("d1")});
  });
  container.flush();
  EXPECT_FALSE(preview.shown());
  // The flag is cleared together with the preview, without another toggle.
  EXPECT_FALSE(preview.expanded());
}

TEST_F(CallPreviewTest, ThePointerSwitchesTheCallsControls) {
  preview.setContainer(&container);
  preview.setChannelId(QStringLiteral("d1"));
  // Starts by moving the pointer out, so the later true is a real change and not just the initial
  // value.
  preview.pointerInside(false);
  container.flush();
  EXPECT_FALSE(preview.hudVisible());
  preview.pointerInside(true);
  container.flush();
  EXPECT_TRUE(preview.hudVisible());
}

}  // namespace
}  // namespace korvella::call
