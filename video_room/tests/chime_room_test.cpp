// The meeting room and its engine over the real bridge. Most cases run against a real meeting page in the
// embedded browser whose functions record each call and answer as the test says; the room's observer methods
// are the bridge's callbacks and are called as the bridge would. The join case runs two of our own meeting pages
// that meet through the fake service's meeting relay.
#include <gtest/gtest.h>

#include <QtCore/QTimer>

#include "chime_bridge/tests/meeting_desk.h"
#include "tools/fake_service/meeting_relay.h"
#include "video_room/src/application/call_session_coordinator.h"
#include "video_room/src/engine/chime/aws_room.h"
#include "video_room/src/engine/chime/chime_audio_video_engine.h"

using namespace korvella::video_room;
using korvella::LeavingReason;
using korvella::chime::AttendeeModelArgs;
using korvella::chime::MessageModel;
using korvella::chime::MethodChannelCoordinator;
using korvella::chime::VideoTileModel;
using korvella::chime::testing::DebugLines;
using korvella::chime::testing::PrivateLog;
using korvella::chime::testing::spin;
using korvella::chime::testing::waitOrThrow;

namespace {

// Tests AwsRoom and ChimeAudioVideoEngine from both sides: the test calls the room's observer
// methods, and reads what the room asked of the page from the page's own list of calls. The
// fixture keeps one page and one room, and configure() starts a new session in them, so table
// tests run many rows on a single page. Page answers and coroutines advance while the event loop
// runs, which is why waits go through spin, eventually, finish or waitOrThrow. The last test joins
// two pages through a relay and runs the whole path up to CallSessionCoordinator. SetUp checks
// this result before it loads a page.
const bool meetingBrowserPrepared = korvella::chime::testing::prepareMeetingBrowser();

// Every function records its call; `window.answers[name]` overrides the plain success ('never': no answer).
const char* kRecordingApp = R"JS(
window.calls = [];
window.answers = {};
function answer(name, args) {
  window.calls.push({name: name, args: args === undefined ? null : args});
  var a = window.answers[name];
  if (a === 'never') return new Promise(function() {});
  if (a === undefined) return {result: true, arguments: null, error: null};
  return a;
}
window.chimeApp = {
  requestAudioPermissions: function() { return answer('audioPermission'); },
  requestVideoPermissions: function() { return answer('videoPermission'); },
  joinMeeting: function(info) { return answer('join', info); },
  leaveMeeting: function() { return answer('leave'); },
  setMute: function(muted) { return answer('setMute', muted); },
  setLocalVideo: function(on) { return answer('setLocalVideo', on); },
  switchCamera: function() { return answer('switchCamera'); },
  startContentShare: function(a) { return answer('startContentShare', a); },
  changeContentShare: function(a) { return answer('changeContentShare', a); },
  stopContentShare: function() { return answer('stopContentShare'); },
  initialAudioSelection: function() { return answer('initialAudioSelection'); },
  listAudioDevices: function() { return answer('listAudioDevices'); },
  updateAudioDevice: function(a) { return answer('updateAudioDevice', a); },
  sendMessage: function(topic, message) { return answer('sendMessage', JSON.parse(message)); }
};
)JS";

// Chooses the file by the end of its key. The page gets the recording functions as its
// chime_app.js, and a request for another file is answered with a bare comment.
QByteArray recordingAsset(const QString& key) {
  if (key.endsWith("/index.html"))
    return "<!doctype html><html><head><script src='chime_app.js'></script></head><body></body></html>";
  if (key.endsWith("/chime_app.js")) return kRecordingApp;
  return "// sdk";
}

template <typename F>
bool eventually(F condition, int ms = 10000) {
  // Tests the condition about every 20 ms and runs the event loop in between, so the default
  // allows 500 rounds. The limit is approximate, because a condition that asks the page spins as
  // well. The check after the loop catches a change made during the last spin.
  for (int i = 0; i < ms / 20; ++i) {
    if (condition()) return true;
    spin(20);
  }
  return condition();
}

// Waits for a task without a value and raises what it raised.
void finish(QCoro::Task<> task) {
  // waitOrThrow is given a task with a value here, so the plain task is wrapped in one that yields
  // true. It goes in as a parameter, not a capture: a coroutine keeps its parameters in its own
  // frame, while captures would die with the temporary lambda.
  waitOrThrow([](QCoro::Task<> t) -> QCoro::Task<bool> {
    co_await std::move(t);
    co_return true;
  }(std::move(task)));
}

AttendeeModel remote(const std::string& id, const std::string& user, AttendeeModelArgs args = {}) {
  return AttendeeModel(id, RoomMember{user, "Bea", ""}, args);
}

VideoTileModel tile(std::int64_t id, std::int64_t w, std::int64_t h, bool local = false, bool content = false) {
  return VideoTileModel{id, w, h, local, content, true};
}

class ChimeRoomTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(meetingBrowserPrepared);
    ASSERT_TRUE(korvella::chime::testing::loadServedPage(server, page, coordinator));
  }
  // Lets work that is still queued run while the fixture's members exist, since they are destroyed
  // after this.
  void TearDown() override { spin(50); }

  Json script(const QString& expression) {
    QString text;
    bool done = false;
    // The value crosses as JSON text, and the page answers later through the callback, so the call
    // is made to look synchronous by spinning until it is done. An expression without a value
    // yields no text and is returned as null.
    page.runJavaScript(QStringLiteral("JSON.stringify(%1)").arg(expression), [&](const QVariant& v) {
      text = v.toString();
      done = true;
    });
    eventually([&] { return done; });
    return text.isEmpty() ? Json() : Json::parse(text.toStdString());
  }
  void answer(const std::string& name, const std::string& value) {
    // The value is JavaScript source, so the word never needs its own inner quotes. An answer
    // stays in force until it is replaced, also across configure() and forgetCalls().
    script(QString::fromStdString("window.answers['" + name + "'] = " + value));
  }
  std::vector<Json> calls(const std::string& name) {
    std::vector<Json> out;
    // Asks the page, so the event loop runs during this call and the room may change meanwhile.
    // Functions that pass no argument are listed with null.
    for (const Json& c : script("window.calls"))
      if (c["name"] == name) out.push_back(c["args"]);
    return out;
  }
  std::vector<Json> sent(const std::string& topic) {
    std::vector<Json> out;
    // The page has already parsed the message, so the topic compared here is the one inside the
    // body.
    for (const Json& m : calls("sendMessage"))
      if (m["topic"] == topic) out.push_back(m);
    return out;
  }
  void forgetCalls() { script("window.calls = []"); }

  // A new session: the local attendee "att-1" (user "1"), joined at the clock's time.
  int configure(bool microphoneOn = true, bool cameraOn = false) {
    korvella::chime::JoinInfo info;
    info.meeting.meetingId = "m1";
    info.attendee = {"1", "att-1", "secret-join-token"};
    // The id names the session just started, and the stop callbacks are matched against it.
    // Configuring again replaces the session and keeps the room object.
    const int id = room->config(std::string("c1"), 9, info, microphoneOn, "room-1", "trace-1", cameraOn);
    room->onParticipantRemoved = [this](const std::string& who, LeavingReason reason, std::optional<std::string>) {
      removed.emplace_back(who, reason);
    };
    room->onRoomUpdated = [this] { ++updates; };
    // User "9" alone has host rights, which is why host messages in the tests come from "att-9".
    room->hostActionAllowed = [](const std::string& user, HostAction) { return user == "9"; };
    return id;
  }
  // Points into the room's own records, or is null without a session or a matching attendee. Look
  // it up again after the event loop has run instead of keeping it.
  const AttendeeModel* record(const std::string& id) {
    const auto& s = room->runtimeState();
    if (!s) return nullptr;
    auto it = s->attendees.find(id);
    return it == s->attendees.end() ? nullptr : &it->second;
  }
  // The body travels as text within the message. The default time of 2000 lies after the join at
  // clock 1000, so a message counts as later than the join unless a row gives another time.
  MessageModel message(const std::string& sender, const std::string& user, Json body, double at = 2000) {
    return MessageModel{sender, user, body.dump(), "chat", at};
  }

  PrivateLog log;
  MethodChannelCoordinator coordinator{log.diagnostics};
  korvella::chime::ChimeHttpServer server{[](std::int64_t, QByteArray) {}, recordingAsset};
  korvella::chime::ChimeWebPage page;
  CallLogger logger;
  // The room reads its time through nowMs below, so a test moves that time by assigning here.
  std::int64_t clock = 1000;
  // Declared after the coordinator and page it works with, so the fixture's reference to it is
  // released before they are destroyed. The waits are short so that joins which cannot succeed end
  // quickly.
  std::shared_ptr<AwsRoom> room = std::make_shared<AwsRoom>(
      coordinator, logger,
      AwsRoomSettings{.connectivityHost = QStringLiteral("localhost"),
                      .localJoinWait = std::chrono::milliseconds(3000),
                      .joinCompletionWait = std::chrono::milliseconds(300),
                      .nowMs = [this] { return clock; }});
  std::vector<std::pair<std::string, LeavingReason>> removed;
  int updates = 0;
};

}  // namespace

