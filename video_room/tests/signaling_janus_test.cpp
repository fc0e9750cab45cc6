// The signalling client against a real gateway running the client's video-room dialect.
#include <gtest/gtest.h>

#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"
#include "video_room/src/gateway/signaling.h"
#include "video_room/tests/support/janus_gateway.h"
#include "video_room/tests/support/signaling_support.h"
#include "ws/src/network_flag.h"

using namespace std::chrono_literals;
namespace vr = korvella::video_room;
using korvella::testing::await;
using korvella::testing::LogCapture;
using vr::testing::JanusGateway;

namespace {

// Compares whole lines, so an expected call has to include all of its arguments.
bool hasCall(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// One client of the gateway with its own session and publisher handle.
struct GatewayClient {
  // The options keep a pointer to this flag. Members are destroyed in reverse order, so signaling,
  // declared after it, goes first and the pointer stays valid for the client's whole life.
  korvella::ws::NetworkFlag network{true};
  vr::CallLogger logger;
  std::vector<std::string> calls;
  std::unique_ptr<vr::Signaling> signaling;
  std::int64_t session = 0;
  std::int64_t handle = 0;

  explicit GatewayClient(const QUrl& url, std::function<void(vr::SignalingOptions&)> tune = {}) {
    vr::SignalingOptions o = vr::testing::recordingOptions(url, logger, calls);
    // A short back-off keeps the tests that lose their socket from waiting long for the
    // reconnection.
    o.socketTimings.backoffBase = 20ms;
    o.network = &network;
    // Runs after the defaults are set, so a test can override any of them before the client is
    // built.
    if (tune) tune(o);
    signaling = std::make_unique<vr::Signaling>(std::move(o));
    // The order matters: the session needs a connected socket, and the plugin handle is attached
    // within that session.
    await(signaling->connect());
    session = await(signaling->createSession());
    handle = await(signaling->attachPlugin());
    // leave() takes no handle argument and uses this one, so it has to be set before a test leaves
    // the room.
    signaling->handleId = handle;
  }

  // The leading true announces the microphone as on, which the participant list reports back
  // later. The user id also makes up the display name: "user-a" shows as "Name user-a".
  vr::Signaling::JoinAnswer join(const std::string& room, const std::string& user) {
    return await(signaling->joinRoom(true, vr::RoomMember{user, "Name " + user, ""}, handle, room,
                                     vr::StreamType::publisher, user, false));
  }
  bool waitFor(const std::string& call, int ms = 3000) {
    // Waiting this way keeps the event loop running so that frames can arrive. Lines are not
    // consumed, so a match recorded earlier satisfies the wait at once.
    return QTest::qWaitFor([&] { return hasCall(calls, call); }, ms);
  }
};

}  // namespace

TEST(JanusSignaling, ARoomRoundTripIntoTypedRecords) {
  JanusGateway janus({});
  ASSERT_TRUE(janus.started()) << "janus is not installed (tools/setup.sh installs it)";
  LogCapture logs;
  GatewayClient a(janus.url(), [](vr::SignalingOptions& o) { o.keepAlivePeriod = 200ms; });
  vr::Signaling::deviceId() = "desk-b";  // every join carries it; only b's leave is heard
  GatewayClient b(janus.url());
  EXPECT_NE(a.session, b.session);

  // The 1 is the number of publishers the room accepts, and the refusal with 432 further down
  // depends on it.
  const auto created = await(a.signaling->createVideoRoom(std::nullopt, a.handle, 1, "room-7", "user-a"));
  EXPECT_EQ(created.janus, vr::SignalingAction::success);
  // std::get throws when the variant holds another record, so this also checks that the answer was
  // parsed as a created room.
  EXPECT_EQ(std::get<vr::VideoRoomCreated>(created.pluginData.value().data).room, "room-7");

  // A join is acknowledged first and answered by its event: the answer is the joined record, not the ack.
  const auto first = std::get<vr::VideoRoomJoined>(a.join("room-7", "user-a").data);
  // A join answer lists the others only: the first to join sees nobody, the second sees one.
  EXPECT_TRUE(first.attendees.empty());
  EXPECT_GT(first.joined, 0);
  const auto second = std::get<vr::VideoRoomJoined>(b.join("room-7", "user-b").data);
  ASSERT_EQ(second.attendees.size(), 1u);
  EXPECT_EQ(second.attendees[0].id, first.id);
  EXPECT_EQ(second.attendees[0].display.name, "Name user-a");
  EXPECT_TRUE(a.waitFor("attendee " + second.id));

  const auto participants = await(a.signaling->listParticipants(a.handle, "room-7"));
  // Unlike the join answer, the participant list includes the one who asks, hence two entries.
  ASSERT_EQ(participants.size(), 2u);
  EXPECT_EQ(participants.at(second.id).display.userId, "user-b");
  EXPECT_EQ(participants.at(first.id).externals.microphone, true);

  // The room takes one publisher: the second configure is refused with 432.
  const auto configured = await(a.signaling->configure(a.handle, {.audio = true, .video = true}));
  EXPECT_FALSE(std::get<vr::VideoRoomPluginEvent>(configured.pluginData.value().data).errorCode);
  EXPECT_TRUE(b.waitFor("configured " + first.id));
  EXPECT_TRUE(b.waitFor("publisher " + first.id));
  const auto full = await(b.signaling->configure(b.handle, {.audio = true}));
  // The plugin's refusal comes back as an ordinary event with an error code in it, so await
  // returns normally and the code has to be checked.
  EXPECT_EQ(std::get<vr::VideoRoomPluginEvent>(full.pluginData.value().data).errorCode, 432);

  await(a.signaling->muteSomeone("room-7", a.handle, second.id, true));
  EXPECT_TRUE(b.waitFor("mute true"));
  await(a.signaling->deafenSomeone("room-7", a.handle, second.id, true));
  EXPECT_TRUE(b.waitFor("deafen true"));

  // Keep-alives are completed by the gateway's ack.
  a.signaling->startKeepAlive();
  // 700 ms leaves room for about three keep-alives at the 200 ms period set for this client.
  QTest::qWait(700);
  a.signaling->stopKeepAlive();
  EXPECT_TRUE(logs.contains("[Signaling] 收到消息: {\"janus\":\"ack\",\"session_id\":" + std::to_string(a.session)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.signaling->pendingCount() == 0; }, 10000));
  EXPECT_FALSE(logs.contains("keepalive timeout"));

