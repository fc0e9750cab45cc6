// The desktop gallery's geometry, paging, toolbar, download and low-quality stand-in, in a 1440 x 900 window.
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <qcoro/qcorotimer.h>

#include "app/components/media/src/common_gallery.h"
#include "app/components/media/src/desktop_gallery.h"
#include "app/components/media/src/load_image.h"
#include "app/components/media/src/media_saver.h"
#include "business_layer/src/storage/tests/storage_test_support.h"

namespace korvella::components {
namespace {

using korvella::testing::await;
// Expected positions below come from this size. The picture area they imply is 1200 x 764, set in
// by 120 at each side and 68 at top and bottom.
const QSizeF kWindow(1440, 900);

QVariantMap image(double w, double h, QString url = QStringLiteral("https://cdn.test/a.png")) {
  return {{"url", url}, {"isVideo", false}, {"width", w}, {"height", h}};
}
QVariantMap video() { return {{"url", "https://cdn.test/clip.mp4"}, {"isVideo", true}}; }

struct Opened {
  explicit Opened(QVariantList medias, int index = 0, bool encrypted = false, bool forward = false) {
    state.setMedias(medias);
    state.setInitIndex(index);
    state.setBase64Key(encrypted ? QStringLiteral("a2V5") : QString());
    state.setCanForward(forward);
    state.setWindowSize(kWindow);
  }
  // Elements (0, 3) and (1, 3) of the matrix hold its translation, so this is where the picture's
  // top left corner lands, in window coordinates, whatever the scale.
  QPointF corner() const { return {state.transformer()->value()(0, 3), state.transformer()->value()(1, 3)}; }
  DesktopGalleryState state;
};

TEST(DesktopGallery, OpensAtRealSizeOrFitted) {
  // A picture smaller than the area opens at real size: 400 x 300 sits at ((1440 - 400) / 2, (900
  // - 300) / 2) = (520, 300). A larger one is fitted by the tighter side: 764 / 2000 = 0.382 beats
  // 1200 / 3000 = 0.4, so 3000 x 2000 shows at 38%, 1146 wide, with its corner at (147, 68).
  struct Case {
    double w, h;
    QString percent;
    bool fit;
    QPointF corner;
  } cases[] = {
      {400, 300, "100%", false, {520, 300}},  // centred in the window
      {3000, 2000, "38%", true, {(1440 - 0.382 * 3000) / 2, 68}},
  };
  for (const Case& c : cases) {
    Opened g({image(c.w, c.h)});
    EXPECT_EQ(g.state.percentText(), c.percent) << c.w;
    EXPECT_EQ(g.state.fitToPage(), c.fit) << c.w;
    EXPECT_NEAR(g.corner().x(), c.corner.x(), 0.5) << c.w;
    EXPECT_NEAR(g.corner().y(), c.corner.y(), 0.5) << c.w;
  }
}

TEST(DesktopGallery, MagnifyAndReduceStepAboutTheViewportCentreWithinLimits) {
  Opened g({image(400, 300)});
  // Steps multiply rather than add: 1.2 to the fifth power is 2.488, shown as 249%.
  for (int i = 0; i < 5; ++i) g.state.zoom(1.2);
  EXPECT_EQ(g.state.percentText(), "249%");
  // The viewport's centre (600, 382) stays where it was.
  const QMatrix4x4 m = g.state.transformer()->value();
  // Taking off the translation and dividing by the scale turns a position on screen back into a
  // point of the picture. At scale 1 with the corner at (520, 300) that point is (80, 82), and the
  // same sum after zooming must give it again.
  const QPointF before = QPointF((600 - 520) / 1.0 + 0, (382 - 300) / 1.0);
  EXPECT_NEAR((600 - m(0, 3)) / m(0, 0), before.x(), 1e-3);
  EXPECT_NEAR((382 - m(1, 3)) / m(1, 1), before.y(), 1e-3);

  // Starts just below the upper limit, so that one step would overshoot: 4.5 * 1.2 = 5.4 is held
  // at 5. A further step must leave the whole matrix alone, position included, or the picture
  // would drift while its scale stayed put. Stepping back counts from the held value: 5 / 1.2 =
  // 4.17, or 417%.
  g.state.transformer()->setValue(gallery::scaledAt(4.5, 0, 0));
  g.state.zoom(1.2);
  EXPECT_EQ(g.state.percentText(), "500%");
  const QMatrix4x4 at500 = g.state.transformer()->value();
  g.state.zoom(1.2);
  EXPECT_EQ(g.state.transformer()->value(), at500);
  g.state.zoom(1 / 1.2);
  EXPECT_EQ(g.state.percentText(), "417%");
}

TEST(DesktopGallery, FitToggleSwapsBetweenFittedAndRealSize) {
  Opened g({image(3000, 2000)});
  // The picture opens fitted because it is larger than the area, so the first toggle goes to real
  // size and the second returns to the same 38%.
  g.state.toggleFit();
  EXPECT_FALSE(g.state.fitToPage());
  EXPECT_EQ(g.state.percentText(), "100%");
  g.state.toggleFit();
  EXPECT_EQ(g.state.percentText(), "38%");
}

TEST(DesktopGallery, PagingStopsAtBothEndsAndResetsRotationAndZoom) {
  Opened g({image(400, 300), image(3000, 2000), video()});
  EXPECT_FALSE(g.state.canPrevious());
  // An index outside the list is ignored, not wrapped round: -1 stays on page 0 here, and 3 stays
  // on page 2 below.
  g.state.navigateTo(-1);
  EXPECT_EQ(g.state.currentIndex(), 0);
  // Quarter turns wrap after a full circle, so four of them read as 0 again. The fifth, below,
  // leaves a turn for the page change to clear.
  for (int i = 0; i < 4; ++i) g.state.rotate();
  EXPECT_EQ(g.state.quarterTurns(), 0);
  g.state.rotate();
  g.state.zoom(1.2);
  g.state.navigateTo(1);
  EXPECT_EQ(g.state.pageText(), "2/3");
  EXPECT_EQ(g.state.quarterTurns(), 0);
  // The second picture shows its own fitted scale, not the 120% left on the first one.
  EXPECT_EQ(g.state.percentText(), "38%");
  g.state.navigateTo(2);
  EXPECT_FALSE(g.state.canNext());
  g.state.navigateTo(3);
  EXPECT_EQ(g.state.currentIndex(), 2);
}

// A key removes edit, copy and download; a video has no fit, rotate, edit or copy; forward depends
// on its flag alone. An encrypted video that can be forwarded is thus left with that single
// action. The order of the list counts, since whole lists are compared.
TEST(DesktopGallery, ToolbarActions) {
  struct Case {
    bool image, encrypted, forward;
    QStringList actions;
  } cases[] = {
      {true, false, true, {"fit", "rotate", "edit", "forward", "copy", "download"}},
      {true, true, true, {"fit", "rotate", "forward"}},
      {true, true, false, {"fit", "rotate"}},
      {false, false, false, {"download"}},
      {false, true, true, {"forward"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gallery::toolbarActions(c.image, c.encrypted, c.forward), c.actions)
        << c.image << c.encrypted << c.forward;
}

TEST(DesktopGallery, ResizeKeepsASmallImageCentredAndAZoomedOnePanned) {
  Opened small({image(400, 300)});
  small.state.setWindowSize(QSizeF(1000, 700));
  // Lets work queued by the resize run before the corner is read. The small picture is centred
  // afresh: (1000 - 400) / 2 = 300 and (700 - 300) / 2 = 200.
  QCoreApplication::processEvents();
  EXPECT_EQ(small.corner(), QPointF(300, 200));

  Opened zoomed({image(3000, 2000)});
  zoomed.state.toggleFit();  // real size: larger than the window both ways
  // Panned to (-700, -400), the picture reaches to 2300 x 1600, so it still covers the smaller
  // window on every side and the resize has no cause to move it.
  zoomed.state.transformer()->setValue(gallery::scaledAt(1, -700, -400));
  zoomed.state.setWindowSize(QSizeF(1200, 800));
  QCoreApplication::processEvents();
  EXPECT_EQ(zoomed.corner(), QPointF(-700, -400));
}

TEST(DesktopGallery, AnImageWithoutASizeShowsTheLoaderCentredThenItsMeasuredPlace) {
  int probes = 0;
  // The probe is static, shared by all gallery states, and this one holds a reference to a local
  // counter. It must be cleared at the end of the test, or a later gallery could call it after the
  // counter is gone.
  DesktopGalleryState::setSizeProbe([&](QString) -> QCoro::Task<std::optional<QSize>> {
    ++probes;
    // The pause keeps the size unknown long enough for the loader's place to be checked first.
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    co_return QSize(3000, 2000);
  });
  Opened g({image(0, 0), image(400, 300)});
  // The loader is 36 square and centred in the picture area: 582 + 120 = 702 across and 364 + 68 =
  // 432 down.
  EXPECT_EQ(g.corner(), QPointF((1200 - 36) / 2.0 + 120, (764 - 36) / 2.0 + 68));
  await(QCoro::sleepFor(std::chrono::milliseconds(80)));
  EXPECT_EQ(g.state.percentText(), "38%");
  g.state.navigateTo(1);
  g.state.navigateTo(0);
  EXPECT_EQ(probes, 1);  // measured once per address
  DesktopGalleryState::setSizeProbe({});
}

TEST(DesktopGallery, ProposedSaveNames) {
  // Folders are cut off at either kind of slash, leading dots and control characters are dropped,
  // and the address, without its query, serves when there is no file name. If nothing usable
  // remains, as with "..", the name is "download".
  struct Case {
    QString filename, url, proposed;
  } cases[] = {
      {"../../x.png", "", "x.png"},
      {"..\\..\\evil.exe", "", "evil.exe"},
      {".bashrc", "", "bashrc"},
      {"a\nb.png", "", "ab.png"},
      {"", "https://cdn.test/p/photo.jpg?sig=1", "photo.jpg"},
      {"..", "", "download"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gallery::proposedSaveName(c.filename, c.url), c.proposed) << c.filename.toStdString();
}

class GalleryDownloadTest : public bl::testing::StorageWorld {
 protected:
  void SetUp() override {
    StorageWorld::SetUp();
    saverPorts().toast = [this](const QString& kind, const QString& text) { toasts << kind + ":" + text; };
  }
  void TearDown() override {
    // The ports are global and the toast callback captures this fixture, so they are reset before
    // it is destroyed.
    saverPorts() = SaverPorts{};
    StorageWorld::TearDown();
  }
  QStringList toasts;
  QStringList proposed;
};

TEST_F(GalleryDownloadTest, WritesTheServedBytesOrSaysItFailedAndACancelIsSilent) {
  const QByteArray png = imageBytes("PNG", 64, 48);
  fake.put(QStringLiteral("korvella-test/public/att/pic.png"), png, "image/png");
  const QString address = fake.url().toString() + "/korvella-test/public/att/pic.png";
  const QString target = dir.filePath("saved.png");
  saverPorts().saveFileDialog = [&](QString name) -> QCoro::Task<std::optional<QString>> {
    proposed << name;
    co_return target;
  };
  QVariantMap item = image(64, 48, address);
  item["filename"] = "../../x.png";
  // The second page points at a loopback port where no server is expected, which makes its
  // download fail after the dialog has given a target.
  Opened g({item, image(64, 48, "http://127.0.0.1:1/nothing.png")});
  await(g.state.download());
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), png);
  EXPECT_EQ(proposed, QStringList{"x.png"});
  EXPECT_EQ(toasts, QStringList{"success:Saved"});

  g.state.navigateTo(1);
  await(g.state.download());
  EXPECT_EQ(toasts.last(), "error:Save failed");

  toasts.clear();
  // An empty optional stands for a dismissed dialog. The page is still the failing one, so an
  // empty toast list also shows that no transfer error was reported.
  saverPorts().saveFileDialog = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
  await(g.state.download());
  EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(GalleryDownloadTest, TheOpenersLowQualityCopyStandsInUntilThePictureArrives) {
  fake.put(QStringLiteral("korvella-test/public/att/big.png"), imageBytes("PNG", 64, 48), "image/png");
  const QString address = fake.url().toString() + "/korvella-test/public/att/big.png";
  const QSizeF size(320, 320);
  // The chat already shows the resized copy; the full picture is held back.
  ASSERT_FALSE(await(gallery::cachedImageFile(mobile_gallery::lowQualityAddress(address, size), QString())).isEmpty());
  fake.setHeldKeys(QStringLiteral("big.png"));
  Opened g({image(64, 48, address), image(64, 48, fake.url().toString() + "/korvella-test/public/att/other.png")});
  g.state.setPlaceholderSize(size);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !g.state.placeholderSource().isEmpty(); }, 10000));
  EXPECT_TRUE(g.state.currentSource().isEmpty());
  fake.releaseHeld();
  fake.setHeldKeys(QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !g.state.currentSource().isEmpty(); }, 10000));
  // Another page starts without the previous one's copy.
  g.state.navigateTo(1);
  EXPECT_TRUE(g.state.placeholderSource().isEmpty());
}

