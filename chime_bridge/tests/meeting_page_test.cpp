// The bridge against a real meeting page in the embedded browser, served by the frame server: the page's answers
// as responses, its events to the room, and its frame posts back to the server.
#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>


#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/src/platform/web_engine_page_controller.h"
#include "chime_bridge/src/runtime/chime_http_server.h"
#include "chime_bridge/tests/chime_test_support.h"
#include "chime_bridge/tests/meeting_desk.h"

using namespace korvella::chime;
using korvella::chime::testing::DebugLines;
using korvella::chime::testing::PrivateLog;
using korvella::chime::testing::RecordingRoom;

namespace {

// Each test loads the stub page below through the server, drives it through the coordinator, and
// then reads the response, the room's record, the log or the posted frames. The page, room and
// coordinator are shared within one test, so the order of calls matters, and no call can be made
// before SetUp has finished loading the page. The browser is prepared as a static initialiser,
// ahead of the fixtures, and its outcome is checked in SetUp.
const bool browserPrepared = korvella::chime::testing::prepareMeetingBrowser();

// A page whose functions answer in every way the protocol allows.
const char* kStubApp = R"JS(
var token = new URLSearchParams(location.search).get('token');
function fire(name, data) { window.chimeBridge.callHandler('ChimeEventHandler', name, data); }
var attendee = {attendeeId: 'a1', externalUserId: '42'};
window.chimeApp = {
  requestAudioPermissions: function() {},
  requestVideoPermissions: function() { return Promise.resolve({result: true, arguments: null, error: null}); },
  joinMeeting: function(info) { window.lastJoin = info; },
  changeContentShare: function() { return undefined; },
  setMute: function() { return Promise.reject(new Error('denied')); },
  setLocalVideo: function() { return 'log __JSON_START__{"result": false, "error": "x"}__JSON_END__ end'; },
  switchCamera: function() { return 'true'; },
  initialAudioSelection: function() { return 'plain words'; },
  updateAudioDevice: function() { return {result: 'true'}; },
  listAudioDevices: function() {
    return {result: true, arguments: [{type: '0', label: 'Buds'}, {type: '4', label: 'Earpiece'}]};
  },
  leaveMeeting: function() { return new Promise(function() {}); },
  sendMessage: function(topic, message, lifetime) {
    return {result: true, arguments: [topic, message, typeof lifetime], error: null};
  },
  startFramePump: function(tile, port, fps) {
    return fetch('http://127.0.0.1:' + port + '/frame?tileId=' + tile + '&token=' + token,
                 {method: 'POST', body: new Uint8Array([0xff, 0xd8, 0xff, 0xe0, fps])})
        .then(function(r) { return {result: r.status === 200, arguments: r.status, error: null}; });
  },
  stopContentShare: function() {
    window.chimeBridge.callHandler('ChimeEventHandler', 'join');
    fire('join', {externalUserId: '42'});
    fire('join', attendee);
    fire('mute', attendee);
    fire('videoTileAdd', Object.assign({tileId: 3, videoStreamContentWidth: 640, videoStreamContentHeight: 360,
                                        isLocalTile: false, isContent: false}, attendee));
    fire('contentShareStateChanged', {state: 'paused'});
    fire('contentShareStateChanged', {state: 'failed', error: 7});
    fire('messageReceived', {attendeeId: 'a1', externalUserId: '42', message: 'hi', topic: 'chat'});
    fire('messageReceived', {attendeeId: 'a1', externalUserId: '42', message: 'hi', topic: 'chat', timestampMs: 5});
    fire('audioSessionDidStop', {sessionId: 9});
    fire('leave', attendee);
    return {result: true, arguments: null, error: null};
  }
};
)JS";

// Keys are matched by their ending, so the folder in front of them does not matter. Every other
// key, the SDK script included, gets a script that holds just a comment, so window.chimeApp comes
// from the stub alone.
QByteArray stubAsset(const QString& key) {
  if (key.endsWith("/index.html"))
    return "<!doctype html><html><head><script src='amazon-chime-sdk.min.js'></script>"
           "<script src='chime_app.js'></script></head><body></body></html>";
  if (key.endsWith("/chime_app.js")) return kStubApp;
  return "// sdk";
}

class MeetingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a page
    // that did not load.
    ASSERT_TRUE(browserPrepared);
    ASSERT_TRUE(korvella::chime::testing::loadServedPage(server, page, coordinator));
  }

  // Blocks until the coroutine has finished. An empty optional becomes a failure with its own
  // text, "no response", which cannot be mistaken for the bridge's "no answer".
  MethodChannelResponse call(const std::string& method, Json arguments = nullptr) {
    const auto response = QCoro::waitFor(coordinator.callMethod(method, std::move(arguments)));
    return response.value_or(MethodChannelResponse::failure("no response"));
  }

  // The order of these members matters: the coordinator takes the log's diagnostics, the room
  // registers in the coordinator, and the server's callback appends to frames. The page comes last
  // and is therefore destroyed first, while the server and coordinator still exist.
  PrivateLog log;
  MethodChannelCoordinator coordinator{log.diagnostics};
  std::shared_ptr<RecordingRoom> room = RecordingRoom::registerIn(coordinator);
  std::vector<std::pair<std::int64_t, QByteArray>> frames;
  ChimeHttpServer server{[this](std::int64_t tile, QByteArray bytes) { frames.emplace_back(tile, bytes); }, stubAsset};
  ChimeWebPage page;
};

}  // namespace

