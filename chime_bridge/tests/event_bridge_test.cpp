// Meeting events into records for the room's observers, from the page's handler or the native channel.
#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/tests/chime_test_support.h"
#include "engine/src/method_channel.h"

using namespace korvella::chime;
using korvella::chime::testing::DebugLines;
using korvella::chime::testing::PrivateLog;
using korvella::chime::testing::RecordingRoom;

namespace {

// Feeds meeting events to a coordinator and compares what a recording room observes. An event goes
// in by name and JSON arguments, is turned into a record, and reaches the matching observer of the
// registered room. Unreadable events must stop before the room, and most of those checked here
// leave a debug line. The last test sends an event through the messenger instead, which needs a
// running event loop to arrive.
const Json kAttendee{{"attendeeId", "a1"}, {"externalUserId", "42"}, {"name", "Ann"}, {"avatar", "a.png"}};

// Keys in extra replace those of the same name. The base is taken by value, so the shared attendee
// stays unchanged for other rows.
Json with(Json base, const Json& extra) {
  base.update(extra);
  return base;
}

struct BridgeFixture {
  // Declaration order matters: the coordinator is built on this log, and the room registers in the
  // coordinator. Destruction runs the other way round.
  PrivateLog log;
  MethodChannelCoordinator coordinator{log.diagnostics};
  std::shared_ptr<RecordingRoom> room = RecordingRoom::registerIn(coordinator);
  std::vector<std::string> handle(const std::string& event, const Json& arguments) {
    // The room keeps adding to its list, so it is emptied first and the result holds just the
    // calls this event caused.
    room->seen.clear();
    coordinator.handleJSMessage(event, arguments);
    return room->seen;
  }
};

using Seen = std::vector<std::string>;

}  // namespace

TEST(ChimePlatformEventBridge, DeliversEachEventToItsObserver) {
  BridgeFixture f;
  const Json tile = with(kAttendee, Json{{"tileId", 5},
                                         {"videoStreamContentWidth", 640},
                                         {"videoStreamContentHeight", 360},
                                         {"isLocalTile", false},
                                         {"isContent", false}});
  const Json message{{"attendeeId", "a1"},
                     {"externalUserId", "42"},
                     {"message", "{}"},
                     {"topic", "chat"},
                     {"timestampMs", 1700000000000}};
  struct Row {
    std::string event;
    Json arguments;
    Seen seen;
  };
  // An empty list means that no observer is called. That goes for unknown share states, where case
  // counts ("Started" is not "started"), and for the two speaker events at the end. A stopped
  // audio session is still reported when its arguments are no map, but with none in their place.
  const std::vector<Row> rows{
      {"join", kAttendee, {"join a1"}},
      {"leave", kAttendee, {"leave a1"}},
      {"drop", kAttendee, {"drop a1"}},
      {"mute", kAttendee, {"mute a1"}},
      {"unmute", kAttendee, {"unmute a1"}},
      {"videoTileAdd", tile, {"tileAdd a1 5"}},
      {"videoTileRemove", tile, {"tileRemove a1 5"}},
      {"audioSessionDidStop", Json{{"sessionId", 9}}, {R"(audioStop {"sessionId":9})"}},
      {"audioSessionDidStop", "not a map", {"audioStop none"}},
      {"contentShareStateChanged", Json{{"state", "started"}}, {"share ContentShareState.started none"}},
      {"contentShareStateChanged", Json{{"state", "failed"}, {"error", 7}}, {"share ContentShareState.failed 7"}},
      {"contentShareStateChanged", Json{{"state", "paused"}}, {}},
      {"contentShareStateChanged", Json{{"state", "Started"}}, {}},
      {"messageReceived", message, {"message chat {}"}},
      {"speakingStateChanged", with(kAttendee, Json{{"talking", true}}), {"speaking a1 talking"}},
      {"dominantSpeakerChanged", kAttendee, {}},
      {"activeSpeaker", kAttendee, {}},
  };
  for (const auto& row : rows) EXPECT_EQ(f.handle(row.event, row.arguments), row.seen) << row.event;
}

