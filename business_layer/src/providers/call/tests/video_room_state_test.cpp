// The call room's layout flags and its watches over a running call in a real community voice channel: lost
// permissions (from real role records), a remote share taking over, the local removal; invitations over the
// loopback service.
#include <gtest/gtest.h>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/audio_device_manager.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/tests/call_room_test_support.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"

namespace korvella::bl {
namespace {

using P = PermissionX;
using video_room::testing::attendee;
using video_room::testing::snapshotOf;
// What everyone may do in the channel at the start. The tests clear single bits from it, such as
// kMember & ~P::stream, so that one permission is lost at a time.
constexpr uint64_t kMember = P::viewChannel | P::readMessageHistory | P::connect | P::stream | P::speak;

class VideoRoomStateTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    testing::CommunityStateTest::SetUp();
    // These static lists supply the community, its one role and its one voice channel, and have to
    // be filled before a test first reads them through a provider.
    db::Preloader::communities = {testing::community("c", "1")};
    db::Preloader::roles = {testing::role("c", "c", kMember, 0, models::CommunityRoleType::everyone)};
    db::Preloader::channels = {testing::channel("c", "ch", models::ChannelType::voice)};
    // Each hang-up is flattened to "room/reason/detail" so that a test can compare plain strings.
    // A missing detail leaves the end empty, as in "ch/notificationEnd/", and a missing reason
    // reads "none".
    hangUps = GlobalEvents::instance().listen<GlobalEventHangUp>([this](const GlobalEventHangUp& e) {
      hangUpsSeen.push_back(e.roomId.value_or("") + "/" + (e.reason ? video_room::name(*e.reason) : "none") + "/" +
                            e.detail.value_or(""));
    });
  }
  // The order matters. Listening stops first, so that ending the call records no hang-up. The call
  // is then left and both providers are invalidated, and the two settle calls let pending work
  // finish. Only after that is `call` destroyed, since the service uses its clock and engines.
  void TearDown() override {
    hangUps.cancel();
    room = {};
    // The call ends inside the test, so that nothing of it resumes in the next one.
    video_room::testing::run(c.notifier(video_room::videoRoomCommandServiceProvider).leaveRoom(true));
    c.invalidate(videoRoomProvider);
    c.invalidate(video_room::videoRoomCommandServiceProvider);  // it holds the call's clock and engines
    settle();
    video_room::testing::settle();
    call.reset();
    testing::CommunityStateTest::TearDown();
  }

  VideoRoom& videoRoom() { return c.notifier(videoRoomProvider); }
  // Joins "ch" and follows the room's state as the call screens do.
  void joinChannel(bool cameraOn = false) {
    call->start(c, "ch", video_room::RoomType::channel, cameraOn);
    room = c.listen(videoRoomProvider, [this](const VideoRoomState*, const VideoRoomState&) { ++notified; });
    settle();
    video_room::testing::settle();
  }
  // The role has the same ids as the one from SetUp, so its bits are replaced and permissions can
  // be lost as well as gained. The change passes through several providers and coroutines, and one
  // round may only start the work of the next, hence three.
  void everyoneMay(uint64_t bits) {
    c.notifier(rolesProvider).addRole(testing::role("c", "c", bits, 0, models::CommunityRoleType::everyone));
    for (int i = 0; i < 3; ++i) {
      settle();
      video_room::testing::settle();
    }
  }
  // This is a toggle, so it has to be called while nothing is shared; the check catches a call
  // that turned sharing off.
  void shareScreen() {
    video_room::testing::run(c.notifier(video_room::videoRoomCommandServiceProvider).toggleContentShare());
    video_room::testing::settle();
    ASSERT_TRUE(c.read(currentCallSessionProvider).deviceState.screenShareEnabled);
  }
  // Replays a whole room state as if it came from the engine, so it needs a joined call:
  // engines.last is set once an engine has been made. `sharing` says whether the local user is
  // sharing in that state.
  void playRoom(const std::vector<video_room::AttendeeModel>& attendees, bool sharing) {
    call->engines.last->play(video_room::EngineSnapshotChanged{snapshotOf("ch", "local", attendees, false, sharing)});
    video_room::testing::settle();
    settle();
  }
  // Returns any request to the path that is not a GET, so PUT and others would be found as well.
  std::vector<fake::Request> posts(const QString& path) const {
    std::vector<fake::Request> out;
    for (const auto& l : fx.log())
      if (l.request.path == path && l.request.method != "GET") out.push_back(l.request);
    return out;
  }

  // Held by pointer so that TearDown can destroy it at a chosen moment, before the base class is
  // torn down. Its constructor sets the service's parts, which happens before SetUp.
  std::unique_ptr<testing::CallRoom> call = std::make_unique<testing::CallRoom>();
  provider::Subscription room;
  GlobalEventSubscription hangUps;
  std::vector<std::string> hangUpsSeen;
  int notified = 0;
};

