// The engine factory and the stand-in engine against the engine contract.
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "video_room/tests/support/call_test_support.h"

namespace korvella::video_room {
namespace {

using namespace testing;

// Collects the events an engine emits. The listener captures this, so a Recorder must stay where
// it was built: a copy or move would leave the callback writing to the old object. Each test
// creates it after its engine, so it is also destroyed first.
struct Recorder {
  std::vector<EngineEvent> events;
  StreamSubscription sub;
  explicit Recorder(AudioVideoEngine& e) {
    sub = e.events().listen([this](const EngineEvent& ev) { events.push_back(ev); });
  }
  // Reduces each event to its variant index, so a test can compare the whole sequence at once. The
  // numbers follow the order of alternatives in EngineEvent, and reordering those breaks the
  // expected lists; index 4, for example, is EngineFailureOccurred.
  std::vector<size_t> kinds() const {
    std::vector<size_t> out;
    for (const auto& e : events) out.push_back(e.index());
    return out;
  }
};

EngineSessionConfig config() {
  EngineSessionConfig c;
  c.channelId = "room";
  c.traceId = "t1";
  c.microphoneOn = true;
  c.cameraOn = true;
  c.getCurrentUser = [] { return RoomMember{"7", "Ann", ""}; };
  return c;
}

TEST(EngineContract, FactoryLogsBeforeTheEngineExists) {
  CapturedLog log;
  CallLogger logger;
  int made = 0;
  EngineFactory factory(logger, [&](EngineKind kind, const CallLogger& l) {
    // Checking inside the builder callback is what proves the order: the log line must already be
    // there while the engine is still being made. The same check after create() would pass either
    // way.
    EXPECT_EQ(log.with("vr.engine.create").size(), size_t(1));
    ++made;
    return makeAbsentEngine(kind, l);
  });
  auto engine = factory.create(EngineKind::janus);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(
      log.with("vr.engine.create"),
      std::vector<std::string>{"[VideoRoom][vr.engine.create] engineKind=janus message=create_audio_video_engine"});
  EXPECT_EQ(engine->snapshot().engineKind, EngineKind::janus);
  EXPECT_EQ(engine->snapshot().roomId, "");
}

TEST(EngineContract, StandInJoinsAloneAndLeaves) {
  CallLogger logger;
  auto engine = makeAbsentEngine(EngineKind::chime, logger);
  // Joining before initialize() must throw. This runs before the Recorder exists, so nothing it
  // might emit can enter the sequence checked below.
  EXPECT_THROW(run(engine->join()), std::logic_error);
  Recorder rec(*engine);
  auto c = config();
  c.audioOutputRoute = "3";
  // The id set here must come back as localParticipantId, while the user id "7" comes from
  // getCurrentUser in config().
  c.resolveJoinInfo = []() -> QCoro::Task<chime::JoinInfo> {
    chime::JoinInfo info;
    info.attendee.attendeeId = "att-7";
    co_return info;
  };
  run(engine->initialize(c));
  run(engine->join());
  settle();
  EXPECT_EQ(rec.kinds(), (std::vector<size_t>{0, 1, 0}));
  const EngineSnapshot s = engine->snapshot();
  EXPECT_EQ(s.localParticipantId, "att-7");
  ASSERT_EQ(s.participants.size(), size_t(1));
  EXPECT_EQ(s.participants[0].attendee->display.userId, "7");
  EXPECT_TRUE(s.participants[0].attendee->externals.camera);
  EXPECT_EQ(s.selectedAudioRoute, "3");
  run(engine->leave(LeavingReason::hangUp));
  run(engine->dispose());
  settle();
  // The recorder keeps its own copies of the events, so the last one can still be read after the
  // engine is disposed.
  EXPECT_EQ(std::get<EngineLifecycleChanged>(rec.events.back()).lifecycle, CallLifecycleState::ended);
  EXPECT_TRUE(engine->events().isClosed());
}

TEST(EngineContract, JoinFailureIsOneEventThenTheSameError) {
  CallLogger logger;
  for (EngineKind kind : {EngineKind::chime, EngineKind::janus}) {
    auto engine = makeAbsentEngine(kind, logger);
    Recorder rec(*engine);
    auto c = config();
    // With no co_return or co_await this lambda is an ordinary function, so the error is thrown at
    // the call itself and not when a returned task is awaited.
    c.resolveJoinInfo = []() -> QCoro::Task<chime::JoinInfo> { throw std::runtime_error("offline"); };
    run(engine->initialize(c));
    try {
      run(engine->join());
      // Without this line a join that wrongly succeeds would skip the catch block and its check of
      // the error text.
      ADD_FAILURE() << "join succeeded";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "offline");
    }
    settle();
    // Must be an ASSERT, since events[1] is read next and would be out of range if the failure
    // event were absent.
    ASSERT_EQ(rec.kinds(), (std::vector<size_t>{0, 4}));
    const CallFailure& f = std::get<EngineFailureOccurred>(rec.events[1]).failure;
    EXPECT_EQ(f.code, kind == EngineKind::chime ? kChimeJoinFailed : kJanusJoinFailed);
    EXPECT_EQ(f.causeText, "offline");
  }
  // The meeting engine passes a call failure of its room on unchanged.
  auto engine = makeAbsentEngine(EngineKind::chime, logger);
  Recorder rec(*engine);
  auto c = config();
  c.resolveJoinInfo = []() -> QCoro::Task<chime::JoinInfo> {
    throw CallFailure(kChimeCallEndedDuringJoin, "Call ended while joining");
  };
  run(engine->initialize(c));
  // The type matters here: the caller gets a CallFailure, and the event carries the room's own
  // code where a plain runtime_error gave kChimeJoinFailed above.
  EXPECT_THROW(run(engine->join()), CallFailure);
  settle();
  EXPECT_EQ(std::get<EngineFailureOccurred>(rec.events.back()).failure.code, kChimeCallEndedDuringJoin);
}

TEST(EngineContract, SnapshotBuildingKeepsTheAttendeeKind) {
  RoomRuntimeState<Attendee> room({}, "c1", 9, "r1");
  room.attendeeId = "g1";
  room.attendees.emplace("g1", Attendee({"7", "Ann", ""}, "g1", {.clientType = ParticipantClientType::pc}));
  const EngineSnapshot s = buildEngineSnapshot(EngineKind::janus, room);
  ASSERT_EQ(s.participants.size(), size_t(1));
  // The cast succeeds only if the snapshot holds a real Attendee, so a copy sliced down to a base
  // type would fail here.
  EXPECT_NE(dynamic_cast<const Attendee*>(s.participants[0].attendee.get()), nullptr);
  EXPECT_EQ(s.localParticipantId, "g1");
  EXPECT_FALSE(s.screenShareEnabled);
}

TEST(EngineContract, SnapshotListsAttendeesInTheOrderTheyCameIn) {
  RoomRuntimeState<Attendee> room({}, "c1", 9, "r1");
  // Adds or overwrites under the same id, which lets one helper cover both a new arrival and an
  // update.
  const auto add = [&](const std::string& id) { room.attendees.insert_or_assign(id, Attendee({id, id, ""}, id)); };
  const auto order = [&] {
    std::vector<std::string> ids;
    for (const auto& p : buildEngineSnapshot(EngineKind::janus, room).participants) ids.push_back(p.attendee->id);
    return ids;
  };
  // The ids arrive out of alphabetical order on purpose: a container sorted by key would give a,
  // m, z and fail the check.
  add("z");
  add("a");
  add("m");
  EXPECT_EQ(order(), (std::vector<std::string>{"z", "a", "m"}));
  add("z");  // an update keeps its place
  room.attendees.erase("a");
  add("a");  // a returning attendee goes last
  EXPECT_EQ(order(), (std::vector<std::string>{"z", "m", "a"}));
}

}  // namespace
}  // namespace korvella::video_room
