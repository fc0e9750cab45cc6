// Saving media over a loopback HTTP server: progress with and without a length, stalls, cancelling, the
// cached copy and the refused dialog; and the pill's text.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include "app/components/media/src/media_saver.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "tools/testing/await.h"

namespace korvella::components {
namespace {

// Answers GET /full/<name> with a length, /bare/<name> without one (closing at the end), /stall/<name> with
// a length and then silence after the first chunk.
class FileServer : public QObject {
 public:
  explicit FileServer(QByteArray body) : body_(std::move(body)) {
    // No port is given, so the system picks a free one and several servers can run in one test.
    // url() reads the chosen port back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        sockets_.append(s);
      }
    });
  }
  QString url(const QString& kind, const QString& name) const {
    return QStringLiteral("http://127.0.0.1:%1/%2/%3").arg(server_.serverPort()).arg(kind, name);
  }
  // Counts the answered requests, so a test can show that a save never reached the network.
  int requests = 0;

 private:
  void answer(QTcpSocket* s) {
    const QByteArray request = s->readAll();
    if (!request.contains("\r\n\r\n")) return;
    ++requests;
    // The request line is "GET /kind/name HTTP/1.1", so the second word is the path. value() gives
    // an empty array instead of failing if there is none.
    const QByteArray path = request.split(' ').value(1);
    const bool bare = path.startsWith("/bare/");
    const bool stall = path.startsWith("/stall/");
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    if (!bare) head += "Content-Length: " + QByteArray::number(body_.size()) + "\r\n";
    // Without a length the client can only learn the end of the body from the connection closing,
    // so this answer announces the close and the timer below carries it out.
    head += bare ? "Connection: close\r\n\r\n" : "\r\n";
    s->write(head);
    const int chunk = 64 * 1024;
    // The head promises the whole body but a single chunk follows, and the socket stays open. The
    // client therefore sees neither an end nor an error, just silence.
    if (stall) {
      s->write(body_.left(chunk));
      return;
    }
    auto* offset = new int(0);
    // The body goes out in 64 KB pieces, 2 ms apart, so that progress comes in steps: 300 KB takes
    // five, four full ones and a last one of 44 KB. The timer is a child of the socket and cannot
    // fire once the socket is gone.
    auto* timer = new QTimer(s);
    connect(timer, &QTimer::timeout, s, [this, s, offset, timer, bare] {
      s->write(body_.mid(*offset, chunk));
      *offset += chunk;
      if (*offset >= body_.size()) {
        timer->stop();
        delete offset;
        if (bare) s->disconnectFromHost();
      }
    });
    timer->start(2);
  }
  QTcpServer server_;
  QByteArray body_;
  QList<QPointer<QTcpSocket>> sockets_;
};

class MediaSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    l10n::setLanguage(l10n::Language::en);
    // Each test has its own cache folder, and the cachers are reset after the root changes so that
    // none carries on with the folder of an earlier test.
    bl::CacheStore::setRoot(dir.filePath("cache"));
    bl::resetCachersForTesting();
    saverPorts() = {};
    saverPorts().toast = [this](const QString& kind, const QString& text) { toasts << kind + ":" + text; };
    // The callbacks read the fixture's fields when called, so a test can change online or choose
    // between two saves without setting the ports again.
    saverPorts().online = [this] { return online; };
    saverPorts().saveFileDialog = [this](QString name) -> QCoro::Task<std::optional<QString>> {
      suggested << name;
      // An empty optional is the user dismissing the dialog. Otherwise the "out-" prefix tells the
      // chosen file apart from the name that was suggested.
      if (!choose) co_return std::nullopt;
      co_return dir.filePath("out-" + name);
    };
    // A short tick lets the stall test finish in a fraction of a second.
    saverPorts().tick = std::chrono::milliseconds(20);
  }
  // The callbacks capture this fixture, so the global ports must not outlive it.
  void TearDown() override { saverPorts() = {}; }

  VideoDownloadManager& manager() { return *VideoDownloadManager::instance(); }
  bool waitIdle(const QString& url) {
    return QTest::qWaitFor([&] { return !manager().running(url); }, 20000);
  }
  static QByteArray body(int size) {
    QByteArray b(size, Qt::Uninitialized);
    // A repeatable pattern (3, 10, 17 and so on, wrapping at 256), so a saved file can be compared
    // byte by byte with what was served.
    for (int i = 0; i < size; ++i) b[i] = char(i * 7 + 3);
    return b;
  }

  QTemporaryDir dir;
  QStringList toasts, suggested;
  bool online = true;
  bool choose = true;
};