// The rows share one page, and each reaches a stub function that answers in a different form:
// undefined, a resolved or rejected promise, marked JSON inside other text, plain text, or an
// object.
TEST_F(MeetingPageTest, ThePagesAnswersBecomeResponses) {
  struct Row {
    std::string method;
    Json arguments;
    bool result;
    Json responseArguments;
    std::optional<std::string> error;
  };
  // For example, setMute rejects with Error('denied'), which gives result false and error
  // "denied". updateAudioDevice answers with the text 'true' where a boolean is needed, so it
  // counts as false. The null lifetimeMs arrives as undefined, which the stub reports through
  // typeof, and the quotes in the message survive the trip there and back.
  const std::vector<Row> rows{
      {"changeContentShare", nullptr, true, nullptr, std::nullopt},
      {"manageVideoPermissions", nullptr, true, nullptr, std::nullopt},
      {"mute", nullptr, false, nullptr, "denied"},
      {"startLocalVideo", nullptr, false, nullptr, "x"},
      {"switchCamera", nullptr, true, true, std::nullopt},
      {"initialAudioSelection", nullptr, true, "plain words", std::nullopt},
      {"updateAudioDevice", "3", false, nullptr, std::nullopt},
      {"sendMessage", Json{{"topic", "chat"}, {"message", "say \"hi\""}, {"lifetimeMs", nullptr}}, true,
       Json{"chat", "say \"hi\"", "undefined"}, std::nullopt},
  };
  for (const auto& row : rows) {
    const MethodChannelResponse response = call(row.method, row.arguments);
    EXPECT_EQ(response.result, row.result) << row.method;
    EXPECT_EQ(response.arguments, row.responseArguments) << row.method;
    EXPECT_EQ(response.error, row.error) << row.method;
  }
  // This call returns a typed list in an optional instead of a response. The stub lists types '0'
  // and '4', and externalDevices keeps just the first, the Bluetooth one.
  const auto devices = QCoro::waitFor(coordinator.listAudioDevices());
  ASSERT_TRUE(devices);
  EXPECT_EQ(externalDevices(*devices), (std::vector<ChimeAudioDevice>{{"Buds", ChimeAudioDeviceType::bluetooth}}));
}

// The stub's audio permission and join functions return undefined, an answer that
// changeContentShare may give and still succeed. The video permission function resolves to an
// object with result true, so it is granted.
TEST_F(MeetingPageTest, AnswersOfNothingGrantNeitherMicrophoneNorJoin) {
  EXPECT_FALSE(QCoro::waitFor(coordinator.requestAudioPermissions()));
  EXPECT_TRUE(QCoro::waitFor(coordinator.requestVideoPermissions()));
  const Json join{{"MeetingId", "m1"}, {"JoinToken", "secret-token"}, {"SessionId", 1}};
  EXPECT_FALSE(call("join", join).result);
  // The page had the whole join object; the log never saw the token.
  EXPECT_FALSE(log.text().contains("secret-token"));
  // Shows that the join really was logged, so the missing token above is not just the sign of an
  // empty log.
  EXPECT_TRUE(log.text().contains("method=join completed result=false"));
}

TEST_F(MeetingPageTest, APageThatNeverSettlesFailsWithNoAnswer) {
  // leaveMeeting returns a promise that never settles, so the failure has to come from the
  // bridge's side.
  const MethodChannelResponse response = call("stop");
  EXPECT_FALSE(response.result);
  EXPECT_EQ(response.error, "no answer");
  EXPECT_TRUE(log.text().contains("method=stop threw error=no answer"));
  // The page still answers the next call.
  EXPECT_TRUE(call("switchCamera").result);
}

// The stub fires eleven events and the room sees seven. The join without data, the join without
// attendeeId, the paused share and the message without timestampMs do not arrive.
TEST_F(MeetingPageTest, ThePagesEventsReachTheRoom) {
  DebugLines debug;
  EXPECT_TRUE(call("stopContentShare").result);
  // The events may come in after the call's own answer, so the test waits for them, but for a
  // bounded number of turns. Since leave is fired last, an unexpected earlier event would show up
  // in the comparison.
  for (int i = 0; i < 100 && room->seen.size() < 7; ++i) korvella::chime::testing::spin(20);
  EXPECT_EQ(room->seen,
            (std::vector<std::string>{"join a1", "mute a1", "tileAdd a1 3", "share ContentShareState.failed 7",
                                      "message chat hi", R"(audioStop {"sessionId":9})", "leave a1"}));
  EXPECT_TRUE(debug.any("Error: call messageReceived"));
}

TEST_F(MeetingPageTest, ThePagePostsFramesWithItsToken) {
  // No fps is passed, so the default of 24 applies. The stub sends it as the last byte of the
  // body, hence the 18 in hex at the end of the expected frame.
  const MethodChannelResponse response = call("startFramePump", Json{{"tileId", 3}, {"port", *server.port()}});
  EXPECT_TRUE(response.result);
  // The stub puts the HTTP status of its post into arguments.
  EXPECT_EQ(response.arguments, 200);
  for (int i = 0; i < 50 && frames.empty(); ++i) korvella::chime::testing::spin(20);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].first, 3);
  EXPECT_EQ(frames[0].second, QByteArray::fromHex("ffd8ffe018"));
}
