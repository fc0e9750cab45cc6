// Picking post files: when the dialog is not even opened, what it is asked for, and picked media appended
// as attachments read from the real files.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "app/utils/permissions/permissions.h"
#include "app/utils/post/file_picking.h"
#include "tools/testing/await.h"

namespace korvella::app::post {
namespace {

namespace perm = app::permissions;

class StorageAnswer : public perm::PermissionService {
 public:
  perm::PermissionStatus answer = perm::PermissionStatus::granted;
  QCoro::Task<perm::PermissionStatus> status(perm::Permission) override { co_return answer; }
  QCoro::Task<perm::PermissionStatus> request(perm::Permission) override { co_return answer; }
  QCoro::Task<std::map<perm::Permission, perm::PermissionStatus>> requestAll(std::vector<perm::Permission>) override {
    co_return {};
  }
  QCoro::Task<> openAppSettings() override { co_return; }
};

class FilePicking : public ::testing::Test {
 protected:
  void SetUp() override {
    perm::PermissionService::install(service);
    perm::SystemPermissionAction::clearPermissionCache();
    filePickingPorts().allowsAttachments = [this](const std::string&) { return attachAllowed; };
    filePickingPorts().openFiles = [this](QStringList extensions, bool multiple) -> QCoro::Task<QStringList> {
      ++dialogs;
      askedExtensions = extensions;
      askedMultiple = multiple;
      co_return QStringList(chosen);
    };
  }
  void TearDown() override {
    filePickingPorts() = {};
    perm::PermissionService::install(nullptr);
  }
  QString picture(const QString& name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
  }
  std::shared_ptr<StorageAnswer> service = std::make_shared<StorageAnswer>();
  QTemporaryDir dir;
  bool attachAllowed = true;
  QStringList chosen;
  int dialogs = 0;
  QStringList askedExtensions;
  bool askedMultiple = false;
};

TEST_F(FilePicking, NoDialogWhereFilesMayNotBeAttachedOrStorageIsRefused) {
  chosen = {picture("a.png", 4, 4)};
  struct Case {
    const char* name;
    std::string channel;
    bool attach;
    perm::PermissionStatus storage;
    size_t want;
  };
  const Case cases[] = {
      {"a channel without the attach right", "c1", false, perm::PermissionStatus::granted, 0},
      {"storage refused", "c1", true, perm::PermissionStatus::permanentlyDenied, 0},
      {"no channel: its right is not asked", "", false, perm::PermissionStatus::granted, 1},
      {"allowed", "c1", true, perm::PermissionStatus::granted, 1},
  };
  for (const auto& c : cases) {
    dialogs = 0;
    attachAllowed = c.attach;
    service->answer = c.storage;
    perm::SystemPermissionAction::clearPermissionCache();
    const auto files = testing::run([&] { return pickFiles(c.channel, PickFileType::image); });
    EXPECT_EQ(files.size(), c.want) << c.name;
    EXPECT_EQ(dialogs, int(c.want)) << c.name;
  }
}

TEST_F(FilePicking, TheDialogIsAskedForTheKindsExtensions) {
  struct Case {
    PickFileType type;
    bool png, mp4;
  };
  const Case cases[] = {{PickFileType::image, true, false},
                        {PickFileType::video, false, true},
                        {PickFileType::media, true, true}};
  for (const auto& c : cases) {
    (void)testing::run([&] { return pickFiles("c1", c.type, false); });
    EXPECT_EQ(askedExtensions.contains("png"), c.png) << int(c.type);
    EXPECT_EQ(askedExtensions.contains("mp4"), c.mp4) << int(c.type);
    EXPECT_FALSE(askedMultiple);
  }
  (void)testing::run([&] { return pickFiles("c1", PickFileType::any); });
  EXPECT_TRUE(askedExtensions.isEmpty()) << "any file: no filter";
  EXPECT_TRUE(askedMultiple);
}

TEST_F(FilePicking, OpenMediaAppendsThePickedFilesAsAttachments) {
  auto kept = std::make_shared<models::AttachmentStruct>();
  kept->uploadedFilename = "https://cdn/kept.png";
  chosen = {picture("wide.png", 30, 20), picture("tall.png", 10, 40)};
  const auto [list, done] =
      testing::run([&] { return openMedia("c1", {kept}, PickFileType::media); });
  EXPECT_TRUE(done);
  EXPECT_TRUE(askedMultiple);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], kept);
  EXPECT_EQ(list[1]->width, 30);
  EXPECT_EQ(list[2]->height, 40);

  // One medium at most: the dialog picks a single file.
  (void)testing::run([&] { return openMedia("c1", {}, PickFileType::image, 1); });
  EXPECT_FALSE(askedMultiple);

  // A file that cannot be read fails the pick, not silently dropped.
  chosen = {dir.filePath("gone.png")};
  EXPECT_ANY_THROW(testing::run([&] { return openMedia("c1", {kept}); }));
}

}  // namespace
}  // namespace korvella::app::post
