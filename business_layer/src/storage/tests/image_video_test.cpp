#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/storage/image_utils.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "business_layer/src/storage/video_utils.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;
using testing::StorageWorld;

class ImageVideoTest : public StorageWorld {
 protected:
  // 30 frames of the test pattern at 30 per second: one second of 320 x 240.
  QString webm() {
    const QString path = dir.filePath("clip.webm");
    const int rc = QProcess::execute("gst-launch-1.0", {"-q", "videotestsrc", "num-buffers=30", "!", "vp8enc", "!",
                                                        "webmmux", "!", "filesink", "location=" + path});
    EXPECT_EQ(rc, 0);
    return path;
  }
  static AttachmentPtr attachment(const QString& local, std::string type = "image/png", std::string url = {}) {
    auto a = std::make_shared<models::AttachmentStruct>();
    a->localFile = local;
    a->contentType = type;
    a->uploadedFilename = url;
    return a;
  }
};

TEST_F(ImageVideoTest, CompressionShrinksImagesAndHandsBackVideosWithAWarning) {
  native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
  korvella::testing::LogCapture logs;
  QImage big(2400, 1800, QImage::Format_RGB32);
  big.fill(Qt::darkGreen);
  const QString photo = dir.filePath("big.jpg");
  ASSERT_TRUE(big.save(photo, "JPEG", 100));
  const PickedFile compressed = await(compressImageFile(PickedFile{photo, {}, {}}, false));
  EXPECT_NE(compressed.path, photo);
  EXPECT_TRUE(compressed.path.startsWith(QDir::tempPath()));
  EXPECT_TRUE(compressed.path.endsWith(".jpg"));
  EXPECT_TRUE(logs.contains("Compressed image from " + std::to_string(QFileInfo(photo).size()) + " to "));
  EXPECT_TRUE(logs.contains("%, original: false"));
  QFile::remove(compressed.path);

  const QString video = webm();
  const PickedFile same = await(compressImageFile(PickedFile{video, {}, {}}, true));
  EXPECT_EQ(same.path, video);
  EXPECT_TRUE(logs.contains("Image compression failed, using original file. Error: "));
}

TEST_F(ImageVideoTest, CdnUrlAddsOnlyFiniteSides) {
  EXPECT_EQ(ImageUtils::getCdnUrl("https://cdn.test/a.png", kInfinity, 640),
            "https://cdn.test/a.png?x-bce-process=image/resize,m_lfit,w_640,limit_1/format,f_auto");
  EXPECT_EQ(ImageUtils::getCdnUrl("u", 240.9, 320.2),
            "u?x-bce-process=image/resize,m_lfit,w_320,h_240,limit_1/format,f_auto");
}

TEST_F(ImageVideoTest, PrecacheFillsTheAddressAndItsDisplayVariant) {
  signIn("35");
  const QByteArray png = imageBytes("PNG", 800, 600);
  const QString file = write("shot.png", png);
  const auto [name, cached] = await(precacheImageFile(PickedFile{file, {}, {}}, "png"));
  EXPECT_TRUE(name.startsWith("z-") && name.endsWith(".png"));
  const QString address = FileUploader::getFileUrl("attachments/" + name);
  const auto plain = imageCacher().getFileFromCache(address);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->file, cached.path);
  const int side = int(320 * qGuiApp->devicePixelRatio());
  EXPECT_TRUE(imageCacher().getFileFromCache(ImageUtils::getCdnUrl(address, side, side)));
  EXPECT_THROW(await(precacheImageFile(PickedFile{dir.filePath("gone.png"), {}, {}}, "png")), std::runtime_error);

  // The send path uploads under the name and finds the cache already filled.
  const QUrl uploaded = await(FileUploader::uploadBytes(png, UploadPath::attachment, {}, {}, name));
  EXPECT_EQ(uploaded.toString(), address);
}

TEST_F(ImageVideoTest, ImageInfoOfAGoodAndABrokenFile) {
  EXPECT_EQ(await(ImageUtils::getImageInfo(write("ok.png", imageBytes("PNG", 40, 30)))), QSize(40, 30));
  EXPECT_ANY_THROW(await(ImageUtils::getImageInfo(write("broken.png", "\x89PNG\r\n\x1a\nnot really"))));
}

