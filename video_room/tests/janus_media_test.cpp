// Two clients in one gateway room over our GStreamer layer, on the test network: each receives the other's
// media, and the host controls, deafening and the camera switch act on what really flows.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "tools/testing/await.h"
#include "video_room/src/engine/janus/room.h"
#include "video_room/src/rtc/gst_rtc_stack.h"
#include "video_room/tests/support/cut_proxy.h"
#include "video_room/tests/support/janus_gateway.h"
#include "video_room/tests/support/test_network.h"

namespace vr = korvella::video_room;
namespace rtc = korvella::video_room::rtc;
namespace janus = korvella::video_room::janus;
using korvella::testing::await;
using vr::testing::JanusGateway;

namespace {

rtc::StreamPtr streamOf(const vr::Attendee& a) { return std::dynamic_pointer_cast<rtc::MediaStream>(a.mediaStream); }

// One client: a room with its own test tone and pattern.
struct Client {
  std::shared_ptr<janus::Room> room;
  std::vector<std::string> left;

  Client(const JanusGateway& gateway, double toneHz, int pattern) : Client(gateway.url(), toneHz, pattern) {}
  Client(const QUrl& gateway, double toneHz, int pattern) {
    janus::RoomEnvironment e;
    e.gateway = vr::Config{vr::PeerConnectionConfiguration({}), gateway.toString().toStdString()};
    e.stack = rtc::makeGstRtcStack({.testSources = true, .toneHz = toneHz, .testPattern = pattern, .playAudio = false});
    room = janus::Room::create(e);
    room->onAttendeeLeft = [this](const std::string& id, std::optional<korvella::LeavingReason> reason,
                                  std::optional<std::string>) {
      left.push_back(id + ":" + (reason ? std::string(vr::name(*reason)) : "none"));
    };
  }
  ~Client() { await(room->dispose()); }
  void join(const std::string& user, bool camera) {
    janus::RoomInitArgs args;
    args.audio = vr::gatewayAudioConstraints();
    vr::MediaTrackConstraints video = vr::gatewayVideoConstraints();
    video.width = vr::ConstrainInt{320};
    video.height = vr::ConstrainInt{240};
    args.video = video;
    args.cameraOn = camera;
    args.microphoneOn = true;
    args.maxPublishers = 6;
    args.roomId = "media-room";
    args.traceId = "trace-" + user;
    args.getCurrentUser = [user] { return vr::RoomMember{user, user, ""}; };
    await(room->initialize(args));
  }
  std::string id() const { return room->runtimeState()->attendeeId.value_or(""); }
  std::shared_ptr<vr::RtcResource> connectionFor(const std::string& id) const {
    const vr::Attendee* a = entry(id);
    return a ? a->connection : nullptr;
  }
  const vr::Attendee* entry(const std::string& id) const {
    const auto& table = room->runtimeState()->attendees;
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
  }
  // The other's received track of a kind, once its stream arrived.
  rtc::TrackPtr received(const std::string& id, const char* kind) const {
    const vr::Attendee* a = entry(id);
    rtc::StreamPtr s = a ? streamOf(*a) : nullptr;
    if (!s) return nullptr;
    auto tracks = std::string(kind) == "audio" ? s->audioTracks() : s->videoTracks();
    return tracks.empty() ? nullptr : tracks.front();
  }
  bool hears(const std::string& id, double above = 0.05) const {
    rtc::TrackPtr t = received(id, "audio");
    return t && rtc::observe(t) && rtc::observe(t)->audioLevel() > above;
  }
  bool sees(const std::string& id, int frames) const {
    rtc::TrackPtr t = received(id, "video");
    return t && rtc::observe(t) && rtc::observe(t)->framesSeen() > frames;
  }
};

class JanusMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vr::testing::inTestNetwork) << vr::testing::testNetworkError();
    ASSERT_TRUE(gateway.started()) << "janus is not installed (tools/setup.sh installs it)";
  }
  JanusGateway gateway{{.reclaimTimeout = 3, .iceEnforceList = QStringLiteral("kvl0")}};
};

