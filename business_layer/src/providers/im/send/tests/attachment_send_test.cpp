// Files and pictures sent against the loopback service and the fake object
// storage: the local copy shown at once, the upload under the cached name,
// limits before and during the upload, a refused upload and its retry,
// cancelling, down-scaling and encrypted conversations.
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/send/attachment_send.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/im/send/tests/send_test_support.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/object_storage.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "business_layer/src/utils/api_future.h"
#include "tools/fake_service/routes_storage.h"

namespace korvella::bl {
namespace {

using namespace testing;
using models::AttachmentPtr;

constexpr const char* kBucket = "korvella-test";

// The fixture replaces process-wide state: the cache root, the object storage, the attachment
// hooks and the toast function. TearDown clears the hooks, the storage and the toast function
// before the base fixture goes. Tests read uploads from storage and the notices shown to the user
// from toasts.
class AttachmentSendTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    // The static initialiser runs once per process, so later tests reuse the loaded native
    // libraries.
    static const bool loaded = [] {
      native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
      return true;
    }();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(storage.start());
    CacheStore::setRoot(folder.filePath("cache"));
    resetCachersForTesting();
    bl::testing::useFakeObjectStorage(storage.url());
    installAttachmentSend();
    // The function captures this fixture and must be cleared before it is destroyed. A toast
    // without text is kept as an empty string, so it still counts.
    toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    settings = container().listen(commonSettingProvider,
                                  [](const models::CommonSettingsInfo*, const models::CommonSettingsInfo&) {});
    settle();
  }
  void TearDown() override {
    settings = {};
    toastFunc() = {};
    sendAttachmentHooks() = {};
    setObjectStorage(nullptr);
    resetCachersForTesting();
    FileUploader::setCdnUrl({});
    SendTest::TearDown();
  }

  // Upload limits in KiB as the service's common settings give them; absent
  // items keep the 25 MiB default. The settings are fetched again.
  void limits(std::optional<int64_t> image, std::optional<int64_t> video = {}, std::optional<int64_t> file = {}) {
    // The expected model and the service's JSON are built side by side, so the wait at the end can
    // compare what was fetched with what was meant.
    models::UploadLimit l;
    fake::Json json = fake::Json::object();
    auto put = [&](const char* key, std::optional<int64_t> size, std::optional<models::UploadLimitItem>& item) {
      if (!size) return;
      item = models::UploadLimitItem{size};
      json[key] = fake::Json{{"size", *size}};
    };
    put("image", image, l.image);
    put("video", video, l.video);
    put("file", file, l.file);
    fx.answer("CommonApi.getCommonSettingsInfo", [json](const fake::Request&) {
      return fake::Answer::ok(fake::Json{{"upload_limit", json}});
    });
    // The old subscription is given up and events settle before the new one starts, so the new
    // listener meets a fresh request and not the settings already held.
    settings = {};
    settle();
    settings = container().listen(commonSettingProvider,
                                  [](const models::CommonSettingsInfo*, const models::CommonSettingsInfo&) {});
    // The answer arrives asynchronously; a test that went on earlier could still measure against
    // the previous limits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return container().read(commonSettingProvider).uploadLimit == l; }, 10000));
  }

  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QString image(const QString& name, int w, int h, bool noise = false) {
    // The file format follows the suffix of the name. Random pixels hardly compress, which keeps a
    // noise picture large as PNG, while a single colour shrinks to little; 0xff000000 makes the
    // random pixels opaque.
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    if (noise)
      for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = QRandomGenerator::global()->generate() | 0xff000000u;
      }
    const QString path = folder.filePath(name);
    EXPECT_TRUE(picture.save(path));
    return path;
  }
  static AttachmentPtr attachment(const QString& path, const std::string& type, std::optional<int64_t> w = {},
                                  std::optional<int64_t> h = {}) {
    auto a = std::make_shared<models::AttachmentStruct>();
    // The storage address is derived from the id, so a fresh one keeps two attachments made from
    // the same file apart.
    a->id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    a->filename = QFileInfo(path).fileName().toStdString();
    a->size = QFileInfo(path).size();
    a->localFile = path;
    a->contentType = type;
    a->width = w;
    a->height = h;
    a->uploadCancelToken = std::make_shared<models::UploadCancelToken>();
    return a;
  }
  SendMessageArgs withFiles(std::vector<AttachmentPtr> files, bool original = true) {
    SendMessageArgs args;
    args.attachments = std::move(files);
    args.original = original;
    return args;
  }
  // The key the fake stored for a public address.
  static QString keyOf(const std::string& address) { return QUrl(QString::fromStdString(address)).path().mid(1); }

  fake::FakeStorage storage;
  provider::Subscription settings;
  std::vector<QString> toasts;
};

