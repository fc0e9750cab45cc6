// The debug page's proxy field and its effect on live clients, and the test notification's payload.
#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusConnection>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>

#include "app/pages/debug_page/src/debug_tools.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_client.h"
#include "data_access_layer/src/http/preferences.h"
#include "data_access_layer/src/http/proxy.h"
#include "business_layer/src/providers/notification/local_notification.h"
#include "platform/src/desktop_notifications.h"
#include "tools/testing/await.h"
#include "tools/testing/notification_recorder.h"

namespace {

using namespace korvella;

// Covers an absent value, an empty one, a lone directive, a normal address and an address with a
// space, where only the first word may be lost.
TEST(DebugProxyField, StartsWithTheAddressOfTheStoredDirective) {
  const std::pair<std::optional<QString>, QString> cases[] = {
      {std::nullopt, ""},
      {"", ""},
      {"PROXY", ""},
      {"PROXY 10.0.0.2:8080", "10.0.0.2:8080"},
      {"PROXY a b", "a b"},
  };
  for (const auto& [stored, field] : cases) EXPECT_EQ(developer::proxyFieldText(stored), field) << stored.value_or("-").toStdString();
}

// The web host is the environment's, which the service fixture sets.
class DebugNotificationTest : public api::testing::ApiTest {};

// The host alone does not make a message link: with two segments after it there is no message id
// and no payload. With three, the last two are used, whether the first is a number or "dm".
TEST_F(DebugNotificationTest, OnlyAMessageLinkMakesAPayload) {
  const QString host = dal::getWebHost();
  EXPECT_FALSE(developer::testNotificationPayload("no link here"));
  EXPECT_FALSE(developer::testNotificationPayload(host + "/12/34"));
  for (const QString& first : {QStringLiteral("987"), QStringLiteral("dm")}) {
    // The words around the link check that it is found inside a text and that its last id ends at
    // the space.
    const auto payload = developer::testNotificationPayload("see " + host + "/" + first + "/34/56 please");
    ASSERT_TRUE(payload) << first.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(payload->toUtf8()).object();
    EXPECT_EQ(json, (QJsonObject{{"channel_id", "34"}, {"msg_id", "56"}, {"channel_type", "0"}, {"action", "im"}}));
  }
}

// A loopback HTTP proxy that records the request lines it is sent and answers each with an empty success.
class RecordingProxy : public QTcpServer {
 public:
  RecordingProxy() {
    // Several connections can be waiting when the signal comes, so the loop takes them all.
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        // The socket is also the connection's context, so the handler ends with it.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          // Treats each arrival of data as one whole request, which suits the small GET sent here;
          // a request arriving in pieces would be recorded more than once.
          const QByteArray head = socket->readAll();
          lines << QString::fromUtf8(head.left(head.indexOf("\r\n")));
          const QByteArray body = R"({"status":true,"code":1000,"message":"ok","data":{}})";
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\n\r\n" + body);
          // Closes only after the pending answer is written, and the client can tell from
          // Connection: close that no second request follows on this socket.
          socket->disconnectFromHost();
        });
      }
    });
  }
  QStringList lines;
};

class DebugProxyTest : public api::testing::ApiTest {
 protected:
  // The proxy is stored in the preferences shared by the process, so one left behind would
  // redirect the requests of later tests.
  void TearDown() override { dal::clearProxy(); }
  developer::DebugPageModel page;
};

// The full round: the spaces are trimmed, the directive is stored in front of the address and
// taken off again for the field. Clearing removes the preference itself, so nothing is left to
// show.
TEST_F(DebugProxyTest, AnAppliedAddressIsStoredAndShownAgain) {
  EXPECT_EQ(page.applyProxy(" 10.0.0.2:8080 "), "Proxy updated");
  EXPECT_EQ(dal::Preferences::instance().getString("proxy"), std::optional<QString>("PROXY 10.0.0.2:8080"));
  EXPECT_EQ(page.storedProxy(), "10.0.0.2:8080");
  EXPECT_EQ(page.clearProxy(), "Proxy cleared, please restart the app");
  EXPECT_FALSE(dal::Preferences::instance().contains("proxy"));
  EXPECT_EQ(page.storedProxy(), "");
}

TEST_F(DebugProxyTest, TextThatIsNoAddressStoresNothing) {
  // The first two texts are empty once trimmed and never reach dal::applyProxy; "no port" and
  // "h:0" do and are refused there. The page answers all four alike.
  for (const QString& text : {QStringLiteral("   "), QStringLiteral(""), QStringLiteral("no port"), QStringLiteral("h:0")}) {
    EXPECT_EQ(page.applyProxy(text), "Please enter proxy address") << text.toStdString();
    EXPECT_FALSE(dal::Preferences::instance().contains("proxy"));
  }
}

