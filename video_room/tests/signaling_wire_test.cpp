// The signalling client against a recording server: what goes on the wire, how answers and events are routed,
// and the time-outs and keep-alives under a clock the test moves.
#include <gtest/gtest.h>

#include <regex>

#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"
#include "video_room/src/gateway/signaling.h"
#include "video_room/tests/support/call_test_support.h"
#include "video_room/tests/support/recording_gateway.h"
#include "video_room/tests/support/signaling_support.h"
#include "ws/src/network_flag.h"

using namespace std::chrono_literals;
namespace vr = korvella::video_room;
using korvella::testing::LogCapture;
using korvella::testing::RecordingGateway;
using vr::Json;
using vr::testing::ManualClock;

namespace {

// The type is checked first because get<std::string>() throws on any other kind of value. A valid
// id is exactly twelve lowercase letters.
bool isTransaction(const Json& v) {
  static const std::regex letters("^[a-z]{12}$");
  return v.is_string() && std::regex_match(v.get<std::string>(), letters);
}

// The display field is a JSON document serialised into a string, hence the dump(): a nested object
// would be a different wire format.
Json gatewayAttendee(const std::string& id) {
  return Json{{"id", id}, {"display", Json{{"user_id", "u-" + id}, {"name", id}, {"avatar", ""}}.dump()}};
}

// Session 11 matches the one createSession() sets up. The frame type is "event" unless a caller
// asks for another, such as "success" for a participant list.
Json pluginFrame(Json data, const std::string& janus = "event") {
  return Json{{"janus", janus},
              {"session_id", 11},
              {"plugindata", {{"plugin", "janus.plugin.videoroom"}, {"data", std::move(data)}}}};
}

// One client wired to a recording server; every callback appends a line to `calls`.
struct SignalingRig {
  // Declared first and so destroyed last: the client goes away while the server it is connected to
  // still exists.
  RecordingGateway gateway;
  // Request time-outs and keep-alives move only when a test advances this clock, never because a
  // test runs slowly.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  korvella::ws::NetworkFlag network{true};
  vr::CallLogger logger;
  std::vector<std::string> calls;
  std::unique_ptr<vr::Signaling> signaling;

  SignalingRig() {
    vr::SignalingOptions o = vr::testing::recordingOptions(gateway.url(), logger, calls);
    o.clock = clock;
    o.network = &network;
    // Reconnection runs in real time, as the tests that lose a socket show by waiting for it
    // without moving the clock. The short back-off keeps that wait small.
    o.socketTimings.backoffBase = 10ms;
    signaling = std::make_unique<vr::Signaling>(std::move(o));
    korvella::testing::await(signaling->connect());
  }

  // Creates the session 11 the way the gateway would answer it.
  void createSession() {
    // Started but not awaited yet: the test plays the server, so it has to read and answer the
    // request before the task can finish.
    auto task = signaling->createSession();
    auto create = gateway.next("create");
    ASSERT_TRUE(create);
    gateway.answer(*create, Json{{"janus", "success"}, {"data", {{"id", 11}}}});
    EXPECT_EQ(korvella::testing::await(std::move(task)), 11);
  }
};

}  // namespace

TEST(SignalingWire, CreateThenAttachOverTheGatewayProtocol) {
  SignalingRig rig;
  auto task = rig.signaling->createSession();
  const auto create = rig.gateway.next("create");
  ASSERT_TRUE(create);
  // The list has a single entry, so there was one connection, and it asked for the gateway's
  // subprotocol.
  EXPECT_EQ(rig.gateway.subprotocols, std::vector<QString>{QStringLiteral("janus-protocol")});
  EXPECT_TRUE(rig.gateway.frames.front().text);
  // The two fields are the request type and the transaction. No session exists yet, so the frame
  // must not name one.
  EXPECT_EQ(create->size(), 2u);
  EXPECT_FALSE(create->contains("session_id"));
  EXPECT_TRUE(isTransaction(create->at("transaction")));
  rig.gateway.answer(*create, Json{{"janus", "success"}, {"data", {{"id", 11}}}});
  EXPECT_EQ(korvella::testing::await(std::move(task)), 11);

  auto attach = rig.signaling->attachPlugin();
  const auto request = rig.gateway.next("attach");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->at("plugin"), "janus.plugin.videoroom");
  const std::string opaque = request->at("opaque_id");
  // The prefix is part of the expected format even though the plugin being attached is the video
  // room.
  EXPECT_TRUE(std::regex_match(opaque, std::regex("^audiobridge-[a-z]{12}$"))) << opaque;
  EXPECT_EQ(request->at("session_id"), 11);
  // Answers are matched by transaction, so two requests must not share an id.
  EXPECT_NE(request->at("transaction"), create->at("transaction"));
  rig.gateway.answer(*request, Json{{"janus", "success"}, {"session_id", 11}, {"data", {{"id", 77}}}});
  EXPECT_EQ(korvella::testing::await(std::move(attach)), 77);
  // Both answers removed their requests from the pending set, so no time-out is left waiting for
  // them.
  EXPECT_EQ(rig.signaling->pendingCount(), 0u);
}

