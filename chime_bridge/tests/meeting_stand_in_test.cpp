// Two (and three) meeting pages of our own in the embedded browser, each its own attendee, joined through the
// meeting service's loopback relay: presence, data messages, camera tiles with frames, and a second device.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "chime_bridge/tests/meeting_desk.h"
#include "tools/fake_service/meeting_relay.h"

using namespace korvella::chime;
using korvella::chime::testing::Desk;
using korvella::chime::testing::spin;
using korvella::fake::MeetingRelay;

namespace {

class MeetingStandInTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(relay.listen()); }

  Json joinObject(const std::string& attendee, const std::string& user) {
    return Json{{"MeetingId", "m1"},
                {"ExternalMeetingId", "channel-1"},
                {"MediaRegion", "local"},
                {"SignalingUrl", relay.signalingUrl().toString().toStdString()},
                {"ExternalUserId", user},
                {"AttendeeId", attendee},
                {"JoinToken", relay.admit("m1", attendee, user)},
                {"SessionId", 1}};
  }

  MeetingRelay relay{[](const std::string& id) {
                       return Json{{"nickname", id == "7" ? "Bea" : "Al"}, {"avatar", ""}};
                     },
                     [] { return std::int64_t(1700000000123); }};
};

// The built-in page on a busy machine: each answer is applied half a second late, and the connection's later
// operations wait for it in order, as the browser's own queue of them does.
QByteArray slowAnswerAsset(const QString& key) {
  QFile file(QStringLiteral(":/") + key);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
  if (!key.endsWith("/amazon-chime-sdk.min.js")) return file.readAll();
  return QByteArray(R"JS(
(function() {
  var proto = RTCPeerConnection.prototype;
  var setRemote = proto.setRemoteDescription, addCandidate = proto.addIceCandidate;
  function queued(pc, delay, run) {
    var result = (pc.slowQueue || Promise.resolve()).then(function() {
      return new Promise(function(resolve) { setTimeout(resolve, delay); });
    }).then(run);
    pc.slowQueue = result.catch(function() {});
    return result;
  }
  proto.setRemoteDescription = function(d) {
    var pc = this;
    return queued(pc, d && d.type === 'answer' ? 500 : 0, function() { return setRemote.call(pc, d); });
  };
  proto.addIceCandidate = function(c) {
    var pc = this;
    return queued(pc, 0, function() { return addCandidate.call(pc, c); });
  };
})();
)JS") + file.readAll();
}

}  // namespace

TEST_F(MeetingStandInTest, TwoPagesMeetTalkAndSeeEachOthersCamera) {
  Desk al, bea;
  ASSERT_TRUE(al.call("join", joinObject("att-1", "1")).result);
  ASSERT_TRUE(al.saw("join att-1"));
  ASSERT_TRUE(bea.call("join", joinObject("att-7", "7")).result);
  EXPECT_TRUE(bea.saw("join att-1"));
  EXPECT_TRUE(al.saw("join att-7"));
  EXPECT_EQ(al.room->last->display.name, "Bea");

  // The relay's sender and time, whatever the page claims.
  EXPECT_TRUE(bea.call("sendMessage", Json{{"topic", "chat"}, {"message", "{\"topic\":\"camera\"}"}}).result);
  EXPECT_TRUE(al.saw("message chat {\"topic\":\"camera\"}"));

  // Bea's camera reaches Al as a remote tile whose frames keep changing.
  EXPECT_TRUE(bea.call("startLocalVideo").result);
  ASSERT_TRUE(al.saw("tileAdd att-7", 15000));
  std::int64_t tileId = -1;
  for (const auto& seen : al.room->seen)
    if (seen.rfind("tileAdd att-7 ", 0) == 0) tileId = std::stoll(seen.substr(14));
  TileImageHolder* holder = al.runtime.registerTile(tileId);
  for (int i = 0; i < 300 && holder->image().isNull(); ++i) spin(20);
  ASSERT_FALSE(holder->image().isNull());
  const qint64 first = holder->image().cacheKey();
  for (int i = 0; i < 100 && holder->image().cacheKey() == first; ++i) spin(20);
  EXPECT_NE(holder->image().cacheKey(), first);
  // Talking follows the test microphone's tone.
  EXPECT_TRUE(al.saw("speaking att-7 talking", 10000));
  EXPECT_TRUE(bea.call("mute").result);
  EXPECT_TRUE(al.saw("mute att-7"));
}

// Bea's camera is on before Al arrives, so she offers it the moment she has answered Al's first offer; that offer
// reaches Al while he is still applying her answer, and must not be taken for a collision and dropped.
TEST_F(MeetingStandInTest, AnOfferArrivingWhileAnAnswerIsAppliedIsTaken) {
  Desk al(slowAnswerAsset), bea;
  ASSERT_TRUE(bea.call("join", joinObject("att-7", "7")).result);
  ASSERT_TRUE(bea.saw("join att-7"));
  ASSERT_TRUE(bea.call("startLocalVideo").result);
  ASSERT_TRUE(al.call("join", joinObject("att-1", "1")).result);
  ASSERT_TRUE(al.saw("join att-7"));
  EXPECT_TRUE(al.saw("tileAdd att-7", 15000));
}

TEST_F(MeetingStandInTest, TheSameAttendeeJoiningElsewhereStopsTheFirstWithStatusTwo) {
  Desk first, second;
  const Json join = joinObject("att-1", "1");
  ASSERT_TRUE(first.call("join", join).result);
  ASSERT_TRUE(first.saw("join att-1"));
  Json again = join;
  again["JoinToken"] = relay.admit("m1", "att-1", "1");
  ASSERT_TRUE(second.call("join", again).result);
  ASSERT_TRUE(second.saw("join att-1"));
  EXPECT_TRUE(first.saw(R"(audioStop {"statusCode":"AudioJoinedFromAnotherDevice","statusCodeValue":2,"sessionId":1})"));
}

// The call's route arrives as a device type code; the earpiece, which no desktop has, plays on the default output.
TEST_F(MeetingStandInTest, BuiltInRoutesPlayOnTheDefaultOutputAndAMissingHeadsetIsRefused) {
  Desk desk;
  const auto devices = QCoro::waitFor(desk.coordinator.listAudioDevices());
  ASSERT_TRUE(devices);
  const bool bluetoothListed = std::any_of(devices->begin(), devices->end(), [](const ChimeAudioDevice& d) {
    return d.type == ChimeAudioDeviceType::bluetooth;
  });
  EXPECT_TRUE(desk.call("updateAudioDevice", "4").result);
  EXPECT_TRUE(desk.call("updateAudioDevice", "3").result);
  if (!bluetoothListed) EXPECT_FALSE(desk.call("updateAudioDevice", "0").result);
}
