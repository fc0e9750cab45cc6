// The call page's lifecycle decisions as tables of their inputs.
#include <gtest/gtest.h>

#include "app/pages/video_room/components/video_room_lifecycle_decisions.h"

namespace korvella::call {
namespace {

TEST(ShouldPlayRingtone, OnlyTheDialingSideBeforeAnybodyAnswered) {
  // This baseline rings, so a row that changes one field and expects silence pins that field alone
  // as the cause. The inputs not named here keep their defaults, which the JSON at the end of the
  // test spells out as false or 0.
  const RingtoneInputs dialingDm{.isDialing = true, .isDmOrPrivate = true, .isStopAudio = false};
  struct Row {
    const char* name;
    RingtoneInputs in;
    bool play;
  };
  // Changes a copy, so no row can leak its edits into the baseline or into another row.
  auto with = [&](auto change) {
    RingtoneInputs in = dialingDm;
    change(in);
    return in;
  };
  // The two rows with invitations outside a direct message belong together: a group with 2 pending
  // calls stays silent, while a channel with 1 pending call rings. An unknown stop-audio value
  // counts as a reason for silence, just like true.
  const std::vector<Row> rows{
      {"a dialed one-to-one call", dialingDm, true},
      {"with invitations too", with([](auto& i) { i.pendingCallsCount = 2; }), true},
      {"a group with invitations", with([](auto& i) { i.isDmOrPrivate = false; i.isGroup = true; i.pendingCallsCount = 2; }), false},
      {"a channel ringing people", with([](auto& i) { i.isDmOrPrivate = false; i.pendingCallsCount = 1; }), true},
      {"not dialing", with([](auto& i) { i.isDialing = false; }), false},
      {"an answered incoming call", with([](auto& i) { i.isIncomingCall = true; }), false},
      {"a restored call", with([](auto& i) { i.isRestore = true; }), false},
      {"the other side is in", with([](auto& i) { i.hasRemoteParticipants = true; }), false},
      {"the other side was in once", with([](auto& i) { i.hasEverConnected = true; }), false},
      {"stop-audio unknown", with([](auto& i) { i.isStopAudio = std::nullopt; }), false},
      {"stop-audio on", with([](auto& i) { i.isStopAudio = true; }), false},
      {"a hang-up closing", with([](auto& i) { i.isClosing = true; }), false},
  };
  for (const Row& r : rows) EXPECT_EQ(shouldPlayRingtone(r.in), r.play) << r.name;
  EXPECT_EQ(ringtoneDecisionFields(dialingDm).dump(),
            R"({"action":"ringtone_decision","isDialing":true,"isGroup":false,"isDmOrPrivate":true,)"
            R"("isIncomingCall":false,"isRestore":false,"pendingCallsCount":0,"hasRemoteParticipants":false,)"
            R"("hasEverConnected":false,"isStopAudio":false,"isClosing":false,"shouldPlayRingtone":true})");
}

// The gap is counted in whole seconds from the last admitted notice: 9'999 ms gives 9 and is
// refused, 10'000 ms gives 10 and passes. A refused call must not move that reference point; if
// 9'999 had moved it, the call at 10'000 would come 1 ms later and be refused.
TEST(SlowLinkNoticeThrottle, MoreThanNineWholeSecondsApart) {
  SlowLinkNoticeThrottle t;
  EXPECT_TRUE(t.admit(0));
  EXPECT_FALSE(t.admit(5'000));
  EXPECT_FALSE(t.admit(9'999));
  EXPECT_TRUE(t.admit(10'000));
  EXPECT_FALSE(t.admit(19'999));
  EXPECT_TRUE(t.admit(20'000));
}

TEST(ShouldExitFullscreenVideoRoom, FewPeopleNoRemoteCameraOrTheShownOneGone) {
  auto attendee = [](std::string id, bool camera) {
    auto a = std::make_shared<video_room::AttendeeModel>(id, video_room::RoomMember{id, {}, {}});
    a->externals.camera = camera;
    return std::pair{id, std::shared_ptr<const video_room::AttendeeModel>(a)};
  };
  // The third argument of the calls below names the local attendee, "me". That attendee's camera
  // doesn't count as a remote one, so this map still leads to an exit.
  const AttendeeMap onlyLocalCamera{attendee("me", true), attendee("b", false)};
  const AttendeeMap remoteCamera{attendee("me", false), attendee("b", true), attendee("c", false)};
  EXPECT_TRUE(shouldExitFullscreenVideoRoom({attendee("me", true)}, "me", "me"));
  EXPECT_TRUE(shouldExitFullscreenVideoRoom(onlyLocalCamera, "b", "me"));
  EXPECT_FALSE(shouldExitFullscreenVideoRoom(remoteCamera, "b", "me"));
  EXPECT_TRUE(shouldExitFullscreenVideoRoom(remoteCamera, "c", "me")) << "the shown one's camera is off";
  EXPECT_TRUE(shouldExitFullscreenVideoRoom(remoteCamera, "gone", "me"));
  // With nobody named as shown, the check on the shown attendee's camera drops out, and the remote
  // camera of "b" is enough to stay.
  EXPECT_FALSE(shouldExitFullscreenVideoRoom(remoteCamera, std::nullopt, "me"));
}

}  // namespace
}  // namespace korvella::call
