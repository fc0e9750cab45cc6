// The picker over a real folder: which albums show, paging, and the selection rules its screens share.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "app/asset_picker/src/asset_picker_state.h"
#include "app/utils/permissions/permissions.h"

namespace korvella::app::asset_picker {
namespace {

class AssetPicker : public ::testing::Test {
 protected:
  // Writes a small blue picture, or plain text when `picture` is false. The text still counts as a
  // video under a name like c.mp4, because the library goes by the extension. The absolute path
  // returned has the form the model uses for its assets, so tests can compare the two directly.
  QString put(const QString& relative, bool picture = true) {
    const QString path = QDir(dir.path()).filePath(relative);
    // Creates the subfolder first, since neither saving an image nor opening a file does so.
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
  // Gives the folder a file that is neither picture nor video, so it is left out like the empty
  // one.
  put("Documents/notes.pdf", false);
  QDir(dir.path()).mkdir("Empty");
  AssetPickerState state;
  state.setRoot(dir.path());
  const QVariantList albums = state.albums();
  ASSERT_EQ(albums.size(), 2) << "an album without media is not listed";
  EXPECT_EQ(albums[0].toMap()["name"], "Recent");
  // The whole library counts a.png and the two files in Trips; the pdf does not count.
  EXPECT_EQ(albums[0].toMap()["count"], 3);
  EXPECT_EQ(albums[1].toMap()["name"], "Trips");
  EXPECT_EQ(albums[1].toMap()["count"], 2);
  // No album has been chosen yet: setRoot starts at index 0, the whole library.
  EXPECT_EQ(state.rowCount(), 3);
  state.setCurrentAlbum(1);
  EXPECT_EQ(state.rowCount(), 2);
}

TEST_F(AssetPicker, AssetsComeInPagesOfEighty) {
  // Five more than a page, so the second page is short and ends the paging.
  for (int i = 0; i < 85; ++i) put(QStringLiteral("p%1.png").arg(i));
  AssetPickerState state;
  state.setRoot(dir.path());
  EXPECT_EQ(state.rowCount(), 80);
  EXPECT_TRUE(state.hasMore());
  state.loadMore();
  EXPECT_EQ(state.rowCount(), 85);
  EXPECT_FALSE(state.hasMore());
}

// Ten files are one more than the limit, which lets the last one test the refusal.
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
    // The cases share one state, so each has to start from an empty selection.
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
  // It was second until the first was unselected. The number follows the position in the list, so
  // it moves up to 1.
  EXPECT_EQ(state.selectionNumber(files[1]), 1);
  EXPECT_FALSE(state.maxReached());
}

// The editor's stand-in answers with a red picture of its own outside the library, or leaves without one.
struct ScriptedEditor {
  // Installs itself in the hook that all pickers share. The lambda captures `this` to record the
  // files it was given, so the object must live for as long as a picker may edit. It never
  // suspends, so edit() has finished by the time it returns.
  explicit ScriptedEditor(QString out) {
    AssetPickerState::imageEditing() = [this, out](QString file) -> QCoro::Task<std::optional<QString>> {
      opened << file;
      // An empty output path plays the user leaving the editor without a result.
      if (out.isEmpty()) co_return std::nullopt;
      QImage image(8, 6, QImage::Format_RGB32);
      image.fill(Qt::red);
      image.save(out);
      co_return out;
    };
  }
  // Empties the hook, or a later test would call into a destroyed object.
  ~ScriptedEditor() { AssetPickerState::imageEditing() = nullptr; }
  QStringList opened;
};

TEST_F(AssetPicker, AnEditedPictureJoinsTheLibraryFirstAndSelected) {
  const QString first = put("Trips/a.png");
  const QString second = put("Trips/b.png");
  QTemporaryDir outside;
  ScriptedEditor editor(QDir(outside.path()).filePath("edited_image_7.png"));
  AssetPickerState state;
  state.setRoot(dir.path());
  // Index 0 is the whole library, so 1 is Trips. The edited copy will be saved in the root,
  // outside the album on show.
  state.setCurrentAlbum(1);
  ASSERT_EQ(state.rowCount(), 2);
  // Looks the row up instead of assuming it, because the order depends on the files' modification
  // times.
  const auto rowOf = [&](const QString& path) {
    for (int row = 0; row < state.rowCount(); ++row)
      if (state.data(state.index(row), AssetPickerState::PathRole).toString() == path) return row;
    return -1;
  };
  const int originalRow = rowOf(first);
  // Selected beforehand, so the edited picture has to come second in the selection.
  state.select(second);
  int editedRow = -1;
  QObject::connect(&state, &AssetPickerState::edited, [&](int row) { editedRow = row; });
  state.edit(first);
  ASSERT_EQ(editor.opened, QStringList{first});
  EXPECT_FALSE(state.editing());
  EXPECT_EQ(editedRow, 0);
  const QString saved = state.data(state.index(0), AssetPickerState::PathRole).toString();
  EXPECT_EQ(saved, QDir(dir.path()).filePath("edited_image_7.png")) << "saved into the library under its base name";
  EXPECT_EQ(QImage(saved).pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(state.selected(), (QStringList{second, saved})) << "numbered after the earlier choice";
  EXPECT_EQ(state.rowCount(), 3);
  EXPECT_EQ(rowOf(first), originalRow + 1) << "the original moves one on";
  // Editing selects the copy and leaves the original unselected.
  EXPECT_EQ(state.selectionNumber(first), 0);
  // The copy lies in the library's root, not the album: rereading keeps it first all the same, and only once.
  state.reload();
  EXPECT_EQ(state.rowCount(), 3);
  EXPECT_EQ(state.data(state.index(0), AssetPickerState::PathRole).toString(), saved);
  // The scan of the whole library finds the saved copy as well, beside a.png and b.png. loadAlbum
  // drops that second find, so there are 3 rows and not 4.
  state.setCurrentAlbum(0);
  EXPECT_EQ(state.rowCount(), 3) << "in the whole library it is not shown twice";
}

TEST_F(AssetPicker, EditingChangesNothingWhenLeftFullOrOnAMissingFile) {
  std::vector<QString> files;
  for (int i = 0; i < 10; ++i) files.push_back(put(QStringLiteral("e%1.png").arg(i)));
  // The braces matter: with round brackets the line would declare a function instead of creating
  // an editor.
  ScriptedEditor editor{QString()};
  AssetPickerState state;
  state.setRoot(dir.path());
  state.edit(files[0]);
  // The editor did open here, so the unchanged rows and selection come from its empty answer.
  EXPECT_EQ(editor.opened.size(), 1);
  EXPECT_EQ(state.rowCount(), 10) << "left without a result";
  EXPECT_TRUE(state.selected().isEmpty());
  // Removed after the rows were loaded, so the picker still lists a file that is no longer on
  // disk.
  QFile::remove(files[1]);
  state.edit(files[1]);
  // Files 2 to 9 are eight, and file 0 makes nine. File 1 has been deleted and is left out.
  for (int i = 2; i < 10; ++i) state.select(files[size_t(i)]);
  state.select(files[0]);
  ASSERT_TRUE(state.maxReached());
  state.edit(files[0]);
  // The count is still the one from the first edit.
  EXPECT_EQ(editor.opened.size(), 1) << "neither a missing file nor a full choice opens the editor";
}

using permissions::Permission;
using Status = permissions::PermissionStatus;

// Camera and microphone start denied; each request answers as scripted.
class CaptureService : public permissions::PermissionService {
 public:
  std::map<Permission, Status> answers;
  // Records the requests in order, which shows whether the microphone was reached.
  std::vector<Permission> asked;
  // Denied from the start, so that the permission check has to go on to a request.
  QCoro::Task<Status> status(Permission) override { co_return Status::denied; }
  QCoro::Task<Status> request(Permission p) override {
    asked.push_back(p);
    co_return answers[p];
  }
  QCoro::Task<std::map<Permission, Status>> requestAll(std::vector<Permission>) override { co_return answers; }
  QCoro::Task<> openAppSettings() override { co_return; }
};

TEST(AssetPickerCamera, TheCameraOpensOnlyOnceCameraAndMicrophoneAreGranted) {
  struct Case {
    const char* name;
    Status camera, microphone;
    std::vector<Permission> asked;
    bool opens;
  };
  const Case cases[] = {
      {"both granted", Status::granted, Status::granted, {Permission::camera, Permission::microphone}, true},
      {"no camera: the microphone is not asked", Status::denied, Status::granted, {Permission::camera}, false},
      {"no microphone", Status::granted, Status::permanentlyDenied, {Permission::camera, Permission::microphone}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test keeps its own share of the service, so it can read what was asked afterwards.
    auto service = std::make_shared<CaptureService>();
    service->answers = {{Permission::camera, c.camera}, {Permission::microphone, c.microphone}};
    permissions::PermissionService::install(service);
    int explained = 0;
    // Counts the explanations and answers with no choice, so the refusal stands.
    permissions::permissionPorts().showDialog = [&](QString, QString, std::function<QCoro::Task<>()>,
                                                    bool) -> QCoro::Task<std::optional<bool>> {
      ++explained;
      co_return std::nullopt;
    };
    AssetPickerState state;
    int opened = 0;
    QObject::connect(&state, &AssetPickerState::cameraAllowed, [&] { ++opened; });
    state.requestCamera();
    EXPECT_EQ(service->asked, c.asked);
    EXPECT_EQ(opened, c.opens ? 1 : 0);
    EXPECT_EQ(explained, c.opens ? 0 : 1) << "a refusal is explained once";
  }
  // The service and the ports are shared by the process, so they are put back for the tests that
  // follow.
  permissions::PermissionService::install(nullptr);
  permissions::permissionPorts() = {};
}

TEST(AssetPickerSizes, ThumbnailsAreAskedToCoverTheirBox) {
  // The box's aspect ratio is about 0.48, which decides which side is matched.
  const QSize box(417, 864);
  struct Case {
    QSize asset, want;
  };
  // 4000 x 3000 has a ratio of 1.33, above the box's, so the height becomes 864 and the width 864
  // * 4 / 3 = 1152. 300 x 200 fits and stays as it is. 500 x 100 is too wide, and covering the box
  // enlarges it to 4320 x 864. 400 x 2000 has a ratio of 0.2, so the width is matched and the
  // height is 417 / 0.2 = 2085.
  const Case cases[] = {{{4000, 3000}, {1152, 864}},
                        {{300, 200}, {300, 200}},
                        {{500, 100}, {4320, 864}},
                        {{400, 2000}, {417, 2085}}};
  for (const auto& c : cases) EXPECT_EQ(fixThumbnailSize(c.asset, box), c.want) << c.asset.width() << "x" << c.asset.height();
}

// A movie file of boxes: ftyp, a free box, then moov holding its header with the time scale and the length.
QByteArray movie(quint32 scale, quint64 length, bool wide) {
  // Writes the highest byte first, the order the reader expects: 1000 in 4 bytes is 00 00 03 E8.
  const auto big = [](quint64 v, int width) {
    QByteArray out;
    for (int i = width - 1; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xFF));
    return out;
  };
  const auto box = [&](const char* type, const QByteArray& payload) {
    // The length in front counts its own 4 bytes and the 4 of the type, hence the 8.
    return big(quint64(payload.size() + 8), 4) + QByteArray(type, 4) + payload;
  };
  // The first byte is the version: 1 widens the two times and the length to 8 bytes, while the
  // scale keeps 4. This moves the scale from offset 12 to 20.
  QByteArray header = wide ? QByteArray(1, 1) + QByteArray(3, 0) + big(0, 8) + big(0, 8) + big(scale, 4) + big(length, 8)
                           : QByteArray(4, 0) + big(0, 4) + big(0, 4) + big(scale, 4) + big(length, 4);
  // Filler after the length, which the reader does not need, makes the header longer than the 32
  // bytes it takes in.
  header += QByteArray(80, 0);
  // The first two boxes take 12 and 108 bytes, so moov starts at 120 and the reader has to step
  // over both to get there.
  return box("ftyp", "isom") + box("free", QByteArray(100, 0)) + box("moov", box("mvhd", header));
}

TEST_F(AssetPicker, AVideoLengthIsReadFromItsMovieHeader) {
  struct Case {
    const char* name;
    QByteArray bytes;
    int seconds;
  };
  // Cutting at 140 leaves the mvhd box's own header, at 128 to 136, but just 4 bytes of its
  // payload, so the box is found and then refused as too short. In the plain text, the first four
  // letters read as a length far beyond the end of the file, so the walk stops without a match.
  const Case cases[] = {{"v0.mp4", movie(1000, 65000, false), 65},
                        {"v1.mov", movie(600, 600ull * 3700, true), 3700},
                        {"cut.mp4", movie(1000, 65000, false).left(140), -1},
                        {"none.mp4", "not a movie at all", -1}};
  for (const auto& c : cases) {
    QFile f(QDir(dir.path()).filePath(c.name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    // Closing flushes the bytes to disk before videoSeconds opens the file by name.
    f.close();
    EXPECT_EQ(PhotoLibrary::videoSeconds(f.fileName()), c.seconds) << c.name;
  }
}

TEST(AssetPickerSizes, DurationsReadAsMinutesAndSeconds) {
  // An hour reads as 60 minutes, since minutes do not roll over into hours.
  const std::pair<int, const char*> cases[] = {{59, "00:59"}, {65, "01:05"}, {3600, "60:00"}, {3700, "61:40"}, {0, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(AssetPickerState::formatDuration(seconds), text) << seconds;
}

TEST(AssetPickerSizes, TheViewfinderMovesClearOfTheBarsOnTheSideTheTopPointsTo) {
  // The insets passed below are 10, 20, 30 and 40 for top, left, bottom and right. As they differ,
  // using the wrong side would change the result. The last orientation is none of the four handled
  // ones and must give the portrait offset.
  const std::pair<Qt::ScreenOrientation, QPointF> cases[] = {{Qt::PortraitOrientation, {0, 10 + 56}},
                                                             {Qt::LandscapeOrientation, {20 + 56, 0}},
                                                             {Qt::InvertedPortraitOrientation, {0, -(30 + 56)}},
                                                             {Qt::InvertedLandscapeOrientation, {-(40 + 56), 0}},
                                                             {Qt::PrimaryOrientation, {0, 10 + 56}}};
  for (const auto& [orientation, offset] : cases)
    EXPECT_EQ(AssetPickerState::previewOffset(orientation, 10, 20, 30, 40), offset) << orientation;
}

TEST(AssetPickerSizes, APageThatIsNoPictureDescribesItsKindPlaceTimeLengthAndTitle) {
  const QDateTime whole(QDate(2026, 12, 31), QTime(18, 5, 9));
  // The same moment with 250 ms added, to show that a fraction is kept when there is one.
  const QDateTime withMs(QDate(2026, 12, 31), QTime(18, 5, 9, 250));
  struct Case {
    AssetType type;
    QDateTime created;
    int seconds;
    const char* title;
    const char* said;
  };
  // The place is 3 in every case and follows the kind without a space. A length of 65 seconds is
  // passed for the last case too, where it must not be read out because the kind is neither video
  // nor audio. An empty title adds no trailing comma.
  const Case cases[] = {
      {AssetType::video, whole, 65, "clip.mp4", "视频3, 2026-12-31 18:05:09, 时长: 01:05, clip.mp4"},
      {AssetType::video, withMs, 65, "", "视频3, 2026-12-31 18:05:09.250, 时长: 01:05"},
      // An unreadable length is left out rather than read as nothing long.
      {AssetType::video, whole, -1, "c.mov", "视频3, 2026-12-31 18:05:09, c.mov"},
      {AssetType::other, whole, 65, "x.bin", "其他3, 2026-12-31 18:05:09, x.bin"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(assetPageDescription(c.type, 3, c.created, c.seconds, QString::fromUtf8(c.title)), QString::fromUtf8(c.said));
}

}  // namespace
}  // namespace korvella::app::asset_picker