TEST_F(AttachmentSendTest, LimitsByTypeFromTheCommonSettings) {
  struct Row {
    std::optional<std::string> type;
    int64_t withSettings;
  };
  // Pictures get 2048 KiB, which is 2097152 bytes. A video limit of 0 counts as none and falls
  // back to the default. SVG and an attachment without a type go by the file limit, 100 KiB or
  // 102400 bytes.
  limits(2048, 0, 100);
  for (const Row& r :
       {Row{"image/png", 2048 * 1024}, Row{"image/svg+xml", 100 * 1024}, Row{"video/mp4", kDefaultUploadLimitBytes},
        Row{"application/pdf", 100 * 1024}, Row{std::nullopt, 100 * 1024}}) {
    EXPECT_EQ(getUploadLimitBytes(container(), r.type), r.withSettings) << r.type.value_or("(none)");
  }
  limits(0);
  EXPECT_EQ(getUploadLimitBytes(container(), "image/png"), kDefaultUploadLimitBytes);
  EXPECT_EQ(uploadLimitNotice(kDefaultUploadLimitBytes), "File size must not exceed 25 MB");
}

TEST_F(AttachmentSendTest, AnOversizedFileRejectsTheWholeSetBeforeAnythingShows) {
  QFile big(folder.filePath("big.pdf"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // Sets the length without writing 30 MiB of data. The test sets no limits of its own, so the
  // default of 25 MiB applies.
  ASSERT_TRUE(big.resize(30LL * 1024 * 1024));
  big.close();
  const auto pdf = attachment(big.fileName(), "application/pdf");
  pdf->size = 0;  // read from the file
  const auto photo = attachment(image("small.png", 40, 30), "image/png", 40, 30);
  // The photo is within its limit and stands first, so sending file by file would have uploaded it
  // before the PDF was reached.
  await(sendAttachments(container(), kDm, {photo, pdf}));
  EXPECT_EQ(toasts, std::vector<QString>{"File size must not exceed 25 MB"});
  EXPECT_TRUE(list().empty());
  EXPECT_EQ(storage.putCount(), 0);
  EXPECT_TRUE(bodies().empty());
}

TEST_F(AttachmentSendTest, APictureShowsItsLocalCopyAtOnceAndGoesUpUnderThatName) {
  const QString path = image("photo.png", 64, 48);
  const auto photo = attachment(path, "image/png", 64, 48);
  std::vector<double> reported;
  photo->onUploadProgressUpdated = [&] { reported.push_back(photo->uploadProgress); };
  // The task is not awaited yet: it runs by itself up to its first wait, and the checks that
  // follow look at the pending state in between.
  auto task = sendMessage(container(), kDm, "", withFiles({photo}));
  ASSERT_EQ(list().size(), 1u);
  const MessagePtr shown = list().begin()->second;
  ASSERT_TRUE(shown->attachments && shown->attachments->size() == 1u);
  // The pending entry and the caller share one attachment object, so progress and the uploaded
  // address set on it appear in the shown entry without a copy.
  EXPECT_EQ(shown->attachments->front().get(), photo.get());
  EXPECT_TRUE(photo->uploadedFilename.empty());
  ASSERT_TRUE(photo->localFile);
  EXPECT_NE(*photo->localFile, path) << "the pending row shows the cached copy";
  // The address follows from the attachment's id and is known before the upload; the cached
  // picture is filed under it, and the upload must end at the same one.
  const QString address = FileUploader::getFileUrl("attachments/" + QString::fromStdString(photo->id));
  EXPECT_TRUE(imageCacher().getFileFromCache(address));

  const MessagePtr sent = await(std::move(task));
  EXPECT_EQ(sent->sendStatus, SendStatus::sent);
  EXPECT_EQ(QString::fromStdString(photo->uploadedFilename), address);
  EXPECT_TRUE(storage.contains(keyOf(photo->uploadedFilename)));
  ASSERT_FALSE(reported.empty());
  EXPECT_DOUBLE_EQ(reported.back(), 1.0);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  const auto body = bodies();
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0]["attachments"][0]["url"], photo->uploadedFilename);
  // The announced size must be that of the stored bytes, which may differ from the source file
  // once a picture is processed.
  EXPECT_EQ(body[0]["attachments"][0]["size"], storage.object(keyOf(photo->uploadedFilename)).size());
  const auto stored = row(sent->messageId);
  ASSERT_TRUE(stored && stored->attachments && stored->attachments->size() == 1u);
  EXPECT_EQ(stored->attachments->front()->uploadedFilename, photo->uploadedFilename);
}