QString saved() { return "success:" + l10n::tr().successfullySaved(); }
QString failed() { return "error:" + l10n::tr().saveFailed(); }
QString cancelled() { return "info:" + l10n::tr().savedCancelled(); }

TEST_F(MediaSaverTest, SavesWithProgressWithAndWithoutALength) {
  const QByteArray content = body(300 * 1024);
  FileServer server(content);
  for (const QString& kind : QStringList{QStringLiteral("full"), QStringLiteral("bare")}) {
    toasts.clear();
    const QString url = server.url(kind, kind + ".mp4");
    manager().saveMediaWithProgress(DownloadResources::video, url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager().lastPillState() != nullptr; }, 10000));
    QPointer<DownloadProgressState> state = manager().lastPillState();
    std::vector<std::pair<double, double>> seen;
    QObject::connect(state, &DownloadProgressState::progressChanged, [&] {
      seen.emplace_back(state->received(), state->total());
      // With no length the total is -1 throughout, so received never equals it and the size check
      // below applies to the "full" round alone.
      if (kind == QLatin1String("bare")) {
        EXPECT_TRUE(state->indeterminate());
      }
      // The whole length shows only once all of it is on disk.
      if (state->received() == state->total()) {
        EXPECT_EQ(QFileInfo(dir.filePath("out-" + kind + ".mp4")).size(), content.size());
      }
    });
    ASSERT_TRUE(waitIdle(url)) << kind.toStdString();
    ASSERT_FALSE(seen.empty());
    // The last report must cover the whole body in both rounds, even where no total was known to
    // measure it against.
    EXPECT_EQ(seen.back().first, double(content.size()));
    EXPECT_EQ(seen.back().second, kind == QLatin1String("full") ? double(content.size()) : -1.0);
    QFile out(dir.filePath("out-" + kind + ".mp4"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), content);
    // A video just written where the user chose is not asked for a second time.
    EXPECT_EQ(suggested.count(kind + ".mp4"), 1);
    EXPECT_EQ(toasts, QStringList{saved()});
    // Saving a video also fills the cache, under its address.
    EXPECT_TRUE(manager().getCacheFile(url));
  }
}

TEST_F(MediaSaverTest, SavingOverAnEarlierSaveLeavesTheCachedCopies) {
  // The second body differs in length and, through toUpper(), in some of its bytes, so neither can
  // be mistaken for the other.
  const QByteArray first = body(200 * 1024), second = body(100 * 1024).toUpper();
  FileServer one(first), two(second);
  // The servers have different ports, so these are two addresses with two cache entries, yet both
  // suggest same.mp4 and are saved to one path.
  const QString a = one.url("full", "same.mp4"), b = two.url("full", "same.mp4");
  const QString out = dir.filePath("out-same.mp4");
  for (const QString& url : {a, b}) {
    manager().saveMediaWithProgress(DownloadResources::video, url);
    ASSERT_TRUE(waitIdle(url));
  }
  auto readAll = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  EXPECT_EQ(readAll(out), second);
  ASSERT_TRUE(manager().getCacheFile(a));
  // Overwriting the user's file must not reach the first cached copy, and removing that file below
  // must not take the second one with it. Both would break if the cache merely pointed at the
  // saved file.
  EXPECT_EQ(readAll(*manager().getCacheFile(a)), first);
  ASSERT_TRUE(QFile::remove(out));
  ASSERT_TRUE(manager().getCacheFile(b));
  EXPECT_EQ(readAll(*manager().getCacheFile(b)), second);
  EXPECT_EQ(toasts, (QStringList{saved(), saved()}));
}

