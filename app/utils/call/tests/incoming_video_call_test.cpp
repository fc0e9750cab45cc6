// The incoming-call prompt over user 42's real stores and the loopback service: its texts, its ringing and time-out
// on a manual clock, the banner's slide, and the leave a reject sends.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <algorithm>

#include "app/utils/call/incoming_video_call.h"
#include "app/utils/call/video_room.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/dms.h"
#include "video_room/tests/support/call_test_support.h"

namespace korvella::call {
namespace {

using models::ChannelType;

// Drives the prompt through its ports: time moves only when a test advances clock_, and ring_
// keeps the ringtone calls in order. Tests pick the layout with desktop_, which is read once per
// prompt, so it has to be set before showing one.
class IncomingCallTest : public bl::testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    keepDms_ = c.listen(bl::dmsProvider, [](const auto*, const auto&) {});
    video_room::testing::settle();
    clock_ = std::make_shared<video_room::testing::ManualClock>();
    auto& p = incomingCallPorts();
    p.clock = clock_;
    p.desktopLayout = [this] { return desktop_; };
    p.startRingtone = [this] { ring_.push_back("start"); };
    p.stopRingtone = [this] { ring_.push_back("stop"); };
    // A plain object is enough as the entry: the prompt becomes its child and goes with it, with
    // no window or QML needed.
    p.present = [](IncomingCallPrompt*) -> QObject* { return new QObject; };
  }
  void TearDown() override {
    // Goes first, while the ports are still the fixture's: the stop lands in ring_ instead of the
    // real ringtone router, and the prompt drops its record watch before the base class tears
    // down. The ports are then cleared because their lambdas capture this fixture.
    removeOverlayEntry();
    incomingCallPorts() = {};
    keepDms_ = {};
    CommunityStateTest::TearDown();
  }
  void addConversation(const std::string& id, ChannelType type, const std::string& name = {}) {
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.recipient = "7";
    dm.type = type;
    // An empty name leaves the optional unset, which the prompt shows as an empty group name.
    if (!name.empty()) dm.name = name;
    c.notifier(bl::dmsProvider).add(dm);
    video_room::testing::settle();
  }
  int requests(const char* method, const QString& path) const {
    int n = 0;
    for (const auto& r : fx.log()) n += r.request.method == QLatin1String(method) && r.request.path == path;
    return n;
  }

  // Counts only starts, since showing a prompt also records a stop for the one it replaces.
  int starts() const { return int(std::count(ring_.begin(), ring_.end(), "start")); }

  std::shared_ptr<video_room::testing::ManualClock> clock_;
  std::vector<std::string> ring_;
  bool desktop_ = true;
  provider::Subscription keepDms_;
};

TEST(IncomingCallTexts, SubtitleAndReasonFollowThePresentationAndTheScene) {
  struct Case {
    bool desktop, group, camera;
    const char* expected;
  };
  for (const Case& k : {
           Case{true, false, true, "Invite you to a Video call"},
           Case{true, false, false, "Invite you to a Voice call"},
           Case{true, true, true, "Ann invites you to join the group Video call"},
           Case{false, false, true, "sends you a video request"},
           Case{false, false, false, "sends you a voice request"},
           // The banner's group text is the voice invitation whatever the camera.
           Case{false, true, true, "Ann:Invite you to join group voice call"},
       })
    EXPECT_EQ(incomingCallSubtitle(k.desktop, k.group, k.camera, "Ann"), QString::fromUtf8(k.expected)) << k.expected;
  EXPECT_EQ(rejectReasonOf(VideoRoomSceneKind::directMessage), LeavingReason::endCall);
  EXPECT_EQ(rejectReasonOf(VideoRoomSceneKind::group), LeavingReason::hangUp);
  EXPECT_EQ(rejectReasonOf(VideoRoomSceneKind::channel), LeavingReason::hangUp);
}