TEST_F(AttachmentSendTest, PicturesAreComparedWithTheLimitAfterCompression) {
  limits(512);
  // An uncompressed bitmap of about 1 MiB becomes a small JPEG; noise stays large as PNG.
  const auto bitmap = attachment(image("flat.bmp", 600, 600), "image/bmp", 600, 600);
  // The limit is 524288 bytes, and the bitmap at three bytes a pixel takes about 1080000. Were the
  // file not over the limit beforehand, its acceptance would prove nothing about compression.
  ASSERT_GT(bitmap->size, 512 * 1024);
  const auto sent = send("", withFiles({bitmap}));
  EXPECT_EQ(sent->sendStatus, SendStatus::sent);
  EXPECT_LT(storage.object(keyOf(bitmap->uploadedFilename)).size(), 512 * 1024);
  EXPECT_TRUE(toasts.empty());

  fx.clearLog();
  const auto noise = attachment(image("noise.png", 600, 600, true), "image/png", 600, 600);
  const auto refused = send("", withFiles({noise}));
  EXPECT_EQ(refused->sendStatus, SendStatus::failed);
  EXPECT_EQ(toasts, std::vector<QString>{"File size must not exceed 512 KB"});
  EXPECT_TRUE(bodies().empty());

  // Offered as a set, the bitmap's own size is compared and nothing is sent.
  toasts.clear();
  // Entries of the earlier sends are still listed, so the count is compared with this one and not
  // with zero.
  const size_t before = list().size();
  await(sendAttachments(container(), kDm, {attachment(*bitmap->localFile, "image/bmp", 600, 600)}));
  EXPECT_EQ(toasts.size(), 1u);
  EXPECT_EQ(list().size(), before);
}

TEST_F(AttachmentSendTest, AFileOverItsLimitIsRefusedBeforeItIsRead) {
  limits(std::nullopt, std::nullopt, 1);
  // 2048 spaces and 6 characters make 2054 bytes, over the file limit of 1024, which applies to
  // SVG although its type begins with image/.
  const auto svg = attachment(write("logo.svg", QByteArray(2048, ' ') + "<svg/>"), "image/svg+xml");
  const auto refused = send("", withFiles({svg}));
  EXPECT_EQ(refused->sendStatus, SendStatus::failed);
  EXPECT_EQ(toasts, std::vector<QString>{"File size must not exceed 1 KB"});
  EXPECT_EQ(storage.putCount(), 0);
}

