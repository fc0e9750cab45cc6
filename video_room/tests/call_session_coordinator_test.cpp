// The session coordinator over a scripted engine: which states and runtime events each engine event order makes.
#include <gtest/gtest.h>

#include "video_room/src/application/call_session_coordinator.h"
#include "video_room/tests/support/call_test_support.h"

namespace korvella::video_room {
namespace {

using namespace testing;
using L = CallLifecycleState;

// Runs CallSessionCoordinator over an engine that records the calls it gets, fails when told to
// and plays the events a test hands it. A Session wires the two together and collects published
// states and runtime events in two vectors. A test starts a call, gives a command or plays an
// event, lets deliveries settle and then compares the vectors, the current state or the engine's
// call list. Playing an event needs a started call, because it goes through the last engine made.
struct Session {
  CallLogger logger;
  ScriptedEngines engines;
  // Built from the logger and the engine maker, which therefore have to be declared before it.
  std::unique_ptr<CallSessionCoordinator> coordinator =
      std::make_unique<CallSessionCoordinator>(logger, engines.maker());
  std::vector<CallSessionState> states;
  std::vector<CallRuntimeEvent> runtime;
  // Declared after the vectors, so the subscriptions are destroyed before what their listeners
  // append to. The listeners hold this, so a Session must stay where it was built.
  StreamSubscription s1 = coordinator->stream().listen([this](const CallSessionState& s) { states.push_back(s); });
  StreamSubscription s2 =
      coordinator->runtimeEvents().listen([this](const CallRuntimeEvent& e) { runtime.push_back(e); });