TEST_F(DebugProxyTest, TheNextRequestOfALiveClientGoesThroughTheProxy) {
  RecordingProxy proxy;
  ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
  // The order is the point of this test: a client that took its proxy when it was made would go
  // past the recorder.
  auto client = fx.main();  // made before the proxy is set
  // The server listens on a port chosen by the system, so the address has to be built from
  // serverPort.
  EXPECT_EQ(page.applyProxy("127.0.0.1:" + QString::number(proxy.serverPort())), "Proxy updated");
  korvella::testing::run([client] { return client->get("/v1/common/settings"); });
  ASSERT_EQ(proxy.lines.size(), 1);
  // A client talking to a proxy puts the full URL in the request line; sent directly, the line
  // would begin with "GET /v1/common/settings".
  EXPECT_TRUE(proxy.lines[0].startsWith("GET http://")) << proxy.lines[0].toStdString();
  EXPECT_TRUE(proxy.lines[0].contains("/v1/common/settings")) << proxy.lines[0].toStdString();
}

// The test notification on a private session bus with a recording notification service; a click on it is
// taken as a tap on a real message notification.
class DebugNotificationBusTest : public api::testing::ApiTest {
 protected:
  // Brings up the bus, then the recorder on it, then the notification settings, and only then the
  // listener and init. The facility has to be in place before init, and the recorder has to be
  // serving before anything is sent.
  void SetUp() override {
    ApiTest::SetUp();
    // With --print-address the daemon writes its address to its output. Waiting for that line
    // gives the address and also shows that the bus has started.
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(daemon.waitForReadyRead(10000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    ASSERT_TRUE(recorder.serve(QDBusConnection::connectToBus(address, "debugRecorder")));
    auto& s = bl::localNotificationSettings();
    s = bl::LocalNotificationSettings{};
    // A second connection under its own name, so the app's side and the recorder are separate
    // peers on the bus, as an app and a desktop's notification service are.
    s.facility = std::make_shared<platform::DesktopNotifications>(QDBusConnection::connectToBus(address, "debugClient"));
    s.tempFolder = temp.path();
    s.fallbackPicture = [] { return QByteArray("ico"); };
    bl::LocalNotification::instance().reset();
    listener = bl::LocalNotification::instance().listenSelectNotification(
        [this](const std::optional<models::PushNotification>& p) { tapped.push_back(p); });
    korvella::testing::run([] { return bl::LocalNotification::instance().init(); });
  }
  // Notifications and settings are reset first, which drops what they hold of this fixture and its
  // bus; then both connections close, and the daemon is stopped last.
  void TearDown() override {
    bl::LocalNotification::instance().reset();
    bl::localNotificationSettings() = bl::LocalNotificationSettings{};
    QDBusConnection::disconnectFromBus("debugRecorder");
    QDBusConnection::disconnectFromBus("debugClient");
    daemon.kill();
    // Waits for the killed daemon to end, since a QProcess must not be destroyed while its process
    // is running.
    daemon.waitForFinished();
  }
  QTemporaryDir temp;
  QProcess daemon;
  korvella::testing::NotificationRecorder recorder;
  std::uint64_t listener = 0;
  // One entry for each reported tap. An entry may itself be empty, so the test checks that it
  // holds a value before reading it.
  std::vector<std::optional<models::PushNotification>> tapped;
  developer::DebugPageModel page;
};

TEST_F(DebugNotificationBusTest, ALinkShowsTheNotificationAndAClickOpensItsMessage) {
  EXPECT_FALSE(page.sendTestNotification("nothing to open"));
  // Sending is asynchronous, so the test waits a moment before it can say that nothing was shown.
  QTest::qWait(100);
  EXPECT_TRUE(recorder.calls.empty());
  ASSERT_TRUE(page.sendTestNotification(dal::getWebHost() + "/dm/34/56"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !recorder.calls.empty(); }, 10000));
  EXPECT_EQ(recorder.calls[0].title, "This a im push notification");
  EXPECT_EQ(recorder.calls[0].body, "click to open app and jump to message");
  // Closes the circle: the click comes back over the bus, and the payload made from /dm/34/56 has
  // to arrive at the listener with "34" and "56" unchanged.
  recorder.click(recorder.lastId());
  ASSERT_TRUE(QTest::qWaitFor([this] { return !tapped.empty(); }, 10000));
  ASSERT_TRUE(tapped[0]);
  EXPECT_EQ(tapped[0]->toJson()["channel_id"], "34");
  EXPECT_EQ(tapped[0]->toJson()["msg_id"], "56");
}

}  // namespace
