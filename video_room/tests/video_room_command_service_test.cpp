// The command service in the real provider container over a scripted engine, a clock the test moves and a
// connectivity service the test flips; and the current-call providers it feeds.
#include <gtest/gtest.h>

#include "business_layer/src/providers/call/current_call.h"
#include "data_access_layer/src/http/connectivity_service.h"
#include "video_room/src/application/video_room_command_service.h"
#include "video_room/tests/support/call_test_support.h"

namespace korvella::video_room {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using L = CallLifecycleState;

// Stands in for the machine's network list. It changes when a test calls set(), and the
// connectivity service learns of it through the changed signal.
class FlippableSource final : public dal::ConnectivitySource {
 public:
  QStringList current() override { return kinds; }
  void set(QStringList next) {
    // Replaced before the signal goes out, so a slot that calls current() reads the new list and
    // not the old one.
    kinds = std::move(next);
    emit changed(kinds);
  }
  QStringList kinds{"wifi"};
};

// Each test gets its own container, engine script and clock. Calls go in through service(),
// results are read back from the providers through session() or container->read(), and runtime
// events gather in the runtime list in the order they were raised.
class CommandServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto s = std::make_unique<FlippableSource>();
    // Ownership moves into the connectivity service just below, so this raw pointer is kept for
    // setOffline() and is valid only while connectivity lives.
    source = s.get();
    // Nothing answers there, so a report of no connection stands.
    connectivity =
        std::make_unique<dal::ConnectivityService>(std::move(s), QUrl("http://127.0.0.1:9/health_check"), 200ms);
    // Filled before the first service() call on the next line, so the service the container makes
    // finds the scripted engines, the manual clock and this connectivity service.
    videoRoomServiceParts() = {engines.maker(), clock, connectivity.get()};
    runtimeSub = service().runtimeEvents().listen([this](const CallRuntimeEvent& e) { runtime.push_back(e); });
  }
  // The order matters. The listener writes into this fixture, so it is cancelled first; the
  // container goes next, and settle() lets work queued by its end run while the clock, engines and
  // connectivity are still in place. The parts are emptied last, so the next test can't pick up
  // pointers into this fixture.
  void TearDown() override {
    runtimeSub.cancel();
    container.reset();
    settle();
    videoRoomServiceParts() = {};
  }

  VideoRoomCommandService& service() { return container->notifier(videoRoomCommandServiceProvider); }
  CallSessionState session() { return container->read(bl::currentCallSessionProvider); }

  // A direct message start that the tests change as they need. Route "4" is the one the start
  // itself asks for, which lets the audio device test tell it from a route chosen earlier.
  VideoRoomStart dm(const std::string& room = "dm1") {
    VideoRoomStart s;
    s.roomId = room;
    s.roomType = RoomType::directMessage;
    s.traceId = "t-" + room;
    s.microphoneOn = true;
    s.audioOutputRoute = "4";
    s.getCurrentUser = [] { return RoomMember{"7", "Ann", ""}; };
    return s;
  }
  // A failed start throws out of run(), so settle() is then skipped and the test that expects the
  // failure settles by itself.
  void startCall(VideoRoomStart start) {
    run(service().initialize(std::move(start)));
    settle();
  }
  void setOffline(bool offline) {
    source->set(offline ? QStringList{"none"} : QStringList{"wifi"});
    // Waits in real time, up to 10 s, because the connectivity service has its own 200 ms timeout
    // and does not follow the manual clock. An ASSERT in a helper ends only the helper, so the
    // calling test goes on after a failure here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return connectivity->connected() == !offline; }, 10000));
    settle();
  }
  // Picks the removal events out of everything recorded since SetUp, in order. An empty result
  // means that the service has not asked for anyone's removal so far.
  std::vector<CallParticipantRemovedEvent> removals() const {
    std::vector<CallParticipantRemovedEvent> out;
    for (const auto& e : runtime)
      if (auto* r = std::get_if<CallParticipantRemovedEvent>(&e)) out.push_back(*r);
    return out;
  }

  ScriptedEngines engines;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  FlippableSource* source = nullptr;
  std::unique_ptr<dal::ConnectivityService> connectivity;
  std::unique_ptr<provider::Container> container = std::make_unique<provider::Container>();
  std::vector<CallRuntimeEvent> runtime;
  StreamSubscription runtimeSub;
};

