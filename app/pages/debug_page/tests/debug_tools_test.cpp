// The debug page's proxy field and its effect on live clients, and the test notification's payload.
#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>

#include "app/pages/debug_page/src/debug_tools.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_client.h"
#include "data_access_layer/src/http/preferences.h"
#include "data_access_layer/src/http/proxy.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;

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

TEST_F(DebugNotificationTest, OnlyAMessageLinkMakesAPayload) {
  const QString host = dal::getWebHost();
  EXPECT_FALSE(developer::testNotificationPayload("no link here"));
  EXPECT_FALSE(developer::testNotificationPayload(host + "/12/34"));
  for (const QString& first : {QStringLiteral("987"), QStringLiteral("dm")}) {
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
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QByteArray head = socket->readAll();
          lines << QString::fromUtf8(head.left(head.indexOf("\r\n")));
          const QByteArray body = R"({"status":true,"code":1000,"message":"ok","data":{}})";
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\n\r\n" + body);
          socket->disconnectFromHost();
        });
      }
    });
  }
  QStringList lines;
};

class DebugProxyTest : public api::testing::ApiTest {
 protected:
  void TearDown() override { dal::clearProxy(); }
  developer::DebugPageModel page;
};

TEST_F(DebugProxyTest, AnAppliedAddressIsStoredAndShownAgain) {
  EXPECT_EQ(page.applyProxy(" 10.0.0.2:8080 "), "Proxy updated");
  EXPECT_EQ(dal::Preferences::instance().getString("proxy"), std::optional<QString>("PROXY 10.0.0.2:8080"));
  EXPECT_EQ(page.storedProxy(), "10.0.0.2:8080");
  EXPECT_EQ(page.clearProxy(), "Proxy cleared, please restart the app");
  EXPECT_FALSE(dal::Preferences::instance().contains("proxy"));
  EXPECT_EQ(page.storedProxy(), "");
}

TEST_F(DebugProxyTest, TextThatIsNoAddressStoresNothing) {
  for (const QString& text : {QStringLiteral("   "), QStringLiteral(""), QStringLiteral("no port"), QStringLiteral("h:0")}) {
    EXPECT_EQ(page.applyProxy(text), "Please enter proxy address") << text.toStdString();
    EXPECT_FALSE(dal::Preferences::instance().contains("proxy"));
  }
}

TEST_F(DebugProxyTest, TheNextRequestOfALiveClientGoesThroughTheProxy) {
  RecordingProxy proxy;
  ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
  auto client = fx.main();  // made before the proxy is set
  EXPECT_EQ(page.applyProxy("127.0.0.1:" + QString::number(proxy.serverPort())), "Proxy updated");
  korvella::testing::run([client] { return client->get("/v1/common/settings"); });
  ASSERT_EQ(proxy.lines.size(), 1);
  EXPECT_TRUE(proxy.lines[0].startsWith("GET http://")) << proxy.lines[0].toStdString();
  EXPECT_TRUE(proxy.lines[0].contains("/v1/common/settings")) << proxy.lines[0].toStdString();
}

}  // namespace