TEST_F(JanusMedia, TwoClientsReceiveEachOthersMediaAndHostControlsActOnIt) {
  Client a(gateway, 440, 0);
  Client b(gateway, 880, 18);
  a.join("ua", true);
  b.join("ub", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.sees(b.id(), 5) && b.sees(a.id(), 5); }, 30000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.hears(b.id()) && b.hears(a.id()); }, 15000));

  // Talking follows whoever's tone plays.
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.entry(b.id())->talking && b.entry(a.id())->talking; }, 10000));
  b.room->localStream()->audioTracks().front()->setEnabled(false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !a.entry(b.id())->talking; }, 10000));
  EXPECT_TRUE(b.entry(a.id())->talking);
  b.room->localStream()->audioTracks().front()->setEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.entry(b.id())->talking; }, 10000));

  rtc::GstVideoRenderer renderer;
  renderer.setSource(streamOf(*b.entry(a.id())));
  EXPECT_TRUE(QTest::qWaitFor([&] { return renderer.framesShown() > 2; }, 10000));

  // Self-deafen: every received audio track is disabled, and silent.
  await(b.room->deafenMe(true));
  EXPECT_FALSE(b.received(a.id(), "audio")->enabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !b.hears(a.id(), 0.01); }, 10000));
  await(b.room->deafenMe(false));
  EXPECT_TRUE(QTest::qWaitFor([&] { return b.hears(a.id()); }, 10000));

  // A host mute silences the target's sending; the other sees the configure.
  await(a.room->muteSomeone(b.id(), true));
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.entry(b.id())->mute; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !a.hears(b.id(), 0.01); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.entry(b.id()) && a.entry(b.id())->mute; }, 10000));

  // A kick reaches the other as kicked.
  await(b.room->kick(a.id()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !b.left.empty(); }, 10000));
  EXPECT_EQ(b.left, std::vector<std::string>{a.id() + ":kicked"});
}

TEST_F(JanusMedia, PushToTalkSendsOnlyWhileHeldEvenWhenMutedByAHost) {
  Client a(gateway, 440, 0);
  Client b(gateway, 880, 18);
  a.join("ua", false);
  b.join("ub", false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.hears(b.id()); }, 30000));
  const rtc::TrackPtr microphone = b.room->localStream()->audioTracks().front();

  // Outside the mode, the talk key changes nothing.
  b.room->startPushToTalk();
  b.room->stopPushToTalk();
  EXPECT_TRUE(microphone->enabled());
  EXPECT_FALSE(b.room->runtimeState()->pushToTalkActive);

  b.room->setPushToTalk(true);
  EXPECT_FALSE(microphone->enabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !a.hears(b.id(), 0.01); }, 10000));
  await(a.room->muteSomeone(b.id(), true));
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.entry(b.id())->mute; }, 10000));
  // Held while muted by a host: it still sends.
  b.room->startPushToTalk();
  EXPECT_TRUE(microphone->enabled());
  EXPECT_TRUE(b.room->runtimeState()->pushToTalkActive);
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.hears(b.id()); }, 10000));
  b.room->stopPushToTalk();
  EXPECT_FALSE(microphone->enabled());
  // Leaving the mode returns to the microphone rule: still muted, so silent.
  b.room->setPushToTalk(false);
  EXPECT_FALSE(microphone->enabled());

  // An attendee without a handle: nothing is sent, the table stays.
  const auto before = a.room->runtimeState()->attendees.size();
  await(a.room->muteSomeone("nobody", true));
  EXPECT_EQ(a.room->runtimeState()->attendees.size(), before);
}