TEST_F(MediaSaverTest, StalledTransferFailsOnceAndDropsItsFile) {
  FileServer server(body(1024 * 1024));
  // Three ticks of 20 ms without new bytes are enough to give up, so the save fails about 60 ms
  // after the first chunk.
  saverPorts().stallTicks = 3;
  const QString url = server.url("stall", "s.png");
  manager().saveMediaWithProgress(DownloadResources::image, url);
  // Waits for the first bytes, so that what follows is a stall in mid-transfer and not a failure
  // to connect.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return manager().lastPillState() && manager().lastPillState()->received() > 0; }, 10000));
  ASSERT_TRUE(waitIdle(url));
  // Ten more ticks, in which a watchdog left running would show a second toast.
  QTest::qWait(200);
  EXPECT_EQ(toasts, QStringList{failed()});
  EXPECT_FALSE(QFile::exists(dir.filePath("out-s.png")));
  EXPECT_EQ(manager().pill(), nullptr);
}

TEST_F(MediaSaverTest, CancelDeletesThePartialFileAndIsTheOnlyToast) {
  FileServer server(body(1024 * 1024));
  const QString url = server.url("stall", "c.png");
  manager().saveMediaWithProgress(DownloadResources::image, url);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return manager().lastPillState() && manager().lastPillState()->received() > 0; }, 10000));
  ASSERT_TRUE(QFile::exists(dir.filePath("out-c.png")));
  emit manager().lastPillState()->cancelRequested();
  // No events are processed between the signal and these checks, so the save has to be ended and
  // its file removed before emit returns.
  EXPECT_FALSE(manager().running(url));
  EXPECT_FALSE(QFile::exists(dir.filePath("out-c.png")));
  QTest::qWait(300);  // beyond several watchdog ticks
  EXPECT_EQ(toasts, QStringList{cancelled()});

  // With no save running the toast still shows.
  toasts.clear();
  manager().cancelSave(QStringLiteral("http://127.0.0.1:1/none.png"));
  EXPECT_EQ(toasts, QStringList{cancelled()});
}

TEST_F(MediaSaverTest, ValidCacheNeedsNoDownload) {
  FileServer server(body(1000));
  const QString image = server.url("full", "cached.png");
  const QString video = server.url("full", "cached.mp4");
  QFile src(dir.filePath("src"));
  ASSERT_TRUE(src.open(QIODevice::WriteOnly));
  src.write("cached bytes");
  src.close();
  // The entries are put in by hand under the server's addresses, with bytes the server does not
  // hold, so the content of the saved file tells which source was used.
  bl::fileCacher().putFileStream(image, src.fileName());
  bl::fileCacher().putFileStream(video, src.fileName());

  QPointer<DownloadProgressState> before = manager().lastPillState();
  testing::run([&] { return manager().saveImage(image, {}); });
  QFile out(dir.filePath("out-cached.png"));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll(), QByteArray("cached bytes"));
  // saveImage says nothing when it succeeds from the cache, while saveVideo below reports the save
  // itself.
  EXPECT_TRUE(toasts.isEmpty());
  testing::run([&] { return manager().saveVideo(video, {}); });
  EXPECT_EQ(toasts, QStringList{saved()});
  EXPECT_EQ(server.requests, 0);
  // No new progress state was made, so a save from the cache shows no pill.
  EXPECT_EQ(manager().lastPillState(), before);
}

TEST_F(MediaSaverTest, RefusedDialogAndNoNetwork) {
  FileServer server(body(1000));
  choose = false;
  const QString url = server.url("full", "x.png");
  manager().saveMediaWithProgress(DownloadResources::image, url);
  ASSERT_TRUE(waitIdle(url));
  QTest::qWait(50);
  EXPECT_EQ(toasts, QStringList{cancelled()});
  EXPECT_EQ(manager().pill(), nullptr);
  // The dialog comes before the transfer: a refusal costs no request.
  EXPECT_EQ(server.requests, 0);

  toasts.clear();
  choose = true;
  online = false;
  suggested.clear();
  // The network is checked earlier still, so without it the user is not asked for a name that
  // could not be used.
  manager().saveMediaWithProgress(DownloadResources::image, url);
  QTest::qWait(50);
  EXPECT_EQ(toasts, QStringList{"error:" + l10n::tr().noNetworkAvailable()});
  EXPECT_TRUE(suggested.isEmpty());
  EXPECT_FALSE(manager().running(url));
}

