#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QTest>
#include <QtWebSockets/QWebSocket>

#include "tools/fake_service/fake_service.h"

namespace korvella::fake {
namespace {

QNetworkReply* waitFinished(QNetworkReply* reply) {
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  return reply;
}

class FakeServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service.start()); }
  FakeService service;
  QNetworkAccessManager http;
};

TEST_F(FakeServiceTest, HttpRoundTripIsLoggedWithParamsHeadersAndBody) {
  service.route("POST", "/v1/users/:id/remark", [](const Request& r) {
    return Answer::ok(Json{{"id", r.params.value("id").toStdString()}, {"echo", r.json()["remark"]}});
  });
  QNetworkRequest request(QUrl(service.httpUrl().toString() + "/v1/users/42/remark?x=1&y=two%20words"));
  request.setRawHeader("Authorization", "abc");
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  std::unique_ptr<QNetworkReply> reply(waitFinished(http.post(request, R"({"remark":"hi"})")));

  ASSERT_EQ(reply->error(), QNetworkReply::NoError);
  const auto body = Json::parse(reply->readAll().toStdString());
  EXPECT_EQ(body["status"], true);
  EXPECT_EQ(body["data"]["id"], "42");
  EXPECT_EQ(body["data"]["echo"], "hi");

  const auto log = service.requests("POST", "/v1/users/42/remark");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].queryValue("y"), "two words");
  EXPECT_EQ(log[0].header("authorization"), "abc");
  EXPECT_EQ(log[0].json()["remark"], "hi");
}

TEST_F(FakeServiceTest, ScriptedStatusDelayAndUnknownRoute) {
  Answer slow = Answer::fail(4001, "nope", 503);
  slow.delay = std::chrono::milliseconds(50);
  service.route("GET", "/v1/slow", slow);
  QElapsedTimer timer;
  timer.start();
  std::unique_ptr<QNetworkReply> reply(waitFinished(http.get(QNetworkRequest(QUrl(service.httpUrl().toString() + "/v1/slow")))));
  EXPECT_GE(timer.elapsed(), 45);
  EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);

  std::unique_ptr<QNetworkReply> missing(waitFinished(http.get(QNetworkRequest(QUrl(service.httpUrl().toString() + "/v1/none")))));
  EXPECT_EQ(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

  service.route("GET", "/v1/drop", Answer{.dropConnection = true});
  std::unique_ptr<QNetworkReply> dropped(waitFinished(http.get(QNetworkRequest(QUrl(service.httpUrl().toString() + "/v1/drop")))));
  EXPECT_NE(dropped->error(), QNetworkReply::NoError);
}

TEST_F(FakeServiceTest, SocketRoundTripPushAndClose) {
  QWebSocket client;
  QList<QByteArray> received;
  QObject::connect(&client, &QWebSocket::binaryMessageReceived, [&](const QByteArray& b) { received.append(b); });
  service.setFrameHandler([&](const Frame& f) { service.pushBinary("echo:" + f.data, f.connection); });
  client.open(QUrl(service.socketUrl().toString() + "/ws?token=t1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 10000));
  client.sendBinaryMessage("ping");
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }, 10000));
  EXPECT_EQ(received[0], "echo:ping");

  ASSERT_EQ(service.frames().size(), 1u);
  EXPECT_EQ(service.frames()[0].data, "ping");
  EXPECT_EQ(service.connections()[0].url.query(), "token=t1");

  service.closeConnections();
  ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return service.openConnections() == 0; }, 10000));
}

}  // namespace
}  // namespace korvella::fake