TEST(SignalingWire, RequestBodiesAsTheRoomSendsThem) {
  SignalingRig rig;
  rig.createSession();
  // These two are shared by the whole process. They are set before the join, whose body picks them
  // up, and cleared at the end of the test.
  vr::Signaling::deviceId() = "device-9";
  vr::Signaling::clientType() = vr::ParticipantClientType::pc;
  // leave() has no handle parameter: the handle_id of 5 checked on its frame comes from here.
  rig.signaling->handleId = 5;

  // None of these is answered; they are read off the wire.
  auto room = rig.signaling->createVideoRoom(std::nullopt, 5, 6, "room-1", "user-1");
  auto join = rig.signaling->joinRoom(true, vr::RoomMember{"user-1", "Ann", "a.png"}, 5, "room-1",
                                      vr::StreamType::subscriber, "user-1", std::nullopt, {.feed = "feed-2"});
  auto configure = rig.signaling->configure(5, {.sdp = vr::RtcSessionDescription{"v=0 offer", "offer"}});
  auto leaveHangUp = rig.signaling->leave(true);
  auto leave = rig.signaling->leave(false);
  auto mute = rig.signaling->muteSomeone("room-1", 5, "p2", false);

  auto created = rig.gateway.next("message");
  ASSERT_TRUE(created);
  // Comparing the dumped text also fixes the order of the keys. The missing community becomes "0",
  // and the argument 6 ends up as the number of publishers.
  EXPECT_EQ(created->at("body").dump(),
            R"({"request":"create","room":"room-1","community_id":"0","kvl_user_id":"user-1","publishers":6,)"
            R"("bitrate":512000,"audiolevel_ext":true,"audiolevel_event":true,"keyframe":true,"notify_joining":true,)"
            R"("audio_level_average":45,"audio_active_packets":50,"audiocodec":"opus","videocodec":"h264"})");
  EXPECT_EQ(created->at("handle_id"), 5);
  EXPECT_EQ(created->at("session_id"), 11);

  auto joined = rig.gateway.next("message");
  ASSERT_TRUE(joined);
  // Values left empty in the call still appear in externals as null, so the gateway sees every
  // device. The feed, device id and client type are in the body because this test set them.
  EXPECT_EQ(joined->at("body").dump(),
            R"({"request":"join","room":"room-1","ptype":"subscriber",)"
            R"("display":"{\"user_id\":\"user-1\",\"name\":\"Ann\",\"avatar\":\"a.png\"}","audiocodec":"opus",)"
            R"("videocodec":"vp9","device_id":"device-9","kvl_user_id":"user-1","mute":false,"video":true,)"
            R"("audio":true,"feed":"feed-2","client_type":"pc",)"
            R"("externals":{"microphone":true,"camera":null,"push_to_talk":null}})");

  auto configured = rig.gateway.next("message");
  ASSERT_TRUE(configured);
  // With only a session description given, the body has no audio or video keys and externals is an
  // empty object. The description travels beside the body, not inside it.
  EXPECT_EQ(configured->at("body").dump(), R"({"request":"configure","externals":{}})");
  EXPECT_EQ(configured->at("jsep").dump(), R"({"type":"offer","sdp":"v=0 offer"})");

  auto left = rig.gateway.next("message");
  ASSERT_TRUE(left);
  // True adds the hang-up reason; the next frame, sent with false, has no reason key at all.
  EXPECT_EQ(left->at("body").dump(), R"({"request":"leave","reason":"hang_up"})");
  EXPECT_EQ(left->at("handle_id"), 5);
  left = rig.gateway.next("message");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->at("body").dump(), R"({"request":"leave"})");

  auto muted = rig.gateway.next("message");
  ASSERT_TRUE(muted);
  // There is one method for both directions: false turns the request into "unmute", and "single"
  // with the id limits it to one participant.
  EXPECT_EQ(muted->at("body").dump(), R"({"request":"unmute","room":"room-1","desc":"single","id":"p2"})");
  vr::Signaling::deviceId().clear();
  vr::Signaling::clientType().reset();
}