TEST_F(CommandServiceTest, StartsJoinsAndLeavesToIdle) {
  CapturedLog log;
  startCall(dm());
  EXPECT_EQ(session().lifecycle, L::joined);
  EXPECT_EQ(container->read(bl::currentRoomIdProvider), "dm1");
  EXPECT_EQ(engines.last->config->engineKind, EngineKind::chime);
  // A direct message gets 1000 kbps; the channel test below expects 250 for the same start with
  // another room type.
  EXPECT_EQ(engines.last->config->streamProfile.maxBitrateKbps, 1000);
  EXPECT_EQ(log.with("vr.session.initialize.succeeded").size(), 1u);
  run(service().leaveRoom(true));
  settle();
  EXPECT_EQ(session().lifecycle, L::idle);
  EXPECT_EQ(container->read(bl::currentRoomIdProvider), std::nullopt);
  EXPECT_FALSE(service().hasCoordinator());
  EXPECT_EQ(log.with("vr.leave.completed").size(), 1u);
}

TEST_F(CommandServiceTest, ASecondInitializeDoesNothingAndLogsNothing) {
  startCall(dm());
  // Made after the first call is up, so any line it holds would come from the second initialize.
  CapturedLog log;
  startCall(dm("dm2"));
  EXPECT_EQ(engines.created, 1);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(session().roomId, "dm1");
}

TEST_F(CommandServiceTest, InitializeDuringATeardownWaitsForIt) {
  startCall(dm());
  // The gate holds the scripted engine inside its leave, which keeps the teardown in flight until
  // open() is called.
  engines.script->leaveGate = std::make_shared<Gate>();
  auto leaving = start(service().leaveRoom(true));
  settle();
  ASSERT_FALSE(leaving->done);
  CapturedLog log;
  auto next = start(service().initialize(dm("dm2")));
  settle();
  // The capture began after the leave did, so the single lifecycle line is the one the waiting
  // initialize writes, and lines[0] is the first thing it logged.
  ASSERT_EQ(log.with("vr.engine.lifecycle").size(), 1u);
  EXPECT_NE(log.lines[0].find("action=initialize"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("channelId=dm2"), std::string::npos) << log.lines[0];
  EXPECT_EQ(engines.created, 1) << "not before the teardown ends";
  engines.script->leaveGate->open();
  engines.script->leaveGate = nullptr;
  // Ending both takes several turns of the event loop. The bound of 20 makes a wait that never
  // ends fail the assertion below instead of hanging the test.
  for (int i = 0; i < 20 && !(leaving->done && next->done); ++i) settle();
  ASSERT_TRUE(leaving->done && next->done);
  next->rethrow();
  EXPECT_EQ(engines.created, 2);
  EXPECT_EQ(session().roomId, "dm2");
  EXPECT_EQ(session().lifecycle, L::joined);
}

TEST_F(CommandServiceTest, ASecondLeaveWaitsForTheFirst) {
  startCall(dm());
  engines.script->leaveGate = std::make_shared<Gate>();
  // Taken while the call is up, so the calls are counted on the engine being left, whatever
  // engines.last points to later.
  ScriptedEngine* engine = engines.last;
  auto first = start(service().leaveRoom(true));
  auto second = start(service().leaveRoom(true));
  settle();
  EXPECT_FALSE(second->done);
  // Both leaves are pending here, yet the engine was told to hang up once: the second leave waits
  // on the first instead of reaching the engine.
  EXPECT_EQ(std::count(engine->calls.begin(), engine->calls.end(), "leave:hangUp"), 1);
  engines.script->leaveGate->open();
  for (int i = 0; i < 20 && !(first->done && second->done); ++i) settle();
  EXPECT_TRUE(first->done && second->done);
  EXPECT_EQ(session().lifecycle, L::idle);
}

TEST_F(CommandServiceTest, AFailedStartLeavesIdleWithNothingRinging) {
  // Set before the start, so the failure has a ringing invitee to clear, both in the service and
  // in the provider the screens read.
  service().setPendingCalls({"8"});
  engines.script->joinFailure = std::make_exception_ptr(std::runtime_error("no meeting"));
  EXPECT_THROW(startCall(dm()), std::runtime_error);
  settle();
  EXPECT_EQ(session().lifecycle, L::idle);
  EXPECT_TRUE(session().isStopCallAudio);
  EXPECT_TRUE(service().pendingCalls().empty());
  EXPECT_TRUE(container->read(bl::currentPendingCallsProvider).empty());
  EXPECT_FALSE(service().hasCoordinator());
}

TEST_F(CommandServiceTest, AFailedLeaveStillEndsIdle) {
  startCall(dm());
  engines.script->leaveFailure = std::make_exception_ptr(std::runtime_error("bridge gone"));
  // The caller still sees the engine's error, but the session must reach idle and the coordinator
  // must go, or the start of dm2 below would be ignored as a second initialize.
  EXPECT_THROW(run(service().leaveRoom(true)), std::runtime_error);
  settle();
  EXPECT_EQ(session().lifecycle, L::idle);
  EXPECT_FALSE(service().hasCoordinator());
  engines.script->leaveFailure = nullptr;
  startCall(dm("dm2"));
  EXPECT_EQ(session().roomId, "dm2") << "the next call starts";
}

TEST_F(CommandServiceTest, AnAudioDeviceChosenBeforeTheCallIsItsRoute) {
  // No call exists yet, so the choice has to be kept by the service. It then wins over the route
  // "4" that dm() puts in the start.
  service().setAudioDevice("1");
  startCall(dm());
  EXPECT_EQ(engines.last->config->audioOutputRoute, "1");
  EXPECT_EQ(session().deviceState.audioOutputRoute, "1");
  service().setAudioDevice("0");
  settle();
  EXPECT_EQ(session().deviceState.audioOutputRoute, "0");
  EXPECT_EQ(engines.last->calls.back(), "audio:0");
}

TEST_F(CommandServiceTest, DeafeningMutesAndUnmutingUndeafens) {
  startCall(dm());
  run(service().deafenMe(true));
  settle();
  EXPECT_FALSE(session().deviceState.microphoneEnabled);
  EXPECT_TRUE(container->read(bl::currentLocalParticipantProvider)->deafen);
  // Only the microphone is switched; the empty first argument leaves the other source as it is,
  // and the engine calls below show no command for it.
  run(service().switchInputSource(std::nullopt, true));
  settle();
  EXPECT_TRUE(session().deviceState.microphoneEnabled);
  EXPECT_FALSE(container->read(bl::currentLocalParticipantProvider)->deafen);
  const auto& calls = engines.last->calls;
  // Compares only the last four calls, since joining has already added its own. The order is part
  // of the check: deafening comes before its mute, and the microphone opens before the deafening
  // is lifted.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
            (std::vector<std::string>{"deafen:true", "microphone:false", "microphone:true", "deafen:false"}));
}

