// The meeting's video tiles on screen: frames decoded by the runtime reach the tiles' textures, turned and fitted
// as the tile asks. Saves a picture of a 2x2 grid of live tiles.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/tests/chime_test_support.h"
#include "chime_bridge/views/desktop_chime_runtime.h"
#include "chime_bridge/views/desktop_video_tile.h"

Q_IMPORT_QML_PLUGIN(Korvella_ChimeViewsPlugin)

using namespace korvella::chime;
using korvella::chime::testing::PrivateLog;
using korvella::chime::testing::spin;

namespace {

const char* kGrid = R"QML(
import QtQuick
import Korvella.ChimeViews
Window {
    width: 640; height: 400; visible: true; color: "#101418"
    Grid {
        anchors.fill: parent; anchors.margins: 8; columns: 2; spacing: 8
        Repeater {
            model: [
                {tile: 1, rotation: 0, local: false, share: false, mirror: false, w: 1280, h: 720},
                {tile: 2, rotation: 90, local: false, share: false, mirror: false, w: 1280, h: 720},
                {tile: 3, rotation: 90, local: true, share: false, mirror: true, w: 1280, h: 720},
                {tile: 4, rotation: 0, local: false, share: true, mirror: false, w: 1600, h: 900}
            ]
            Rectangle {
                objectName: "cell" + modelData.tile
                width: 308; height: 188; color: "#1c232b"; radius: 6; clip: true
                AdaptiveVideoTileView {
                    anchors.fill: parent
                    tileId: modelData.tile
                    rotationDegrees: modelData.rotation
                    isLocalTile: modelData.local
                    isContentShare: modelData.share
                    mirror: modelData.mirror
                    streamWidth: modelData.w
                    streamHeight: modelData.h
                    contentFit: modelData.share ? VideoTileLayout.Contain : VideoTileLayout.Cover
                }
            }
        }
    }
}
)QML";

// A camera-like picture: a coloured field with a bright marker in its top-left corner.
QByteArray frame(QColor colour, int width = 320, int height = 180) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QPainter painter(&image);
  painter.fillRect(QRect(0, 0, width / 4, height / 4), Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("%1x%2").arg(width).arg(height));
  painter.end();
  return korvella::chime::testing::jpegOf(image);
}

class TileViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesktopVideoTile::useRuntime(&runtime);
    QQmlComponent component(&engine);
    component.setData(kGrid, QUrl());
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_TRUE(window) << component.errorString().toStdString();
  }
  void TearDown() override {
    window.reset();
    DesktopVideoTile::useRuntime(nullptr);
  }

  DesktopVideoTile* tile(int id, QQuickItem* under = nullptr) {
    for (QQuickItem* item : (under ? under : window->contentItem())->childItems()) {
      auto* found = qobject_cast<DesktopVideoTile*>(item);
      if (found && found->tileId() == id) return found;
      if ((found = tile(id, item))) return found;
    }
    return nullptr;
  }
  QImage grab() {
    spin(50);
    return window->grabWindow();
  }
  void show(int id, const QByteArray& jpeg) {
    TileImageHolder* holder = runtime.holder(id);
    const qint64 before = holder ? holder->image().cacheKey() : 0;
    runtime.onFrameReceived(id, jpeg);
    for (int i = 0; i < 200 && holder && holder->image().cacheKey() == before; ++i) spin(5);
  }

  PrivateLog log;
  MethodChannelCoordinator coordinator{log.diagnostics};
  DesktopChimeRuntime runtime{coordinator, log.diagnostics, {}};
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;
};

QColor at(const QImage& image, const QQuickItem* item, QPointF local) {
  const QPointF p = item->mapToScene(local) * image.devicePixelRatio();
  return image.pixelColor(p.toPoint());
}

bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

}  // namespace

