/*
 * Runs SocketConnection against a fake service and checks both ends: what the peer received, and
 * what listeners, reported events and log lines show. SocketRig wires the two together, with
 * callbacks that record into vectors and a random source fixed at 0.5, so back-off delays have no
 * jitter. Tests connect, push frames or drop the link, then wait on a condition while the event
 * loop runs. Where frames should have no visible effect, a later frame with a known log line marks
 * that they were handled. A last test reads server times without a socket.
 */
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>

#include <google/protobuf/wrappers.pb.h>

#include "message_protocol/src/message_protocol.h"
#include "tools/fake_service/socket_peer.h"
#include "tools/testing/log_capture.h"
#include "ws/src/frame_json.h"
#include "ws/src/socket_connection.h"

using namespace std::chrono_literals;
using korvella::fake::FakeService;
using korvella::fake::PeerFrame;
using korvella::fake::SocketPeer;
using korvella::testing::LogCapture;
namespace kw = korvella::ws;

namespace {

constexpr const char* kToken = "SECRET-TOKEN";

// Member order matters: socket is destroyed first, before the vectors its callbacks write into,
// the network flag it points to and the service it talks to. peer is built from service, so it
// comes after it.
struct SocketRig {
  FakeService service;
  SocketPeer peer{service};
  kw::NetworkFlag network{true};
  std::vector<std::string> reported;
  std::vector<std::int64_t> serverTimes;
  std::unique_ptr<kw::SocketConnection> socket;

  explicit SocketRig(kw::WsTimings timings = {}) {
    EXPECT_TRUE(service.start());
    kw::SocketConnectionOptions o;
    o.network = &network;
    o.wsUrl = [this] { return service.socketUrl(); };
    o.localeName = [] { return QStringLiteral("en_US"); };
    o.reportEvent = [this](const std::string& name, const kw::Json& params) {
      EXPECT_TRUE(params.empty());
      reported.push_back(name);
    };
    o.updateServerTime = [this](std::int64_t t) { serverTimes.push_back(t); };
    o.timings = timings;
    // The middle of the range makes the jitter factor 1 + r(2 x 0.5 - 1) = 1, so the first retry
    // waits twice backoffBase.
    o.random = [] { return 0.5; };
    socket = std::make_unique<kw::SocketConnection>(o);
  }
  void connect() {
    QCoro::waitFor(socket->connect("dev-1", {{"locale", "en_US"}, {"client_properties", "e30"}}, kToken));
  }
  // Connections are numbered from 0, so framesOf(1) is what the first reconnect sent. The result
  // is a copy, which a test can keep while more frames arrive.
  std::vector<PeerFrame> framesOf(int connection) const {
    std::vector<PeerFrame> out;
    for (const auto& f : peer.received())
      if (f.connection == connection) out.push_back(f);
    return out;
  }
};

void expectNoToken(const LogCapture& logs) {
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

}  // namespace

// Covers the first connection and a reconnect after a drop: both must bind, since the service sees
// a new connection each time. The 20 ms base makes the retry come after about 40 ms.
TEST(SocketConnection, EveryConnectionStartsWithTheBindRequest) {
  LogCapture logs;
  SocketRig s({.backoffBase = 20ms});
  s.connect();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.framesOf(0).size() == 1; }, 10000));
  EXPECT_TRUE(s.socket->connected());

  const auto url = s.service.connections()[0].url;
  EXPECT_EQ(QUrlQuery(url).queryItemValue("token"), kToken);
  EXPECT_EQ(QUrlQuery(url).queryItemValue("locale"), "en_US");

  s.peer.drop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.framesOf(1).size() == 1; }, 10000));

  const auto first = s.framesOf(0).front();
  const auto second = s.framesOf(1).front();
  for (const auto& bind : {first, second}) {
    EXPECT_EQ(bind.command, 1);
    EXPECT_EQ(bind.kind, 1);
    EXPECT_EQ(bind.compress, 1);
    EXPECT_EQ(bind.payload.toStdString(),
              R"({"token":"SECRET-TOKEN","properties":{"os":"windows","system_locale":"en_US","device":"dev-1"}})");
  }
  // The sequence number runs on across connections instead of starting again.
  EXPECT_EQ(second.sequence, first.sequence + 1);
  EXPECT_EQ(s.reported, (std::vector<std::string>{"user_connected", "user_disconnected", "user_connected"}));
  // The sent frame is logged with the token masked, while the payload checked above proves that
  // the real one went out.
  EXPECT_TRUE(logs.contains(R"(↑ {"token":"***","properties")"));
  expectNoToken(logs);

  s.socket->destroy();
  EXPECT_FALSE(s.socket->connected());
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.service.openConnections() == 0; }, 10000));
}

