#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include "business_layer/src/storage/tests/storage_test_support.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;
using models::AttachmentStruct;
using testing::StorageWorld;

const QString kUuid = QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

class FileUploaderTest : public StorageWorld {};

TEST_F(FileUploaderTest, UniqueFilenamesCarryTheUserInBase36AndTheExtension) {
  signIn("35");
  const QRegularExpression withExt("^z-" + kUuid + "\\.png$"), bare("^z-" + kUuid + "$");
  EXPECT_TRUE(withExt.match(FileUploader::generateUniqueFilename(".png")).hasMatch());
  EXPECT_TRUE(withExt.match(FileUploader::generateUniqueFilename("png")).hasMatch());
  EXPECT_TRUE(bare.match(FileUploader::generateUniqueFilename("")).hasMatch());
  EXPECT_NE(FileUploader::generateUniqueFilename("png"), FileUploader::generateUniqueFilename("png"));
  signIn("1234567890123456789");
  EXPECT_TRUE(FileUploader::generateUniqueFilename("png").startsWith("9do1sj396nf9-"));
  loggedInUser().setValue({});
  EXPECT_TRUE(QRegularExpression("^" + kUuid + "-" + kUuid + "\\.jpg$")
                  .match(FileUploader::generateUniqueFilename("jpg"))
                  .hasMatch());
}

TEST_F(FileUploaderTest, FileUrlPrefixesKeysAndKeepsAddresses) {
  EXPECT_EQ(FileUploader::getFileUrl("attachments/x.jpg"), FileUploader::kCDNUrl() + "attachments/x.jpg");
  EXPECT_EQ(FileUploader::getFileUrl("https://elsewhere.test/a.png"), "https://elsewhere.test/a.png");
  EXPECT_EQ(FileUploader::getFileUrl("http://elsewhere.test/a.png"), "http://elsewhere.test/a.png");
  FileUploader::setCdnUrl({});
  EXPECT_TRUE(FileUploader::kCDNUrl().startsWith("https://"));
  EXPECT_TRUE(FileUploader::kCDNUrl().endsWith("/"));
}

TEST_F(FileUploaderTest, ImageUploadIsInTheMediaCacheWhenItsAddressReturns) {
  signIn("35");
  const QByteArray png = imageBytes("PNG");
  const QString file = write("photo.png", png);
  std::vector<TransferProgress> progress;
  const QUrl address = await(FileUploader::uploadFile(file, UploadPath::avatar, {},
                                                      [&](const TransferProgress& p) { progress.push_back(p); }));
  EXPECT_TRUE(address.toString().startsWith(FileUploader::kCDNUrl() + "images/avatar/z-"))
      << address.toString().toStdString();
  EXPECT_TRUE(address.toString().endsWith(".png"));
  const QString stored = storedPath(address);
  EXPECT_EQ(fake.object(stored), png);
  EXPECT_EQ(fake.objects()[stored].headers.value("content-type"), "image/png");
  EXPECT_EQ(fake.identityCalls(), 2);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().transferredBytes, png.size());
  EXPECT_EQ(progress.back().totalBytes, png.size());

  const auto cached = imageCacher().getFileFromCache(address.toString());
  ASSERT_TRUE(cached);
  EXPECT_TRUE(cached->file.endsWith(".png"));
  QFile f(cached->file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), png);
  EXPECT_FALSE(fileCacher().getFileFromCache(address.toString()));
  // The address serves the object.
  EXPECT_EQ(await(fileCacher().downloadFile(address.toString())).file.endsWith(".png"), true);
}

TEST_F(FileUploaderTest, OtherFilesGoToTheDefaultCacheAndCredentialsAreReused) {
  const QString pdf = write("paper.pdf", "%PDF-1.4\n%%EOF\n");
  const QUrl first = await(FileUploader::uploadFile(pdf, UploadPath::attachment));
  const QUrl second = await(FileUploader::uploadFile(pdf, UploadPath::attachment));
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.toString().startsWith(FileUploader::kCDNUrl() + "attachments/"));
  const auto cached = fileCacher().getFileFromCache(first.toString());
  ASSERT_TRUE(cached);
  EXPECT_TRUE(cached->file.endsWith(".pdf"));
  EXPECT_FALSE(imageCacher().getFileFromCache(first.toString()));
  EXPECT_EQ(fake.identityCalls(), 2);  // one identity, one set of credentials
}