TEST_F(ChimeRoomTest, DataMessagesChangeOnlyWhatTheirSenderMayChange) {
  struct Row {
    const char* name;
    MessageModel message;
    std::function<bool(ChimeRoomTest&)> holds;
  };
  // A message has a sender, and its body names an attendee. Device and camera messages count when
  // the two agree, while kick, mute and deafen name someone else and need the sender's host right.
  const std::vector<Row> rows{
      {"a device message naming another attendee than its sender",
       message("att-2", "2", {{"topic", "device"}, {"attendeeId", "att-3"}, {"clientType", "mobile"}}),
       [](ChimeRoomTest& t) { return !t.room->clientTypeOf("att-3"); }},
      {"a device message from its sender",
       message("att-2", "2", {{"topic", "device"}, {"attendeeId", "att-2"}, {"clientType", "mobile"}}),
       [](ChimeRoomTest& t) { return t.room->clientTypeOf("att-2") == ParticipantClientType::mobile; }},
      {"a camera message naming another attendee than its sender",
       message("att-2", "2", {{"topic", "camera"}, {"attendeeId", "att-3"}, {"camera", false}}),
       [](ChimeRoomTest& t) { return t.record("att-3")->externals.camera; }},
      {"a camera message without a facing mode",
       message("att-2", "2", {{"topic", "camera"}, {"attendeeId", "att-2"}, {"camera", true}, {"rot", 450}}),
       [](ChimeRoomTest& t) {
         // Without a facing mode the environment value from the join is kept. The rotation of 450
         // becomes 90, and the tile stays because the camera is on.
         const AttendeeModel* a = t.record("att-2");
         return a->facingMode == FacingMode::environment && a->rotation == 90 && a->videoTile;
       }},
      {"a camera message with an unknown facing mode",
       message("att-2", "2",
               {{"topic", "camera"}, {"attendeeId", "att-2"}, {"camera", true}, {"fm", "sideways"}, {"rot", 45}}),
       [](ChimeRoomTest& t) {
         // An unknown facing mode is not treated like a missing one: it replaces environment with
         // user. 45 is no right angle and becomes 0.
         const AttendeeModel* a = t.record("att-2");
         return a->facingMode == FacingMode::user && a->rotation == 0;
       }},
      {"a camera-off message",
       message("att-2", "2", {{"topic", "camera"}, {"attendeeId", "att-2"}, {"camera", false}}),
       [](ChimeRoomTest& t) { return !t.record("att-2")->externals.camera && !t.record("att-2")->videoTile; }},
      {"a kick stamped at the local join time", message("att-9", "9", {{"topic", "kick"}, {"attendeeId", "att-1"}}, 1000),
       [](ChimeRoomTest& t) { return t.removed.empty(); }},
      {"a later kick", message("att-9", "9", {{"topic", "kick"}, {"attendeeId", "att-1"}}, 1001),
       [](ChimeRoomTest& t) {
         // Joined at 1000, so the kick stamped 1001 counts and the one stamped exactly 1000 does
         // not: it has to be strictly later.
         return t.removed == std::vector<std::pair<std::string, LeavingReason>>{{"att-1", LeavingReason::kicked}};
       }},
      {"a kick from a sender without the right", message("att-2", "2", {{"topic", "kick"}, {"attendeeId", "att-1"}}),
       [](ChimeRoomTest& t) { return t.removed.empty(); }},
      {"an unmute from a host", message("att-9", "9", {{"topic", "mute"}, {"attendeeId", "att-1"}, {"mute", false}}),
       [](ChimeRoomTest& t) {
         // The record changes after the page has answered, hence the wait. It stands first so that
         // the mute flag and the page's calls are read once the change is complete.
         return eventually([&] { return t.record("att-1")->externals.microphone; }) && !t.record("att-1")->mute &&
                t.calls("setMute") == std::vector<Json>{false};
       }},
      {"a mute from a sender without the right",
       message("att-2", "2", {{"topic", "mute"}, {"attendeeId", "att-1"}, {"mute", true}}),
       [](ChimeRoomTest& t) { return !t.record("att-1")->mute && t.calls("setMute").empty(); }},
      {"a deafen from a host", message("att-9", "9", {{"topic", "deafen"}, {"attendeeId", "att-1"}, {"deafen", true}}),
       [](ChimeRoomTest& t) { return eventually([&] { return t.record("att-1")->deafen; }); }},
  };
  for (const Row& row : rows) {
    // The microphone starts off, so that the host's unmute has something to change.
    configure(false);
    // Starts with the environment camera, a tile and camera on, so that a row can show each of
    // them kept or lost.
    room->attendeeDidJoin(remote("att-2", "2",
                                 {.facingMode = FacingMode::environment,
                                  .externals = {true, true, false},
                                  .videoTile = tile(4, 720, 1280)}));
    room->attendeeDidJoin(remote("att-3", "3", {.externals = {true, true, false}}));
    // Joining and configuring may leave traces of their own. Clearing both here makes a row see
    // the effects of its own message.
    removed.clear();
    forgetCalls();
    DebugLines lines;
    room->messageDidReceive(row.message);
    spin(50);
    EXPECT_TRUE(row.holds(*this)) << row.name;
    // This picks out the rows where "att-2" tries a host action on "att-1". They must also leave a
    // log line, since an unchanged record alone would not show that the message was recognised and
    // refused.
    if (row.message.attendeeId == "att-2" && row.message.message.find("att-1") != std::string::npos)
      EXPECT_TRUE(lines.any("ignored_host_action_from_a_sender_without_the_right_to_it")) << row.name;
  }
}

TEST_F(ChimeRoomTest, DeviceSyncRequestsAreAnsweredAtMostOnceASecond) {
  configure();
  room->attendeeDidJoin(remote("att-2", "2"));
  forgetCalls();
  const Json request{{"topic", "device"}, {"attendeeId", "att-2"}, {"clientType", "pc"}, {"requestSync", true}};
  room->messageDidReceive(message("att-2", "2", request));
  // 500 ms after the first request, so this one gets no answer.
  clock = 1500;
  room->messageDidReceive(message("att-2", "2", request));
  ASSERT_TRUE(eventually([&] { return !sent("device").empty(); }));
  // Gives a second answer time to arrive, since its absence cannot be waited for.
  spin(200);
  // The answer carries no requestSync, so it does not ask the other side for an answer in turn.
  EXPECT_EQ(sent("device"), (std::vector<Json>{{{"topic", "device"}, {"attendeeId", "att-1"}, {"clientType", "pc"}}}));
  // Exactly 1000 ms after the first answer, which is enough: the limit blocks requests less than a
  // second apart.
  clock = 2000;
  room->messageDidReceive(message("att-2", "2", request));
  EXPECT_TRUE(eventually([&] { return sent("device").size() == 2; }));
}