TEST(LoadImage, NetworkAddressesOrOnlyTheProgramsOwnFiles) {
  QTemporaryDir own, outside;
  QDir(own.path()).mkpath("pictures");
  const auto touch = [](const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return path;
  };
  const QString mine = touch(own.filePath("pictures/me.png"));
  const QString theirs = touch(outside.filePath("secret.png"));
  // The link lies inside the allowed folder but its target does not, so a test of the path text
  // alone would let it through.
  QFile::link(theirs, own.filePath("pictures/link.png"));
  // Local files count only if they exist, are given by absolute path or file address, and really
  // lie under a root. The case with "../../" climbs from one temporary folder to its neighbour and
  // names a file that exists, so it is refused for where it is, not for being absent.
  const QStringList roots{own.path()};
  struct Case {
    QString text;
    QUrl expected;
  } cases[] = {
      {"https://cdn.test/a.png", QUrl("https://cdn.test/a.png")},
      {mine, QUrl::fromLocalFile(mine)},
      {QUrl::fromLocalFile(mine).toString(), QUrl::fromLocalFile(mine)},
      {theirs, {}},
      {own.filePath("pictures/../../") + QFileInfo(outside.path()).fileName() + "/secret.png", {}},
      {own.filePath("pictures/link.png"), {}},  // a link out of the folder
      {own.filePath("pictures/none.png"), {}},
      {"pictures/me.png", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(loadImageSource(c.text, roots), c.expected) << c.text.toStdString();
}

}  // namespace
}  // namespace korvella::components