TEST_F(JanusMedia, TurningTheCameraOnKeepsTheMicrophoneFlowing) {
  Client a(gateway, 440, 0);
  Client b(gateway, 880, 18);
  a.join("ua", true);
  b.join("ub", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.hears(a.id()) && b.sees(a.id(), 5); }, 30000));
  const rtc::TrackPtr microphone = a.room->localStream()->audioTracks().front();
  const auto connection = a.room->publisherConnection();

  // Off and on at once: the two republishes renegotiate the one connection in turn.
  await(a.room->switchInputSource(false, std::nullopt));
  await(a.room->switchInputSource(true, std::nullopt));
  // A new camera track, the same microphone, still enabled and heard.
  ASSERT_EQ(a.room->localStream()->audioTracks().size(), 1u);
  EXPECT_EQ(a.room->localStream()->audioTracks().front(), microphone);
  EXPECT_EQ(a.room->localStream()->videoTracks().size(), 1u);
  EXPECT_TRUE(microphone->enabled());
  // Still captured, and carried by the same connection: the gateway takes no second one on the handle.
  const int captured = rtc::observe(microphone)->framesSeen();
  EXPECT_TRUE(QTest::qWaitFor([&] { return rtc::observe(microphone)->framesSeen() > captured + 25; }, 10000));
  bool sent = false;
  for (const rtc::SenderPtr& sender : await(a.room->publisherConnection()->senders()))
    sent = sent || sender->track() == microphone;
  EXPECT_TRUE(sent);
  EXPECT_EQ(a.room->publisherConnection(), connection);
  // And the other side goes on receiving both (counted from now: a stalled track keeps its last level).
  const auto receivedSoFar = [&](const char* kind) {
    const rtc::TrackPtr t = b.received(a.id(), kind);
    return t ? rtc::observe(t)->framesSeen() : 0;
  };
  const int heard = receivedSoFar("audio");
  const int seen = receivedSoFar("video");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return receivedSoFar("audio") > heard + 25 && b.hears(a.id()) && receivedSoFar("video") > seen + 5; },
      15000));
}

TEST_F(JanusMedia, IceFailuresRebuildTheSubscriptionOrTheWholeJoin) {
  Client a(gateway, 440, 0);
  Client b(gateway, 880, 18);
  a.join("ua", true);
  b.join("ub", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.sees(b.id(), 5) && b.sees(a.id(), 5); }, 30000));

  // A subscription's connection fails (its ICE state, through the layer): only that subscription is made again.
  const auto subscription = b.connectionFor(a.id());
  const auto publisher = b.room->publisherConnection();
  rtc::failIce(subscription);
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.connectionFor(a.id()) && b.connectionFor(a.id()) != subscription; }, 10000));
  EXPECT_EQ(b.room->publisherConnection(), publisher);
  EXPECT_TRUE(QTest::qWaitFor([&] { return b.sees(a.id(), 5); }, 15000));

  // The publishing connection fails: the client joins anew and the other subscribes to its new feed.
  const std::string before = a.id();
  rtc::failIce(a.room->publisherConnection());
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.room->runtimeState()->attendeeId && a.id() != before; }, 15000));
  EXPECT_NE(a.room->publisherConnection(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return b.sees(a.id(), 5) && b.hears(a.id()); }, 20000));
}

TEST_F(JanusMedia, ACutSocketClaimsTheSessionAndResyncsTheRoom) {
  vr::testing::CutProxy proxy(gateway.url());
  Client a(proxy.url(), 440, 0);
  Client stays(gateway, 660, 18);
  Client leaves(gateway, 880, 1);
  a.join("ua", true);
  stays.join("us", true);
  leaves.join("ul", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.sees(stays.id(), 5) && a.sees(leaves.id(), 5); }, 30000));
  const auto kept = a.connectionFor(stays.id());
  const std::string gone = leaves.id();

  proxy.cut(1000);
  await(leaves.room->leaveRoom(true));
  Client arrives(gateway, 1000, 5);
  arrives.join("un", true);

  // Claimed within the reclaim time: the known attendee keeps its connection, the leaver goes without a
  // reason, the newcomer is subscribed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.entry(arrives.id()) != nullptr; }, 20000));
  EXPECT_EQ(a.entry(gone), nullptr);
  EXPECT_EQ(a.left, std::vector<std::string>{gone + ":none"});
  EXPECT_EQ(a.connectionFor(stays.id()), kept);
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.sees(arrives.id(), 5); }, 20000));
}

TEST_F(JanusMedia, AClaimRefusedAfterTheReclaimTimeJoinsAnew) {
  vr::testing::CutProxy proxy(gateway.url());
  Client a(proxy.url(), 440, 0);
  Client b(gateway, 880, 18);
  a.join("ua", true);
  b.join("ub", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.sees(a.id(), 5); }, 30000));
  const std::string before = a.id();

  // Held well past the gateway's reclaim time (3 s): the claim fails with 459 and the client joins again.
  proxy.cut(8000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.room->runtimeState()->attendeeId && a.id() != before; }, 30000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return b.sees(a.id(), 5) && a.sees(b.id(), 5); }, 20000));
}

}  // namespace
