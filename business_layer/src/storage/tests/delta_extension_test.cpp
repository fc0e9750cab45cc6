/*
 * Checks how rich-text documents are judged empty, trimmed, turned into plain text and searched
 * for attachments, and how the local media of one operation is uploaded. The document tests are
 * pure: JSON goes in, and the resulting JSON, text or attachment list is compared. The upload
 * tests use a fixture with the fake storage and the native library, and look at the returned
 * operation, the bytes the fake received and the folder of encrypted copies. Uploading with a key
 * encrypts first, so those tests decrypt what was sent to compare it.
 */
#include "business_layer/src/storage/delta_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "business_layer/src/utils/cryption_utils.h"

namespace korvella::bl {
namespace {

using korvella::Json;
using korvella::testing::await;
using models::RichTextDelta;
using testing::StorageWorld;

RichTextDelta delta(const char* json) { return RichTextDelta::fromJson(Json::parse(json)); }

// Formatting doesn't make spaces count as content, and a list without operations is empty as well.
// An embed does count, even when the only text beside it is a newline.
TEST(DeltaExtension, EmptyDocuments) {
  EXPECT_TRUE(DeltaExtension::isEmptyDocument(delta(R"([{"insert":"\n"}])")));
  EXPECT_TRUE(
      DeltaExtension::isEmptyDocument(delta(R"([{"insert":"   ","attributes":{"bold":true}},{"insert":"\n"}])")));
  EXPECT_TRUE(DeltaExtension::isEmptyDocument(delta("[]")));
  EXPECT_FALSE(DeltaExtension::isEmptyDocument(delta(R"([{"insert":" hi "}])")));
  EXPECT_FALSE(DeltaExtension::isEmptyDocument(delta(R"([{"insert":{"image":"a.png"}},{"insert":"\n"}])")));
}

// Blank lines go from both ends, and the result ends in exactly one newline. "Hi  \n\n" followed
// by " \n" becomes "Hi\n", losing the spaces before the break as well. After an image the newline
// is an operation of its own, and trimmed text keeps its attributes.
TEST(DeltaExtension, TrimBlankLines) {
  EXPECT_EQ(DeltaExtension::trimBlankLines(delta(R"([{"insert":"\n"},{"insert":{"image":"a.png"}}])")).toJson(),
            Json::parse(R"([{"insert":{"image":"a.png"}},{"insert":"\n"}])"));
  EXPECT_EQ(DeltaExtension::trimBlankLines(delta(R"([{"insert":"Hi  \n\n"},{"insert":" \n"}])")).toJson(),
            Json::parse(R"([{"insert":"Hi\n"}])"));
  EXPECT_EQ(DeltaExtension::trimBlankLines(delta(R"([{"insert":"x"},{"insert":"bold \n","attributes":{"bold":true}}])"))
                .toJson(),
            Json::parse(R"([{"insert":"x"},{"insert":"bold\n","attributes":{"bold":true}}])"));
  EXPECT_EQ(DeltaExtension::trimBlankLines(delta("[]")).toJson(), Json::parse(R"([{"insert":"\n"}])"));
}

// The three results are a.png, v.webm and b.png. The image without attributes is passed over and
// the walk goes on, but c.png has a width without a height, and neither it nor never.png after it
// is returned.
TEST(DeltaExtension, AttachmentsOfEmbedsEndAtAMalformedOperation) {
  const auto found = DeltaExtension::getAttachments(delta(R"([
    {"insert":"text"},
    {"insert":{"image":"https://cdn.test/a.png"},"attributes":{"width":"320.7","height":240}},
    {"insert":{"video":"/local/v.webm"},"attributes":{"mimeType":"video/webm","style":"width: 640px; height: 360px"}},
    {"insert":{"image":"no-attributes.png"}},
    {"insert":{"image":"b.png"},"attributes":{"width":"wide","height":"10"}},
    {"insert":{"image":"c.png"},"attributes":{"width":"100"}},
    {"insert":{"image":"never.png"},"attributes":{}}
  ])"));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->uploadedFilename, "https://cdn.test/a.png");
  // Without a mimeType an image is given "image/jpg", even when its name ends in ".png".
  EXPECT_EQ(found[0]->contentType, "image/jpg");
  // Sizes may be strings or numbers, and a fraction is cut off: "320.7" gives 320.
  EXPECT_EQ(found[0]->width, 320);
  EXPECT_EQ(found[0]->height, 240);
  EXPECT_EQ(found[1]->contentType, "video/webm");
  // This video has no width or height attribute; its size is read from the pixel values in the
  // style.
  EXPECT_EQ(found[1]->width, 640);
  EXPECT_EQ(found[1]->height, 360);
  // A width that is not a number, here "wide", counts as 0 and doesn't drop the attachment.
  EXPECT_EQ(found[2]->width, 0);
  EXPECT_EQ(found[2]->height, 10);
  EXPECT_NE(found[0]->id, found[1]->id);
}

TEST(DeltaExtension, PlainTextOfEmbeds) {
  // The labels in brackets depend on the language, so it is fixed before the texts are compared.
  l10n::setLanguage(l10n::Language::en);
  EXPECT_EQ(
      DeltaExtension::toCustomPlainText(
          delta(
              R"([{"insert":"Look"},{"insert":{"image":"a.png"}},{"insert":{"mention":"42"},"attributes":{"sign":"!"}},{"insert":"\n"}])"),
          "c1"),
      "Look[Image]@{!42}");
  // An embed of an unknown kind adds nothing to the text, and an emoji appears by its name in
  // brackets.
  EXPECT_EQ(DeltaExtension::toCustomPlainText(
                delta(R"([{"insert":{"video":"v"}},{"insert":{"emoji":"smile"}},{"insert":{"other":1}}])"), "c1"),
            "[Video][smile]");
}

class DeltaUploadTest : public StorageWorld {
 protected:
  void SetUp() override {
    StorageWorld::SetUp();
    native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
  }
  // Lists the encrypted files still on disk, so an empty list means that every upload has cleaned
  // up after itself.
  QStringList encryptedCopies() const { return QDir(CryptionUtils::encryptedCopiesFolder()).entryList(QDir::Files); }
};

// An address that is already remote, plain text and a path to no existing file all come back
// unchanged. The first is given a key too, which alone must not cause an upload; the put count
// confirms that nothing was sent.
TEST_F(DeltaUploadTest, RemoteSourcesAndOtherOperationsStayAsTheyAre) {
  const Json remote = Json::parse(R"({"insert":{"image":"https://cdn.test/a.png"},"attributes":{"width":"1"}})");
  EXPECT_EQ(await(OperationExtension::uploadFiles(remote, {}, QString("c2VjcmV0"))), remote);
  const Json text = Json::parse(R"({"insert":"hello"})");
  EXPECT_EQ(await(OperationExtension::uploadFiles(text)), text);
  const Json missing = Json::parse(R"({"insert":{"image":"/no/such/file.png"}})");
  EXPECT_EQ(await(OperationExtension::uploadFiles(missing)), missing);
  EXPECT_EQ(fake.putCount(), 0);
}

TEST_F(DeltaUploadTest, AnImageByFileUrlIsUploadedPlainWithoutAKey) {
  const QByteArray png = imageBytes("PNG");
  const QString path = write("p.png", png);
  // The source is given as a file URL, not as a path, so it has to be turned into a local path
  // before it can be read.
  const Json op{{"insert", {{"image", QUrl::fromLocalFile(path).toString().toStdString()}}}};
  const Json out = await(OperationExtension::uploadFiles(op));
  const QString address = QString::fromStdString(out["insert"]["image"].get<std::string>());
  EXPECT_TRUE(address.startsWith(FileUploader::kCDNUrl() + "attachments/"));
  // The operation had no attributes, and the upload must not add an empty set.
  EXPECT_FALSE(out.contains("attributes"));
  EXPECT_EQ(fake.object(storedPath(QUrl(address))), png);
}

TEST_F(DeltaUploadTest, AVideoAndItsLocalPosterAreUploadedEncryptedAndTheCopiesDeleted) {
  const QString key = QStringLiteral("Y29udmVyc2F0aW9uLXNlY3JldA==");
  const QByteArray videoBytes(4096, 'v'), posterBytes = imageBytes("PNG", 16, 9);
  const QString video = write("v.webm", videoBytes), poster = write("poster.png", posterBytes);
  const Json op{{"insert", {{"video", "token:1"}}},
                {"attributes", {{"poster", QUrl::fromLocalFile(poster).toString().toStdString()}, {"width", "16"}}}};
  // The editor's tokens are mapped by the resolver.
  SourceResolver resolver = [video](QString source) -> QCoro::Task<std::optional<PickedFile>> {
    // The captured path lives in the lambda and not in the coroutine's frame, so the resolver has
    // to stay alive until each upload has been awaited. It knows only the token; the poster's file
    // URL gets no answer here and is uploaded all the same.
    if (source == "token:1") co_return PickedFile{video, std::nullopt, std::nullopt};
    co_return std::nullopt;
  };
  const Json out = await(OperationExtension::uploadFiles(op, resolver, key));
  const QString videoUrl = QString::fromStdString(out["insert"]["video"].get<std::string>());
  const QString posterUrl = QString::fromStdString(out["attributes"]["poster"].get<std::string>());
  // Only the two sources are replaced; other attributes pass through as they were.
  EXPECT_EQ(out["attributes"]["width"], "16");
  ASSERT_TRUE(fake.contains(storedPath(QUrl(videoUrl))));
  ASSERT_TRUE(fake.contains(storedPath(QUrl(posterUrl))));
  for (const auto& [url, plain] : {std::pair{videoUrl, videoBytes}, std::pair{posterUrl, posterBytes}}) {
    const QByteArray sent = fake.object(storedPath(QUrl(url)));
    // What was sent must differ from the original and yield it again under the same key, which
    // together show that it was encrypted and is intact.
    EXPECT_NE(sent, plain);
    const QString stored = write("sent.bin", sent);
    const QString back = korvella::testing::run([&] { return CryptionUtils::decryptFile(key, stored); });
    QFile f(back);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), plain);
  }
  EXPECT_TRUE(encryptedCopies().isEmpty());

  // A failed upload raises and still deletes the copy.
  fake.setFailingKeys("attachments/");
  // The operation can be sent a second time because the first call returned a new one and left the
  // token and the local poster in this one.
  EXPECT_THROW(await(OperationExtension::uploadFiles(op, resolver, key)), StorageException);
  EXPECT_TRUE(encryptedCopies().isEmpty());
}

}  // namespace
}  // namespace korvella::bl