// With no answers the ping goes out at 150 ms and the pong timer ends the connection 300 ms after
// it, about 450 ms from connecting. A second ping cannot follow, because the ping timer is
// single-shot and nothing arrives to restart it.
TEST(SocketConnection, SilentPeerGetsOnePingAndIsDroppedAfterThePongTimeout) {
  QElapsedTimer clock;
  std::vector<qint64> disconnects;
  qint64 pingAt = -1;
  // Declared after the clock and the variables its signal handlers use, so that they outlive it.
  SocketRig s({.pingInterval = 150ms, .pongTimeout = 300ms, .backoffBase = 200ms});
  s.peer.setSilent(true);
  QObject::connect(&s.service, &FakeService::disconnected, [&](int) { disconnects.push_back(clock.elapsed()); });
  QObject::connect(&s.peer, &SocketPeer::frameParsed, [&](const PeerFrame& f) {
    // Only the first ping counts, as a reconnected socket would ping too.
    if (f.command == 0 && pingAt < 0) pingAt = clock.elapsed();
  });
  clock.start();
  s.connect();
  const qint64 connectedAt = clock.elapsed();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !disconnects.empty(); }, 10000));

  const auto frames = s.framesOf(0);
  ASSERT_EQ(frames.size(), 2u);  // bind, then exactly one ping
  // The whole frame is compared: 40 hex digits are 20 bytes, the least that the unpack error
  // further down accepts.
  EXPECT_EQ(frames[1].raw.toHex(), "fffe000000000014000000000000000000010000");
  // Qt's coarse timers may fire up to 5 % early.
  EXPECT_GE(pingAt - connectedAt, 150 * 9 / 10);
  EXPECT_GE(disconnects[0] - connectedAt, (150 + 300) * 9 / 10);
  // The first reconnect follows about 0.4 s (twice the injected base) later.
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.service.connections().size() == 2; }, 10000));
}

TEST(SocketConnection, AnsweredPingsKeepTheConnectionAndMoveTheServerClock) {
  SocketRig s({.pingInterval = 100ms, .pongTimeout = 150ms});
  s.peer.setServerTime(1712345678);
  s.connect();
  // Unanswered, the link would drop near 100 + 150 = 250 ms and a second connection would appear
  // 400 ms later, near 650 ms, inside this wait.
  QTest::qWait(700);  // several ping rounds, each answered
  EXPECT_EQ(s.service.connections().size(), 1u);
  EXPECT_GE(s.peer.received(0).size(), 3u);
  ASSERT_FALSE(s.serverTimes.empty());
  EXPECT_EQ(s.serverTimes.back(), 1712345678);
}

TEST(SocketConnection, APeerFollowingTheClockMovesTheServerClockToNow) {
  SocketRig s({.pingInterval = 100ms, .pongTimeout = 150ms});
  s.peer.setServerTimeFollowsClock();
  // Taken before connecting, so it is a lower bound even if the answer comes within the same
  // second.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  s.connect();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.serverTimes.empty(); }, 10000));
  EXPECT_GE(s.serverTimes.back(), before);
  EXPECT_LE(s.serverTimes.back(), QDateTime::currentSecsSinceEpoch());
}

