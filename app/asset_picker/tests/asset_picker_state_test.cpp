// The picker over a real folder: which albums show, paging, and the selection rules its screens share.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "app/asset_picker/src/asset_picker_state.h"

namespace korvella::app::asset_picker {
namespace {

class AssetPicker : public ::testing::Test {
 protected:
  QString put(const QString& relative, bool picture = true) {
    const QString path = QDir(dir.path()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (picture) {
      QImage image(8, 6, QImage::Format_RGB32);
      image.fill(Qt::blue);
      image.save(path);
    } else {
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write("not media");
    }
    return QFileInfo(path).absoluteFilePath();
  }
  QTemporaryDir dir;
};

TEST_F(AssetPicker, AlbumsAreTheLibraryAndItsSubfoldersThatHoldMedia) {
  put("a.png");
  put("Trips/b.jpg");
  put("Trips/c.mp4", false);
  put("Documents/notes.pdf", false);
  QDir(dir.path()).mkdir("Empty");
  AssetPickerState state;
  state.setRoot(dir.path());
  const QVariantList albums = state.albums();
  ASSERT_EQ(albums.size(), 2) << "an album without media is not listed";
  EXPECT_EQ(albums[0].toMap()["name"], "Recent");
  EXPECT_EQ(albums[0].toMap()["count"], 3);
  EXPECT_EQ(albums[1].toMap()["name"], "Trips");
  EXPECT_EQ(albums[1].toMap()["count"], 2);
  EXPECT_EQ(state.rowCount(), 3);
  state.setCurrentAlbum(1);
  EXPECT_EQ(state.rowCount(), 2);
}

TEST_F(AssetPicker, AssetsComeInPagesOfEighty) {
  for (int i = 0; i < 85; ++i) put(QStringLiteral("p%1.png").arg(i));
  AssetPickerState state;
  state.setRoot(dir.path());
  EXPECT_EQ(state.rowCount(), 80);
  EXPECT_TRUE(state.hasMore());
  state.loadMore();
  EXPECT_EQ(state.rowCount(), 85);
  EXPECT_FALSE(state.hasMore());
}

TEST_F(AssetPicker, SelectionIsOrderedAndStopsAtNine) {
  std::vector<QString> files;
  for (int i = 0; i < 10; ++i) files.push_back(put(QStringLiteral("s%1.png").arg(i)));
  AssetPickerState state;
  state.setRoot(dir.path());
  struct Case {
    int selected;
    const char* label;
  };
  const Case labels[] = {{0, "OK"}, {3, "OK(3)"}};
  for (const auto& c : labels) {
    state.clearSelection();
    for (int i = 0; i < c.selected; ++i) state.toggle(files[size_t(i)]);
    EXPECT_EQ(state.confirmText("OK"), c.label);
  }
  state.clearSelection();
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(state.toggle(files[size_t(i)]));
  EXPECT_TRUE(state.maxReached());
  EXPECT_FALSE(state.toggle(files[9])) << "a tenth is refused";
  EXPECT_EQ(state.selectedCount(), 9);
  // Unselecting renumbers the rest.
  state.toggle(files[0]);
  EXPECT_EQ(state.selectionNumber(files[1]), 1);
  EXPECT_FALSE(state.maxReached());
}

TEST(AssetPickerSizes, ThumbnailsAreAskedToCoverTheirBox) {
  const QSize box(417, 864);
  struct Case {
    QSize asset, want;
  };
  const Case cases[] = {{{4000, 3000}, {1152, 864}},
                        {{300, 200}, {300, 200}},
                        {{500, 100}, {4320, 864}},
                        {{400, 2000}, {417, 2085}}};
  for (const auto& c : cases) EXPECT_EQ(fixThumbnailSize(c.asset, box), c.want) << c.asset.width() << "x" << c.asset.height();
}

// A movie file of boxes: ftyp, a free box, then moov holding its header with the time scale and the length.
QByteArray movie(quint32 scale, quint64 length, bool wide) {
  const auto big = [](quint64 v, int width) {
    QByteArray out;
    for (int i = width - 1; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xFF));
    return out;
  };
  const auto box = [&](const char* type, const QByteArray& payload) {
    return big(quint64(payload.size() + 8), 4) + QByteArray(type, 4) + payload;
  };
  QByteArray header = wide ? QByteArray(1, 1) + QByteArray(3, 0) + big(0, 8) + big(0, 8) + big(scale, 4) + big(length, 8)
                           : QByteArray(4, 0) + big(0, 4) + big(0, 4) + big(scale, 4) + big(length, 4);
  header += QByteArray(80, 0);
  return box("ftyp", "isom") + box("free", QByteArray(100, 0)) + box("moov", box("mvhd", header));
}

TEST_F(AssetPicker, AVideoLengthIsReadFromItsMovieHeader) {
  struct Case {
    const char* name;
    QByteArray bytes;
    int seconds;
  };
  const Case cases[] = {{"v0.mp4", movie(1000, 65000, false), 65},
                        {"v1.mov", movie(600, 600ull * 3700, true), 3700},
                        {"cut.mp4", movie(1000, 65000, false).left(140), -1},
                        {"none.mp4", "not a movie at all", -1}};
  for (const auto& c : cases) {
    QFile f(QDir(dir.path()).filePath(c.name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    EXPECT_EQ(PhotoLibrary::videoSeconds(f.fileName()), c.seconds) << c.name;
  }
}

TEST(AssetPickerSizes, DurationsReadAsMinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {{59, "00:59"}, {65, "01:05"}, {3600, "60:00"}, {3700, "61:40"}, {0, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(AssetPickerState::formatDuration(seconds), text) << seconds;
}

}  // namespace
}  // namespace korvella::app::asset_picker