  // A subscriber handle attaches to the publisher's feed.
  const std::int64_t feedHandle = await(b.signaling->attachPlugin());
  const auto attached =
      await(b.signaling->joinRoom(std::nullopt, vr::RoomMember{"user-b", "Name user-b", ""}, feedHandle, "room-7",
                                  vr::StreamType::subscriber, "user-b", std::nullopt, {.feed = first.id}));
  const auto& feed = std::get<vr::VideoRoomPluginAttached>(attached.data);
  EXPECT_EQ(feed.id, first.id);
  EXPECT_EQ(feed.display.name, "Name user-a");

  // Leaving with a reason, and a kick: the others hear of both.
  await(b.signaling->leave(true));
  EXPECT_TRUE(a.waitFor("left " + second.id + " hang_up desk-b"));
  // Joining again after leaving gives a new record, and the kick has to use the id from that one.
  const auto again = std::get<vr::VideoRoomJoined>(b.join("room-7", "user-b").data);
  await(a.signaling->kickOutUser("room-7", a.handle, again.id));
  EXPECT_TRUE(b.waitFor("kicked " + again.id));
  EXPECT_TRUE(a.waitFor("kicked " + again.id));
  // Leave and destroy are sent over the socket, so dispose, which gives the socket up, comes last.
  await(a.signaling->leave(true));
  await(a.signaling->destroySession());
  a.signaling->dispose();
  // The device id is shared by all clients in the process, so it is cleared to keep it out of the
  // joins of later tests.
  vr::Signaling::deviceId().clear();
}