TEST_F(MediaSaverTest, CapturedPictureIsWrittenAsPngWhereChosen) {
  QQuickWindow window;
  window.resize(120, 80);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nRectangle { width: 120; height: 80; color: \"#FF0000\" }", QUrl());
  // setParentItem() places the item in the window's scene but does not take ownership. The pointer
  // is declared after the window and the engine, so the item is destroyed before either of them.
  std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
  ASSERT_TRUE(item);
  item->setParentItem(window.contentItem());
  window.show();
  // The picture is taken from what the window renders, so it has to be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  testing::run([&] { return ImageSaveUtils::savePhoto(std::nullopt, item.get()); });
  ASSERT_EQ(suggested.size(), 1);
  EXPECT_TRUE(suggested.front().endsWith(".png"));
  const QImage png(dir.filePath("out-" + suggested.front()), "PNG");
  ASSERT_FALSE(png.isNull());
  // The middle is found from the image's own size, because a screen with a higher pixel ratio can
  // give more than 120 x 80 pixels.
  EXPECT_EQ(png.pixelColor(png.width() / 2, png.height() / 2), QColor("#FF0000"));
  EXPECT_EQ(toasts, QStringList{saved()});

  // A cancelled dialog writes nothing.
  choose = false;
  toasts.clear();
  testing::run([&] { return ImageSaveUtils::savePhoto(std::nullopt, item.get()); });
  EXPECT_EQ(toasts, QStringList{cancelled()});
}

TEST(MediaSaver, SuggestedNames) {
  EXPECT_EQ(VideoDownloadManager::suggestedFileName("https://cdn.example/a/b/my%20clip.mp4?x=1"), "my clip.mp4");
  // The last part of the path is percent-decoded before it is judged: %2E%2E becomes "..", %2F a
  // slash and %5C a backslash. Such names, like an empty one, could point outside the chosen
  // folder or name no file, so a generated name replaces them.
  for (const char* unsafe : {"https://cdn.example/a/", "https://cdn.example/a/..", "https://cdn.example/a/%2E%2E",
                             "https://cdn.example/a/x%2Fy.png", "https://cdn.example/a/x%5Cy.png"}) {
    const QString name = VideoDownloadManager::suggestedFileName(unsafe);
    EXPECT_TRUE(name.startsWith("korvella_")) << unsafe << " -> " << name.toStdString();
  }
}

TEST(DownloadProgressBar, Text) {
  // A megabyte is 1048576 bytes here: 2621440 is 2.5MB, and 40% of 6553600. The percentage is cut,
  // not rounded, so 999 of 1000 reads 99% and 100% waits for the last byte. A total of -1 drops
  // the percentage and leaves the ratio at 0.
  struct Case {
    double received, total;
    const char* text;
    double ratio;
    bool indeterminate;
  };
  const Case cases[] = {
      {0, 100, "Downloading 0.0MB/0%", 0, false},         {1048576, 2097152, "Downloading 1.0MB/50%", 0.5, false},
      {999, 1000, "Downloading 0.0MB/99%", 0.999, false}, {2621440, 6553600, "Downloading 2.5MB/40%", 0.4, false},
      {3 * 1048576, -1, "Downloading 3.0MB", 0, true},
  };
  l10n::setLanguage(l10n::Language::en);
  for (const Case& c : cases) {
    const DownloadProgressLook look = downloadProgressLook(c.received, c.total);
    EXPECT_EQ(look.text.toStdString(), c.text);
    EXPECT_NEAR(look.ratio, c.ratio, 1e-9);
    EXPECT_EQ(look.indeterminate, c.indeterminate);
  }
}

}  // namespace
}  // namespace korvella::components