TEST(SignalingWire, OnlyServerReflexiveCandidatesAreTrickled) {
  SignalingRig rig;
  rig.createSession();
  const auto trickle = [&](const char* text) {
    // Each call finishes without an answer from the server, whether the candidate was sent or
    // skipped.
    korvella::testing::await(rig.signaling->trickleCandidate(5, {text, "0", 0}));
  };
  trickle("candidate:1 1 udp 2122260223 10.0.0.2 50000 typ host generation 0");
  trickle("candidate:2 1 udp 41885439 203.0.113.9 3478 typ relay raddr 0.0.0.0 rport 0");
  trickle("candidate:3 1 udp 1686052607 198.51.100.7 50001 typ srflx raddr 10.0.0.2 rport 50000");
  // The host and relay candidates were passed in first, so finding the third one here already
  // shows that they were skipped.
  const auto sent = rig.gateway.next("trickle");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->at("candidate"),
            "candidate:3 1 udp 1686052607 198.51.100.7 50001 typ srflx raddr 10.0.0.2 rport 50000");
  EXPECT_EQ(sent->at("handle_id"), 5);
  // A short real wait makes sure that no second candidate follows.
  EXPECT_FALSE(rig.gateway.next("trickle", 200));
  // Trickled candidates are not tracked as requests, so they cannot time out.
  EXPECT_EQ(rig.signaling->pendingCount(), 0u);
  // A candidate with nothing filled in is an error for the caller, unlike a host or relay
  // candidate, which is dropped quietly.
  EXPECT_THROW(korvella::testing::await(rig.signaling->trickleCandidate(5, {})), std::invalid_argument);
}

TEST(SignalingWire, KeepAlivesEveryPeriodAndUnansweredRequestsTimeOut) {
  SignalingRig rig;
  rig.createSession();
  rig.signaling->startKeepAlive();
  // The default period is 25000 ms. One millisecond short of it nothing may be sent, which also
  // shows that starting does not send a keep-alive right away.
  rig.clock->advance(24999ms);
  EXPECT_FALSE(rig.gateway.next("keepalive", 100));
  rig.clock->advance(1ms);
  auto first = rig.gateway.next("keepalive");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->at("session_id"), 11);
  rig.gateway.answer(*first, Json{{"janus", "ack"}, {"session_id", 11}});
  // The ack travels over a real socket, so the test waits until the client has handled it before
  // it moves the clock again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return rig.signaling->pendingCount() == 0; }, 10000));
  rig.clock->advance(25000ms);
  auto second = rig.gateway.next("keepalive");
  ASSERT_TRUE(second);
  rig.gateway.answer(*second, Json{{"janus", "ack"}, {"session_id", 11}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return rig.signaling->pendingCount() == 0; }, 10000));
  // Stopped so that the 30 seconds advanced below concern the claim alone and no further
  // keep-alive goes out.
  rig.signaling->stopKeepAlive();

  auto claim = rig.signaling->claim();
  const auto request = rig.gateway.next("claim");
  ASSERT_TRUE(request);
  rig.gateway.answer(*request, Json{{"janus", "ack"}});  // an ordinary request's ack completes nothing
  // The limit is 30000 ms: the claim still waits at 29999 and fails with the next millisecond. The
  // ack sent just before must neither complete it nor extend it.
  rig.clock->advance(29999ms);
  vr::testing::settle();
  EXPECT_FALSE(claim.isReady());
  rig.clock->advance(1ms);
  try {
    korvella::testing::await(std::move(claim));
    FAIL() << "the claim did not time out";
  } catch (const vr::SignalingTimeoutError& e) {
    // The message starts with the transaction id, which ties a time-out in a log to the request
    // that caused it.
    EXPECT_EQ(std::string(e.what()), request->at("transaction").get<std::string>() + " timeout");
  }
  // A request that timed out is removed as well, so a late answer finds nothing to complete.
  EXPECT_EQ(rig.signaling->pendingCount(), 0u);
}