TEST_F(ChimeRoomTest, StopCallbacksApplyOnlyToTheirOwnSession) {
  struct Row {
    const char* name;
    std::function<Json(int current)> details;
    const char* line;
    std::optional<LeavingReason> reason;
    bool reset;
  };
  // A stop must carry the current session's id, as a number or as digits in text. A matching stop
  // resets the room whatever its status. Status 2, or the code for a join from another device,
  // also reports the local attendee as displaced, while status OK reports nobody.
  const std::vector<Row> rows{
      {"no session id", [](int) { return Json{{"statusCodeValue", 2}}; },
       "ignored_audio_session_stop_callback_without_session_identity", std::nullopt, false},
      {"an earlier session", [](int current) { return Json{{"sessionId", current - 1}, {"statusCodeValue", 2}}; },
       "ignored_stale_audio_session_stop_callback", std::nullopt, false},
      {"status 2", [](int current) { return Json{{"sessionId", std::to_string(current)}, {"statusCodeValue", 2}}; },
       "audio_session_did_stop", LeavingReason::displace, true},
      {"joined from another device without a value",
       [](int current) { return Json{{"sessionId", current}, {"statusCode", "AudioJoinedFromAnotherDevice"}}; },
       "audio_session_did_stop", LeavingReason::displace, true},
      {"another status", [](int current) { return Json{{"sessionId", current}, {"statusCode", "OK"}}; },
       "audio_session_did_stop", std::nullopt, true},
  };
  for (const Row& row : rows) {
    // Configured twice, so that a session really came before the current one when a row names
    // current - 1.
    configure();
    const int current = configure();
    removed.clear();
    DebugLines lines;
    room->audioSessionDidStop(row.details(current));
    EXPECT_TRUE(lines.any(row.line)) << row.name;
    // No runtime state means the session was reset. The two ignored callbacks must leave it in
    // place.
    EXPECT_EQ(!room->runtimeState(), row.reset) << row.name;
    if (row.reason)
      EXPECT_EQ(removed, (std::vector<std::pair<std::string, LeavingReason>>{{"att-1", *row.reason}})) << row.name;
    else
      EXPECT_TRUE(removed.empty()) << row.name;
  }
}

TEST_F(ChimeRoomTest, StatusTwoDuringALocalHangUpOnlyResetsTheRoom) {
  const int current = configure();
  // With no answer from the page the hang-up stays under way, so the stop below arrives in the
  // middle of it.
  answer("leave", "'never'");
  bool done = false;
  // Starts the leave without waiting for it. Room and flag are parameters because the lambda is
  // gone once the call returns, while the coroutine goes on.
  [](AwsRoom& r, bool& finished) -> QCoro::Task<> {
    co_await r.leaveRoom(true);
    finished = true;
  }(*room, done);
  ASSERT_TRUE(eventually([&] { return !calls("leave").empty(); }));
  // The trigger records that the stop was asked for here. Status 2 would otherwise report a
  // displacement, as in the previous test.
  EXPECT_EQ(room->stopTrigger(), "leaveRoom.hangUp");
  room->audioSessionDidStop(Json{{"sessionId", current}, {"statusCodeValue", 2}});
  EXPECT_TRUE(removed.empty());
  EXPECT_FALSE(room->runtimeState());
  EXPECT_TRUE(eventually([&] { return done; }));
}

TEST_F(ChimeRoomTest, JoinRefusals) {
  struct Row {
    const char* name;
    bool cameraOn;
    std::string audio, video, join;
    QString host;
    int localJoinReportMs;  // -1: never
    bool joined;
  };
  const std::string refused = "{result: false, arguments: null, error: 'denied'}";
  const std::string granted = "{result: true, arguments: null, error: null}";
  // With the camera off, a refused microphone does not prevent the join, and a granted join needs
  // no report of the local attendee. When the page refuses the join, a report can still save it if
  // it comes within the 300 ms of joinCompletionWait: 20 ms is in time and 900 ms is not.
  const std::vector<Row> rows{
      {"camera off, microphone refused", false, refused, granted, granted, "localhost", -1, true},
      {"both refused", true, refused, refused, granted, "localhost", -1, false},
      {"no name resolves", false, granted, granted, granted, "no-such-host.invalid", -1, false},
      {"no join answer and no join report", false, granted, granted, refused, "localhost", -1, false},
      {"the join report comes too late", false, granted, granted, refused, "localhost", 900, false},
      {"the join report comes in time", false, granted, granted, refused, "localhost", 20, true},
  };
  for (const Row& row : rows) {
    configure(true, row.cameraOn);
    // Set for every row, because settings and answers live on in the shared room and page.
    room->settings().connectivityHost = row.host;
    answer("audioPermission", row.audio);
    answer("videoPermission", row.video);
    answer("join", row.join);
    forgetCalls();
    // The page reports its join only after it was asked to join, which a loaded machine may reach later than the
    // first report: a report in time repeats until the join ends, a late one comes once.
    QTimer report;
    // The 900 ms report fires once and the 20 ms one repeats.
    report.setSingleShot(row.localJoinReportMs > 100);
    QObject::connect(&report, &QTimer::timeout, [this] { room->attendeeDidJoin(remote("att-1", "1")); });
    if (row.localJoinReportMs >= 0) report.start(row.localJoinReportMs);
    EXPECT_EQ(waitOrThrow(room->join()), row.joined) << row.name;
    report.stop();
    if (row.joined && row.audio == refused) {
      // The session asked for the microphone to be on, yet it starts muted: the page is told so,
      // and the local record shows the microphone off.
      EXPECT_EQ(calls("setMute"), std::vector<Json>{true}) << row.name;
      EXPECT_FALSE(record("att-1")->externals.microphone) << row.name;
    }
    spin(row.localJoinReportMs > 0 ? row.localJoinReportMs : 0);
  }
  // The join token went to the page only.
  EXPECT_FALSE(log.text().contains("secret-join-token"));
}

