// Picking and cropping: cancels, GIFs passed through, the cropped file's name and type.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "app/utils/permissions/image_cropping.h"
#include "app/utils/permissions/permissions.h"
#include "tools/testing/await.h"

namespace korvella::app::permissions {
namespace {

// The tests call this again to compare contents, so it relies on the same image encoding to the
// same bytes each time.
QByteArray png() {
  QImage image(8, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class CroppingTest : public ::testing::Test {
 protected:
  // The ports are global, so each test starts from empty ones and sets its own folder, picker and
  // cropper. The lambdas hold this, which is why TearDown must clear them before the fixture is
  // gone.
  void SetUp() override {
    croppingPorts() = {};
    croppingPorts().temporaryFolder = dir.path();
    // The picker and cropper read picked and cropped at call time, so a test changes the outcome
    // by assigning those.
    croppingPorts().pickImage = [this]() -> QCoro::Task<std::optional<PickedFile>> { co_return picked; };
    croppingPorts().cropImage = [this](DesktopImageCropperConfig config,
                                       PickedFile) -> QCoro::Task<std::optional<QByteArray>> {
      configs.push_back(config);
      co_return cropped;
    };
  }
  void TearDown() override {
    croppingPorts() = {};
    // Cleared too, since a test's dialog lambda refers to that test's local variables.
    permissionPorts() = {};
  }
  QTemporaryDir dir;
  std::optional<PickedFile> picked = PickedFile{"/pictures/a.jpg", "a.jpg", "image/jpeg"};
  std::optional<QByteArray> cropped = png();
  // One entry per opening of the cropper; an empty vector proves it was not reached.
  std::vector<DesktopImageCropperConfig> configs;
};

TEST_F(CroppingTest, CancelsGiveNothing) {
  // A cancelled pick must stop before the cropper, a cancelled crop before any file is written.
  picked.reset();
  EXPECT_FALSE(testing::run([] { return pickAndCropFile(kCropAspectRatioPresetBanner); }));
  EXPECT_TRUE(configs.empty());
  picked = PickedFile{"/pictures/a.jpg", "a.jpg", "image/jpeg"};
  cropped.reset();
  EXPECT_FALSE(testing::run([] { return pickAndCropFile(kCropAspectRatioPresetBanner); }));
  EXPECT_TRUE(QDir(dir.path()).isEmpty());

  // A refused photo permission shows its notice and picks nothing.
  QStringList notices;
  permissionPorts().showDialog = [&](QString message, QString, std::function<QCoro::Task<>()>,
                                     bool) -> QCoro::Task<std::optional<bool>> {
    notices << message;
    co_return std::nullopt;
  };
  croppingPorts().photoPermission = []() -> QCoro::Task<bool> { co_return false; };
  // Drops the entry left by the cancelled crop above, so the last check sees only this call.
  configs.clear();
  EXPECT_FALSE(testing::run([] { return pickAndCropFile(std::nullopt); }));
  // Exactly one dialog, carrying the default text that showPermissionDialog takes when no subtitle
  // is given.
  EXPECT_EQ(notices, QStringList{SystemPermissionAction::defaultMessage(Permission::photos)});
  EXPECT_TRUE(configs.empty());
}

TEST_F(CroppingTest, GifPassesUncroppedOnlyWhenAsked) {
  // With no type given, the GIF must be recognised by its path or name, here with an upper-case
  // ending.
  picked = PickedFile{"/pictures/moving.GIF", "moving.GIF", std::nullopt};
  const auto same = testing::run([] { return pickAndCropFile(std::nullopt, {.ignoreGif = true}); });
  ASSERT_TRUE(same);
  EXPECT_EQ(same->path, "/pictures/moving.GIF");
  EXPECT_TRUE(configs.empty());
  // Without ignoreGif the same file does go through the cropper.
  EXPECT_TRUE(testing::run([] { return pickAndCropFile(std::nullopt); }));
  EXPECT_EQ(configs.size(), 1u);
}

TEST_F(CroppingTest, BannerRatioAndMaximumSizesReachTheCropper) {
  const auto out = testing::run(
      [] { return pickAndCropFile(kCropAspectRatioPresetBanner, {.maxWidth = 1280.7, .maxHeight = 640.2}); });
  ASSERT_TRUE(out);
  ASSERT_EQ(configs.size(), 1u);
  ASSERT_TRUE(configs[0].aspectRatio);
  // The ratio arrives as the pair 254 and 127, not reduced to 2 : 1; the limits lose their
  // fractions, 1280.7 to 1280.
  EXPECT_EQ(configs[0].aspectRatio->width, 254);
  EXPECT_EQ(configs[0].aspectRatio->height, 127);
  EXPECT_EQ(configs[0].maxWidth, 1280);
  EXPECT_EQ(configs[0].maxHeight, 640);
  EXPECT_TRUE(out->name.endsWith(".jpg"));
  EXPECT_TRUE(out->name.contains("_cropped_"));
  QFile f(out->path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), png());
  // The bytes are a PNG whatever the name says.
  EXPECT_EQ(out->mimeType, "image/png");
}

TEST_F(CroppingTest, CroppedFileNames) {
  struct Case {
    const char* name;
    const char* prefix;
    const char* suffix;
  };
  // Blank names get a default stem and .png, a name without an ending gets .png, and the folder
  // parts of a path are dropped, so ../../etc/evil.png still lands in the crop folder.
  const Case cases[] = {
      {"photo.jpeg", "photo_", ".jpeg"}, {"  ", "cropped_image_", ".png"},        {"", "cropped_image_", ".png"},
      {"noext", "noext_", ".png"},       {"../../etc/evil.png", "evil_", ".png"},
  };
  for (const Case& c : cases) {
    const PickedFile f = testing::run([&] { return createCroppedXFile(png(), QString::fromUtf8(c.name)); });
    EXPECT_TRUE(f.name.startsWith(c.prefix)) << c.name << " -> " << f.name.toStdString();
    EXPECT_TRUE(f.name.endsWith(c.suffix)) << c.name;
    EXPECT_EQ(QFileInfo(f.path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath()) << c.name;
    EXPECT_EQ(f.mimeType, "image/png") << c.name;
  }
  const PickedFile jpeg = testing::run([] {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return createCroppedXFile(bytes, "x.jpg");
  });
  EXPECT_EQ(jpeg.mimeType, "image/jpeg");
}


TEST_F(CroppingTest, OnlyCropsAreRemoved) {
  const PickedFile crop = testing::run([&] { return createCroppedXFile(png(), "avatar.png"); });
  QTemporaryDir elsewhere;
  const QString own = elsewhere.filePath("avatar.png");
  QFile file(own);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // A link inside the crop folder to the user's own picture: neither the link's target nor the link goes.
  const QString link = QDir(dir.path()).filePath("link.png");
  ASSERT_TRUE(QFile::link(own, link));
  removeCroppedFile(crop.path);
  removeCroppedFile(own);
  removeCroppedFile(link);
  EXPECT_FALSE(QFile::exists(crop.path));
  EXPECT_TRUE(QFile::exists(own));
  // QFile::exists would follow the link to its target, so the link itself is tested with
  // isSymLink.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(CroppingTest, WithoutAFolderCropsGoToTheUsersClosedFolder) {
  // The system's temporary folder of this test, so nothing outside it is touched.
  QTemporaryDir system;
  // Qt takes its temporary path from TMPDIR on Unix, and the emptied temporaryFolder sends the
  // crops there.
  qputenv("TMPDIR", QFile::encodeName(system.path()));
  croppingPorts().temporaryFolder.clear();
  const QString own = QDir(system.path()).filePath(QStringLiteral("korvella-crops-") + QString::number(getuid()));
  // A folder left open by someone keeps no one else's access.
  ASSERT_TRUE(QDir().mkpath(own));
  // In Qt's flags the last two hex digits are group and other: the folder starts open to everyone,
  // and creating a crop must close it.
  QFile::setPermissions(own, QFileDevice::Permissions(0x7777));
  const PickedFile a = testing::run([] { return createCroppedXFile(png(), "a.png"); });
  const PickedFile b = testing::run([] { return createCroppedXFile(png(), "a.png"); });
  EXPECT_EQ(QFileInfo(a.path).absolutePath(), QFileInfo(own).absoluteFilePath());
  EXPECT_NE(a.path, b.path) << "two crops of one name in one moment";
  EXPECT_EQ(QFileInfo(own).permissions() & 0x0077, 0) << "the folder is the user's alone";
  EXPECT_EQ(QFileInfo(a.path).permissions() & 0x0077, 0) << "the crop is the user's alone";

  // A link in the folder's place is refused, not followed.
  ASSERT_TRUE(QDir(own).removeRecursively());
  QTemporaryDir elsewhere;
  ASSERT_TRUE(QFile::link(elsewhere.path(), own));
  EXPECT_ANY_THROW(testing::run([] { return createCroppedXFile(png(), "a.png"); }));
  // Throwing is not enough: nothing may have been written through the link.
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
  qunsetenv("TMPDIR");
}

}  // namespace
}  // namespace korvella::app::permissions