TEST_F(IncomingCallTest, TheDesktopDialogWaitsForItsRecordThenRingsSixtySecondsAndLeavesTheCallAlone) {
  showIncomingCallOverlay({.channelId = "dm7", .callerId = "7", .cameraOn = true});
  ASSERT_NE(incomingCallPrompt(), nullptr);
  EXPECT_FALSE(incomingCallPrompt()->known());
  EXPECT_EQ(starts(), 0);  // an unknown conversation shows nothing and does not ring
  // Half a minute without a record must not use up the dialog's time, as its countdown begins in
  // readRecord.
  clock_->advance(std::chrono::seconds(30));
  ASSERT_NE(incomingCallPrompt(), nullptr);

  addConversation("dm7", ChannelType::directMessage);
  ASSERT_TRUE(incomingCallPrompt()->known());
  EXPECT_FALSE(incomingCallPrompt()->group());
  EXPECT_EQ(incomingCallPrompt()->rejectTip(), QStringLiteral("hang Up"));
  EXPECT_EQ(incomingCallPrompt()->rejectGlyph(), 0xF197);
  EXPECT_EQ(starts(), 1);
  fx.clearLog();

  // One millisecond short of the limit. The dialog has been up for 89.999 seconds by now, but only
  // 59.999 of them count.
  clock_->advance(std::chrono::milliseconds(59'999));
  ASSERT_NE(incomingCallPrompt(), nullptr);  // the 60 s start with the record
  clock_->advance(std::chrono::milliseconds(1));
  EXPECT_EQ(incomingCallPrompt(), nullptr);
  EXPECT_EQ(ring_.back(), "stop");
  EXPECT_TRUE(fx.log().empty());  // no answer is no reject
}

TEST_F(IncomingCallTest, ARejectLeavesAOneToOneCallByEndingItAndAGroupCallByLeavingIt) {
  // With both records stored beforehand, the constructor reads them straight away and the texts
  // can be checked right after showing.
  addConversation("dm7", ChannelType::directMessage);
  addConversation("g1", ChannelType::groupChat, "Weekend");
  showIncomingCallOverlay({.channelId = "g1", .callerId = "7"});
  EXPECT_EQ(incomingCallPrompt()->groupName(), QStringLiteral("Weekend"));
  EXPECT_EQ(incomingCallPrompt()->rejectTip(), QStringLiteral("Ignore"));
  EXPECT_EQ(incomingCallPrompt()->rejectGlyph(), 0xF118);
  fx.clearLog();
  incomingCallPrompt()->reject();
  EXPECT_EQ(incomingCallPrompt(), nullptr);
  // The prompt is gone at once, but the leave runs in a detached coroutine, so its request has to
  // be waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests("DELETE", "/v1/channels/g1/attendees") == 1; }, 10000));
  // Deleting the meeting would end the call for the whole group; a reject may only remove this
  // user's attendance.
  EXPECT_EQ(requests("DELETE", "/v2/channels/g1/meetings"), 0);

  // The log is not cleared in between; the counts stay apart because each path contains its own
  // channel id.
  showIncomingCallOverlay({.channelId = "dm7", .callerId = "7"});
  incomingCallPrompt()->reject();
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests("DELETE", "/v2/channels/dm7/meetings") == 1; }, 10000));
  EXPECT_EQ(requests("DELETE", "/v1/channels/dm7/attendees"), 0);
}

TEST_F(IncomingCallTest, AcceptDismissesBeforeItsActionRuns) {
  addConversation("dm7", ChannelType::directMessage);
  // Starts as true so that the final check also fails if the accept action never runs.
  bool shownWhenAccepted = true;
  showIncomingCallOverlay(
      {.channelId = "dm7", .callerId = "7", .accept = [&] { shownWhenAccepted = incomingCallPrompt() != nullptr; }});
  incomingCallPrompt()->accept();
  EXPECT_FALSE(shownWhenAccepted);
  EXPECT_EQ(ring_.back(), "stop");
}

TEST_F(IncomingCallTest, ACallArrivingWhileTheBannerSlidesOutKeepsItsPromptAndRinging) {
  desktop_ = false;
  addConversation("dm7", ChannelType::directMessage);
  showIncomingCallOverlay({.channelId = "dm7", .callerId = "7"});
  IncomingCallPrompt* first = incomingCallPrompt();
  dismissIncomingCallOverlay();
  EXPECT_TRUE(first->dismissing());
  EXPECT_EQ(incomingCallPrompt(), first);  // still sliding

  // Half of the 200 ms slide has passed when the next call replaces the first banner.
  clock_->advance(std::chrono::milliseconds(100));
  showIncomingCallOverlay({.channelId = "dm7", .callerId = "8"});
  IncomingCallPrompt* second = incomingCallPrompt();
  // Drops the stop and start recorded by the replacement itself, so whatever appears from here on
  // would come from the old slide.
  ring_.clear();
  // Goes 100 ms beyond the point where the first slide would have ended.
  clock_->advance(std::chrono::milliseconds(200));
  EXPECT_EQ(incomingCallPrompt(), second);
  EXPECT_TRUE(ring_.empty());  // the old slide stopped nothing of the new prompt
  // The second banner is now 200 + 59,700 = 59,900 ms old, so the next 100 ms complete its own 60
  // seconds.
  clock_->advance(std::chrono::milliseconds(59'700));
  EXPECT_EQ(incomingCallPrompt(), second);
  clock_->advance(std::chrono::milliseconds(100));
  EXPECT_TRUE(second->dismissing());  // its own 60 s are up: it slides out
  clock_->advance(std::chrono::milliseconds(200));
  EXPECT_EQ(incomingCallPrompt(), nullptr);
}

TEST_F(IncomingCallTest, OnlyAFastUpwardFlickDismissesTheBanner) {
  desktop_ = false;
  // No conversation is stored: a banner is shown, and can be flicked away, before its record is
  // known.
  showIncomingCallOverlay({.channelId = "dm7", .callerId = "7"});
  fx.clearLog();
  // -100 is the boundary itself and must not dismiss; -101 below is the first whole value that
  // does.
  for (double velocity : {-100.0, -20.0, 300.0}) {
    incomingCallPrompt()->dragEnded(velocity);
    EXPECT_FALSE(incomingCallPrompt()->dismissing()) << velocity;
  }
  incomingCallPrompt()->dragEnded(-101);
  EXPECT_TRUE(incomingCallPrompt()->dismissing());
  // A flick only puts the banner away; unlike a reject, it sends no leave.
  EXPECT_TRUE(fx.log().empty());
}

}  // namespace
}  // namespace korvella::call