// A frame's debug line prints its message as JSON, which builds the descriptors of the message's file;
// when debug lines are dropped, delivering a frame must not.
TEST(SocketConnection, FramesBuildNoDescriptorsWhenDebugLinesAreDropped) {
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  // Once built, the descriptors stay for the life of the process, so the check at the end could
  // not tell who built them.
  if (pool->InternalIsFileLoaded("google/protobuf/wrappers.proto"))
    GTEST_SKIP() << "an earlier test of this process built the descriptors";
  korvella::log::setLevel(korvella::log::Level::info);
  LogCapture logs;
  SocketRig s;
  // Registration is static and so shared by every rig; the next test registers another message
  // type for the same command.
  kw::SocketConnection::registerProtocolBufferParser(kw::SocketMessageCommand::imMessage, [](QByteArrayView bytes) {
    auto m = std::make_shared<google::protobuf::Int32Value>();
    if (!m->ParseFromArray(bytes.data(), int(bytes.size()))) throw std::runtime_error("bad message");
    return kw::ProtoMessage(m);
  });
  std::vector<int> seen;
  auto a = s.socket->listenByCommandAs<google::protobuf::Int32Value>(
      kw::SocketMessageCommand::imMessage, [&](const google::protobuf::Int32Value& m) { seen.push_back(m.value()); });
  s.connect();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.socket->connected(); }, 10000));
  google::protobuf::Int32Value v;
  v.set_value(7);
  // In these pushes the second argument is the kind of payload: 2 for protocol buffers, 1 for
  // JSON, 0 for plain text.
  s.peer.push(3, 2, QByteArray::fromStdString(v.SerializeAsString()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.empty(); }, 10000));
  korvella::log::setLevel(korvella::log::Level::debug);
  EXPECT_EQ(seen, std::vector<int>{7});
  EXPECT_FALSE(logs.contains(" ↓ "));
  EXPECT_FALSE(pool->InternalIsFileLoaded("google/protobuf/wrappers.proto"));
}

TEST(SocketConnection, FramesReachTheirListenersAndBadOnesAreLoggedAndDropped) {
  LogCapture logs;
  SocketRig s;
  kw::SocketConnection::registerProtocolBufferParser(kw::SocketMessageCommand::imMessage, [](QByteArrayView bytes) {
    auto m = std::make_shared<google::protobuf::StringValue>();
    if (!m->ParseFromArray(bytes.data(), int(bytes.size()))) throw std::runtime_error("bad message");
    return kw::ProtoMessage(m);
  });
  std::vector<std::string> im, five, pings;
  auto a = s.socket->listenByCommandAs<google::protobuf::StringValue>(
      kw::SocketMessageCommand::imMessage, [&](const google::protobuf::StringValue& m) { im.push_back(m.value()); });
  auto b = s.socket->listenByCommandAs<kw::Json>(kw::SocketMessageCommand(5),
                                                 [&](const kw::Json& j) { five.push_back(j.dump()); });
  auto c = s.socket->listenByCommandAs<QString>(kw::SocketMessageCommand::ping,
                                                [&](const QString& t) { pings.push_back(t.toStdString()); });
  s.connect();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.socket->connected(); }, 10000));

  auto proto = [](const std::string& text) {
    google::protobuf::StringValue v;
    v.set_value(text);
    return QByteArray::fromStdString(v.SerializeAsString());
  };
  s.peer.push(3, 2, proto("first"), true);
  s.peer.push(5, 2, proto("no parser"));
  s.peer.push(5, 1, R"({"k":1})");
  s.peer.push(0, 0, R"({"time":1700000123})");
  // Ping text goes to its listeners before the time is read from it, so this one shows up in pings
  // but adds nothing to serverTimes.
  s.peer.push(0, 0, "not json");
  s.peer.push(3, 2, proto("second"));
  s.service.pushBinary(QByteArray::fromHex("fffe0000"));
  s.service.pushText("hello");
  s.peer.push(9, 1, "[1,2]");  // the end marker

  ASSERT_TRUE(QTest::qWaitFor([&] { return logs.contains("9 ↓ [1,2]"); }, 10000));
  QTest::qWait(50);
  EXPECT_EQ(im, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(five, (std::vector<std::string>{R"({"k":1})"}));
  EXPECT_EQ(pings, (std::vector<std::string>{R"({"time":1700000123})", "not json"}));
  EXPECT_EQ(s.serverTimes, (std::vector<std::int64_t>{1700000123}));
  EXPECT_TRUE(
      logs.contains("[Socket] No protocol buffer parser found for command 5, did you forget to invoke "
                    "`SocketConnect.registerProtocolBufferParser()`?"));
  EXPECT_TRUE(logs.contains(R"(3 ↓ "first")"));
  EXPECT_TRUE(
      logs.contains("[Socket] Unable to unpack data: [ff fe 00 00] due to [IncorrectPackageException] "
                    "Package length is too short, expected at least 20, but got 4"));
  EXPECT_TRUE(logs.contains("[Socket] Unable to unpack data: "));  // "not json" after its broadcast
  EXPECT_TRUE(logs.contains("[Socket] Failed to unpack hello"));
  EXPECT_EQ(s.service.connections().size(), 1u);  // none of it closed the connection

  a.cancel();
  // Sent after cancel(): the list must still hold two entries once the second marker has been
  // logged.
  s.peer.push(3, 2, proto("third"));
  s.peer.push(9, 1, "[3]");
  ASSERT_TRUE(QTest::qWaitFor([&] { return logs.contains("9 ↓ [3]"); }, 10000));
  QTest::qWait(50);
  EXPECT_EQ(im.size(), 2u);
}

