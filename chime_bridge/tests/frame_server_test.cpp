// The loopback frame server over real HTTP: the page files, the frame posts and who may make them.
#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>

#include "chime_bridge/src/runtime/chime_http_server.h"
#include "chime_bridge/tests/chime_test_support.h"

using namespace korvella::chime;

namespace {

// Starts the frame server on a loopback port and talks to it over real connections. Requests pass
// the server's checks, get their HTTP answer, and an accepted frame is then handed to a callback
// that stores it. Since the hand-off follows the answer, tests must let the event loop run before
// they count frames. Other tests cover stopping, which clears port and files, and a start that
// fails while loading the page files.
struct Answer {
  int status = 0;
  QByteArray contentType;
  QByteArray body;
};

struct Frame {
  std::int64_t tileId;
  QByteArray bytes;
};

// Matches by ending, since the server asks with a full package path. One page and any script are
// enough for a start; another name throws, as a loader does for a file it lacks.
QByteArray pageAsset(const QString& key) {
  if (key.endsWith("/index.html")) return "<!doctype html><title>page</title>";
  if (key.endsWith(".js")) return "window.loaded = true;";
  throw std::runtime_error("no such asset");
}

class FrameServerTest : public ::testing::Test {
 protected:
  // The port is known only when start has finished, so url() must not be used earlier.
  void SetUp() override { port = QCoro::waitFor(server.start()); }

  QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
  // The query is either empty or begins with "&", because the token already opens the parameter
  // list. Both values go into one arg call, so a percent sign in the second is not taken for a
  // placeholder.
  QString framePath(const QString& query) const {
    return QStringLiteral("/frame?token=%1%2").arg(server.token(), query);
  }

  Answer send(const QByteArray& method, const QString& path, const QByteArray& body = {}, const QByteArray& host = {}) {
    QNetworkRequest request{QUrl(url(path))};
    // Without an override the network library fills in the Host header from the address.
    if (!host.isEmpty()) request.setRawHeader("Host", host);
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after ten seconds. A request that has no answer by then has no status
    // attribute, which reads as 0 and fails the status checks.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
    // The reply belongs to the caller and is released later from the event loop, after its values
    // have been copied into the answer.
    reply->deleteLater();
    return answer;
  }

  // Lets queued hand-offs run.
  static void settle() { korvella::chime::testing::spin(50); }

  // Declared before the server because the server's callback writes into it; the server is
  // therefore destroyed first.
  std::vector<Frame> frames;
  ChimeHttpServer server{[this](std::int64_t tile, QByteArray bytes) { frames.push_back({tile, bytes}); }, pageAsset};
  quint16 port = 0;
  QNetworkAccessManager network;
};

}  // namespace

TEST_F(FrameServerTest, ServesThePageFilesByExactName) {
  struct Row {
    const char* path;
    int status;
    QByteArray contentType;
  };
  // Names match exactly, case included, so "/Index.html" is not found. "/" gives the index page,
  // and "/frame" exists for POST but not for GET.
  const std::vector<Row> rows{
      {"/", 200, "text/html; charset=utf-8"},
      {"/index.html", 200, "text/html; charset=utf-8"},
      {"/chime_app.js", 200, "application/javascript"},
      {"/Index.html", 404, {}},
      {"/missing.css", 404, {}},
      {"/frame", 404, {}},
  };
  for (const auto& row : rows) {
    const Answer answer = send("GET", row.path);
    EXPECT_EQ(answer.status, row.status) << row.path;
    if (row.status == 200) {
      EXPECT_EQ(answer.contentType, row.contentType) << row.path;
      EXPECT_FALSE(answer.body.isEmpty()) << row.path;
    } else {
      EXPECT_TRUE(answer.body.isEmpty()) << row.path;
    }
  }
  EXPECT_EQ(server.pageAddress(), url("/index.html?token=" + server.token()));
}

TEST_F(FrameServerTest, ContentTypesFollowTheExtension) {
  // The last extension decides: "a.js.map" counts as a map, not a script. No extension or an
  // unknown one falls back to plain bytes.
  const std::vector<std::pair<QString, QByteArray>> rows{{"a.css", "text/css; charset=utf-8"},
                                                         {"a.png", "image/png"},
                                                         {"a.jpg", "image/jpeg"},
                                                         {"a.jpeg", "image/jpeg"},
                                                         {"a.svg", "image/svg+xml"},
                                                         {"a.json", "application/json"},
                                                         {"a.js.map", "application/json"},
                                                         {"README", "application/octet-stream"},
                                                         {"a.wasm", "application/octet-stream"}};
  for (const auto& [name, type] : rows) EXPECT_EQ(ChimeHttpServer::contentTypeFor(name), type) << name.toStdString();
}

TEST_F(FrameServerTest, FramePostsAreCheckedAndHandedOnAfterTheAnswer) {
  korvella::chime::testing::DebugLines debug;
  const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a464946");
  struct Row {
    QString query;
    QByteArray body;
    int status;
    bool frame;
  };
  // A bad tile number is refused with 400: missing, not numeric, negative, or with trailing text
  // as in "3a". An empty or non-JPEG body still gets 200, yet no frame is handed on.
  const std::vector<Row> rows{
      {"", jpeg, 400, false},           {"&tileId=x", jpeg, 400, false}, {"&tileId=-2", jpeg, 400, false},
      {"&tileId=3a", jpeg, 400, false}, {"&tileId=3", "", 200, false},   {"&tileId=3", "\xff\xd8", 200, false},
      {"&tileId=3", jpeg, 200, true},
  };
  for (const auto& row : rows) {
    frames.clear();
    const Answer answer = send("POST", framePath(row.query), row.body);
    EXPECT_EQ(answer.status, row.status) << row.query.toStdString();
    EXPECT_TRUE(answer.body.isEmpty());
    // The hand-off is queued behind the answer; counting straight away could miss a good frame or
    // overlook one that should not come.
    settle();
    // Must stop the test on a mismatch, since frames[0] is read next.
    ASSERT_EQ(frames.size(), row.frame ? 1u : 0u) << row.query.toStdString();
    if (row.frame) {
      EXPECT_EQ(frames[0].tileId, 3);
      EXPECT_EQ(frames[0].bytes, jpeg);
    }
  }
  EXPECT_TRUE(debug.any("ChimeHttpServer: empty frame for tile 3"));
  EXPECT_TRUE(debug.any("ChimeHttpServer: non-JPEG frame for tile 3 (2 B, magic: ff d8)"));
}