TEST_F(ChimeRoomTest, AStopWhileJoiningEndsTheJoinAsACallEndedDuringJoin) {
  const int current = configure(true, true);
  // The microphone's record change comes after the page joined; the stop arrives while the join waits on.
  room->onRoomUpdated = [this, current] {
    // Posted to the event loop instead of called directly, so the stop does not run inside the
    // room's own update. Later updates can post it again, and the check on the runtime state keeps
    // a second stop from reaching a room that was already reset.
    QTimer::singleShot(0, [this, current] {
      if (room->runtimeState()) room->audioSessionDidStop(Json{{"sessionId", current}});
    });
  };
  try {
    waitOrThrow(room->join());
    FAIL() << "the join went on";
  } catch (const CallFailure& failure) {
    EXPECT_EQ(failure.code, kChimeCallEndedDuringJoin);
  }
}

TEST_F(ChimeRoomTest, AttendeesAndTiles) {
  configure();
  // Starts with a host's mute, so that the mute event further down can be shown to leave that flag
  // alone.
  room->attendeeDidJoin(remote("att-2", "2", {.mute = true}));
  room->videoTileDidAdd("att-2", tile(4, 1280, 720));
  // The first tile comes in as 1280 by 720 and is stored turned, as 720 by 1280. The tile that
  // replaces it keeps its 960 by 540.
  EXPECT_EQ(record("att-2")->videoTile, tile(4, 720, 1280));
  room->videoTileDidAdd("att-2", tile(5, 960, 540));
  EXPECT_EQ(record("att-2")->videoTile, tile(5, 960, 540));

  // A mute event is the microphone, not a host's mute.
  room->attendeeDidMute(remote("att-2", "2"));
  EXPECT_FALSE(record("att-2")->externals.microphone);
  EXPECT_TRUE(record("att-2")->mute);

  // Talking spreads from the owner to its share, not back.
  room->attendeeDidJoin(remote("att-2#content", "2"));
  // One event for the owner sets both records. The later one for the share, with talking false,
  // changes the share alone.
  room->speakingStateDidChange(remote("att-2", "2", {.talking = true}));
  EXPECT_TRUE(record("att-2")->talking && record("att-2#content")->talking);
  room->speakingStateDidChange(remote("att-2#content", "2", {.talking = false}));
  EXPECT_TRUE(record("att-2")->talking);
  EXPECT_FALSE(record("att-2#content")->talking);

  // A share whose owner is nowhere is not added.
  room->attendeeDidJoin(remote("att-5#content", "55"));
  EXPECT_FALSE(record("att-5#content"));

  // The placeholder yields to the real tile, never the reverse.
  room->contentShareStateDidChange(korvella::chime::ContentShareState::started, std::nullopt);
  // A started share has no tile yet, so the local share's record gets one with id -1. Tile 7
  // replaces it, and neither a further -1 tile nor a second started state may undo that.
  EXPECT_EQ(record("att-1#content")->videoTile->tileId, -1);
  room->videoTileDidAdd("att-1#content", tile(7, 1920, 1080, true, true));
  EXPECT_EQ(record("att-1#content")->videoTile->tileId, 7);
  room->videoTileDidAdd("att-1#content", tile(-1, 1920, 1080, true, true));
  room->contentShareStateDidChange(korvella::chime::ContentShareState::started, std::nullopt);
  EXPECT_EQ(record("att-1#content")->videoTile->tileId, 7);

  // A failed start removes only a placeholder.
  answer("startContentShare", "{result: false, arguments: 'picker closed', error: null}");
  // The share holds real tile 7 at this point, so the refused start leaves its record alone.
  EXPECT_THROW(waitOrThrow(room->toggleContentShare(true, "")), std::runtime_error);
  EXPECT_TRUE(record("att-1#content"));

  // After the stop a late local content tile is ignored.
  room->contentShareStateDidChange(korvella::chime::ContentShareState::stopped, std::nullopt);
  EXPECT_FALSE(record("att-1#content"));
  // The counter shows that neither a repeated stop nor the late tile announces an update to
  // listeners.
  const int before = updates;
  room->contentShareStateDidChange(korvella::chime::ContentShareState::stopped, std::nullopt);
  room->videoTileDidAdd("att-1#content", tile(8, 1920, 1080, true, true));
  EXPECT_FALSE(record("att-1#content"));
  EXPECT_EQ(updates, before);

  room->contentShareStateDidChange(korvella::chime::ContentShareState::started, std::nullopt);
  ASSERT_TRUE(record("att-1#content"));
  try {
    // The refusing answer set earlier is still in force. This time the share has only its -1 tile,
    // so its record goes away with the failed start.
    waitOrThrow(room->toggleContentShare(true, ""));
    FAIL() << "a refused start succeeded";
  } catch (const std::runtime_error& e) {
    // With error null, the text in the answer's arguments becomes the exception's message.
    EXPECT_STREQ(e.what(), "picker closed");
  }
  EXPECT_FALSE(record("att-1#content"));

  // The records keep the order they came in.
  std::vector<std::string> order;
  for (const AttendeeModel* a : room->orderedAttendees()) order.push_back(a->id);
  // The local share was removed and the ownerless one was never added, so neither appears.
  EXPECT_EQ(order, (std::vector<std::string>{"att-1", "att-2", "att-2#content"}));
}