TEST_F(VideoRoomStateTest, LayoutFlagsNotifyOnlyWhenTheyChange) {
  joinChannel();
  auto& vr = videoRoom();
  // Counts are compared with this base because joining has already notified an unknown number of
  // times.
  const int start = notified;
  vr.toggleShowMembers();
  vr.exitFullscreen();
  EXPECT_EQ(notified, start) << "no card: nothing";
  vr.enterFullscreen("local", {}, std::string("42"));
  ASSERT_TRUE(c.read(videoRoomProvider).fullscreen);
  EXPECT_TRUE(c.read(videoRoomProvider).fullscreen->showMembers);
  // Entering for the card already shown adds no notification, even though the other arguments are
  // left out this time.
  vr.enterFullscreen("local");
  EXPECT_EQ(notified, start + 1) << "the card already shown";
  vr.toggleShowMembers();
  EXPECT_FALSE(c.read(videoRoomProvider).fullscreen->showMembers);
  // Without an argument the flag flips, so two calls end where they began, at visible. With an
  // argument it is set, so two calls with `false` below leave it hidden.
  vr.toggleHud();
  vr.toggleHud();
  EXPECT_TRUE(c.read(videoRoomProvider).hudVisible);
  vr.toggleHud(false);
  vr.toggleHud(false);
  EXPECT_FALSE(c.read(videoRoomProvider).hudVisible);
  const int beforeHidden = notified;
  vr.setVideoRenderingHidden(false);
  EXPECT_EQ(notified, beforeHidden);
  // Both calls return true although the second changes nothing: the result does not tell whether
  // the flag changed, the notification does.
  EXPECT_TRUE(vr.toggleWindowFullScreen(true));
  EXPECT_TRUE(vr.toggleWindowFullScreen(true));
  EXPECT_TRUE(c.read(videoRoomProvider).windowFullScreen);
  EXPECT_EQ(notified, beforeHidden + 1) << "the window flag is told once, when it changes";
  vr.toggleHalfScreen(true);
  EXPECT_EQ(c.read(videoRoomProvider).halfScreen, true);
  vr.exitFullscreen();
  EXPECT_FALSE(c.read(videoRoomProvider).fullscreen);
}