TEST_F(FileUploaderTest, BytesWithANameUseThatKeyAndCacheNothing) {
  const QByteArray png = imageBytes("PNG");
  const QUrl named = await(FileUploader::uploadBytes(png, UploadPath::attachment, {}, {}, QString("given-name.png")));
  EXPECT_EQ(named.toString(), FileUploader::kCDNUrl() + "attachments/given-name.png");
  EXPECT_EQ(fake.object(storedPath(named)), png);
  EXPECT_FALSE(imageCacher().getFileFromCache(named.toString()));
  EXPECT_FALSE(fileCacher().getFileFromCache(named.toString()));
  EXPECT_EQ(imageCacher().store().size() + fileCacher().store().size(), 0u);
  EXPECT_EQ(await(UriFutureX::removeCdnPrefix(
                FileUploader::uploadBytes(png, UploadPath::attachment, {}, {}, QString("given-name.png")))),
            "attachments/given-name.png");

  const QUrl generated = await(FileUploader::uploadBytes(png, UploadPath::attachment));
  EXPECT_TRUE(generated.toString().endsWith(".png"));
  EXPECT_TRUE(imageCacher().getFileFromCache(generated.toString()));
  const QUrl text = await(FileUploader::uploadBytes("plain words", UploadPath::attachment));
  EXPECT_FALSE(text.toString().section('/', -1).contains('.'));
  EXPECT_TRUE(fileCacher().getFileFromCache(text.toString()));
}

TEST_F(FileUploaderTest, AFailedUploadFailsWithTheStatusAndCachesNothing) {
  fake.setFailingKeys("attachments/");
  try {
    await(FileUploader::uploadBytes(imageBytes("PNG"), UploadPath::attachment));
    FAIL() << "the upload succeeded";
  } catch (const StorageException& e) {
    EXPECT_EQ(e.statusCode, 500);
  }
  EXPECT_EQ(imageCacher().store().size() + fileCacher().store().size(), 0u);
}

TEST_F(FileUploaderTest, UploadFilesCountsUnitsAndStopsAtTheFirstFailure) {
  auto make = [](std::string type, QString local, std::string url = {}) {
    auto a = std::make_shared<AttachmentStruct>();
    a->contentType = type;
    a->localFile = local;
    a->uploadedFilename = url;
    return a;
  };
  const QString image = write("a.png", imageBytes("PNG"));
  const QString video = write("clip.webm", QByteArray(2048, 'v'));
  const QString poster = write("poster.png", imageBytes("PNG", 8, 8));
  auto remoteVideo = make("video/mp4", {}, "https://cdn.test/v.mp4");
  auto remoteImage = make("image/png", {}, "https://cdn.test/i.png");
  auto local = make("image/png", image);
  auto localVideo = make("video/webm", video);
  localVideo->localThumbnail = poster;
  auto failing = make("application/octet-stream", write("broken.bin", "data"));
  auto after = make("image/png", image);
  fake.setFailingKeys(".bin");
  std::vector<int> units;
  EXPECT_THROW(await(FileUploader::uploadFiles({remoteVideo, remoteImage, local, localVideo, failing, after}, {},
                                               [&](int total) { units.push_back(total); })),
               StorageException);
  EXPECT_EQ(units, (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(remoteVideo->uploadedFilename, "https://cdn.test/v.mp4");
  EXPECT_TRUE(QString::fromStdString(local->uploadedFilename).startsWith(FileUploader::kCDNUrl() + "attachments/"));
  EXPECT_TRUE(QString::fromStdString(localVideo->uploadedFilename).endsWith(".webm"));
  ASSERT_TRUE(localVideo->thumbnail);
  EXPECT_TRUE(QString::fromStdString(*localVideo->thumbnail).endsWith(".png"));
  EXPECT_TRUE(failing->uploadedFilename.empty());
  EXPECT_TRUE(after->uploadedFilename.empty());
  EXPECT_EQ(fake.objects().size(), 3);
}

TEST_F(FileUploaderTest, CancellingAThrottledUploadAbortsItAndCachesNothing) {
  fake.setThrottle(16 * 1024);
  const QString big = write("big.png", QByteArray(16 * 1024 * 1024, 'x'));
  auto token = std::make_shared<dal::CancelToken>();
  bool cancelled = false;
  auto onProgress = [&](const TransferProgress& p) {
    if (!cancelled && p.transferredBytes > 0) {
      cancelled = true;
      token->cancel();
    }
  };
  EXPECT_THROW(await(FileUploader::uploadFile(big, UploadPath::attachment, token, onProgress)),
               StorageOperationCanceledException);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fake.abortedPuts() == 1; }, 10000));
  EXPECT_TRUE(fake.objects().isEmpty());
  EXPECT_EQ(imageCacher().store().size() + fileCacher().store().size(), 0u);
}

TEST_F(FileUploaderTest, ATokenCancelledBeforeTheStartFailsAtOnce) {
  auto token = std::make_shared<dal::CancelToken>();
  token->cancel();
  EXPECT_THROW(await(FileUploader::uploadBytes("abc", UploadPath::attachment, token)),
               StorageOperationCanceledException);
  EXPECT_EQ(fake.putCount(), 0);
}

}  // namespace
}  // namespace korvella::bl
