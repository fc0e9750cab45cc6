#include <gtest/gtest.h>

#include "app/global_events/src/call_processors.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"
#include "video_room/src/application/video_room_command_service.h"
#include "video_room/tests/support/call_test_support.h"

namespace korvella::global_events {
namespace {

using korvella::testing::run;

// Records what the processors ask of the call engine and the call screens.
class CallProcessorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& p = callPorts();
    p = CallPorts{};
    p.cameraOn = [](const std::string& c) { return c == "video"; };
    p.sceneKind = [](const std::string&) { return 3; };
    p.showIncomingCallOverlay = [this](const std::string& channel, const std::string& caller, bool camera,
                                       std::function<void()> accept) {
      log.push_back("overlay " + channel + " " + caller + (camera ? " camera" : ""));
      this->accept = std::move(accept);
    };
    p.dismissIncomingCallOverlay = [this] { log.push_back("dismiss"); };
    p.currentRoomId = [this] { return current; };
    p.resetVideoRoom = [this] { log.push_back("reset"); };
    p.exitMinimize = [this] { log.push_back("exitMinimize"); };
    p.updateCallState = [this](const std::string& c, const std::string& m) { log.push_back("state " + c + " " + m); };
    p.systemHangUp = [this](HangupRequest r) -> QCoro::Task<> {
      requests.push_back(r);
      log.push_back("systemHangUp " + r.targetChannelId);
      co_return;
    };
    p.silentCleanup = [this](HangupRequest r) -> QCoro::Task<> {
      requests.push_back(r);
      log.push_back("silentCleanup " + r.targetChannelId + " " + r.requestId.value_or(""));
      co_return;
    };
    p.openSceneVideoRoom = [this](VideoRoomOpening o) { opened.push_back(o); };
    p.openChannelVideoRoom = [this](VideoRoomOpening o) { opened.push_back(o); };
    p.showDisplacedCallTips = [this](std::function<void()> rejoin) {
      log.push_back("displacedTips");
      this->rejoin = std::move(rejoin);
    };
  }
  void TearDown() override { callPorts() = CallPorts{}; }

  void hangUp(std::optional<std::string> room, std::optional<LeavingReason> reason) {
    GlobalEventHangUp e;
    e.roomId = std::move(room);
    e.reason = reason;
    e.detail = "why";
    run([e] { return onHangUp(e); });
  }

  std::optional<std::string> current;
  std::vector<std::string> log;
  std::vector<HangupRequest> requests;
  std::vector<VideoRoomOpening> opened;
  std::function<void()> accept, rejoin;
};

TEST_F(CallProcessorsTest, HangUpTable) {
  using R = LeavingReason;
  struct Case {
    const char* what;
    std::optional<std::string> current, room;
    std::optional<R> reason;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"notification end in the current room", "r1", "r1", R::notificationEnd, {"dismiss", "systemHangUp r1"}},
      {"notification end elsewhere", "r1", "r2", R::notificationEnd,
       {"dismiss", "silentCleanup r2 notification_end_r2"}},
      {"logout without a call", std::nullopt, "r2", R::logout, {"dismiss", "exitMinimize", "reset"}},
      {"logout in a call leaves the current room", "r1", "r2", R::logout,
       {"dismiss", "exitMinimize", "systemHangUp r1"}},
      {"displaced in the current room", "r1", "r1", R::displace, {"dismiss", "systemHangUp r1", "displacedTips"}},
      {"displaced elsewhere", "r1", "r2", R::displace, {"dismiss", "systemHangUp r2"}},
      {"no reason", "r1", "r2", std::nullopt, {"dismiss", "systemHangUp r2"}},
      {"no room", "r1", std::nullopt, R::kicked, {"dismiss"}},
  };
  for (const auto& c : cases) {
    log.clear();
    requests.clear();
    current = c.current;
    hangUp(c.room, c.reason);
    EXPECT_EQ(log, c.log) << c.what;
  }
  // A missing reason goes out as a plain hang-up from the system, with its detail.
  current = "r1";
  requests.clear();
  hangUp("r2", std::nullopt);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (HangupRequest{"r2", LeavingReason::hangUp, HangupSource::system, "why", std::nullopt}));
}

TEST_F(CallProcessorsTest, TheDisplacedTipsRejoinOnlyWhenElsewhere) {
  current = "video";
  hangUp("video", LeavingReason::displace);
  ASSERT_TRUE(rejoin);
  rejoin();
  EXPECT_TRUE(opened.empty());
  current.reset();
  rejoin();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].channelId, "video");
  EXPECT_TRUE(opened[0].cameraOn);
  EXPECT_EQ(opened[0].sceneKind, 3);
}