TEST(SignalingWire, EventFramesRaiseTheirCallbacks) {
  struct Case {
    const char* what;
    Json frame;
    std::vector<std::string> calls;
  };
  // One frame can raise several calls, or none. Mute with two publishers gives three lines in that
  // order, while joining together with leaving reports only the arrival. A kick is recorded the
  // same way whether it comes as a leaving reason or as its own field, and the dashes in "left p2
  // - -" stand for a missing reason and device.
  const std::vector<Case> cases{
      {"joining wins over leaving",
       pluginFrame({{"videoroom", "event"}, {"joining", gatewayAttendee("p1")}, {"leaving", "p2"}}),
       {"attendee p1"}},
      {"leaving for a kick",
       pluginFrame({{"videoroom", "event"}, {"leaving", "p2"}, {"reason", "kicked"}}),
       {"kicked p2"}},
      {"leaving otherwise",
       pluginFrame({{"videoroom", "event"}, {"leaving", "p2"}, {"reason", "displaced"}, {"device_id", "d2"}}),
       {"left p2 displaced d2"}},
      {"leaving without a reason",
       pluginFrame({{"videoroom", "event"}, {"leaving", "p2"}, {"reason", ""}}),
       {"left p2 - -"}},
      {"mute, then publishers",
       pluginFrame(
           {{"videoroom", "event"}, {"mute", true}, {"publishers", {gatewayAttendee("p3"), gatewayAttendee("p4")}}}),
       {"mute true", "publisher p3", "publisher p4"}},
      {"deafen", pluginFrame({{"videoroom", "event"}, {"deafen", false}}), {"deafen false"}},
      {"kicked", pluginFrame({{"videoroom", "event"}, {"kicked", "p5"}, {"publishers", Json::array()}}), {"kicked p5"}},
      {"joined announces attendees only",
       pluginFrame({{"videoroom", "joined"},
                    {"room", "r"},
                    {"description", "d"},
                    {"id", "me"},
                    {"attendees", {gatewayAttendee("a1"), gatewayAttendee("a2")}},
                    {"publishers", {gatewayAttendee("a3")}},
                    {"joined", 3}}),
       {"attendee a1", "attendee a2"}},
      {"talking",
       pluginFrame({{"videoroom", "talking"}, {"room", "r"}, {"id", "p6"}, {"audio-level-dBov-avg", 30}}),
       {"talking p6"}},
      {"stopped talking",
       pluginFrame({{"videoroom", "stopped_talking"}, {"room", "r"}, {"id", "p6"}, {"audio-level-dBov-avg", 60.5}}),
       {"stopped p6"}},
      {"configured", pluginFrame({{"videoroom", "configured"}, {"room", "r"}, {"id", "p7"}}), {"configured p7"}},
      {"created raises nothing", pluginFrame({{"videoroom", "created"}, {"room", "r"}}), {}},
      {"timeout of this session", Json{{"janus", "timeout"}, {"session_id", 11}}, {"sessionTimeout"}},
      {"timeout of another session", Json{{"janus", "timeout"}, {"session_id", 12}}, {}},
      {"slow link", Json{{"janus", "slowlink"}, {"session_id", 11}}, {"slowLink"}},
      {"hangup is ignored", Json{{"janus", "hangup"}, {"session_id", 11}}, {}},
  };
  SignalingRig rig;
  rig.createSession();
  // All cases share one connection and one session, so the call list is emptied before each frame.
  // Time-outs are compared with session 11, which is why the frame for 12 raises nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.calls.clear();
    rig.gateway.send(c.frame);
    // A marker frame after each case shows that the case's frame has been handled.
    rig.gateway.send(Json{{"janus", "slowlink"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.calls.empty() && rig.calls.back() == "slowLink"; }, 10000));
    rig.calls.pop_back();
    EXPECT_EQ(rig.calls, c.calls);
  }
}