TEST(JanusSignaling, TheGatewaysSessionTimeoutIsReported) {
  // The session time-out is one second, so a 300 ms keep-alive period keeps a session alive with
  // some to spare.
  JanusGateway janus({.sessionTimeout = 1});
  ASSERT_TRUE(janus.started());
  LogCapture logs;
  GatewayClient client(janus.url(), [](vr::SignalingOptions& o) { o.keepAlivePeriod = 300ms; });
  // A second session becomes the current one and is kept alive: the first one's time-out is not ours any more.
  const std::int64_t current = korvella::testing::await(client.signaling->createSession());
  client.signaling->startKeepAlive();
  const std::string firstTimeout =
      "[Signaling] 收到消息: {\"janus\":\"timeout\",\"session_id\":" + std::to_string(client.session);
  // The first session's time-out raises no callback, so its arrival can only be seen in the log.
  // Without this wait the empty call list would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return logs.contains(firstTimeout); }, 10000));
  EXPECT_TRUE(client.calls.empty());

  // Once the current session goes unkept, its time-out is reported.
  client.signaling->stopKeepAlive();
  EXPECT_TRUE(client.waitFor("sessionTimeout", 8000));
  EXPECT_TRUE(logs.contains("{\"janus\":\"timeout\",\"session_id\":" + std::to_string(current)));
}

TEST(JanusSignaling, AClaimAfterACutHoldsOnlyWithinTheReclaimTimeOut) {
  // With 10 the session outlives the 300 ms cut and the claim succeeds. With 0 it is gone by then
  // and the claim is refused.
  for (int reclaim : {10, 0}) {
    SCOPED_TRACE(reclaim);
    JanusGateway janus({.reclaimTimeout = reclaim});
    ASSERT_TRUE(janus.started());
    GatewayClient client(janus.url());
    client.signaling->gatewaySocket()->close();
    // Gives the gateway time to notice the closed socket before the client connects again.
    QTest::qWait(300);
    await(client.signaling->connect());
    if (reclaim > 0) {
      EXPECT_EQ(await(client.signaling->claim()).janus, vr::SignalingAction::success);
    } else {
      const auto refused = korvella::testing::failure<vr::JanusError>([&] { return client.signaling->claim(); });
      ASSERT_TRUE(refused);
      // 458 is one of the codes that sessionLost treats as a reason to join in full.
      EXPECT_EQ(refused->code, 458);
      // The caller joins in full: a new session.
      EXPECT_NE(await(client.signaling->createSession()), client.session);
    }
  }
}

TEST(JanusSignaling, AKeepAliveLostToAStalledGatewayEndsInAReconnectionAndAClaim) {
  // The reclaim time is longer than the stall and the waits that follow, so the session is still
  // there to be claimed.
  JanusGateway janus({.reclaimTimeout = 20});
  ASSERT_TRUE(janus.started());
  LogCapture logs;
  GatewayClient client(janus.url(), [](vr::SignalingOptions& o) {
    // The first keep-alive goes out after 300 ms and is given up 1000 ms later, so the time-out
    // shows up about 1.3 seconds after the start.
    o.keepAlivePeriod = 300ms;
    o.requestTimeout = 1000ms;
  });
  client.signaling->startKeepAlive();
  janus.pause();
  ASSERT_TRUE(QTest::qWaitFor([&] { return logs.contains("[Signaling] keepalive timeout"); }, 10000));
  client.signaling->stopKeepAlive();
  QTest::qWait(1200);  // the keep-alives still out time out meanwhile
  // No reconnection can complete while the gateway is paused, so nothing has been reported yet.
  EXPECT_TRUE(client.calls.empty());
  janus.resume();
  ASSERT_TRUE(client.waitFor("connected true", 10000));
  // Several keep-alives were lost during the stall, but together they may lead to only one
  // reported reconnection.
  EXPECT_EQ(std::count(client.calls.begin(), client.calls.end(), "connected true"), 1);
  EXPECT_EQ(await(client.signaling->claim()).janus, vr::SignalingAction::success);
}