TEST_F(TileViewTest, LiveFramesReachTheirTilesTurnedAndFitted) {
  for (int id = 1; id <= 4; ++id) {
    ASSERT_TRUE(tile(id)) << id;
    // Registered by being shown; nothing drawn and no size of its own before a frame.
    EXPECT_TRUE(runtime.holder(id));
    EXPECT_FALSE(tile(id)->hasFrame());
    EXPECT_EQ(tile(id)->implicitWidth(), 0);
  }
  show(1, frame(QColor("#d04848")));
  show(2, frame(QColor("#3c8c50")));
  show(3, frame(QColor("#3a64c8")));
  show(4, frame(QColor("#c89632"), 480, 360));
  for (int id = 1; id <= 4; ++id) EXPECT_TRUE(tile(id)->hasFrame()) << id;

  QImage picture = grab();
  // Each tile shows its own picture in the middle.
  const std::pair<int, const char*> colours[] = {{1, "#d04848"}, {2, "#3c8c50"}, {3, "#3a64c8"}, {4, "#c89632"}};
  for (const auto& [id, colour] : colours) {
    const DesktopVideoTile* item = tile(id);
    EXPECT_TRUE(near(at(picture, item, QPointF(item->width() / 2, item->height() * 0.75)), QColor(colour))) << id;
  }
  // The sideways remote tile is contained: its box is the stream's 16:9 on its side.
  const DesktopVideoTile* sideways = tile(2);
  EXPECT_NEAR(sideways->width() / sideways->height(), 16.0 / 9.0, 0.01);
  EXPECT_DOUBLE_EQ(sideways->parentItem()->rotation(), 270);
  // The mirrored own camera has its marker on the right.
  const DesktopVideoTile* own = tile(3);
  EXPECT_TRUE(near(at(picture, own, QPointF(own->width() - 3, 3)), Qt::white));
  EXPECT_EQ(own->parentItem()->rotation(), 0);
  // The share keeps its 4:3 picture whole, with bars beside it.
  const DesktopVideoTile* share = tile(4);
  EXPECT_TRUE(near(at(picture, share, QPointF(2, share->height() / 2)), QColor("#1c232b")));

  const QByteArray folder = qgetenv("KORVELLA_SCREENSHOTS");
  if (!folder.isEmpty()) {
    QDir().mkpath(QString::fromUtf8(folder));
    picture.save(QString::fromUtf8(folder) + QStringLiteral("/meeting_tiles_grid.png"));
  }

  // A new frame changes only the picture.
  show(1, frame(QColor("#40a0a0")));
  picture = grab();
  EXPECT_TRUE(near(at(picture, tile(1), QPointF(tile(1)->width() / 2, tile(1)->height() * 0.75)), QColor("#40a0a0")));
}

TEST_F(TileViewTest, TwoViewsOfATileShareItsHolderUntilTheLastGoes) {
  auto* first = tile(1);
  ASSERT_TRUE(first);
  QQmlComponent component(&engine);
  component.setData("import Korvella.ChimeViews\nDesktopVideoTile { tileId: 1 }", QUrl());
  auto* second = qobject_cast<DesktopVideoTile*>(component.create());
  ASSERT_TRUE(second) << component.errorString().toStdString();
  TileImageHolder* holder = runtime.holder(1);
  delete first;
  EXPECT_EQ(runtime.holder(1), holder);
  show(1, frame(Qt::red));
  EXPECT_TRUE(second->hasFrame());
  delete second;
  EXPECT_EQ(runtime.holder(1), nullptr);
}

TEST_F(TileViewTest, FramesAreDecodedAtTheSizeTheirBiggestViewDraws) {
  DesktopVideoTile* view = tile(1);
  ASSERT_TRUE(view);
  const QSize drawn = (view->size() * window->effectiveDevicePixelRatio()).toSize();
  show(1, frame(QColor("#d04848"), 1280, 720));
  const QSize decoded = runtime.holder(1)->image().size();
  // Halved at least once for a tile about a quarter of the stream wide, yet never below what the tile draws.
  EXPECT_LT(decoded.width(), 1280);
  EXPECT_GE(decoded.width(), drawn.width());
  EXPECT_GE(decoded.height(), drawn.height());
  // The tile still takes the stream's size and shows its picture.
  EXPECT_EQ(view->implicitWidth(), 1280);
  EXPECT_TRUE(near(at(grab(), view, QPointF(view->width() / 2, view->height() * 0.75)), QColor("#d04848")));

  // A bigger second view of the tile gets the whole frame; once it goes, frames shrink again.
  QQmlComponent component(&engine);
  component.setData("import Korvella.ChimeViews\nDesktopVideoTile { tileId: 1; width: 1280; height: 720 }", QUrl());
  std::unique_ptr<DesktopVideoTile> big(qobject_cast<DesktopVideoTile*>(component.create()));
  ASSERT_TRUE(big) << component.errorString().toStdString();
  show(1, frame(Qt::blue, 1280, 720));
  EXPECT_EQ(runtime.holder(1)->image().size(), QSize(1280, 720));
  big.reset();
  show(1, frame(Qt::green, 1280, 720));
  EXPECT_EQ(runtime.holder(1)->image().size(), decoded);
}

TEST(JpegDecodeSize, HalvesWhileTheWantedSizeIsCovered) {
  struct Case {
    QSize stream, wanted, decoded;
  } cases[] = {
      {{1280, 720}, {320, 180}, {320, 180}},
      {{1280, 720}, {321, 180}, {640, 360}},
      {{1280, 720}, {100, 50}, {160, 90}},   // an eighth at most
      {{1280, 720}, {1280, 720}, {1280, 720}},
      {{1280, 720}, {}, {1280, 720}},        // no view with a size: the whole frame
      {{642, 360}, {100, 50}, {321, 180}},   // only exact halves
      {{}, {320, 180}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(jpegDecodeSize(c.stream, c.wanted), c.decoded) << c.wanted.width();
}