TEST(SocketConnection, NetworkLossClosesAndItsReturnReconnectsAtOnce) {
  // A 10 s base puts the first back-off at 20 s, so a quick reconnect can only come from the
  // network change.
  SocketRig s({.backoffBase = 10s});
  s.connect();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.framesOf(0).size() == 1; }, 10000));
  QTest::qWait(50);  // the client watches the network flag shortly after it is made
  // The change is delivered directly, so the socket is already closed when this call returns.
  s.network.setConnected(false);
  EXPECT_FALSE(s.socket->connected());
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.service.openConnections() == 0; }, 10000));
  QTest::qWait(100);
  EXPECT_EQ(s.service.connections().size(), 1u);
  // Loss of the network counts as a requested close, so no retry timer runs.
  EXPECT_FALSE(s.socket->client()->reconnectPending());

  QElapsedTimer clock;
  clock.start();
  s.network.setConnected(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.framesOf(1).size() == 1; }, 10000));
  EXPECT_LT(clock.elapsed(), 10000);  // half the 20 s the back-off would wait, room for a loaded machine
  EXPECT_EQ(s.framesOf(1).front().command, 1);
}

TEST(SocketConnection, DeeplyNestedJsonFrameIsDroppedWithOneLogLine) {
  LogCapture logs;
  SocketRig s;
  int heard = 0;
  auto any = s.socket->listenByCommandAs<kw::Json>(kw::SocketMessageCommand(3), [&](const kw::Json&) { ++heard; });
  s.connect();
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.socket->connected(); }, 10000));

  // 79 bytes: raw DEFLATE of 20,000 nested arrays, as a service answer could carry.
  QFile repro(QStringLiteral(KORVELLA_REPRO_DIR "/socket_frame_deep_json_20000.bin"));
  ASSERT_TRUE(repro.open(QIODevice::ReadOnly));
  s.service.pushBinary(repro.readAll());
  s.peer.push(0, 0, QByteArray(300, '[') + QByteArray(300, ']'));  // a deep server-time text
  s.peer.push(9, 1, "[1,2]");
  ASSERT_TRUE(QTest::qWaitFor([&] { return logs.contains("9 ↓ [1,2]"); }, 10000));

  int dropped = 0;
  for (const auto& line : logs.lines())
    if (line.find("JSON nested deeper than 256") != std::string::npos) ++dropped;
  // Two deep inputs were sent, yet the wording of the limit may appear on one line only.
  EXPECT_EQ(dropped, 1);
  EXPECT_TRUE(logs.contains("[Socket] Dropped frame of command"));
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(s.serverTimes.empty());
  EXPECT_EQ(s.service.connections().size(), 1u);
  EXPECT_TRUE(s.socket->connected());
}

namespace korvella::ws {
namespace {

// The server time of a ping answer: whole numbers pass, fractions lose their part, and a number no 64-bit
// integer holds is refused instead of converted.
TEST(ServerTime, OnlyNumbersAnInt64HoldsAreRead) {
  EXPECT_EQ(serverTimeOf(R"({"time":1700000123})"), 1700000123);
  EXPECT_EQ(serverTimeOf(R"({"time":1700000123.9})"), 1700000123);
  // A missing field is no error: the result is empty and nothing is thrown.
  EXPECT_EQ(serverTimeOf(R"({"other":1})"), std::nullopt);
  // 1700000E23 is 1.7e29 and 18446744073709551615 is 2^64 - 1, both above the int64 limit of about
  // 9.2e18; -1e300 is below the lower one. The last value is a string, which is refused even
  // though its digits would fit.
  for (const char* bad : {R"({"time":1700000E23})", R"({"time":-1e300})", R"({"time":18446744073709551615})",
                          R"({"time":"1700000123"})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(serverTimeOf(bad), std::runtime_error);
  }
}

}  // namespace
}  // namespace korvella::ws
