// A real event-socket connection to the fake service, used by a container's
// socket provider, and the frames the tests push through it.
#pragma once

#include <QtTest/QTest>

#include <initializer_list>
#include <memory>
#include <string>

#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/socket/socket_provider.h"
#include "tools/fake_service/socket_peer.h"
#include "ws/src/socket_connection.h"

namespace korvella::bl::testing {

namespace kw = korvella::ws;
using Cmd = kw::SocketMessageCommand;

constexpr int kText = 0, kJson = 1, kProto = 2;
constexpr int kMarker = 6;  // a code no command has

// A real connection to the fake service's socket, and a container whose
// socket provider uses it.
struct Rig {
  fake::FakeService service;
  fake::SocketPeer peer{service};
  kw::NetworkFlag network{true};
  std::unique_ptr<kw::SocketConnection> socket;
  provider::Container& container;
  int ready = 0;
  int markers = 0;
  korvella::GlobalEventSubscription readyEvents;
  kw::Subscription markerListener;

  explicit Rig(provider::Container& c) : container(c) {
    bl::registerProtocolBufferParsers();
    EXPECT_TRUE(service.start());
    kw::SocketConnectionOptions o;
    o.network = &network;
    o.wsUrl = [this] { return service.socketUrl(); };
    o.localeName = [] { return QStringLiteral("en_US"); };
    o.reportEvent = [](const std::string&, const kw::Json&) {};
    o.updateServerTime = [](std::int64_t) {};
    socket = std::make_unique<kw::SocketConnection>(o);
    container.overrideWithValue(bl::socketConnectionProvider, socket.get());
    readyEvents = korvella::GlobalEvents::instance().listen<korvella::GlobalEventReady>(
        [this](const korvella::GlobalEventReady&) { ++ready; });
    markerListener = socket->listenByCommand(kMarker, [this](const kw::SocketPayload&) { ++markers; });
    QCoro::waitFor(socket->connect("dev-1", {}, "token"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return socket->connected(); }, 10000));
  }
  ~Rig() {
    readyEvents.cancel();
    socket->destroy();
  }

  void push(Cmd command, int kind, const std::string& payload) {
    peer.push(kw::code(command), kind, QByteArray::fromStdString(payload));
  }
  // Frames arrive in order: once the marker pushed last is seen, every frame
  // before it has reached its listeners.
  void settle() {
    const int expected = markers + 1;
    peer.push(kMarker, kText, "end");
    ASSERT_TRUE(QTest::qWaitFor([&] { return markers == expected; }, 10000));
    korvella::GlobalEvents::instance().deliverPending();
  }
};

struct ReadEntry {
  int64_t channel = 0;
  int64_t lastMessageId = 0;
  int count = 0;
};

inline std::string readStateBytes(std::initializer_list<ReadEntry> entries) {
  channel_message::ReadedMessage m;
  for (const auto& e : entries) {
    auto* entry = m.add_list();
    entry->set_id(e.channel);
    entry->set_last_message_id(e.lastMessageId);
    entry->set_count(e.count);
  }
  return m.SerializeAsString();
}

}  // namespace korvella::bl::testing