  static EngineSessionConfig config() {
    EngineSessionConfig c;
    c.channelId = "room";
    c.traceId = "t1";
    // Microphone and camera differ, so a test can tell a flag kept from here from one that was
    // swapped or overwritten.
    c.microphoneOn = true;
    c.cameraOn = false;
    c.audioOutputRoute = "3";
    c.getCurrentUser = [] { return RoomMember{"7", "Ann", ""}; };
    return c;
  }
  void startCall() { run(coordinator->start({config()})); }
  void play(EngineEvent e) {
    engines.last->play(std::move(e));
    // Lets the event reach the listeners, so a caller can check states and runtime right after
    // play.
    settle();
  }
  // The lifecycles emitted, repeats folded.
  std::vector<L> lifecycles() const {
    std::vector<L> out;
    // Folding touches neighbours only: joined, joined, leaving, joined becomes joined, leaving,
    // joined. A state published for a device change alone therefore adds no entry.
    for (const auto& s : states)
      if (out.empty() || out.back() != s.lifecycle) out.push_back(s.lifecycle);
    return out;
  }
  const CallSessionState& now() const { return coordinator->state(); }
};

TEST(CallSessionCoordinator, StartGoesPreparingJoiningJoined) {
  Session s;
  s.startCall();
  settle();
  EXPECT_EQ(s.lifecycles(), (std::vector<L>{L::preparing, L::joining, L::joined}));
  EXPECT_EQ(s.now().localParticipantId, "local");
  ASSERT_EQ(s.now().participants.size(), 1u);
  EXPECT_EQ(s.now().participants[0].userId, "7");
  EXPECT_TRUE(s.now().deviceState.microphoneEnabled);
  EXPECT_EQ(s.now().deviceState.audioOutputRoute, "3");
  EXPECT_TRUE(s.now().isStopCallAudio);
  // The whole call list is compared, so initialize has to come before join and a plain start may
  // ask nothing else of the engine.
  EXPECT_EQ(s.engines.last->calls, (std::vector<std::string>{"initialize", "join"}));
}

TEST(CallSessionCoordinator, JoinFailureIsTheEnginesFailureThenTheStarts) {
  CapturedLog log;
  Session s;
  s.engines.script->joinFailure = std::make_exception_ptr(std::runtime_error("no route"));
  // The exception reaches the caller as well as the state. Two failed states are published: first
  // the engine's own report, then the one for the start as a whole, which remains as lastFailure.
  EXPECT_THROW(s.startCall(), std::runtime_error);
  settle();
  std::vector<std::string> codes;
  for (const auto& st : s.states)
    if (st.lifecycle == L::failed) codes.push_back(st.lastFailure->code);
  EXPECT_EQ(codes, (std::vector<std::string>{kChimeJoinFailed, kCallStartFailed}));
  const CallFailure& f = *s.now().lastFailure;
  EXPECT_EQ(f.message, "no route");
  ASSERT_TRUE(f.cause);
  // The cause is an exception pointer, so rethrowing it is how its original type can be checked.
  EXPECT_THROW(std::rethrow_exception(f.cause), std::runtime_error) << "the raw cause";
  EXPECT_EQ(log.with("call_session_coordinator_failed_to_start").size(), 1u);
}

TEST(CallSessionCoordinator, EngineEventOrders) {
  const AttendeeModel other = attendee("b", "8", {false, true, false});
  // Carries the local id with microphone off and camera on, the reverse of config(), so a changed
  // flag can only have come from the snapshot.
  const AttendeeModel localMuted = attendee("local", "7", {false, true, true});
  struct Case {
    const char* name;
    std::function<void(Session&)> steps;
    L lifecycle;
    std::function<void(const Session&)> check;
  };
  const std::vector<Case> cases = {
      {"a snapshot without the local participant keeps its flags",
       [&](Session& s) { s.play(EngineSnapshotChanged{snapshotOf("room", "local", {other}, true, true)}); }, L::joined,
       [](const Session& s) {
         // The list holds just "b", so microphone and camera stay as config() set them.
         // Push-to-talk activity and screen share come from the snapshot's own two flags and are
         // taken over all the same.
         const DeviceState& d = s.now().deviceState;
         EXPECT_TRUE(d.microphoneEnabled);
         EXPECT_FALSE(d.cameraEnabled);
         EXPECT_TRUE(d.pushToTalkActive);
         EXPECT_TRUE(d.screenShareEnabled);
       }},
      {"the local participant's flags come from the snapshot",
       [&](Session& s) {
         s.play(EngineSnapshotChanged{snapshotOf("room", "local", {localMuted, other})});
       },
       L::joined,
       [](const Session& s) {
         EXPECT_FALSE(s.now().deviceState.microphoneEnabled);
         EXPECT_TRUE(s.now().deviceState.cameraEnabled);
         EXPECT_TRUE(s.now().deviceState.pushToTalkEnabled);
         EXPECT_EQ(s.now().participants.size(), 2u);
       }},
      {"a snapshot while reconnecting is joined again",
       [&](Session& s) {
         // The network notice alone moves the session to reconnecting. The snapshot that follows
         // is enough to return it to joined, with no lifecycle event from the engine.
         run(s.coordinator->onNetworkChanged({false}));
         EXPECT_EQ(s.now().lifecycle, L::reconnecting);
         EXPECT_FALSE(s.now().networkState.isConnected);
         s.play(EngineSnapshotChanged{snapshotOf("room", "local", {other})});
       },
       L::joined, nullptr},
      {"a snapshot while leaving stays leaving",
       [&](Session& s) {
         s.play(EngineLifecycleChanged{L::leaving});
         // A late snapshot must not revive a call that is being left, unlike one that arrives
         // while reconnecting.
         s.play(EngineSnapshotChanged{snapshotOf("room", "local", {other})});
       },
       L::leaving, nullptr},
      {"another attendee removed is a runtime event only",
       [&](Session& s) {
         s.play(EngineParticipantRemoved{"b", LeavingReason::kicked, "d1"});
       },
       L::joined,
       [](const Session& s) {
         // The size is asserted before the first element is read. A failed ASSERT returns from
         // this lambda, not from the whole test.
         ASSERT_EQ(s.runtime.size(), 1u);
         const auto& e = std::get<CallParticipantRemovedEvent>(s.runtime[0]);
         EXPECT_EQ(e.roomId, "room");
         EXPECT_EQ(e.deviceId, "d1");
         EXPECT_FALSE(e.isLocalParticipant());
       }},
      {"the local attendee removed ends the session",
       [&](Session& s) {
         // The same event with the local id does two things: it still goes out as a runtime event,
         // and it ends the session.
         s.play(EngineParticipantRemoved{"local", LeavingReason::kicked, {}});
       },
       L::ended,
       [](const Session& s) {
         ASSERT_EQ(s.runtime.size(), 1u);
         EXPECT_TRUE(std::get<CallParticipantRemovedEvent>(s.runtime[0]).isLocalParticipant());
       }},
      {"a slow link is a runtime event", [&](Session& s) { s.play(EngineSlowLinkDetected{}); }, L::joined,
       [](const Session& s) {
         ASSERT_EQ(s.runtime.size(), 1u);
         EXPECT_TRUE(std::holds_alternative<CallSlowLinkEvent>(s.runtime[0]));
       }},
      {"joined after a failure clears it",
       [&](Session& s) {
         s.play(EngineFailureOccurred{CallFailure("x", "y")});
         s.play(EngineLifecycleChanged{L::joined});
       },
       L::joined, [](const Session& s) { EXPECT_FALSE(s.now().lastFailure); }},
      {"a reported failure keeps the failure",
       [&](Session& s) {
         s.play(EngineFailureOccurred{CallFailure("x", "y")});
         // This event carries no failure of its own, so the code "x" reported just before has to
         // survive it.
         s.play(EngineLifecycleChanged{L::failed});
       },
       L::failed, [](const Session& s) { EXPECT_EQ(s.now().lastFailure->code, "x"); }},
      {"events after dispose change nothing",
       [&](Session& s) {
         ScriptedEngine* engine = s.engines.last;
         run(s.coordinator->dispose());
         // Counted after dispose, so a higher number could only come from the removal played next.
         // The lifecycle stays joined, since dispose does not end the session.
         const size_t states = s.states.size();
         engine->play(EngineParticipantRemoved{"local", {}, {}});
         settle();
         EXPECT_EQ(s.states.size(), states);
         EXPECT_TRUE(s.coordinator->stream().isClosed());
       },
       L::joined, [](const Session& s) { EXPECT_TRUE(s.runtime.empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh, started session per case, so no case sees what another left behind.
    Session s;
    s.startCall();
    settle();
    c.steps(s);
    settle();
    EXPECT_EQ(s.now().lifecycle, c.lifecycle);
    // Some cases pass nullptr because the lifecycle says enough, and calling an empty
    // std::function would throw.
    if (c.check) c.check(s);
  }
}

TEST(CallSessionCoordinator, ScreenShareNeverStaysInitiating) {
  Session s;
  s.startCall();
  s.engines.script->shareFailure = std::make_exception_ptr(std::runtime_error("refused"));
  EXPECT_THROW(run(s.coordinator->toggleScreenShare()), std::runtime_error);
  settle();
  EXPECT_FALSE(s.now().deviceState.screenShareInitiating);
  // Searches the published states for the flag. Without this, the check above would also pass if
  // the flag had never been raised.
  bool initiated = false;
  for (const auto& st : s.states) initiated |= st.deviceState.screenShareInitiating;
  EXPECT_TRUE(initiated);

  s.engines.script->shareFailure = nullptr;
  run(s.coordinator->toggleScreenShare());
  settle();
  EXPECT_TRUE(s.now().deviceState.screenShareEnabled);
  // Marks where the states of the stop begin. Stopping a share must not raise the initiating flag,
  // even for a moment.
  const size_t before = s.states.size();
  run(s.coordinator->toggleScreenShare("user"));
  settle();
  EXPECT_EQ(s.engines.last->calls.back(), "share:false:user");
  for (size_t i = before; i < s.states.size(); ++i) EXPECT_FALSE(s.states[i].deviceState.screenShareInitiating);
}

TEST(CallSessionCoordinator, EndLeavesThenEndsEmpty) {
  Session s;
  s.startCall();
  run(s.coordinator->end(LeavingReason::hangUp));
  settle();
  EXPECT_EQ(s.engines.last->calls.back(), "leave:hangUp");
  EXPECT_EQ(s.lifecycles().back(), L::ended);
  EXPECT_TRUE(s.now().participants.empty());
  EXPECT_NE(std::find(s.lifecycles().begin(), s.lifecycles().end(), L::leaving), s.lifecycles().end());
  // Without an engine the session still passes through leaving to ended.
  Session idle;
  run(idle.coordinator->end(LeavingReason::displace));
  settle();
  EXPECT_EQ(idle.lifecycles(), (std::vector<L>{L::leaving, L::ended}));
}

TEST(CallSessionCoordinator, ForwardedSettingsLandInTheSession) {
  Session s;
  s.startCall();
  run(s.coordinator->setAudioRoute({"1"}));
  run(s.coordinator->setPushToTalk(true));
  run(s.coordinator->onPermissionsChanged({true, false}));
  settle();
  EXPECT_EQ(s.now().deviceState.audioOutputRoute, "1");
  EXPECT_TRUE(s.now().deviceState.pushToTalkEnabled);
  const auto& calls = s.engines.last->calls;
  // Compares the last three calls, because initialize and join come before them. The engine must
  // get the commands in the order they were given.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"audio:1", "pushToTalk:true", "permissions"}));
}

}  // namespace
}  // namespace korvella::video_room