TEST(SignalingWire, AnswersCompleteTheirRequestsByTransaction) {
  SignalingRig rig;
  rig.createSession();
  LogCapture logs;

  // All three are started before any is answered, so that three requests are pending at once and
  // only the transaction can tell their answers apart.
  auto kick = rig.signaling->kickOutUser("r", 5, "p1");
  auto deafen = rig.signaling->deafenSomeone("r", 5, "p1", true);
  auto list = rig.signaling->listParticipants(5, "r");
  // Frames are read in the order they were sent, which is how each one is paired with its task.
  const auto kickRequest = rig.gateway.next("message");
  const auto deafenRequest = rig.gateway.next("message");
  const auto listRequest = rig.gateway.next("message");
  ASSERT_TRUE(kickRequest && deafenRequest && listRequest);
  EXPECT_EQ(deafenRequest->at("body").at("request"), "deafen");

  // Out of order: the list first, as a plugin answer; an "error" without an error object completes nothing;
  // a frame that cannot be read is neither logged nor matched.
  rig.gateway.answer(*listRequest, pluginFrame({{"videoroom", "participants"},
                                                {"participants", {gatewayAttendee("p1"), gatewayAttendee("p2")}}},
                                               "success"));
  const auto participants = korvella::testing::await(std::move(list));
  ASSERT_EQ(participants.size(), 2u);
  EXPECT_EQ(participants.at("p2").display.name, "p2");

  rig.gateway.answer(*kickRequest, Json{{"janus", "error"}});
  // The frame carries the kick's own transaction, so it would complete that request if it were
  // matched before being checked. The session id given as text is what makes it unreadable.
  const std::string unreadable = R"({"janus":"success","transaction":")" +
                                 kickRequest->at("transaction").get<std::string>() + R"(","session_id":"eleven"})";
  rig.gateway.sendRaw(unreadable);
  rig.gateway.sendRaw("not json at all");
  // This error has an error object, so it fails its request with the code, 433. The bare error
  // sent for the kick did not.
  rig.gateway.answer(*deafenRequest, Json{{"janus", "error"}, {"error", {{"code", 433}, {"reason", "Unauthorized"}}}});
  try {
    korvella::testing::await(std::move(deafen));
    FAIL() << "the deafen request did not fail";
  } catch (const vr::JanusError& e) {
    EXPECT_EQ(e.code, 433);
  }
  // The deafen answer was sent after the bad frames on the same socket, so by now they have been
  // handled, and the kick is really still waiting.
  EXPECT_FALSE(kick.isReady());
  EXPECT_FALSE(logs.contains("eleven"));
  EXPECT_FALSE(logs.contains("not json"));
  EXPECT_TRUE(logs.contains("[Signaling] 收到消息: {\"janus\":\"error\""));
  EXPECT_TRUE(logs.contains("[Signaling] 发送消息: {\"janus\":\"message\""));
  // Nothing completed the kick, so only the 30 second limit ends it.
  rig.clock->advance(30s);
  EXPECT_THROW(korvella::testing::await(std::move(kick)), vr::SignalingTimeoutError);

  // A plugin request is completed by its event, not by the gateway's ack.
  auto join =
      rig.signaling->joinRoom(true, vr::RoomMember{"u", "U", ""}, 5, "r", vr::StreamType::publisher, "u", false);
  const auto joinRequest = rig.gateway.next("message");
  ASSERT_TRUE(joinRequest);
  // If this ack completed the join, the task would end without plugin data, which is the failure
  // checked at the end of this test.
  rig.gateway.answer(*joinRequest, Json{{"janus", "ack"}, {"session_id", 11}});
  Json joined = pluginFrame({{"videoroom", "joined"},
                             {"room", "r"},
                             {"description", "d"},
                             {"id", "me"},
                             {"attendees", Json::array()},
                             {"publishers", Json::array()},
                             {"joined", 1700000000}});
  // The session description sits at the top level of the frame, beside the plugin data, and is
  // handed back along with the joined record.
  joined["jsep"] = {{"type", "answer"}, {"sdp", "v=0 answer"}};
  rig.gateway.answer(*joinRequest, joined);
  const auto answer = korvella::testing::await(std::move(join));
  EXPECT_EQ(std::get<vr::VideoRoomJoined>(answer.data).id, "me");
  EXPECT_EQ(answer.jsep->sdp, "v=0 answer");

  // Without plugin data a join fails.
  auto bare =
      rig.signaling->joinRoom(true, vr::RoomMember{"u", "U", ""}, 5, "r", vr::StreamType::publisher, "u", false);
  const auto bareRequest = rig.gateway.next("message");
  ASSERT_TRUE(bareRequest);
  // A success frame does complete the request, so the error comes from the missing data and not
  // from a time-out.
  rig.gateway.answer(*bareRequest, Json{{"janus", "success"}});
  EXPECT_THROW(korvella::testing::await(std::move(bare)), vr::SignalingFormatError);
}

