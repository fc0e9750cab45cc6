// Picking post files: when the dialog is not even opened, what it is asked for, and picked media appended
// as attachments read from the real files.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <QtCore/QCoreApplication>

#include "app/components/sheets/report/src/report_sheet.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/post/file_picking.h"
#include "tools/testing/await.h"

namespace korvella::app::post {
namespace {

namespace perm = app::permissions;

// Gives the same settable answer whether the permission is looked up or requested, so a test can
// play a granted or refused storage without a system prompt.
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

// Replaces the ports of the picking code with recorders: the dialog returns the files in chosen
// and notes what it was asked, and warnings land in a list. The pickers themselves run unchanged
// between these ends and the real files in the temporary folder.
class FilePicking : public ::testing::Test {
 protected:
  void SetUp() override {
    perm::PermissionService::install(service);
    // An answer cached by an earlier test would otherwise hide the one set here.
    perm::SystemPermissionAction::clearPermissionCache();
    filePickingPorts().allowsAttachments = [this](const std::string&) { return attachAllowed; };
    filePickingPorts().openFiles = [this](QStringList extensions, bool multiple) -> QCoro::Task<QStringList> {
      ++dialogs;
      askedExtensions = extensions;
      askedMultiple = multiple;
      co_return QStringList(chosen);
    };
    filePickingPorts().warn = [this](const QString& text) { warnings << text; };
  }
  void TearDown() override {
    // The port lambdas capture this fixture, so they must be gone before it is destroyed.
    filePickingPorts() = {};
    perm::PermissionService::install(nullptr);
  }
  // Writes a real file of the given size, since openMedia reads the dimensions from disk. The
  // name's extension selects the image format.
  QString picture(const QString& name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
  }
  // Shared with the installed service, so changing answer during a test takes effect without
  // installing it again.
  std::shared_ptr<StorageAnswer> service = std::make_shared<StorageAnswer>();
  QTemporaryDir dir;
  bool attachAllowed = true;
  QStringList chosen;
  int dialogs = 0;
  QStringList askedExtensions;
  bool askedMultiple = false;
  QStringList warnings;
};

// Runs the two gates before the dialog, the attach right and the storage permission, in the
// combinations that matter. The chosen list holds one picture, so an opened dialog shows up as one
// file.
TEST_F(FilePicking, NoDialogWhereFilesMayNotBeAttachedOrStorageIsRefused) {
  chosen = {picture("a.png", 4, 4)};
  struct Case {
    const char* name;
    std::string channel;
    bool attach;
    perm::PermissionStatus storage;
    // Serves as both the number of files and the number of dialogs: 0 and 0 when a gate refuses, 1
    // and 1 when it lets the pick through.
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
    // Needed on each round, as the storage answer changes from case to case and a remembered one
    // would decide the next.
    perm::SystemPermissionAction::clearPermissionCache();
    const auto files = testing::run([&] { return pickFiles(c.channel, PickFileType::image); });
    EXPECT_EQ(files.size(), c.want) << c.name;
    EXPECT_EQ(dialogs, int(c.want)) << c.name;
  }
  // Warnings are not cleared between the cases, so exactly one entry after all four shows that the
  // storage refusal added none.
  EXPECT_EQ(warnings, QStringList{"You have no permission to Attach Files"}) << "only the attach right is told";
  // A cancelled dialog is silent.
  chosen.clear();
  // The last case left the right and the storage granted, so the dialog opens and its empty list
  // alone makes the result empty.
  EXPECT_TRUE(testing::run([&] { return pickFiles("c1", PickFileType::media); }).empty());
  EXPECT_EQ(warnings.size(), 1);
}

// Probes one image and one video extension per kind, then pins the full list for media, the last
// case: the image extensions followed by the video ones.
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
  EXPECT_EQ(askedExtensions, QStringList({"jpg", "jpeg", "png", "bmp", "gif", "webp", "mp4", "mov"}));
  (void)testing::run([&] { return pickFiles("c1", PickFileType::any); });
  EXPECT_TRUE(askedExtensions.isEmpty()) << "any file: no filter";
  // This call leaves out the third argument, which shows that several files are allowed by
  // default; the calls in the loop passed false.
  EXPECT_TRUE(askedMultiple);
}

TEST_F(FilePicking, TheReportFormsAddTilePicksPicturesThroughTheDialog) {
  installReportImagePicking();
  // Evidence is not a post in the channel: its attach right is not asked.
  attachAllowed = false;
  chosen = {picture("a.png", 4, 4), picture("b.png", 4, 4)};
  report::ReportForm form(QStringLiteral("Report"), {}, {});
  ASSERT_TRUE(form.pickImages());
  // The pick finishes through the event loop, so events are pumped until pictures arrive. The
  // bound of 100 rounds lets a pick that never completes fail at the next check instead of
  // hanging.
  for (int i = 0; i < 100 && form.images().isEmpty(); ++i) QCoreApplication::processEvents();
  EXPECT_EQ(form.images(), chosen);
  EXPECT_EQ(askedExtensions, QStringList({"jpg", "jpeg", "png", "bmp", "gif", "webp"}));
  EXPECT_TRUE(askedMultiple);
  // One place left: one picture.
  form.addPicked({"3", "4", "5", "6", "7", "8"});
  // Two picked pictures and six added ones make eight, and with one place left the form holds nine
  // at most.
  ASSERT_EQ(form.pickLimit(), 1);
  form.pickImages();
  EXPECT_FALSE(askedMultiple);
  // The picker is installed outside the fixture's ports, so TearDown does not clear it and the
  // test does so itself.
  report::reportImagePicker() = nullptr;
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
  // The attachment already present must stay first and be the very same object, not a copy.
  EXPECT_EQ(list[0], kept);
  // The sizes come from the files: wide.png is 30 by 20 and tall.png 10 by 40, so these values
  // also prove the order of the picks.
  EXPECT_EQ(list[1]->width, 30);
  EXPECT_EQ(list[2]->height, 40);

  // One medium at most: the dialog picks a single file.
  (void)testing::run([&] { return openMedia("c1", {}, PickFileType::image, 1); });
  // The fourth argument limits how many media may be picked, and a limit of 1 must reach the
  // dialog as a single choice.
  EXPECT_FALSE(askedMultiple);

  // A file that cannot be read fails the pick, not silently dropped.
  chosen = {dir.filePath("gone.png")};
  EXPECT_ANY_THROW(testing::run([&] { return openMedia("c1", {kept}); }));
}

// A batch that is merely too long is cut to its first entries with a warning, while a mixed or
// unsupported one is refused whole. The table holds both outcomes, with the edge of nine images
// passing silently.
TEST_F(FilePicking, ABatchOfMediaIsCheckedBeforeItIsAttached) {
  const auto batch = [](std::initializer_list<const char*> types) {
    std::vector<models::AttachmentPtr> out;
    for (const char* t : types) {
      auto a = std::make_shared<models::AttachmentStruct>();
      // An empty string stands for an attachment without a content type, which is left unset and
      // not set to "".
      if (*t) a->contentType = t;
      out.push_back(std::move(a));
    }
    return out;
  };
  const auto images = [&](int n) {
    std::vector<models::AttachmentPtr> out;
    // Each image is a new object, so comparing pointers later can tell whether the first nine were
    // kept in order.
    for (int i = 0; i < n; ++i) out.push_back(batch({"image/png"})[0]);
    return out;
  };
  const QString limit = "You can upload up to 9 images or 1 video at a time";
  struct Case {
    const char* name;
    std::vector<models::AttachmentPtr> in;
    // Zero and -1 differ: an empty batch is accepted and yields an empty list, while a refused one
    // yields no list.
    int kept;  // -1: refused whole
    QString warning;
  };
  const Case cases[] = {
      {"12 images", images(12), 9, limit},
      {"9 images", images(9), 9, ""},
      {"2 videos", batch({"video/mp4", "video/quicktime"}), 1, limit},
      {"an image and a video", batch({"image/jpeg", "video/mp4"}), -1,
       "Mix upload of images and videos is not supported"},
      {"a PDF", batch({"application/pdf"}), -1, "Only images and videos are supported"},
      {"no content type among images", batch({"image/png", ""}), -1, "Only images and videos are supported"},
      {"empty", {}, 0, ""},
  };
  for (const auto& c : cases) {
    warnings.clear();
    const auto got = checkMedias(c.in);
    EXPECT_EQ(warnings, c.warning.isEmpty() ? QStringList{} : QStringList{c.warning}) << c.name;
    // An ASSERT, since a wrong refusal or acceptance would make the size and order checks below
    // meaningless.
    ASSERT_EQ(got.has_value(), c.kept >= 0) << c.name;
    if (!got) continue;
    // The first ones, in their order.
    ASSERT_EQ(int(got->size()), c.kept) << c.name;
    for (int i = 0; i < c.kept; ++i) EXPECT_EQ((*got)[i], c.in[i]) << c.name;
  }
}

}  // namespace
}  // namespace korvella::app::post