TEST_F(CommandServiceTest, LocalMetadataSurvivesCoordinatorStates) {
  startCall(dm());
  service().setContentSharePaused("x#content", true);
  // Written straight into the session, past the coordinator. The snapshot played next makes the
  // coordinator publish a state that knows neither this nor the paused share, so the service must
  // carry both over.
  container->notifier(bl::currentCallSessionProvider).update([](const CallSessionState& s) {
    return s.copyWith({.recentLocalLeave = RecentLocalLeave{"dm1", 5}});
  });
  engines.last->play(EngineSnapshotChanged{snapshotOf("dm1", "local", {attendee("local", "7"), attendee("b", "8")})});
  settle();
  EXPECT_EQ(session().participants.size(), 2u);
  EXPECT_EQ(session().contentSharePaused, (std::map<std::string, bool>{{"x#content", true}}));
  EXPECT_EQ(session().recentLocalLeave, (RecentLocalLeave{"dm1", 5}));
}

TEST_F(CommandServiceTest, ADirectCallAloneForAMinuteLeaves) {
  startCall(dm());
  // The limit is 60 s: nothing is raised at 59, and one more second brings exactly one removal,
  // which names the local participant.
  clock->advance(59s);
  EXPECT_TRUE(removals().empty());
  clock->advance(1s);
  settle();
  ASSERT_EQ(removals().size(), 1u);
  EXPECT_EQ(removals()[0].reason, LeavingReason::endCall);
  EXPECT_TRUE(removals()[0].isLocalParticipant());
  EXPECT_EQ(removals()[0].roomId, "dm1");
}

TEST_F(CommandServiceTest, AChannelRoomNeverLeavesByItself) {
  VideoRoomStart channel = dm("voice");
  channel.roomType = RoomType::channel;
  channel.communityId = "c1";
  startCall(channel);
  EXPECT_EQ(engines.last->config->streamProfile.maxBitrateKbps, 250);
  EXPECT_EQ(engines.last->config->scenario, CallScenario::channel);
  setOffline(true);
  // Twice the direct call's limit, alone and offline, which are the two conditions that end a
  // direct call.
  clock->advance(120s);
  EXPECT_TRUE(removals().empty());
}

TEST_F(CommandServiceTest, OfflineTheTimerRunsInAFullRoom) {
  // Put in the script before the start, so the call is joined with the other person already in the
  // room.
  engines.script->room = snapshotOf("dm1", "local", {attendee("local", "7"), attendee("b", "8")});
  startCall(dm());
  clock->advance(120s);
  EXPECT_TRUE(removals().empty());
  setOffline(true);
  EXPECT_EQ(session().lifecycle, L::reconnecting);
  // The 120 s spent online with company do not count. The minute runs from the loss of the
  // connection, though the room still lists two people.
  clock->advance(60s);
  settle();
  ASSERT_EQ(removals().size(), 1u);
  EXPECT_EQ(removals()[0].reason, LeavingReason::endCall);
}

