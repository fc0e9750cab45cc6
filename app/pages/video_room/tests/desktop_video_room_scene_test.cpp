// The desktop call scene's rules (push-to-talk, device switches, the invite entry, the voice channel preview) and
// the scene over a real call UI state: the controls follow the pointer unless a menu pins them.
#include <gtest/gtest.h>

#include "app/pages/video_room/views/desktop_video_room_scene.h"
#include "business_layer/src/providers/call/video_room_state.h"

namespace korvella::call {
namespace {

// Every row but the last changes exactly one input of the last row, "starts", so a failing name
// points at one rule. With the mode on, the key not yet held, permission to speak, no mute and an
// idle session the press starts talking. A missing permission or a mute gives refuse, while the
// other three changes give ignore, which keeps a harmless key repeat apart from a press that was
// denied.
TEST(DesktopCallRules, PushToTalkPress) {
  struct Case {
    const char* name;
    bool mode, held, canSpeak, muted, active;
    PushToTalkPress expected;
  };
  const Case cases[] = {
      {"voice activity mode", false, false, true, false, false, PushToTalkPress::ignore},
      {"key repeat while held", true, true, true, false, false, PushToTalkPress::ignore},
      {"no speak permission", true, false, false, false, false, PushToTalkPress::refuse},
      {"muted by a host", true, false, true, true, false, PushToTalkPress::refuse},
      {"already active in the session", true, false, true, false, true, PushToTalkPress::ignore},
      {"starts", true, false, true, false, false, PushToTalkPress::start},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pushToTalkPress(c.mode, c.held, c.canSpeak, c.muted, c.active), c.expected) << c.name;
}

// Built the same way: the first call is the only one that stops, and each later call flips one of
// its four arguments. The second argument says whether the press started the talking, so a
// microphone that was already open stays open when the key comes up.
TEST(DesktopCallRules, PushToTalkReleaseStopsOnlyWhatItStarted) {
  EXPECT_TRUE(pushToTalkReleaseStops(true, true, true, false));
  EXPECT_FALSE(pushToTalkReleaseStops(true, false, true, false)) << "the press did not start it";
  EXPECT_FALSE(pushToTalkReleaseStops(false, true, true, false));
  EXPECT_FALSE(pushToTalkReleaseStops(true, true, false, false));
  EXPECT_FALSE(pushToTalkReleaseStops(true, true, true, true));
}

// The first argument is the wanted state. Permission and mute are weighed only when it is true:
// switching on needs the permission and no mute, while switching off passes even with both against
// it.
TEST(DesktopCallRules, TurningADeviceOffIsAlwaysAllowed) {
  EXPECT_TRUE(deviceSwitchAllowed(false, false, true)) << "revoked and muted mid-call: off still works";
  EXPECT_TRUE(deviceSwitchAllowed(true, true, false));
  EXPECT_FALSE(deviceSwitchAllowed(true, false, false));
  EXPECT_FALSE(deviceSwitchAllowed(true, true, true));
}

// The first argument outranks the other two, as the first call shows. After it, either the second
// or the third alone is enough for 0xF27F, and 0xF2A3 is left for all three false.
TEST(DesktopCallRules, MicrophoneIcon) {
  EXPECT_EQ(microphoneIcon(true, true, true), 0xF28A);
  EXPECT_EQ(microphoneIcon(false, true, false), 0xF27F);
  EXPECT_EQ(microphoneIcon(false, false, true), 0xF27F) << "push-to-talk shows the microphone on";
  EXPECT_EQ(microphoneIcon(false, false, false), 0xF2A3);
}

TEST(DesktopCallRules, InviteLimitCountsAttendeesAndRingingInvitees) {
  using routes::VideoRoomSceneKind;
  // The channel's own limit of 3 replaces the default of 10, but a group ignores the record passed
  // with it and stays at 16. The invite entry adds both counts and needs the sum below the limit:
  // 8 + 1 = 9 passes under 10, while 8 + 2 = 10 is already full.
  models::ChannelStruct limited;
  limited.mediaProperties = models::MediaProperties{};
  limited.mediaProperties->userLimit = 3;
  EXPECT_EQ(callInviteLimit(VideoRoomSceneKind::channel, nullptr), 10);
  EXPECT_EQ(callInviteLimit(VideoRoomSceneKind::channel, &limited), 3);
  EXPECT_EQ(callInviteLimit(VideoRoomSceneKind::group, &limited), 16);
  EXPECT_TRUE(callInviteEnabled(8, 1, 10));
  EXPECT_FALSE(callInviteEnabled(8, 2, 10));
  EXPECT_FALSE(callInviteEnabled(16, 0, 16));
}

TEST(DesktopCallRules, TheTitleLeadsToTheMembersOrTheOtherPerson) {
  // A channel record wins and gives the member list with its community id; without one the other
  // person's id gives the personal page. An empty id counts like a missing one and yields an empty
  // location.
  models::ChannelStruct lounge;
  lounge.communityId = "c1";
  EXPECT_EQ(callTitleDetailsLocation("v1", &lounge, std::nullopt), "/home-member-list-window?channel-id=v1&community-id=c1");
  EXPECT_EQ(callTitleDetailsLocation("d1", nullptr, std::string("11")), "/voice-personal-home-page?channel-id=d1&user-id=11");
  EXPECT_EQ(callTitleDetailsLocation("x", nullptr, std::string()), "");
  EXPECT_EQ(callTitleDetailsLocation("x", nullptr, std::nullopt), "");
}

TEST(DesktopCallRules, PreviewWidthByTheCardsShown) {
  EXPECT_EQ(channelPreviewWidth(1), 620);
  EXPECT_EQ(channelPreviewWidth(4), 620);
  EXPECT_EQ(channelPreviewWidth(5), 905);
  EXPECT_EQ(channelPreviewWidth(6), 905) << "only five cards are shown";
}

TEST(DesktopVideoRoomSceneTest, ControlsFollowThePointerUnlessAMenuPinsThem) {
  // Declared before the scene, so it is destroyed after it and the scene's pointer to it stays
  // valid throughout the test.
  provider::Container container;
  DesktopVideoRoomScene scene;
  scene.setContainer(&container);
  // Flushes before reading, so each check sees the state the last pointer or pin call led to.
  auto hud = [&] {
    container.flush();
    return container.read(bl::videoRoomProvider).hudVisible;
  };
  scene.pointerInside(false);
  EXPECT_FALSE(hud());
  EXPECT_FALSE(scene.hudVisible());
  scene.pointerInside(true);
  EXPECT_TRUE(hud());
  scene.setControlsPinned(true);
  scene.pointerInside(false);
  EXPECT_TRUE(hud()) << "a menu of the bar is open";
  scene.setControlsPinned(false);
  // The earlier leave was held back by the pin, so the pointer leaves once more after the pin is
  // lifted.
  scene.pointerInside(false);
  EXPECT_FALSE(hud());
}

TEST(DesktopVideoRoomSceneTest, HalfScreenNeverSetIsOffInChannelScenes) {
  provider::Container container;
  DesktopVideoRoomScene scene;
  scene.setContainer(&container);
  EXPECT_FALSE(scene.halfScreen());
  // Goes through the provider and not the scene, which shows that the scene reads half-screen from
  // the shared state.
  container.notifier(bl::videoRoomProvider).toggleHalfScreen(true);
  container.flush();
  EXPECT_TRUE(scene.halfScreen());
}

}  // namespace
}  // namespace korvella::call
