// The video wrapper against the fake storage holding, serving or refusing the file, with the program's
// own player behind it.
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include "app/components/media/src/media_gallery.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "business_layer/src/video/cached_video_player_controller.h"
#include "tools/fake_service/demo_data.h"
#include "tools/testing/log_capture.h"

namespace korvella::components {
namespace {

using bl::CachedVideoPlayerController;
using korvella::testing::await;

class CachedVideoTest : public bl::testing::StorageWorld {
 protected:
  void SetUp() override {
    StorageWorld::SetUp();
    native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
    installCachedVideoPlayer();
  }
  // A disposed wrapper and its player go on a later event turn, which the last test of a run never gets; one left
  // behind keeps its pipeline's threads loading plugins into the process's exit.
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StorageWorld::TearDown();
  }
  // The demo's two-second H.264 clip.
  static QByteArray clip() {
    const QByteArray bytes = fake::demoClipMp4();
    EXPECT_FALSE(bytes.isEmpty()) << "gst-launch-1.0 with x264enc (gstreamer1.0-plugins-ugly) is needed";
    return bytes;
  }
  QUrl publish(const QByteArray& bytes, const QString& name) {
    return await(bl::FileUploader::uploadBytes(bytes, bl::UploadPath::attachment, {}, {}, name));
  }
  // Runs the event loop until `done` holds or a few seconds passed.
  static bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 8000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
};

TEST_F(CachedVideoTest, CallsMadeBeforeTheFileArrivesReachThePlayerInOrder) {
  const QUrl address = publish(clip(), "held.mp4");
  fake.setHeldKeys("held.mp4");
  auto* c = CachedVideoPlayerController::networkUrl(address);
  int told = 0;
  QObject::connect(c, &CachedVideoPlayerController::readyChanged, [&] { ++told; });
  (void)c->initialize();
  (void)c->setVolume(0.25);
  (void)c->play();
  (void)c->pause();
  ASSERT_TRUE(spinUntil([&] { return fake.heldCount() == 1; }));
  EXPECT_FALSE(c->isReady());
  EXPECT_EQ(c->value(), bl::VideoPlayerValue{});

  fake.releaseHeld();
  ASSERT_TRUE(spinUntil([&] { return c->value().initialized; }));
  EXPECT_EQ(told, 1);
  EXPECT_DOUBLE_EQ(c->value().volume, 0.25);
  // The pause issued after the play came last: the video ends paused.
  QTest::qWait(300);
  EXPECT_FALSE(c->value().playing);
  EXPECT_NEAR(c->value().durationMs, 2000, 100);
  await(c->dispose());
}

TEST_F(CachedVideoTest, PlayAfterTheFetchStartsThePlayer) {
  auto* c = CachedVideoPlayerController::networkUrl(publish(clip(), "plays.mp4"));
  await(c->initialize());
  ASSERT_TRUE(c->value().initialized);
  await(c->play());
  EXPECT_TRUE(spinUntil([&] { return c->value().playing; }));
  await(c->dispose());
}

// A video still open as the event loop ends: its player goes in the pass that follows aboutToQuit, with no turn of
// ours, so the disposal the window starts after the loop has nothing left to wait for; one still fetching then makes
// no player.
TEST_F(CachedVideoTest, TheEventLoopsEndLetsGoOfThePlayersWithoutATurn) {
  auto* playing = CachedVideoPlayerController::networkUrl(publish(clip(), "open-at-quit.mp4"));
  await(playing->initialize());
  await(playing->play());
  const QUrl held = publish(clip(), "fetching-at-quit.mp4");
  fake.setHeldKeys("fetching-at-quit.mp4");
  QPointer<CachedVideoPlayerController> fetching = CachedVideoPlayerController::networkUrl(held);
  ASSERT_TRUE(spinUntil([&] { return fake.heldCount() == 1; }));
  QPointer<QObject> player = playing->player();
  ASSERT_TRUE(player);

  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
  EXPECT_FALSE(player);
  EXPECT_EQ(playing->player(), nullptr);
  QCoro::Task<> disposal = playing->dispose();
  EXPECT_TRUE(disposal.isReady());

  fake.releaseHeld();
  ASSERT_TRUE(spinUntil([&] { return fetching && !fetching->fetchPending(); }));
  EXPECT_EQ(fetching->player(), nullptr);
  EXPECT_FALSE(fetching->isReady());
  await(fetching->dispose());
}

TEST_F(CachedVideoTest, DisposingWhileTheFetchIsPendingLeavesNoPlayerAndTellsNoOne) {
  const QUrl address = publish(clip(), "gone.mp4");
  fake.setHeldKeys("gone.mp4");
  QPointer<CachedVideoPlayerController> c = CachedVideoPlayerController::networkUrl(address);
  int told = 0;
  QObject::connect(c, &CachedVideoPlayerController::readyChanged, [&] { ++told; });
  (void)c->play();
  bool disposed = false;
  [](CachedVideoPlayerController* c, bool* disposed) -> QCoro::Task<> {
    co_await c->dispose();
    *disposed = true;
  }(c, &disposed);
  EXPECT_TRUE(c->isDisposed());
  ASSERT_TRUE(spinUntil([&] { return fake.heldCount() == 1; }));
  EXPECT_FALSE(disposed);
  fake.releaseHeld();
  ASSERT_TRUE(spinUntil([&] { return c.isNull(); }));
  EXPECT_TRUE(disposed);
  EXPECT_EQ(told, 0);
}

TEST_F(CachedVideoTest, AnEncryptedConversationsPlainVideoStillPlays) {
  auto* c = CachedVideoPlayerController::networkUrl(publish(clip(), "plain.mp4"), QStringLiteral("c2VjcmV0LWtleQ=="));
  await(c->initialize());
  EXPECT_TRUE(c->isReady());
  EXPECT_TRUE(c->value().initialized);
  await(c->dispose());
}

TEST_F(CachedVideoTest, AFailedFetchIsLoggedWithoutItsAddressAndLeavesCallsWithoutEffect) {
  korvella::testing::LogCapture logs;
  QUrl missing = fake.url();
  missing.setPath(QStringLiteral("/nowhere/clip.mp4"));
  missing.setQuery(QStringLiteral("X-Amz-Signature=deadbeef"));
  auto* c = CachedVideoPlayerController::networkUrl(missing, QStringLiteral("c2VjcmV0LWtleQ=="));
  await(c->initialize());
  await(c->play());
  EXPECT_FALSE(c->isReady());
  EXPECT_EQ(c->value(), bl::VideoPlayerValue{});
  EXPECT_TRUE(logs.contains("CryptoCacheManager 获取视频文件失败，尝试通用缓存回退: "));
  EXPECT_TRUE(logs.contains("视频缓存/解密失败："));
  EXPECT_TRUE(logs.contains(bl::loggableAddress(missing).toStdString()));
  EXPECT_FALSE(logs.contains("deadbeef"));
  EXPECT_FALSE(logs.contains("c2VjcmV0LWtleQ"));
  EXPECT_FALSE(logs.contains("/nowhere/clip.mp4"));
  await(c->dispose());
}

TEST_F(CachedVideoTest, APickedFileIsReadyAtOnce) {
  const QString path = dir.filePath("picked.mp4");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(clip());
  f.close();
  auto* c = CachedVideoPlayerController::file(path);
  EXPECT_TRUE(c->isReady());
  EXPECT_FALSE(c->fetchPending());
  await(c->initialize());
  EXPECT_TRUE(c->value().initialized);
  await(c->dispose());
}

}  // namespace
}  // namespace korvella::components