TEST(ChimePlatformEventBridge, AJoinWithoutNameReadsAsTheTextNull) {
  BridgeFixture f;
  f.handle("join", Json{{"attendeeId", "a1"}, {"externalUserId", "42"}});
  ASSERT_TRUE(f.room->last);
  EXPECT_EQ(f.room->last->id, "a1");
  // The texts missing from the event arrive as the four letters "null", not as empty strings, so
  // code that shows a member must expect that word.
  EXPECT_EQ(f.room->last->display, (RoomMember{"42", "null", "null"}));
  EXPECT_TRUE(f.room->last->externals.microphone);
  EXPECT_FALSE(f.room->last->externals.camera);
}

TEST(ChimePlatformEventBridge, EventsThatCannotBeReadAreDroppedWithAWord) {
  BridgeFixture f;
  {
    // Without the attendee's two ids these events vanish with no debug line, unlike the cases
    // below. The inner scope ends this capture before the next one begins.
    DebugLines debug;
    for (const char* event : {"join", "leave", "videoTileAdd"})
      EXPECT_TRUE(f.handle(event, Json{{"name", "x"}}).empty());
    EXPECT_TRUE(debug.lines.empty());
  }
  DebugLines debug;
  // Only timestampMs is missing here, and that alone is enough to drop the message.
  EXPECT_TRUE(f.handle("messageReceived",
                       Json{{"attendeeId", "a1"}, {"externalUserId", "42"}, {"message", "m"}, {"topic", "chat"}})
                  .empty());
  ASSERT_EQ(debug.lines.size(), 1u);
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(debug.lines[0].rfind("Error: call messageReceived with arguments ", 0), 0u);
  // The attendee is complete but the tile's own fields are absent; this failure is logged, whereas
  // a missing attendee above is not.
  EXPECT_TRUE(f.handle("videoTileAdd", kAttendee).empty());
  EXPECT_TRUE(debug.any("Error: call videoTileAdd"));
  EXPECT_TRUE(f.handle("teleport", Json{{"to", "moon"}}).empty());
  EXPECT_TRUE(debug.any(R"(Method teleport with args {"to":"moon"} does not exist)"));
}

TEST(ChimePlatformEventBridge, WithNoRoomRegisteredAnEventIsReadAndDropped) {
  PrivateLog log;
  MethodChannelCoordinator coordinator(log.diagnostics);
  DebugLines debug;
  coordinator.handleJSMessage("join", kAttendee);
  coordinator.handleJSMessage("messageReceived", Json{{"topic", "chat"}});
  // The error appears although no room is registered: arguments are read before a receiver
  // matters.
  EXPECT_TRUE(debug.any("Error: call messageReceived"));
  // A room that has gone takes nothing either.
  auto room = RecordingRoom::registerIn(coordinator);
  room.reset();
  EXPECT_NO_THROW(coordinator.handleJSMessage("join", kAttendee));
}

TEST(ChimePlatformEventBridge, TheNativeChannelCarriesTheSameEvents) {
  BridgeFixture f;
  korvella::engine::Messenger messenger;
  f.coordinator.attachMessenger(&messenger);
  // Plays the native end: same messenger and channel name as the coordinator, but on the host
  // side.
  korvella::engine::MethodChannel plugin(&messenger, MethodChannelCoordinator::kChannelName,
                                         korvella::engine::Messenger::Side::host);
  using korvella::engine::ChannelMap;
  bool answered = false;
  plugin.invokeMethod("join", ChannelMap{{"attendeeId", "a2"}, {"externalUserId", "7"}, {"talking", true}},
                      [&](const korvella::engine::MethodReply&) { answered = true; });
  // The call and its answer are delivered through the event loop, so it runs for 100 ms before
  // anything is checked.
  QEventLoop loop;
  QTimer::singleShot(100, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(answered);
  ASSERT_EQ(f.room->seen, (Seen{"join a2"}));
  EXPECT_TRUE(f.room->last->talking);
}