TEST_F(CommandServiceTest, AnInviteeJoiningStopsTheRingTheOtherStillRings) {
  VideoRoomStart group = dm("g1");
  group.roomType = RoomType::group;
  // The ringing screen watches the pending calls.
  auto watch = container->listen(bl::currentPendingCallsProvider, [](const auto*, const auto&) {});
  service().setPendingCalls({"8", "9"});
  startCall(group);
  EXPECT_FALSE(session().isStopCallAudio) << "ringing while nobody joined";
  // Attendee "b" carries user id "8", so the pending set {"8", "9"} shrinks to {"9"}. The ring
  // tone stops at the first invitee who joins, even though "9" is still pending.
  engines.last->play(EngineSnapshotChanged{snapshotOf("g1", "local", {attendee("local", "7"), attendee("b", "8")})});
  settle();
  EXPECT_TRUE(session().isStopCallAudio);
  EXPECT_EQ(container->read(bl::currentPendingCallsProvider).size(), 1u);
  EXPECT_EQ(container->read(bl::currentPendingCallsProvider).count("9"), 1u);
}

TEST_F(CommandServiceTest, IdleProviders) {
  EXPECT_EQ(container->read(bl::currentRoomIdProvider), std::nullopt);
  EXPECT_EQ(container->read(bl::currentCallParticipantCountProvider), 0);
  EXPECT_FALSE(container->read(bl::currentMyCameraOnProvider));
  // With no call there is no lost connection to show, so the idle value is true, unlike the other
  // flags here.
  EXPECT_TRUE(container->read(bl::currentCallConnectedProvider));
  EXPECT_FALSE(container->read(bl::currentParticipantCameraOnProvider("")));
  EXPECT_EQ(container->read(bl::currentContentShareAttendeeProvider), nullptr);
}

TEST_F(CommandServiceTest, DerivedProvidersFollowTheSession) {
  engines.script->room =
      snapshotOf("dm1", "local",
                 {attendee("local", "7", {true, true, false}), attendee("b#content", "8"), attendee("c#content", "9")});
  startCall(dm());
  EXPECT_TRUE(container->read(bl::currentMyCameraOnProvider));
  // Two attendees share content; the first in the snapshot's order is taken.
  EXPECT_EQ(container->read(bl::currentContentShareAttendeeProvider)->id, "b#content");
  EXPECT_EQ(container->read(bl::currentAttendeeModelByUserIdProvider("9"))->id, "c#content");
  // Content shares count as participants here: the local attendee and two shares make 3.
  EXPECT_EQ(container->read(bl::currentCallParticipantCountProvider), 3);

  int speakingChanges = 0;
  auto sub = container->listen(bl::currentParticipantSpeakingProvider("b#content"),
                               [&](const bool*, const bool&) { ++speakingChanges; });
  AttendeeModel talking = attendee("b#content", "8");
  talking.talking = true;
  engines.last->play(EngineSnapshotChanged{snapshotOf("dm1", "local", {attendee("local", "7"), talking})});
  settle();
  // Provider listeners are notified on a flush, so the count is read only after one.
  container->flush();
  EXPECT_EQ(speakingChanges, 1);
  AttendeeModel other = attendee("local", "7");
  other.talking = true;  // someone else's flag changes
  engines.last->play(EngineSnapshotChanged{snapshotOf("dm1", "local", {other, talking})});
  settle();
  container->flush();
  // The second snapshot rebuilds the session, but the selected flag goes from true to true. Only
  // the local attendee's flag differs, so this listener must stay quiet.
  EXPECT_EQ(speakingChanges, 1) << "a kept flag does not notify";
  EXPECT_TRUE(container->read(bl::currentParticipantSpeakingProvider("b#content")));
}

TEST_F(CommandServiceTest, ForwardingWithoutACallDoesNothing) {
  run(service().deafenMe(true));
  run(service().toggleContentShare());
  run(service().switchInputSource(true, true));
  run(service().leaveRoom(true));
  EXPECT_FALSE(service().checkCameraOpen());
  EXPECT_EQ(engines.created, 0);
  auto wait = start(service().toggleOrientation(true));
  // Advanced after the call has started, since its wait is set on the manual clock only then. The
  // wait runs even with no call to act on, and it must end.
  clock->advance(300ms);
  settle();
  EXPECT_TRUE(wait->done);
}

}  // namespace
}  // namespace korvella::video_room