TEST_F(ChimeRoomTest, CameraRotationAndShareControls) {
  configure();
  EXPECT_TRUE(waitOrThrow(room->toggleVideo(true)));
  EXPECT_EQ(sent("camera").back(),
            (Json{{"topic", "camera"}, {"attendeeId", "att-1"}, {"camera", true}, {"fm", "user"}, {"rot", 0}}));
  // The result is the camera's new state, not a sign of success: a working switch-off returns
  // false.
  EXPECT_FALSE(waitOrThrow(room->toggleVideo(false)));
  EXPECT_EQ(record("att-1")->facingMode, FacingMode::user);

  // With the camera off a switch sends nothing.
  configure();
  forgetCalls();
  EXPECT_TRUE(waitOrThrow(room->switchCamera()));
  EXPECT_EQ(record("att-1")->facingMode, FacingMode::user);
  EXPECT_TRUE(sent("camera").empty());

  // Rotation travels once the owner turns it on; turning it off sends one 0.
  room->setRotationBroadcastEnabled(true);
  room->broadcastLocalRotation(90);
  // Enabling and broadcasting make two messages together, the last one with 90. Disabling adds the
  // third, with 0.
  ASSERT_TRUE(eventually([&] { return sent("camera").size() == 2; }));
  EXPECT_EQ(sent("camera").back()["rot"], 90);
  EXPECT_EQ(record("att-1")->rotation, 90);
  room->setRotationBroadcastEnabled(false);
  ASSERT_TRUE(eventually([&] { return sent("camera").size() == 3; }));
  // Leaves time for a fourth message, which would show that turning off sends more than one.
  spin(200);
  EXPECT_EQ(sent("camera").size(), 3u);
  EXPECT_EQ(sent("camera").back()["rot"], 0);
  EXPECT_EQ(record("att-1")->rotation, 0);

  // A stop without a reason hands the page an empty map.
  EXPECT_TRUE(waitOrThrow(room->toggleContentShare(false, "")));
  // Read from the bridge's log, because the page's stopContentShare records no argument.
  EXPECT_TRUE(eventually([&] { return log.text().contains("method=stopContentShare start args={}"); }));

  // An empty route asks for the default output, which the page cannot do.
  DebugLines lines;
  // finish would raise an exception from this call, so the test also shows that the refusal ends
  // as a log line.
  finish(room->updateCurrentDevice(""));
  EXPECT_TRUE(lines.any("audio_device_update_failed"));
}

TEST_F(ChimeRoomTest, HostActionsGoToEveryoneAndMarkTheHostsCopy) {
  configure();
  room->attendeeDidJoin(remote("att-2", "2"));
  EXPECT_TRUE(waitOrThrow(room->muteSomeone("att-2", true)));
  EXPECT_TRUE(record("att-2")->mute);
  EXPECT_TRUE(waitOrThrow(room->kick("att-2")));
  // A kick is an ordinary message naming its target, and the receiving room decides whether the
  // sender had the right to send it.
  EXPECT_EQ(sent("kick"), (std::vector<Json>{{{"topic", "kick"}, {"attendeeId", "att-2"}}}));
  // The page now refuses to send, so deafenSomeone returns false and the host's copy stays
  // unmarked. The copy follows a successful send, not the request.
  answer("sendMessage", "{result: false, arguments: null, error: 'offline'}");
  EXPECT_FALSE(waitOrThrow(room->deafenSomeone("att-2", true)));
  EXPECT_FALSE(record("att-2")->deafen);
}

// ---- The engine ----

namespace {

struct EngineEvents {
  explicit EngineEvents(AudioVideoEngine& engine)
      : subscription(engine.events().listen([this](const EngineEvent& e) { seen.push_back(e); })) {}
  std::vector<CallLifecycleState> lifecycles() const {
    std::vector<CallLifecycleState> out;
    // Repeats are not folded here, so an exact comparison also catches a lifecycle announced
    // twice.
    for (const auto& e : seen)
      if (auto l = std::get_if<EngineLifecycleChanged>(&e)) out.push_back(l->lifecycle);
    return out;
  }
  // Has to stay ahead of the subscription: members are built in this order and destroyed in
  // reverse, so the list exists for as long as the listener that appends to it.
  std::vector<EngineEvent> seen;
  StreamSubscription subscription;
};

EngineSessionConfig meetingConfig(bool cameraOn = false) {
  EngineSessionConfig c;
  c.channelId = "room-1";
  c.traceId = "trace-1";
  c.cameraOn = cameraOn;
  c.resolveJoinInfo = []() -> QCoro::Task<korvella::chime::JoinInfo> {
    korvella::chime::JoinInfo info;
    // Uses the same ids as the fixture's configure(), so messages naming "att-1" address this
    // session too. The meeting part can stay empty, as the recording page does not read it.
    info.attendee = {"1", "att-1", "token"};
    co_return info;
  };
  return c;
}

}  // namespace