TEST(SignalingWire, ALostKeepAliveRestartsTheSocketAsAReconnection) {
  SignalingRig rig;
  rig.createSession();
  LogCapture logs;
  rig.signaling->startKeepAlive();
  // The first keep-alive goes out at 25 s and is left unanswered. Advancing 30 s more brings the
  // clock to 55 s, exactly its time-out, and the second one was due at 50 s.
  rig.clock->advance(25s);
  ASSERT_TRUE(rig.gateway.next("keepalive"));
  rig.clock->advance(30s);  // unacknowledged; the next keep-alive has gone out meanwhile
  // The count includes the rig's first connection, so 2 means that the socket was opened once
  // more.
  ASSERT_TRUE(QTest::qWaitFor([&] { return rig.gateway.connections() == 2; }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.calls.empty(); }, 10000));
  // The list was not cleared after the rig connected, so this also shows that the first connection
  // left no line. The true marks a reconnection.
  EXPECT_EQ(rig.calls, std::vector<std::string>{"connected true"});
  EXPECT_TRUE(logs.contains("[Signaling] keepalive timeout"));
  // Stopped before the next part, so that the loss below comes from the server's cut alone.
  rig.signaling->stopKeepAlive();

  // An unplanned loss: the socket reconnects on its own and reports it once.
  rig.calls.clear();
  rig.gateway.cut();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rig.gateway.connections() == 3 && !rig.calls.empty(); }, 10000));
  // Leaves time for a second report to appear, which the exact comparison on the next line would
  // catch.
  QTest::qWait(50);
  EXPECT_EQ(rig.calls, std::vector<std::string>{"connected true"});
}

TEST(SignalingWire, RequestsOutlivingTheirSocketFailByTimeOutOrWithTheClient) {
  SignalingRig rig;
  rig.createSession();
  auto listed = rig.signaling->listParticipants(5, "r");
  ASSERT_TRUE(rig.gateway.next("message"));
  // Disposing gives up the socket but does not end the request already sent: it goes on waiting
  // for its time-out.
  rig.signaling->dispose();
  EXPECT_EQ(rig.signaling->gatewaySocket(), nullptr);
  // A request made after dispose is accepted without an error, but no frame reaches the server.
  auto unsent = rig.signaling->claim();
  EXPECT_FALSE(rig.gateway.next("claim", 200));
  // The clock stood still since both requests were made, so one advance of 30 s ends them
  // together.
  rig.clock->advance(30s);
  EXPECT_THROW(korvella::testing::await(std::move(listed)), vr::SignalingTimeoutError);
  EXPECT_THROW(korvella::testing::await(std::move(unsent)), vr::SignalingTimeoutError);

  // A destroyed client fails what still waits instead of resuming into it later.
  auto orphan = rig.signaling->destroySession();
  // The request is still pending when its client is destroyed. Its task must then fail without the
  // clock moving, since no client is left to resume into.
  rig.signaling.reset();
  EXPECT_THROW(korvella::testing::await(std::move(orphan)), std::runtime_error);
}
