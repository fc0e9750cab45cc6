/*
 * Checks how PictureLoader shares, crops and reports pictures fetched over HTTP from a fake
 * service. A request returns its present status at once and takes an owner object and a callback;
 * each test runs the event loop until the callback fires, then asks again to read the result. The
 * loader's state is static and outlives a test, so the fixture clears it before and after. The
 * service's request log shows whether a second answer needed another fetch.
 */
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtTest/QTest>

#include <memory>

#include "kvl_design/src/components/painted/picture_loader.h"
#include "tools/fake_service/fake_service.h"

namespace korvella::design {
namespace {

// 300 x 100: red, green and blue thirds. Cropped to fill a square it keeps the green middle only.
QByteArray thirds() {
  QImage image(300, 100, QImage::Format_RGB32);
  image.fill(Qt::green);
  // Paints columns 0-99 red and 200-299 blue, leaving 100-199 green. PNG is lossless, so the
  // colours can be compared exactly later.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      image.setPixelColor(x, y, Qt::red);
      image.setPixelColor(x + 200, y, Qt::blue);
    }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class PictureLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    PictureLoader::clear();
    // A fatal failure here makes gtest skip the test body, so no test waits on a service that is
    // not running.
    ASSERT_TRUE(service.start());
  }
  // Runs before the fixture's members are destroyed, so the loader is cleared while the engine
  // still exists.
  void TearDown() override { PictureLoader::clear(); }
  QUrl address(const char* path) const { return QUrl(service.httpUrl().toString() + path); }

  fake::FakeService service;
  QQmlEngine engine;
};

TEST_F(PictureLoading, CardsAskingTogetherShareOneFetchAndOnePicture) {
  service.route("GET", "/c.png", fake::Answer{.body = thirds()});
  QObject first, second;
  int told = 0;
  const QSize pixels(40, 40);
  EXPECT_EQ(PictureLoader::picture(&engine, address("/c.png"), pixels, &first, [&] { ++told; }).status,
            PictureLoader::Status::Loading);
  EXPECT_EQ(PictureLoader::picture(&engine, address("/c.png"), pixels, &second, [&] { ++told; }).status,
            PictureLoader::Status::Loading);
  // Both owners must be called, though they share one fetch.
  ASSERT_TRUE(QTest::qWaitFor([&] { return told == 2; }, 10000));

  const auto a = PictureLoader::picture(&engine, address("/c.png"), pixels, &first, [] {});
  const auto b = PictureLoader::picture(&engine, address("/c.png"), pixels, &second, [] {});
  ASSERT_EQ(a.status, PictureLoader::Status::Ready);
  // Equal cache keys mean both images share the same pixel data, not just equal pixels.
  EXPECT_EQ(a.picture.cacheKey(), b.picture.cacheKey());
  EXPECT_EQ(a.picture.size(), pixels);
  // Scaled to cover the square, then cut about its centre: only the green third is left.
  for (const QPoint p : {QPoint(0, 0), QPoint(39, 39), QPoint(20, 20)})
    EXPECT_EQ(a.picture.pixelColor(p), QColor(Qt::green)) << p.x() << "," << p.y();
  EXPECT_EQ(service.requests("GET", "/c.png").size(), 1u);

  // Another size is a picture of its own.
  int again = 0;
  PictureLoader::picture(&engine, address("/c.png"), QSize(60, 20), &first, [&] { ++again; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return again == 1; }, 10000));
  EXPECT_EQ(PictureLoader::picture(&engine, address("/c.png"), QSize(60, 20), &first, [] {}).picture.size(),
            QSize(60, 20));
  // The new size costs a second request: the first answer is not reused for it.
  EXPECT_EQ(service.requests("GET", "/c.png").size(), 2u);
}

TEST_F(PictureLoading, AFailureIsToldAndKept) {
  service.route("GET", "/missing.png", fake::Answer{.status = 404});
  service.route("GET", "/noise.png", fake::Answer{.body = "not a picture"});
  for (const char* path : {"/missing.png", "/noise.png"}) {
    SCOPED_TRACE(path);
    QObject card;
    bool told = false;
    PictureLoader::picture(&engine, address(path), QSize(40, 40), &card, [&] { told = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return told; }, 10000));
    EXPECT_EQ(PictureLoader::picture(&engine, address(path), QSize(40, 40), &card, [] {}).status,
              PictureLoader::Status::Error);
    // Still one request after asking twice: the error is remembered and not fetched again.
    EXPECT_EQ(service.requests("GET", path).size(), 1u);
  }
  QObject card;
  // An empty address fails at once, with no wait for a callback.
  EXPECT_EQ(PictureLoader::picture(&engine, QUrl(), QSize(40, 40), &card, [] {}).status, PictureLoader::Status::Error);
}

TEST_F(PictureLoading, ACardGoneBeforeTheAnswerIsNotCalled) {
  service.route("GET", "/slow.png", fake::Answer{.body = thirds(), .delay = std::chrono::milliseconds(200)});
  bool gone = false, kept = false;
  QObject stays;
  {
    // The card dies at the end of this scope, well within the 200 ms the answer is held back.
    auto card = std::make_unique<QObject>();
    PictureLoader::picture(&engine, address("/slow.png"), QSize(40, 40), card.get(), [&] { gone = true; });
  }
  PictureLoader::picture(&engine, address("/slow.png"), QSize(40, 40), &stays, [&] { kept = true; });
  // The second owner's call proves the answer has arrived; without that wait, the check on the
  // first would pass too early to mean anything.
  ASSERT_TRUE(QTest::qWaitFor([&] { return kept; }, 10000));
  EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace korvella::design