TEST_F(ChimeRoomTest, AFailingResolverReportsAJoinFailureWithItsCause) {
  ChimeAudioVideoEngine engine(logger, room);
  EngineEvents events(engine);
  EngineSessionConfig config = meetingConfig();
  config.resolveJoinInfo = []() -> QCoro::Task<korvella::chime::JoinInfo> {
    throw std::runtime_error("meeting refused");
    // Not reached, but it makes the lambda a coroutine. Without it the exception would leave the
    // call itself instead of travelling in the task.
    co_return korvella::chime::JoinInfo{};
  };
  finish(engine.initialize(config));
  EXPECT_THROW(finish(engine.join()), std::runtime_error);
  ASSERT_TRUE(eventually([&] { return events.seen.size() >= 2; }));
  EXPECT_EQ(events.lifecycles(), std::vector<CallLifecycleState>{CallLifecycleState::joining});
  // The wait above accepts two or more events. This requires exactly two, joining and then the
  // failure, with no ended or second failure in between.
  ASSERT_EQ(events.seen.size(), 2u);
  const auto* failure = std::get_if<EngineFailureOccurred>(&events.seen[1]);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->failure.code, kChimeJoinFailed);
  // The text of the resolver's exception is kept next to the failure code.
  EXPECT_EQ(failure->failure.causeText, "meeting refused");
}

TEST_F(ChimeRoomTest, TheEngineLeavesPausesAndRoutes) {
  ChimeAudioVideoEngine engine(logger, room);
  EngineEvents events(engine);
  EngineSessionConfig config = meetingConfig(true);
  // These tests do not call configure(), so the right to kick reaches the room through the
  // engine's session config.
  config.hostActionAllowed = [](const std::string& user, HostAction action) {
    return user == "9" && action == HostAction::kick;
  };
  finish(engine.initialize(config));
  finish(engine.setAudioOutput({"3"}));
  // The camera is on and nobody reports the local attendee, so the join waits this time out and
  // then goes on to joined. A missing report delays a join the page granted but does not fail it.
  room->settings().localJoinWait = std::chrono::milliseconds(100);
  finish(engine.join());
  spin(50);
  // Choosing route "3" before the join sends the page no device change, neither at once nor after
  // joining.
  EXPECT_TRUE(calls("updateAudioDevice").empty());
  EXPECT_TRUE(eventually([&] {
    return events.lifecycles() ==
           std::vector<CallLifecycleState>{CallLifecycleState::joining, CallLifecycleState::joined};
  }));
  EXPECT_EQ(engine.snapshot().localParticipantId, "att-1");

  // A host's kick removes the local participant.
  room->messageDidReceive(message("att-9", "9", {{"topic", "kick"}, {"attendeeId", "att-1"}}));
  const EngineParticipantRemoved* removal = nullptr;
  ASSERT_TRUE(eventually([&] {
    // The pointer aims into the event list, whose elements may move when another event is
    // appended. It is therefore read right after the wait, before the event loop runs again.
    for (const auto& e : events.seen)
      if (auto r = std::get_if<EngineParticipantRemoved>(&e)) removal = r;
    return removal != nullptr;
  }));
  EXPECT_EQ(removal->participantId, "att-1");
  EXPECT_EQ(removal->reason, LeavingReason::kicked);

  // Pausing stops a running camera and resuming starts it again; a stopped one stays stopped.
  forgetCalls();
  // The camera was on, so pausing sends false and resuming sends true.
  finish(engine.onAppPaused());
  finish(engine.onAppResumed());
  EXPECT_EQ(calls("setLocalVideo"), (std::vector<Json>{false, true}));
  finish(engine.setCameraEnabled(false));
  // Lets the switch-off finish before the calls are forgotten, so that its own call is not counted
  // against the pause.
  spin(20);
  forgetCalls();
  finish(engine.onAppPaused());
  finish(engine.onAppResumed());
  EXPECT_TRUE(calls("setLocalVideo").empty());

  // Displaced: the room stops as a remote leave.
  answer("leave", "'never'");
  bool left = false;
  // Started without waiting, like the hang-up in the earlier test, so that the trigger can be read
  // while the page still owes its answer.
  [](ChimeAudioVideoEngine& e, bool& done) -> QCoro::Task<> {
    co_await e.leave(LeavingReason::displace);
    done = true;
  }(engine, left);
  ASSERT_TRUE(eventually([&] { return !calls("leave").empty(); }));
  EXPECT_EQ(room->stopTrigger(), "leaveRoom.remote");
  ASSERT_TRUE(eventually([&] { return left; }));
  EXPECT_TRUE(eventually([&] { return events.lifecycles().back() == CallLifecycleState::ended; }));
  finish(engine.dispose());
}

