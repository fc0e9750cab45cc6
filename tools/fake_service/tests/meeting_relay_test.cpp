// The meeting service's signalling over real WebSockets: who is admitted, what the attendees hear of each other,
// and how a meeting ends.
#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWebSockets/QWebSocket>

#include <deque>

#include "tools/fake_service/meeting_relay.h"

using korvella::fake::MeetingRelay;
using Json = MeetingRelay::Json;

namespace {

void spinFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// One attendee's page, as the relay sees it.
struct Client {
  explicit Client(const QUrl& url) {
    QObject::connect(&socket, &QWebSocket::textMessageReceived,
                     [this](const QString& text) { frames.push_back(Json::parse(text.toStdString())); });
    QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
    socket.open(url);
    for (int i = 0; i < 200 && socket.state() != QAbstractSocket::ConnectedState; ++i) spinFor(5);
  }
  void send(const Json& frame) { socket.sendTextMessage(QString::fromStdString(frame.dump())); }
  void join(const std::string& meeting, const std::string& attendee, const std::string& token) {
    send(Json{{"type", "join"}, {"meetingId", meeting}, {"attendeeId", attendee}, {"joinToken", token}});
  }
  // The next frame of `type`, waiting for it a little.
  Json next(const std::string& type) {
    for (int i = 0; i < 200; ++i) {
      for (auto it = frames.begin(); it != frames.end(); ++it)
        if ((*it)["type"] == type) {
          Json frame = *it;
          frames.erase(it);
          return frame;
        }
      spinFor(5);
    }
    return nullptr;
  }
  QWebSocket socket;
  std::deque<Json> frames;
  bool closed = false;
};

class MeetingRelayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(relay.listen()); }
  MeetingRelay relay{[](const std::string& id) {
                       return Json{{"nickname", id == "7" ? "Bea" : "Al"}, {"avatar", "https://a.invalid/" + id}};
                     },
                     [] { return std::int64_t(1700000000123); }};
};

}  // namespace

TEST_F(MeetingRelayTest, AttendeesHearOfEachOtherAndMessagesCarryTheRelaysSenderAndTime) {
  const std::string alToken = relay.admit("m1", "att-1", "1");
  const std::string beaToken = relay.admit("m1", "att-7", "7");
  EXPECT_NE(alToken, beaToken);
  Client al(relay.signalingUrl()), bea(relay.signalingUrl());
  al.join("m1", "att-1", alToken);
  EXPECT_EQ(al.next("joined")["attendees"], Json::array());
  bea.join("m1", "att-7", beaToken);
  EXPECT_EQ(bea.next("joined")["attendees"][0]["name"], "Al");
  const Json seen = al.next("presence");
  EXPECT_EQ(seen["event"], "join");
  EXPECT_EQ(seen["attendee"], (Json{{"attendeeId", "att-7"}, {"externalUserId", "7"}, {"name", "Bea"},
                                    {"avatar", "https://a.invalid/7"}}));

  // A sender's claims about itself are replaced.
  bea.send(Json{{"type", "data"}, {"topic", "chat"}, {"data", "{\"topic\":\"mute\"}"},
                {"senderAttendeeId", "att-1"}, {"timestampMs", 5}});
  EXPECT_EQ(al.next("data"), (Json{{"type", "data"}, {"topic", "chat"}, {"data", "{\"topic\":\"mute\"}"},
                                   {"senderAttendeeId", "att-7"}, {"senderExternalUserId", "7"},
                                   {"timestampMs", 1700000000123}}));
  bea.send(Json{{"type", "mute"}});
  EXPECT_EQ(al.next("presence")["event"], "mute");
  al.send(Json{{"type", "signal"}, {"to", "att-7"}, {"payload", {{"sdp", "offer"}}}});
  EXPECT_EQ(bea.next("signal"), (Json{{"type", "signal"}, {"from", "att-1"}, {"payload", {{"sdp", "offer"}}}}));
}

TEST_F(MeetingRelayTest, OnlyTheTokenOfThatAttendeeAndMeetingIsAdmitted) {
  const std::string token = relay.admit("m1", "att-1", "1");
  relay.admit("m2", "att-2", "2");
  struct Row {
    const char* meeting;
    const char* attendee;
    std::string token;
  };
  const Row rows[] = {{"m1", "att-1", "wrong"}, {"m2", "att-2", token}, {"m1", "att-9", token}, {"m1", "att-1", ""}};
  for (const Row& row : rows) {
    Client intruder(relay.signalingUrl());
    intruder.join(row.meeting, row.attendee, row.token);
    EXPECT_FALSE(intruder.next("refused").is_null()) << row.attendee;
    EXPECT_EQ(relay.connectedAttendees(row.meeting), 0);
  }
  // Anything before a join ends the connection.
  Client early(relay.signalingUrl());
  early.send(Json{{"type", "data"}, {"topic", "chat"}, {"data", "x"}});
  for (int i = 0; i < 100 && !early.closed; ++i) spinFor(5);
  EXPECT_TRUE(early.closed);
  // The attendee's screen share joins with its token.
  Client share(relay.signalingUrl());
  share.join("m1", "att-1#content", token);
  EXPECT_FALSE(share.next("joined").is_null());
}

TEST_F(MeetingRelayTest, AJoinFromAnotherDeviceAndTheMeetingsEndStopTheAttendees) {
  const std::string token = relay.admit("m1", "att-1", "1");
  Client first(relay.signalingUrl());
  first.join("m1", "att-1", token);
  ASSERT_FALSE(first.next("joined").is_null());
  Client second(relay.signalingUrl());
  second.join("m1", "att-1", token);
  ASSERT_FALSE(second.next("joined").is_null());
  EXPECT_EQ(first.next("stop"),
            (Json{{"type", "stop"}, {"statusCode", "AudioJoinedFromAnotherDevice"}, {"statusCodeValue", 2}}));
  EXPECT_EQ(relay.connectedAttendees("m1"), 1);

  relay.endMeeting("m1");
  EXPECT_EQ(second.next("stop")["statusCode"], "MeetingEnded");
  EXPECT_EQ(relay.connectedAttendees("m1"), 0);
  Client late(relay.signalingUrl());
  late.join("m1", "att-1", token);
  EXPECT_FALSE(late.next("refused").is_null());
}

TEST_F(MeetingRelayTest, ARelayAttendeeIsPresentAndAnswersADeviceSync) {
  relay.addRelayAttendee("m1", "att-7", "7");
  const std::string token = relay.admit("m1", "att-1", "1");
  Client al(relay.signalingUrl());
  al.join("m1", "att-1", token);
  EXPECT_EQ(al.next("joined")["attendees"][0]["name"], "Bea");
  al.send(Json{{"type", "data"}, {"topic", "chat"},
               {"data", R"({"topic":"device","attendeeId":"att-1","clientType":"pc","requestSync":true})"}});
  const Json answer = al.next("data");
  EXPECT_EQ(answer["senderAttendeeId"], "att-7");
  EXPECT_EQ(Json::parse(answer["data"].get<std::string>()),
            (Json{{"topic", "device"}, {"attendeeId", "att-7"}, {"clientType", "pc"}}));
}