TEST_F(CallProcessorsTest, ASecondIncomingCallReplacesTheOverlayAndAcceptOpensTheRoom) {
  std::vector<GlobalEventSubscription> subs;
  listenerNewIMCallOverlay(subs);
  listenerMoveVideoRoomMember(subs);
  auto& bus = GlobalEvents::instance();
  bus.fire(GlobalEventIMCallOverlay{.callerId = "ann", .channelId = "voice", .messageId = "11"});
  bus.fire(GlobalEventIMCallOverlay{.callerId = "bob", .channelId = "video", .messageId = "12"});
  bus.deliverPending();
  EXPECT_EQ(log, (std::vector<std::string>{"overlay voice ann", "overlay video bob camera"}));
  accept();  // the shown one is the second
  EXPECT_EQ(log.back(), "state video 12");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (VideoRoomOpening{"video", true, true, 3, true, "incomingCall"}));

  QString toast;
  callPorts().warningToast = [&toast](const QString& text) { toast = text; };
  bus.fire<GlobalCallToastOwner>();
  bus.deliverPending();
  EXPECT_EQ(toast, "You are the host of the room");

  bus.fire<GlobalEventDismissIncomingCall>();
  bus.fire(GlobalEventMoveMediaRoomMember{.channelId = "voice-2"});
  bus.deliverPending();
  EXPECT_EQ(log.back(), "dismiss");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].channelId, "voice-2");
  EXPECT_FALSE(opened[1].switchChannel);
  for (auto& s : subs) s.cancel();
  bus.fire(GlobalEventIMCallOverlay{.callerId = "cy", .channelId = "voice", .messageId = "13"});
  bus.deliverPending();
  EXPECT_EQ(log.back(), "dismiss");  // nothing listens after disposal
}

TEST_F(CallProcessorsTest, TheCallStateAndTheCurrentRoomComeFromTheirStores) {
  provider::Container container;
  provider::Container::setRoot(&container);
  auto& p = callPorts();
  p.cameraOn = nullptr;
  p.currentRoomId = nullptr;
  p.updateCallState = nullptr;
  container.notifier(bl::callInfoProvider("room")).updateState(bl::CallInfoUpdate{.cameraOn = true});
  onIncomingCall(GlobalEventIMCallOverlay{.callerId = "ann", .channelId = "room", .messageId = "21"});
  EXPECT_EQ(log.back(), "overlay room ann camera");
  accept();
  EXPECT_EQ(container.read(bl::callInfoProvider("room")).messageId, "21");
  EXPECT_TRUE(container.read(bl::callInfoProvider("room")).cameraOn);  // kept

  // Only the room the session is in gets the full hang-up for a notification's end.
  hangUp("room", LeavingReason::notificationEnd);
  bl::stageCurrentCallRoom(container, "room");
  hangUp("room", LeavingReason::notificationEnd);
  EXPECT_EQ(log[log.size() - 3], "silentCleanup room notification_end_room");
  EXPECT_EQ(log.back(), "systemHangUp room");
  provider::Container::setRoot(nullptr);
}

// A running call on a scripted engine behind the real command service, left by the real hang-up coordinator.
TEST(CallProcessorsWiring, ASignOutLeavesTheRunningCallThroughTheCoordinatorAndClearsTheSession) {
  callPorts() = CallPorts{};
  video_room::testing::ScriptedEngines engines;
  video_room::videoRoomServiceParts() = {engines.maker(), nullptr, nullptr};
  provider::Container container;
  provider::Container::setRoot(&container);
  video_room::VideoRoomStart start;
  start.roomId = "room";
  start.roomType = video_room::RoomType::channel;
  video_room::testing::run(container.notifier(video_room::videoRoomCommandServiceProvider).initialize(start));
  video_room::testing::settle();
  ASSERT_EQ(container.read(bl::currentRoomIdProvider), "room");
  container.notifier(bl::miniOverlayPageStateProvider).minimizing();
  call::incomingCallPorts().startRingtone = [] {};
  call::incomingCallPorts().stopRingtone = [] {};
  call::showIncomingCallOverlay({.channelId = "other"});

  GlobalEventHangUp logout;
  logout.reason = LeavingReason::logout;
  run([logout] { return onHangUp(logout); });
  video_room::testing::settle();

  EXPECT_EQ(engines.script->journal, (std::vector<std::string>{"join room", "leave room"}));
  EXPECT_EQ(container.read(bl::currentRoomIdProvider), std::nullopt);
  EXPECT_EQ(container.read(bl::currentCallSessionProvider).lifecycle, bl::CallLifecycleState::idle);
  EXPECT_EQ(container.read(bl::currentCallSessionProvider).recentLocalLeave->channelId, "room");
  EXPECT_EQ(container.read(bl::miniOverlayPageStateProvider), bl::CallMiniState::idle);
  EXPECT_EQ(call::incomingCallPrompt(), nullptr);
  call::incomingCallPorts() = {};
  provider::Container::setRoot(nullptr);
  video_room::videoRoomServiceParts() = {};
}

}  // namespace
}  // namespace korvella::global_events
