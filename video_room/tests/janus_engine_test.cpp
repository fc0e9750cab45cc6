// The gateway engine and its room against a real gateway, on the paths that need no media: the contract's
// guards, a start-up whose capture fails, and the room's one-time initialisation.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "tools/testing/await.h"
#include "video_room/src/engine/chime/chime_audio_video_engine.h"
#include "video_room/src/engine/janus/janus_engine.h"
#include "video_room/tests/support/janus_gateway.h"

namespace vr = korvella::video_room;
namespace janus = korvella::video_room::janus;
using korvella::testing::await;
using vr::testing::JanusGateway;

namespace {

// A complete configuration for the gateway engine. The channel id becomes the room id in the
// engine's snapshot.
vr::EngineSessionConfig sessionConfig() {
  vr::EngineSessionConfig c;
  c.engineKind = vr::EngineKind::janus;
  c.channelId = "room-1";
  c.traceId = "trace-1";
  c.microphoneOn = true;
  c.getCurrentUser = [] { return vr::RoomMember{"u1", "One", ""}; };
  return c;
}

// The gateway address is real, so signalling can connect and a start-up gets as far as the capture
// before it fails.
janus::RoomEnvironment environmentFor(const JanusGateway& gateway) {
  janus::RoomEnvironment e;
  e.gateway = vr::Config{vr::PeerConnectionConfiguration({}), gateway.url().toString().toStdString()};
  return e;  // no WebRTC stack: every capture fails
}

// Collects the engine's events in order of arrival. The listener captures this, so a Recorder must
// stay where it was built; the tests declare it after the engine, so it is destroyed first.
struct Recorder {
  std::vector<vr::EngineEvent> events;
  // Declared after events, so the list exists before listening starts and is destroyed only after
  // the subscription.
  vr::StreamSubscription subscription;
  explicit Recorder(vr::AudioVideoEngine& engine)
      : subscription(engine.events().listen([this](const vr::EngineEvent& e) { events.push_back(e); })) {}
  template <class T>
  std::vector<T> of() const {
    // Copies out the events of one type and keeps their order, so front() is the earliest.
    std::vector<T> found;
    for (const auto& e : events) {
      if (const T* t = std::get_if<T>(&e)) found.push_back(*t);
    }
    return found;
  }
};

}  // namespace

TEST(JanusEngine, JoinWithoutInitializeFailsWithoutAnEvent) {
  vr::CallLogger logger;
  janus::JanusAudioVideoEngine engine(logger);
  Recorder recorder(engine);
  try {
    await(engine.join());
    FAIL() << "join succeeded";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "EngineSessionConfig must be initialized before join");
  }
  // Events may be delivered through the event loop, so it runs for 20 ms first; checking at once
  // could miss a late one.
  QTest::qWait(20);
  EXPECT_TRUE(recorder.events.empty());
}

TEST(JanusEngine, OperationsWithoutARoomCompleteAndLeaveStillEnds) {
  vr::CallLogger logger;
  janus::JanusAudioVideoEngine engine(logger);
  Recorder recorder(engine);
  // Initialising stores the session but joins nothing, so the calls below run with no room behind
  // them and must still complete.
  await(engine.initialize(sessionConfig()));
  EXPECT_EQ(engine.snapshot().roomId, "room-1");
  EXPECT_EQ(engine.snapshot().localParticipantId, std::nullopt);
  await(engine.setScreenShareEnabled(true, std::nullopt));
  await(engine.setCameraEnabled(true));
  await(engine.muteParticipant("x", true));
  // The camera is off (there is no local participant): a pause and a resume leave it off.
  await(engine.onAppPaused());
  EXPECT_FALSE(engine.videoPausedByApp());
  await(engine.onAppResumed());
  await(engine.leave(korvella::LeavingReason::hangUp));
  // The ended event may arrive after leave has completed, hence the wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.events.empty(); }, 10000));
  const auto lifecycle = recorder.of<vr::EngineLifecycleChanged>();
  // Exactly one change is expected: the engine goes to ended without reporting a joining state, as
  // it never joined.
  ASSERT_EQ(lifecycle.size(), 1u);
  EXPECT_EQ(lifecycle[0].lifecycle, vr::CallLifecycleState::ended);
  await(engine.dispose());
  // Disposing also closes the event stream, so listeners learn that nothing more will come.
  EXPECT_TRUE(engine.events().isClosed());
}

