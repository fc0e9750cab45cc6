/*
 * Checks how an image address is derived and how AppImage loads, retries, caches, decodes and
 * draws a picture. The address tests are plain calls with fixed numbers. The others share a
 * fixture that points AppImage's static hooks at a local fake service, a temporary cache directory
 * and a scheduler that records delays instead of waiting them out. A test sets a route or a file,
 * puts an item in the window, runs the event loop until the item is Ready or Error, then checks
 * pixels, requests and delays. The hooks are process-wide, so SetUp must install them before an
 * item is made and TearDown takes back those that refer to the fixture.
 */
#include <gtest/gtest.h>
#include <QtCore/QThreadPool>
#include <QtCore/QSemaphore>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGNode>
#include <QtTest/QTest>

#include "business_layer/src/storage/file_cache_manager.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/app_image_address.h"
#include "kvl_design/src/components/image/media_image_cache.h"
#include "tools/fake_service/fake_service.h"

namespace korvella::design {
namespace {

namespace ia = image_address;
const QString kBase = QStringLiteral("https://cdn.korvella.test/");
const QString kSecond = QStringLiteral("https://cdn2.korvella.test/");

TEST(ImageAddress, DerivedAddresses) {
  struct Case {
    const char* name;
    ImageAddressInput in;
    double dpr;
    // An empty address gives an empty string, while nullopt means the text is refused as an
    // address, so the two results must stay distinct.
    std::optional<QString> want;
  };
  // The size part goes between these two pieces: width 100 at ratio 1.5 puts ",w_150" there, and
  // with both sides unbounded the pieces meet directly.
  const QString q = QStringLiteral("?x-bce-process=image/resize,m_lfit");
  const QString tail = QStringLiteral(",limit_1/format,f_auto");
  // Sizes are multiplied by the ratio and then cut, not rounded: 33.3 * 1.5 = 49.95 gives w_49. A
  // cdnSize replaces both sides, so {350, none} at 1.5 gives w_525 and no height, although the
  // item is 40 by 40.
  const std::vector<Case> cases{
      {"key, width, ratio 1.5", {.url = "images/a.png", .width = 100}, 1.5,
       kBase + "images/a.png" + q + ",w_150" + tail},
      {"another host", {.url = "https://other.test/a.png", .width = 100}, 1.5, "https://other.test/a.png"},
      {"second host is resized", {.url = kSecond + "b.png", .width = 10, .height = 20}, 2,
       kSecond + "b.png" + q + ",w_20,h_40" + tail},
      {"origin", {.url = "images/a.png", .width = 100, .origin = true}, 1.5, kBase + "images/a.png"},
      {"bounds when no size, unbounded side left out", {.url = "k", .maxWidth = 300}, 1, kBase + "k" + q + ",w_300" + tail},
      {"both unbounded", {.url = "k"}, 1, kBase + "k" + q + tail},
      {"cdnSize (350, none) wins over the size", {.url = "k", .width = 40, .height = 40, .cdnSize = {{350, {}}}}, 1.5,
       kBase + "k" + q + ",w_525" + tail},
      {"width truncated", {.url = "k", .width = 33.3}, 1.5, kBase + "k" + q + ",w_49" + tail},
      {"empty", {.url = ""}, 1, QString()},
      {"a service text naming a file", {.url = "/etc/hosts", .width = 10}, 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ia::derive(c.in, c.dpr, kBase, kSecond), c.want) << c.name;
}

TEST(ImageAddress, ContainSizeAndRetryDelays) {
  // The first argument is the box, the second the picture. A picture that fits keeps its size; a
  // larger one shrinks by the tighter side: 200x400 in 100x300 has factors 0.5 and 0.75, so 0.5
  // applies and gives 100x200.
  EXPECT_EQ(ia::getContainSize({200, 200}, {100, 50}), QSizeF(100, 50));
  EXPECT_EQ(ia::getContainSize({200, 200}, {400, 100}), QSizeF(200, 50));
  EXPECT_EQ(ia::getContainSize({100, 300}, {200, 400}), QSizeF(100, 200));
  // The first retry is immediate, then the delay doubles from 400 at the middle random value 0.5.
  // The random value spreads it: 0.0 gives 300 instead of 400, and a value just under 1 turns 800
  // into 999.
  EXPECT_EQ(ia::retryDelayMs(0, 0.9), 0);
  EXPECT_EQ(ia::retryDelayMs(1, 0.5), 400);
  EXPECT_EQ(ia::retryDelayMs(2, 0.5), 800);
  EXPECT_EQ(ia::retryDelayMs(1, 0.0), 300);
  EXPECT_EQ(ia::retryDelayMs(2, 0.999999), 999);
  // Doubling would give 400 * 32 = 12800 here, so the cap of 10000 applies. Attempt 40 checks that
  // a very large count stays at the cap rather than overflowing.
  EXPECT_EQ(ia::retryDelayMs(6, 0.5), 10000);
  EXPECT_EQ(ia::retryDelayMs(40, 0.5), 10000);
}

// Encodes an 8 by 8 picture of one colour in memory, used both as a served body and as file
// content. It is smaller than the 40 by 40 items, so reading pixel 20,20 of a loaded image also
// shows that it was scaled to the box.
QByteArray png(QColor color) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class AppImageLoad : public ::testing::Test {
 protected:
  // The cache root is set before the cachers are reset and the image cacher is asked for, so that
  // the cache works in this test's directory. A failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    bl::CacheStore::setRoot(dir.path());
    bl::resetCachersForTesting();
    cache = std::make_unique<MediaImageCache>(bl::imageCacher());
    AppImage::setImageCacher(cache.get());
    ASSERT_TRUE(service.start());
    base = service.httpUrl().toString() + "/";
    AppImage::setCdnUrl(base);
    // The middle value makes the retry delays exact: 400, 800, 1600 and so on.
    AppImage::setRandomSource([] { return 0.5; });
    // Notes the delay and posts the retry to the event loop at once, so even a 10000 ms step costs
    // no time. With the item as context, Qt drops the posted call if the item is destroyed first.
    AppImage::setRetryScheduler([this](int delay, QObject* context, std::function<void()> run) {
      delays.push_back(delay);
      QMetaObject::invokeMethod(context, std::move(run), Qt::QueuedConnection);
    });
    window.resize(200, 200);
    window.show();
  }
  // Runs after the items local to the test body are gone but before the fixture's members are
  // destroyed, so the static cacher pointer and the scheduler's captured this are cleared while
  // both are still valid.
  void TearDown() override {
    AppImage::setImageCacher(nullptr);
    AppImage::setRetryScheduler({});
    AppImage::setRandomSource({});
    bl::resetCachersForTesting();
  }
  // The caller owns the item, since setParentItem only places it in the scene. Size and radius are
  // set before the address, and the item joins the window last.
  std::unique_ptr<AppImage> image(const QString& url, QSizeF size = {40, 40}, qreal radius = 0) {
    auto item = std::make_unique<AppImage>();
    item->setSize(size);
    item->setRadius(radius);
    item->setUrl(url);
    item->setParentItem(window.contentItem());
    return item;
  }
  // True on Error as well as Ready, so a test must still check which one it got; false only after
  // 5 seconds without either.
  bool settle(AppImage& item) {
    return QTest::qWaitFor([&] { return item.status() == AppImage::Status::Ready || item.status() == AppImage::Status::Error; }, 5000);
  }
  QString resized(const QString& key, int w, int h) { return ia::getCdnUrl(base + key, h, w); }

  // Members are destroyed in reverse order, so the window goes first and the directory outlives
  // the cache built on it.
  QTemporaryDir dir;
  std::unique_ptr<MediaImageCache> cache;
  fake::FakeService service;
  QString base;
  std::vector<int> delays;
  QQuickWindow window;
};

TEST_F(AppImageLoad, DownloadsTheResizedCopyOnceAndKeepsItWhereTheLookUpFindsIt) {
  service.route("GET", "/images/a.png", fake::Answer{.body = png(Qt::red)});
  auto first = image("images/a.png");
  ASSERT_TRUE(settle(*first));
  EXPECT_EQ(first->status(), AppImage::Status::Ready);
  auto got = service.requests("GET", "/images/a.png");
  ASSERT_EQ(got.size(), 1u);
  // The 40 by 40 item asks for its own size, which is the result for a device pixel ratio of 1.
  EXPECT_EQ(got[0].queryValue("x-bce-process"), "image/resize,m_lfit,w_40,h_40,limit_1/format,f_auto");
  EXPECT_EQ(got[0].header("accept"), AppImage::kAccept);
  EXPECT_EQ(first->image().pixelColor(20, 20), QColor(Qt::red));

  auto second = image("images/a.png");
  ASSERT_TRUE(settle(*second));
  EXPECT_EQ(second->status(), AppImage::Status::Ready);
  EXPECT_EQ(service.requests().size(), 1u) << "a cached address is not asked again";
}

// One picture on many rows at once (an author's avatar, the default banner on every card): each copy loads it,
// and every one shows it.
TEST_F(AppImageLoad, CopiesOfOnePictureLoadingTogetherAllShowIt) {
  service.route("GET", "/images/same.png", fake::Answer{.body = png(Qt::red)});
  // The decoding threads are busy until every copy has its answer, as on a screen full of pictures.
  auto* pool = QThreadPool::globalInstance();
  // With one thread allowed and that thread held by the semaphore, further pool work queues up
  // until the release. The old limit is kept because the pool is shared by the whole process.
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  QSemaphore busy;
  pool->start([&busy] { busy.acquire(); });
  std::vector<std::unique_ptr<AppImage>> copies;
  for (int i = 0; i < 6; ++i) copies.push_back(image("images/same.png"));
  // EXPECT and not ASSERT: returning early here would leave the pool's task waiting on a semaphore
  // that no longer exists.
  EXPECT_TRUE(QTest::qWaitFor([&] { return service.requests("GET", "/images/same.png").size() == 6; }, 10000));
  QTest::qWait(100);
  busy.release();
  for (auto& copy : copies) ASSERT_TRUE(settle(*copy));
  pool->setMaxThreadCount(threads);
  for (auto& copy : copies) {
    EXPECT_EQ(copy->status(), AppImage::Status::Ready);
    EXPECT_EQ(copy->image().pixelColor(20, 20), QColor(Qt::red));
  }
}

TEST_F(AppImageLoad, TheStoredCopyIsUsedWhenOnlyItIsCached) {
  // Stored under the plain address, without the resize query the item would ask for, so source()
  // shows which copy was used.
  bl::imageCacher().putFile(base + "images/b.png", png(Qt::blue));
  auto item = image("images/b.png");
  ASSERT_TRUE(settle(*item));
  EXPECT_EQ(item->status(), AppImage::Status::Ready);
  EXPECT_EQ(item->source(), base + "images/b.png");
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(AppImageLoad, CornersAreCutIntoThePixels) {
  service.route("GET", "/images/r.png", fake::Answer{.body = png(Qt::green)});
  auto item = image("images/r.png", {40, 40}, 20);
  ASSERT_TRUE(settle(*item));
  // With radius 20 on a 40 by 40 box the cut leaves a circle; pixel 1,1 lies about 26 from the
  // centre, outside it.
  EXPECT_EQ(item->image().pixelColor(1, 1).alpha(), 0);
  EXPECT_EQ(item->image().pixelColor(20, 20), QColor(Qt::green));

  // Only the corners asked for: a block's top-left cell keeps its three inner corners square.
  service.route("GET", "/images/c.png", fake::Answer{.body = png(Qt::green)});
  auto corner = image("images/c.png", {40, 40}, 20);
  corner->setRoundedCorners(AppImage::TopLeft);
  ASSERT_TRUE(settle(*corner));
  EXPECT_EQ(corner->image().pixelColor(1, 1).alpha(), 0);
  for (const QPoint p : {QPoint(38, 1), QPoint(1, 38), QPoint(38, 38)})
    EXPECT_EQ(corner->image().pixelColor(p), QColor(Qt::green)) << p.x() << "," << p.y();
}

TEST_F(AppImageLoad, DroppedConnectionsRetryWithGrowingDelaysUntilItLoads) {
  int calls = 0;
  service.route("GET", "/images/d.png", [&](const fake::Request&) {
    // The first ten requests are dropped and the eleventh is answered, so there are at most ten
    // retries of ours.
    return ++calls <= 10 ? fake::Answer{.dropConnection = true} : fake::Answer{.body = png(Qt::red)};
  });
  auto item = image("images/d.png");
  ASSERT_TRUE(QTest::qWaitFor([&] { return item->status() == AppImage::Status::Ready; }, 10000));
  // Qt may send a GET again once by itself when a kept-alive connection drops, so count our retries.
  ASSERT_GE(delays.size(), 7u);
  // Only as many entries as were recorded are compared. The minimum of seven makes the comparison
  // reach the first capped delay.
  const std::vector<int> want{0, 400, 800, 1600, 3200, 6400, 10000, 10000, 10000, 10000};
  EXPECT_EQ(delays, std::vector<int>(want.begin(), want.begin() + delays.size()));
  EXPECT_EQ(item->retryCount(), int(delays.size()));
}

TEST_F(AppImageLoad, NotFoundShowsThePlaceholderAndIsNotRetried) {
  service.route("GET", "/images/missing.png", fake::Answer{.status = 404});
  auto item = image("images/missing.png");
  ASSERT_TRUE(settle(*item));
  // Gives a wrongly posted retry time to run and show up as a second request.
  QTest::qWait(50);
  EXPECT_EQ(item->status(), AppImage::Status::Error);
  EXPECT_TRUE(delays.empty());
  EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(AppImageLoad, AServiceTextNamingAFileIsNeverRead) {
  QFile secret(dir.filePath("secret.png"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write(png(Qt::red));
  secret.close();
  auto fromService = image(secret.fileName());
  ASSERT_TRUE(settle(*fromService));
  EXPECT_EQ(fromService->status(), AppImage::Status::Error);
  EXPECT_TRUE(fromService->image().isNull());

  // The same path given through setFile loads, so the refusal above depends on how the path
  // arrives, not on the file.
  auto typed = std::make_unique<AppImage>();
  typed->setSize({40, 40});
  typed->setFile(secret.fileName());
  typed->setParentItem(window.contentItem());
  ASSERT_TRUE(settle(*typed));
  EXPECT_EQ(typed->status(), AppImage::Status::Ready);
  EXPECT_TRUE(service.requests().empty());
}

// Pictures decoded once are kept for the next copy of the same file and box, but a file written again since is read
// again: the image store replaces a picture's file in place.
TEST_F(AppImageLoad, AFileWrittenAgainShowsItsNewPicture) {
  const QString path = dir.filePath("again.png");
  // The modification time is set explicitly, so the second write differs by a full second however
  // fast the test runs. The lambda returns void because ASSERT needs it, and a failure leaves only
  // the lambda.
  auto write = [&](QColor color, const QDateTime& at) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png(color));
    ASSERT_TRUE(f.setFileTime(at, QFileDevice::FileModificationTime));
  };
  auto show = [&] {
    auto item = std::make_unique<AppImage>();
    item->setSize({40, 40});
    item->setFile(path);
    item->setParentItem(window.contentItem());
    return item;
  };
  const QDateTime at = QDateTime::currentDateTime().addSecs(-60);
  write(Qt::red, at);
  auto first = show();
  ASSERT_TRUE(settle(*first));
  auto second = show();
  ASSERT_TRUE(settle(*second));
  EXPECT_EQ(second->image().pixelColor(20, 20), QColor(Qt::red));
  write(Qt::blue, at.addSecs(1));
  auto third = show();
  ASSERT_TRUE(settle(*third));
  EXPECT_EQ(third->image().pixelColor(20, 20), QColor(Qt::blue));
}

// A picture taller than one strip of the software scene: every row lands where it is, none doubled or left out.
TEST_F(AppImageLoad, ATallPictureIsDrawnRowForRow) {
  const QString path = dir.filePath("tall.png");
  // The height stays below 256, so the red channel equals the row number and each row has its own
  // colour. The item has the picture's exact size, so rows compare one to one.
  QImage source(50, 250, QImage::Format_RGB32);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) source.setPixelColor(x, y, QColor(y % 256, (y * 7) % 256, 100));
  ASSERT_TRUE(source.save(path));
  window.resize(100, 300);
  auto item = std::make_unique<AppImage>();
  item->setSize({50, 250});
  item->setFile(path);
  item->setParentItem(window.contentItem());
  ASSERT_TRUE(settle(*item));
  const QImage drawn = window.grabWindow();
  for (int y = 0; y < source.height(); ++y)
    ASSERT_EQ(drawn.pixelColor(25, y), source.pixelColor(25, y)) << "row " << y;
}

// A picture that grows taller while shown: the strips added under the software scene have their picture before
// they join it (the scene read a strip without one and crashed the client).
TEST_F(AppImageLoad, APictureGrowingTallerWhileShownIsDrawnWhole) {
  const QString path = dir.filePath("grows.png");
  QImage source(50, 250, QImage::Format_RGB32);
  source.fill(QColor(30, 40, 100));
  ASSERT_TRUE(source.save(path));
  window.resize(100, 300);
  auto item = std::make_unique<AppImage>();
  item->setSize({50, 60});
  item->setFile(path);
  item->setParentItem(window.contentItem());
  ASSERT_TRUE(settle(*item));
  // Draws the item once at height 60, so the next grab has to extend an existing node rather than
  // build a new one; row 240 lies well below the old edge.
  window.grabWindow();
  item->setSize({50, 250});
  const QImage drawn = window.grabWindow();
  EXPECT_EQ(drawn.pixelColor(25, 240), QColor(30, 40, 100));
}

// Rows hide their picture until it has an address: a hidden image builds no box, and draws it once shown.
class PaintProbe : public AppImage {
 public:
  // Holds the result of the latest updatePaintNode call, and stays false if the scene graph has
  // not called it.
  bool drew = false;

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override {
    QSGNode* node = AppImage::updatePaintNode(old, data);
    drew = node != nullptr;
    return node;
  }
};

TEST_F(AppImageLoad, AHiddenImageBuildsNoBoxUntilShown) {
  PaintProbe item;
  item.setSize({40, 40});
  item.setPlaceholderColor(Qt::red);
  item.setVisible(false);
  item.setParentItem(window.contentItem());
  window.grabWindow();
  EXPECT_FALSE(item.drew);
  item.setVisible(true);
  const QImage drawn = window.grabWindow();
  EXPECT_TRUE(item.drew);
  EXPECT_EQ(drawn.pixelColor(20, 20), QColor(Qt::red));
}

TEST_F(AppImageLoad, ARetryWaitsWhileTheImageIsHidden) {
  std::function<void()> pending;
  // Replaces the fixture's scheduler and keeps the retry, so the test can hide the item before
  // running it.
  AppImage::setRetryScheduler([&](int, QObject*, std::function<void()> run) { pending = std::move(run); });
  service.route("GET", "/images/h.png", fake::Answer{.dropConnection = true});
  auto item = image("images/h.png");
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(pending); }, 10000));
  item->setVisible(false);
  // Taken as a baseline rather than assumed to be 1, because Qt may itself have sent the dropped
  // GET again.
  const size_t asked = service.requests().size();
  pending();
  QTest::qWait(50);
  EXPECT_EQ(item->retryCount(), 0);
  EXPECT_EQ(service.requests().size(), asked);
}

}  // namespace
}  // namespace korvella::design