TEST_F(FrameServerTest, OnlyTheMeetingPageMayPost) {
  const QByteArray jpeg = QByteArray::fromHex("ffd8ffe0");
  EXPECT_EQ(send("POST", "/frame?tileId=3", jpeg).status, 403);
  // A wrong token of the right length, so a comparison of lengths alone would not pass this.
  EXPECT_EQ(send("POST", "/frame?tileId=3&token=" + QString(server.token().size(), '0'), jpeg).status, 403);
  // The token is right here, but a foreign Host header is refused all the same.
  EXPECT_EQ(send("POST", framePath("&tileId=3"), jpeg, "evil.example:80").status, 403);
  // The Host check covers page files too, and even "localhost" with the right port is turned away:
  // the name must be the numeric one.
  EXPECT_EQ(send("GET", "/index.html", {}, "localhost:" + QByteArray::number(port)).status, 403);
  settle();
  EXPECT_TRUE(frames.empty());
  // A new run, a new token.
  ChimeHttpServer other{{}, pageAsset};
  QCoro::waitFor(other.start());
  EXPECT_EQ(other.token().size(), 32);
  EXPECT_NE(other.token(), server.token());
}

TEST_F(FrameServerTest, StopForgetsThePortAndThePageFilesAndDropsOpenConnections) {
  EXPECT_EQ(server.assetCount(), 3);
  QTcpSocket open;
  // This connection sends no request, so it stays open and idle until stop has to close it.
  open.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(open.waitForConnected(2000));
  // Gives the server time to accept the connection; otherwise stop might not know of it yet.
  settle();
  QCoro::waitFor(server.stop());
  // The socket may have closed already, and waitForDisconnected returns false in that case, so the
  // state is looked at first.
  EXPECT_TRUE(open.state() == QAbstractSocket::UnconnectedState || open.waitForDisconnected(2000));
  EXPECT_FALSE(server.port());
  EXPECT_EQ(server.assetCount(), 0);
  settle();
  QTcpSocket probe;
  // Uses the fixture's copy of the port, as the server no longer reports one.
  probe.connectToHost(QHostAddress::LocalHost, port);
  EXPECT_FALSE(probe.waitForConnected(2000));
}

TEST(FrameServerHandOff, AFrameIsHandedOnOnlyOnceItsAnswerHasGoneOut) {
  QTcpSocket client;
  // Three outcomes: empty while the callback has not run, false if it ran with no answer in sight,
  // true if the answer had reached the client.
  std::optional<bool> answerWasOut;
  // The callback runs on the loop the server answers on: were the answer still unwritten, no wait here could see it.
  ChimeHttpServer server{
      [&](std::int64_t, QByteArray) { answerWasOut = client.bytesAvailable() > 0 || client.waitForReadyRead(1000); },
      pageAsset};
  const quint16 port = QCoro::waitFor(server.start());
  client.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(client.waitForConnected(2000));
  // Written by hand on a raw socket so the callback can look for the answer on the same
  // connection. Content-Length is 4, the number of bytes in the body.
  client.write("POST /frame?tileId=3&token=" + server.token().toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1:" +
               QByteArray::number(port) + "\r\nContent-Length: 4\r\n\r\n" + QByteArray::fromHex("ffd8ffe0"));
  // Runs the loop in steps of 20 ms, about two seconds at most, and leaves as soon as the callback
  // has reported.
  for (int i = 0; i < 100 && !answerWasOut; ++i) korvella::chime::testing::spin(20);
  ASSERT_TRUE(answerWasOut);
  EXPECT_TRUE(*answerWasOut);
  EXPECT_TRUE(client.readAll().startsWith("HTTP/1.1 200"));
}

TEST(FrameServerStart, AMissingPageFileBindsNothing) {
  // The loader fails for one file and serves the others, so the empty port and the count of 0
  // below show that a partial load is not kept.
  ChimeHttpServer server{{}, [](const QString& key) -> QByteArray {
                           if (key.endsWith("amazon-chime-sdk.min.js")) throw std::runtime_error("gone");
                           return "x";
                         }};
  try {
    korvella::chime::testing::waitOrThrow(server.start());
    FAIL() << "start succeeded";
  } catch (const std::runtime_error& error) {
    // The message quotes the full asset key and ends with the loader's own error text.
    EXPECT_STREQ(error.what(),
                 "ChimeHttpServer: failed to load asset "
                 "\"packages/chime_bridge/assets/chime_web/amazon-chime-sdk.min.js\": gone");
  }
  EXPECT_FALSE(server.port());
  EXPECT_EQ(server.assetCount(), 0);
}

TEST(FrameServerStart, TheBuiltInPageFilesAreFound) {
  // With no loader passed, the server falls back to its built-in page files.
  ChimeHttpServer server{{}};
  EXPECT_NO_THROW(QCoro::waitFor(server.start()));
  EXPECT_EQ(server.assetCount(), 3);
}