TEST_F(ImageVideoTest, DraftMediaDropsDeletedFilesAndTheCoverFollows) {
  const QString kept = write("kept.png", imageBytes("PNG"));
  const QString deleted = write("deleted.png", imageBytes("PNG"));
  auto remote = attachment({}, "image/png", "https://cdn.test/r.png");
  auto keptA = attachment(kept), deletedA = attachment(deleted), empty = attachment({});
  QFile::remove(deleted);
  const auto restored = await(ImageUtils::loadDraftMediaFile({deletedA, remote, keptA, empty}));
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0], remote);
  EXPECT_EQ(restored[1], keptA);
  EXPECT_EQ(ImageUtils::alignCover(deletedA, restored), remote);  // the cover disappeared: first remaining
  EXPECT_EQ(ImageUtils::alignCover(attachment(kept), restored), keptA);
  EXPECT_EQ(ImageUtils::alignCover(nullptr, {}), nullptr);
  EXPECT_EQ(ImageUtils::getDesktopSupportedImageExtensions(),
            (QStringList{"jpg", "jpeg", "png", "bmp", "gif", "webp"}));
}

TEST_F(ImageVideoTest, ARestoredDraftKeepsLiveFilesAndItsCoverFollows) {
  const QString kept = write("kept.png", imageBytes("PNG"));
  const QString deleted = write("deleted.png", imageBytes("PNG"));
  auto post = std::make_shared<models::PostModel>();
  auto keptA = attachment(kept), deletedA = attachment(deleted);
  QFile::remove(deleted);
  post->attachments = std::vector<AttachmentPtr>{deletedA, keptA};
  post->cover = deletedA;
  await(ImageUtils::restoreDraftAttachments(post));
  EXPECT_EQ(*post->attachments, std::vector<AttachmentPtr>{keptA});
  EXPECT_EQ(post->cover, keptA);

  // No attachments: an empty list and no cover, whatever the cover was.
  auto bare = std::make_shared<models::PostModel>();
  bare->cover = keptA;
  await(ImageUtils::restoreDraftAttachments(bare));
  ASSERT_TRUE(bare->attachments);
  EXPECT_TRUE(bare->attachments->empty());
  EXPECT_EQ(bare->cover, nullptr);
}

TEST_F(ImageVideoTest, TemporaryPathsAreFreshPngs) {
  const QString a = tmpPath(), b = tmpPath();
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.endsWith(".png"));
  EXPECT_TRUE(a.startsWith(QDir(QDir::tempPath()).filePath("korvella") + "/"));
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}\\d{13}$").match(tmpFileName()).hasMatch());
  EXPECT_TRUE(await(createFolder(dir.filePath("x/y/z"))));
  EXPECT_FALSE(await(createFolder(write("plainfile", "x") + "/sub")));
}

TEST_F(ImageVideoTest, AVideoGivesSizeWholeSecondsAndAPngThumbnail) {
  const VideoInfo info = await(VideoUtils::getVideoInfoAndThumbnail(PickedFile{webm(), {}, {}}));
  EXPECT_EQ(info.width, 320);
  EXPECT_EQ(info.height, 240);
  EXPECT_EQ(info.durationSeconds, 1);
  ASSERT_TRUE(info.thumbnail);
  EXPECT_TRUE(info.thumbnail->path.endsWith(".png"));
  EXPECT_EQ(QImage(info.thumbnail->path).size(), QSize(320, 240));

  // A draft video without its thumbnail gets a new one.
  auto draft = attachment(webm(), "video/webm");
  const auto restored = await(ImageUtils::loadDraftMediaFile({draft}));
  ASSERT_EQ(restored.size(), 1u);
  ASSERT_TRUE(draft->localThumbnail);
  EXPECT_TRUE(QFileInfo::exists(*draft->localThumbnail));
}

TEST_F(ImageVideoTest, ATruncatedVideoGivesZeros) {
  QFile full(webm());
  ASSERT_TRUE(full.open(QIODevice::ReadOnly));
  const QString cut = write("cut.webm", full.read(200));
  EXPECT_EQ(await(VideoUtils::getVideoInfoAndThumbnail(PickedFile{cut, {}, {}})), VideoInfo{});
  EXPECT_EQ(await(VideoUtils::getVideoInfoAndThumbnail(PickedFile{dir.filePath("none.webm"), {}, {}})), VideoInfo{});
}

// Files the player cannot play end the probe as soon as it says so, with no size and no thumbnail.
TEST_F(ImageVideoTest, AFileThePlayerRefusesGivesZeros) {
  const QString ftypOnly = write("box.mp4", QByteArray("\0\0\0\x18" "ftypmp42\0\0\0\0mp42isom", 24));
  const QString noise = write("noise.webm", QByteArray(4096, '\x5a'));
  for (const QString& path : {ftypOnly, noise}) {
    EXPECT_EQ(await(VideoUtils::getVideoInfoAndThumbnail(PickedFile{path, {}, {}})), VideoInfo{}) << path.toStdString();
  }
}

}  // namespace
}  // namespace korvella::bl