// ---- Two clients in one meeting ----

TEST(ChimeMeetingTest, AJoinThroughTheCoordinatorMeetsTheOtherAttendee) {
  ASSERT_TRUE(meetingBrowserPrepared);
  korvella::fake::MeetingRelay relay([](const std::string& id) {
    return Json{{"nickname", id == "7" ? "Bea" : "Al"}, {"avatar", ""}};
  });
  ASSERT_TRUE(relay.listen());
  // The relay issues the join token for this meeting, attendee and user, so the same ids go into
  // the info and into admit. Both clients use "m1" and therefore meet.
  const auto admission = [&relay](const std::string& attendee, const std::string& user) {
    korvella::chime::JoinInfo info;
    info.meeting = {"m1", "channel-1", "local", {"", "", relay.signalingUrl().toString().toStdString(), ""}};
    info.attendee = {user, attendee, relay.admit("m1", attendee, user)};
    return info;
  };
  // Al's desk carries the room, engine and coordinator under test. Bea's is driven by bare bridge
  // calls, so what she does is in the test's hands.
  korvella::chime::testing::Desk al, bea;
  CallLogger logger;
  // Keeps the default waits, unlike the fixture, since a real join takes longer than a scripted
  // one.
  auto room = std::make_shared<AwsRoom>(al.coordinator, logger,
                                        AwsRoomSettings{.connectivityHost = QStringLiteral("localhost")});
  // The engine gets a room that the test holds as well, so client types and the reset can be
  // checked from outside.
  CallSessionCoordinator coordinator(logger, [room](EngineKind, const CallLogger& l) {
    return std::make_unique<ChimeAudioVideoEngine>(l, room);
  });
  std::vector<CallLifecycleState> lifecycles;
  auto subscription = coordinator.stream().listen([&](const CallSessionState& s) {
    if (lifecycles.empty() || lifecycles.back() != s.lifecycle) lifecycles.push_back(s.lifecycle);
  });

  // Bea has to be in the meeting first, so that she is there when Al's side joins and asks for
  // client types.
  ASSERT_TRUE(bea.call("join", admission("att-7", "7").toJson()).result);
  DebugLines lines;
  // With the camera on the join waits for the page's report of our own attendee before it starts the camera.
  EngineSessionConfig config = meetingConfig(true);
  const korvella::chime::JoinInfo mine = admission("att-1", "1");
  config.resolveJoinInfo = [mine]() -> QCoro::Task<korvella::chime::JoinInfo> { co_return mine; };
  CallStartCommand command{config};
  finish(coordinator.start(std::move(command)));
  EXPECT_EQ(lifecycles, (std::vector<CallLifecycleState>{CallLifecycleState::preparing, CallLifecycleState::joining,
                                                          CallLifecycleState::joined}));
  // Both the report and an expired wait can end in joined, so the states cannot tell them apart.
  // These two log lines can.
  EXPECT_TRUE(lines.any("Completing_join_completer_for_local_attendee"));
  EXPECT_FALSE(lines.any("Timeout_waiting_for_native_local_attendee_join_confirmation"));

  // Our device request reaches Bea's page; her answer stores her client type.
  ASSERT_TRUE(bea.saw(R"(message chat {"topic":"device","attendeeId":"att-1","clientType":"pc","requestSync":true})",
                      15000));
  // Bea names her own attendee id, as the room requires of a device message.
  ASSERT_TRUE(bea.call("sendMessage", Json{{"topic", "chat"},
                                           {"message", R"({"topic":"device","attendeeId":"att-7","clientType":"mobile"})"}})
                  .result);
  ASSERT_TRUE(eventually([&] { return room->clientTypeOf("att-7") == ParticipantClientType::mobile; }, 15000));

  // Bea's camera arrives as a participant with a tile, once her page knows of us.
  ASSERT_TRUE(bea.saw("join att-1", 15000));
  ASSERT_TRUE(bea.call("startLocalVideo").result);
  const auto beaWithTile = [&] {
    // Looks at the coordinator's state, not the room's, so the tile must have travelled through
    // room, engine and session. A participant may lack an attendee, so that is checked before the
    // tile.
    for (const auto& p : coordinator.state().participants)
      if (p.id == "att-7" && p.attendee && p.attendee->videoTile) return true;
    return false;
  };
  ASSERT_TRUE(eventually(beaWithTile, 45000));
  // The local participant and Bea, each once: her camera updates her entry and adds no other.
  EXPECT_EQ(coordinator.state().participants.size(), 2u);

  // The session is ended as soon as this returns, but the page's stop is logged later and has to
  // be waited for.
  finish(coordinator.end(LeavingReason::hangUp));
  EXPECT_EQ(coordinator.state().lifecycle, CallLifecycleState::ended);
  EXPECT_TRUE(eventually([&] { return al.log.text().contains("method=stop result=true"); }));
  EXPECT_FALSE(room->runtimeState());
  // The join token went into the page's join object and nowhere else.
  EXPECT_FALSE(al.log.text().contains(QString::fromStdString(mine.attendee.joinToken)));
  // Done last, while the room, both desks and the listener's vector still exist.
  finish(coordinator.dispose());
}