TEST_F(AttachmentSendTest, ARefusedUploadLeavesAFailedRowThatARetrySends) {
  // Makes the storage refuse the upload, so the send fails after the pending entry exists and
  // before a message request goes out.
  storage.setFailingKeys("attachments/");
  const auto doc = attachment(write("notes.pdf", "%PDF-1.4 notes"), "application/pdf");
  const auto failed =
      send("", SendMessageArgs{.attachments = std::vector<AttachmentPtr>{doc}, .messageType = MessageType::files});
  const int64_t localId = failed->messageId;
  EXPECT_EQ(failed->sendStatus, SendStatus::failed);
  EXPECT_TRUE(doc->uploadedFilename.empty());
  EXPECT_TRUE(bodies().empty());
  settle();
  const auto stored = row(localId);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->sendStatus, SendStatus::failed);
  ASSERT_TRUE(stored->attachments && stored->attachments->size() == 1u);
  EXPECT_EQ(stored->attachments->front()->localFile, doc->localFile) << "the file stays at hand for a retry";

  storage.setFailingKeys({});
  // The retry works on the entry's local id and its attachment. On success the entry is re-keyed,
  // so the window still holds one entry and the row under the local id is gone.
  await(retryMessage(container(), kDm, localId));
  ASSERT_EQ(list().size(), 1u);
  const MessagePtr sent = list().begin()->second;
  EXPECT_EQ(sent->sendStatus, SendStatus::sent);
  ASSERT_EQ(bodies().size(), 1u);
  EXPECT_EQ(bodies()[0]["type"], 13);
  EXPECT_EQ(bodies()[0]["attachments"][0]["url"], doc->uploadedFilename);
  EXPECT_EQ(storage.object(keyOf(doc->uploadedFilename)), "%PDF-1.4 notes");
  EXPECT_EQ(row(localId), nullptr);
  EXPECT_TRUE(row(sent->messageId));
}

TEST_F(AttachmentSendTest, CancellingOneFileSendsTheOtherAndCancellingTheOnlyOneRemovesTheMessage) {
  // Slowed uploads leave time to cancel the 256 KiB file while it is under way.
  storage.setThrottle(2048);
  const auto keep = attachment(write("keep.pdf", QByteArray(8 * 1024, 'k')), "application/pdf");
  const auto drop = attachment(write("drop.pdf", QByteArray(256 * 1024, 'd')), "application/pdf");
  auto task = sendMessage(container(), kDm, "", withFiles({keep, drop}));
  const int64_t localId = list().begin()->first;
  // The cancel has to meet a running upload, so the test waits until the storage has counted two
  // puts or the larger file reports progress.
  ASSERT_TRUE(QTest::qWaitFor([&] { return storage.putCount() >= 2 || drop->uploadProgress > 0; }, 20000));
  await(cancelAttachmentUpload(container(), kDm, localId, drop));
  const MessagePtr sent = await(std::move(task));
  EXPECT_EQ(sent->sendStatus, SendStatus::sent);
  ASSERT_EQ(bodies().size(), 1u);
  ASSERT_EQ(bodies()[0]["attachments"].size(), 1u);
  EXPECT_EQ(bodies()[0]["attachments"][0]["url"], keep->uploadedFilename);
  EXPECT_TRUE(drop->uploadedFilename.empty());

  fx.clearLog();
  const auto only = attachment(write("only.pdf", QByteArray(256 * 1024, 'o')), "application/pdf");
  auto alone = sendMessage(container(), kDm, "", withFiles({only}));
  // The first message is still in the list, so the new pending entry is taken from its end.
  const int64_t onlyId = list().rbegin()->first;
  ASSERT_TRUE(QTest::qWaitFor([&] { return only->uploadProgress > 0; }, 20000));
  await(cancelAttachmentUpload(container(), kDm, onlyId, only));
  // With the only file gone and no text, nothing is left to send: the task throws instead of
  // returning a failed entry, and both the window entry and the stored row disappear.
  EXPECT_THROW(await(std::move(alone)), UserCancelledSendException);
  settle();
  EXPECT_FALSE(list().count(onlyId));
  EXPECT_EQ(row(onlyId), nullptr);
  EXPECT_TRUE(bodies().empty());
}