TEST_F(VideoRoomStateTest, PermissionLossesStopMediaOrHangUp) {
  struct Row {
    const char* name;
    uint64_t next;
    bool stopsShare, stopsCamera;
    std::vector<std::string> hangUps;
  };
  // Losing connect or the view expects no separate stop of share or camera: the hang-up event is
  // the whole reaction. The last row adds a bit and expects nothing at all, so it is the loss that
  // counts, not any change of permissions.
  const std::vector<Row> rows = {
      {"losing stream stops the share and the camera, no hang-up", kMember & ~P::stream, true, true, {}},
      {"losing connect hangs up once", kMember & ~P::connect, false, false, {"ch/notificationEnd/"}},
      {"losing the view hangs up once", kMember & ~P::viewChannel, false, false, {"ch/notificationEnd/"}},
      {"a gained permission changes nothing", kMember | P::manageMessages, false, false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Gives back what the previous row took away; otherwise this row would start without it and
    // there would be no loss to see.
    everyoneMay(kMember);
    joinChannel(true);
    (void)videoRoom();
    settle();
    // Share, camera and full screen are all on before the permission goes, so that each has
    // something to stop and a row expecting no stop is a real check.
    shareScreen();
    videoRoom().enterFullscreen("local");
    hangUpsSeen.clear();
    everyoneMay(row.next);
    // calls() reads the latest engine only, so stops from earlier rows are not counted here.
    const auto shares = call->calls("share:false");
    EXPECT_EQ(shares.size(), row.stopsShare ? 1u : 0u);
    if (row.stopsShare) EXPECT_EQ(shares.front(), "share:false:" + l10n::tr().stopSharing().toStdString());
    EXPECT_EQ(call->calls("camera:false").size(), row.stopsCamera ? 1u : 0u);
    if (row.stopsCamera) {
      // Turning the engine's camera off is not enough; the recorded call info has to follow, or it
      // would still say the camera is on.
      EXPECT_FALSE(c.read(callInfoProvider("ch")).cameraOn);
      EXPECT_FALSE(c.read(videoRoomProvider).fullscreen) << "the camera card leaves full screen";
    }
    EXPECT_EQ(hangUpsSeen, row.hangUps);
    // Each row ends its own call and drops the room, so the next join builds a new room state with
    // no full-screen card or permission left over.
    video_room::testing::run(c.notifier(video_room::videoRoomCommandServiceProvider).leaveRoom(true));
    room = {};
    c.invalidate(videoRoomProvider);
    settle();
  }
}

TEST_F(VideoRoomStateTest, TheFirstValueAfterBindingDoesNothing) {
  // The camera is on so that a wrong reaction to the first permission value would show up, either
  // as a hang-up or as a camera stop.
  joinChannel(true);
  ASSERT_EQ(videoRoom().boundChannelId(), "ch");
  hangUpsSeen.clear();
  settle();
  EXPECT_TRUE(hangUpsSeen.empty());
  EXPECT_TRUE(call->calls("camera:false").empty());
}

TEST_F(VideoRoomStateTest, ARebuiltRoomListensToTheCurrentRoomAgain) {
  joinChannel();
  (void)videoRoom();
  // After the reset the next videoRoom() has to bind to the call already running, as no new join
  // follows to announce it.
  videoRoom().reset();
  (void)videoRoom();
  settle();
  EXPECT_EQ(videoRoom().boundChannelId(), "ch");
  everyoneMay(kMember & ~P::connect);
  // Exactly one entry is expected: none would mean the rebuilt room watches nothing, and two that
  // the old watch still runs beside the new one.
  EXPECT_EQ(hangUpsSeen, std::vector<std::string>{"ch/notificationEnd/"});
}

TEST_F(VideoRoomStateTest, ARemoteShareStartingWhileSharingStopsTheLocalOne) {
  joinChannel();
  (void)videoRoom();
  const auto local = attendee("local", "42");
  // "b#content" is the screen share of participant b, user 7. It starts while the local user
  // shares nothing.
  playRoom({local, attendee("b", "7"), attendee("b#content", "7")}, false);
  EXPECT_TRUE(call->calls("share:").empty()) << "not sharing: nothing to stop";
  // The remote share has to disappear first, because the room reacts to a share starting and not
  // to one that is already there.
  playRoom({local, attendee("b", "7")}, false);
  shareScreen();
  settle();
  // The report goes to the loopback service, so it is waited for, up to ten seconds, before the
  // takeover is played.
  EXPECT_TRUE(QTest::qWaitFor([&] { return posts("/v1/channels/ch/media/users/42").size() == 1; }, 10000))
      << "the share is reported";
  playRoom({local, attendee("b", "7"), attendee("b#content", "7")}, true);
  // One stop is expected, and it carries the takeover text instead of the one used when a
  // permission is lost.
  EXPECT_EQ(call->calls("share:false"),
            std::vector<std::string>{"share:false:" + l10n::tr().screenShareTakenOver().toStdString()});
}

TEST_F(VideoRoomStateTest, ALocalRemovalHangsUpWithItsReason) {
  joinChannel();
  (void)videoRoom();
  // The room compares the removed id with its own participant, so "b" must cause nothing even
  // though the event is otherwise the same kind.
  call->engines.last->play(video_room::EngineParticipantRemoved{"b", LeavingReason::kicked, std::string("d2")});
  video_room::testing::settle();
  EXPECT_TRUE(hangUpsSeen.empty()) << "someone else's removal";
  call->engines.last->play(video_room::EngineParticipantRemoved{"local", LeavingReason::kicked, std::string("d1")});
  video_room::testing::settle();
  // The engine's reason and detail are passed on unchanged: kicked and "d1" become "ch/kicked/d1".
  EXPECT_EQ(hangUpsSeen, std::vector<std::string>{"ch/kicked/d1"});
}

TEST_F(VideoRoomStateTest, AnInvitationMarksPendingCallsAndToastsARefusal) {
  joinChannel();
  korvella::testing::run([&] { return videoRoom().meetingInvite({"7", "8"}, "555"); });
  const auto invites = posts("/v1/channels/ch/meeting-invite");
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_EQ(invites.front().json(), (fake::Json{{"user_ids", {"7", "8"}}, {"message_id", "555"}}));
  // One pending call is kept for each invited user, not one for the request.
  EXPECT_EQ(c.notifier(video_room::videoRoomCommandServiceProvider).pendingCalls().size(), 2u);
  // The first invitation went through with no toast, so the single toast below has to come from
  // this refusal, with the service's own text.
  fx.answer("MessageApi.meetingInvite", fake::Answer::fail(1001, "Too many invitations"));
  korvella::testing::run([&] { return videoRoom().meetingInvite({"9"}, "555"); });
  EXPECT_EQ(toasts, std::vector<QString>{"Too many invitations"});
}

TEST_F(VideoRoomStateTest, ACallBuildsTheRoomAndTheAudioRoutes) {
  int listings = 0;
  // The audio parts are replaced before the watch is installed, so the first listing is already
  // counted. watchDevices returns a function that ends the watch; here there is nothing to end.
  audioDeviceParts() = {.listDevices = [&listings]() -> QCoro::Task<std::optional<std::vector<ChimeAudioDevice>>> {
                          ++listings;
                          co_return std::vector<ChimeAudioDevice>{{"Speaker", ChimeAudioDeviceType::builtInSpeaker}};
                        },
                        .watchDevices = [](std::function<void()>) { return std::function<void()>([] {}); }};
  installCallRoomWatch(c);
  // Installing the watch must not build the room by itself; it is the call started below that
  // does.
  EXPECT_FALSE(c.exists(videoRoomProvider));
  joinChannel();
  EXPECT_EQ(videoRoom().boundChannelId(), "ch");
  EXPECT_TRUE(QTest::qWaitFor([&] { return listings == 1; }, 10000)) << "the route manager checks the devices";
  // The route has to be applied to the engine once for the call, not again with every rebuild.
  EXPECT_EQ(call->calls("audio:"), std::vector<std::string>{"audio:4"});
  // The parts are shared and the lambda refers to the local `listings`, so they must not outlive
  // this test.
  audioDeviceParts() = {};
}

}  // namespace
}  // namespace korvella::bl