TEST(JanusEngine, AFailedCaptureFailsTheJoinAsJanusJoinFailed) {
  JanusGateway gateway({});
  ASSERT_TRUE(gateway.started()) << "janus is not installed (tools/setup.sh installs it)";
  vr::CallLogger logger;
  janus::JanusAudioVideoEngine engine(logger, environmentFor(gateway));
  Recorder recorder(engine);
  await(engine.initialize(sessionConfig()));
  // The caller gets the original cause, while listeners get a failure event with the general code
  // and message checked below.
  EXPECT_THROW(await(engine.join()), vr::rtc::NoRtcStackError);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.of<vr::EngineFailureOccurred>().empty(); }, 10000));
  const auto failure = recorder.of<vr::EngineFailureOccurred>().front().failure;
  EXPECT_EQ(failure.code, "janus_join_failed");
  EXPECT_EQ(failure.message, "Failed to join Janus room");
  const auto lifecycle = recorder.of<vr::EngineLifecycleChanged>();
  // Joining was announced before the capture failed, and no second lifecycle change has followed
  // it by now.
  ASSERT_EQ(lifecycle.size(), 1u);
  EXPECT_EQ(lifecycle[0].lifecycle, vr::CallLifecycleState::joining);
  await(engine.dispose());
}

TEST(JanusRoom, ASecondInitializeForTheSameRoomOnlyReplacesTheUser) {
  JanusGateway gateway({});
  ASSERT_TRUE(gateway.started()) << "janus is not installed (tools/setup.sh installs it)";
  auto room = janus::Room::create(environmentFor(gateway));
  janus::RoomInitArgs args;
  args.audio = vr::gatewayAudioConstraints();
  args.roomId = "room-1";
  args.getCurrentUser = [] { return vr::RoomMember{"u1", "One", ""}; };
  // The first start-up fails at the capture, yet the room keeps its signalling, which the next
  // steps rely on.
  EXPECT_THROW(await(room->initialize(args)), vr::rtc::NoRtcStackError);
  ASSERT_NE(room->signaling(), nullptr);
  // Kept only to compare identity: the same address after the second call shows that the
  // connection was not replaced.
  const vr::Signaling* first = room->signaling();
  // Nothing is connected, captured or joined again: the capture would fail as before.
  args.getCurrentUser = [] { return vr::RoomMember{"u2", "Two", ""}; };
  await(room->initialize(args));
  EXPECT_EQ(room->signaling(), first);
  await(room->dispose());
  // After disposal the room has neither state nor signalling, so callers must check both before
  // use.
  EXPECT_EQ(room->runtimeState(), std::nullopt);
  EXPECT_EQ(room->signaling(), nullptr);
}

TEST(JanusRoom, DisposingARoomThatNeverJoinedReleasesNothing) {
  // Created with the default environment and never initialised, so disposal has to cope with
  // having no signalling, state or stream.
  auto room = janus::Room::create();
  await(room->dispose());
  EXPECT_EQ(room->runtimeState(), std::nullopt);
  EXPECT_EQ(room->localStream(), nullptr);
}

TEST(JanusEngine, TheBuiltInFactoryMakesTheGatewayEngineOnOurStack) {
  vr::CallLogger logger;
  auto engine = vr::makeBuiltInEngine(vr::EngineKind::janus, logger);
  // The factory returns the general engine type, so the cast checks which concrete engine was
  // made.
  EXPECT_NE(dynamic_cast<janus::JanusAudioVideoEngine*>(engine.get()), nullptr);
  // The process-wide stack must be in place once the engine exists, before any join asks for it.
  EXPECT_TRUE(vr::rtc::rtcStackIsSet());
  EXPECT_NO_THROW(vr::rtc::rtcStack());
}