TEST_F(AttachmentSendTest, DownScalingKeepsTheShorterSideAt1080) {
  struct Row {
    bool original;
    std::optional<int64_t> w, h;
    ImageScalePlan plan;
  };
  // For 4000x3000 the longer side becomes 4000 * 1080 / 3000 = 1440. At 1920x1080 the shorter side
  // is exactly at the bound and nothing changes. For 1081x4001 the result 3997.3 is rounded up to
  // 3998. With one side unknown, scaling is still asked for while the sizes stay as given.
  for (const Row& r : {
           Row{false, 4000, 3000, {1080, 1440, 1080}},
           Row{false, 3000, 4000, {1080, 1080, 1440}},
           Row{false, 1920, 1080, {std::nullopt, 1920, 1080}},
           Row{false, 1000, 800, {std::nullopt, 1000, 800}},
           Row{false, 1081, 4001, {1080, 1080, 3998}},
           Row{false, std::nullopt, 500, {1080, std::nullopt, 500}},
           Row{true, 4000, 3000, {std::nullopt, 4000, 3000}},
       }) {
    EXPECT_EQ(imageScalePlan(r.original, r.w, r.h), r.plan) << r.w.value_or(-1) << "x" << r.h.value_or(-1);
  }

  // 2400 * 1080 / 1800 gives 1440. The attachment's own sizes, the uploaded picture and the
  // request must agree on the scaled size.
  const auto photo = attachment(image("wide.jpg", 2400, 1800), "image/jpeg", 2400, 1800);
  EXPECT_EQ(send("", withFiles({photo}, false))->sendStatus, SendStatus::sent);
  EXPECT_EQ(photo->width, 1440);
  EXPECT_EQ(photo->height, 1080);
  QImage uploaded = QImage::fromData(storage.object(keyOf(photo->uploadedFilename)));
  EXPECT_EQ(uploaded.size(), QSize(1440, 1080));
  EXPECT_EQ(bodies().back()["attachments"][0]["width"], 1440);
}

TEST_F(AttachmentSendTest, SetsBecomeOneMessageOrOnePerFileInAnEncryptedConversation) {
  const auto a = attachment(image("a.png", 20, 20), "image/png", 20, 20);
  const auto b = attachment(image("b.png", 20, 20), "image/png", 20, 20);
  const auto doc = attachment(write("c.pdf", "%PDF"), "application/pdf");
  await(sendAttachments(container(), kDm, {a, b}));
  // The first picture's file is offered again as a new attachment. One file that is not a picture
  // turns the whole set into type 13 instead of 0.
  await(sendAttachments(container(), kDm, {attachment(*a->localFile, "image/png", 20, 20), doc}));
  auto body = bodies();
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0]["type"], 0);
  EXPECT_EQ(body[0]["attachments"].size(), 2u);
  EXPECT_EQ(body[1]["type"], 13);

  fx.state.dms["73"] = fake::Json{{"channel_id", "73"}, {"recipient_id", "7"}, {"type", 4}};
  conversation("73", ChannelType::crypto);
  run([] { return saveCryptoChatSecret("73", "NDg2Oja7YbWlBFF9GAX0XTH6KCizNQU2GORgBNJ7XTo5LTXmHAB5JeZ3GLp="); });
  std::vector<AttachmentPtr> three;
  for (const char* name : {"p1.png", "p2.png", "p3.png"})
    three.push_back(attachment(image(name, 20, 20), "image/png", 20, 20));
  // The source bytes are read before the send, because sending points localFile at the cached
  // copy.
  const QByteArray plain = [&] {
    QFile f(*three[0]->localFile);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  await(sendAttachments(container(), "73", three));
  body = bodies("/v2/channels/73/messages");
  ASSERT_EQ(body.size(), 3u);
  std::vector<int64_t> nonces;
  for (const auto& b : body) {
    EXPECT_EQ(b["attachments"].size(), 1u);
    nonces.push_back(std::stoll(b["nonce"].get<std::string>()));
  }
  // Sorted because the requests need not arrive in the order of the set. Nonces n, n + 1 and n + 2
  // show that messages sent together still get distinct, consecutive ids.
  std::sort(nonces.begin(), nonces.end());
  EXPECT_EQ(nonces[1], nonces[0] + 1);
  EXPECT_EQ(nonces[2], nonces[0] + 2);
  const QByteArray stored = storage.object(keyOf(three[0]->uploadedFilename));
  EXPECT_FALSE(stored.isEmpty());
  // A picture that was merely re-encoded would also differ from the source, so the PNG signature
  // is tested as well.
  EXPECT_FALSE(stored.startsWith("\x89PNG")) << "the picture goes up encrypted";
  EXPECT_NE(stored, plain);
}

}  // namespace
}  // namespace korvella::bl
