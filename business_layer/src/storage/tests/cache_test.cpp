/*
 * Checks the media and crypto caches and the HTTP file service by running them against a fake
 * service and real files on disk. The cache tests share a fixture that publishes bytes on the
 * fake, fetches them through a manager and compares the file handed back. Clearing the fake or
 * resetting the cachers between two reads shows whether the second was answered from disk. The
 * file service tests stand apart from the fixture and watch how many requests run at once and what
 * happens to connections when an application ends.
 */
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QStorageInfo>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <algorithm>
#include <filesystem>

#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/storage/crypto_cache_manager.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "business_layer/src/utils/cryption_utils.h"
#include "tools/fake_service/fake_service.h"
#include "tools/testing/exit_child.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;
using testing::StorageWorld;

const QString kSecret = QStringLiteral("c2LrinY9JYYbgsLrzwEkzXareq==");

// A file that is missing or can't be opened reads as empty, so a comparison with non-empty bytes
// fails instead of stopping the test.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under the folder whose bytes equal `bytes`.
QStringList filesHolding(const QString& folder, const QByteArray& bytes) {
  QStringList out;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Whole contents are compared, so a file that merely contains the bytes among others is not
    // listed.
    if (readAll(path) == bytes) out << path;
  }
  return out;
}

// The extension comes from the last path segment with its dot and its case kept. Eight letters
// pass and eleven do not; a hyphen, a trailing dot or a name that starts with its only dot gives
// none. The query is ignored, and "b.tar.gz" gives just ".gz".
TEST(MediaCache, ExtensionFromUrl) {
  const std::vector<std::pair<const char*, const char*>> cases{
      {"https://cdn.test/a/b.JPG", ".JPG"},
      {"https://cdn.test/a/b.verylongext", ""},
      {"https://cdn.test/a/b.", ""},
      {"https://cdn.test/a/.hidden", ""},
      {"https://cdn.test/a/b.png?x=1", ".png"},
      {"https://cdn.test/", ""},
      {"https://cdn.test/a/b.tar.gz", ".gz"},
      {"https://cdn.test/a/b.we-bp", ""},
      {"https://cdn.test/a/b.abcdefgh", ".abcdefgh"},
  };
  for (const auto& [url, ext] : cases) EXPECT_EQ(OriginalExtensionCacheManager::extensionFromUrl(url), ext) << url;
}

class CacheTest : public StorageWorld {
 protected:
  void SetUp() override {
    StorageWorld::SetUp();
    native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
  }
  // Publishes bytes on the fake under a name of our choosing.
  QString publish(const QByteArray& bytes, const QString& name) {
    return await(FileUploader::uploadBytes(bytes, UploadPath::attachment, {}, {}, name)).toString();
  }
  // Encryption works from file to file, so the plain bytes are written out first. The encrypted
  // copy is removed once read, leaving the returned bytes as the test's only use of it.
  QByteArray encrypted(const QByteArray& plain) {
    const QString source = write("plain.bin", plain);
    const QString copy = korvella::testing::run([&] { return CryptionUtils::encryptFile(kSecret, source); });
    const QByteArray bytes = readAll(copy);
    QFile::remove(copy);
    return bytes;
  }
};

// The two puts rank a given extension differently: putFile keeps the URL's ".webp" over "png",
// while putFileStream takes "mp4" over the URL's ".gif". With neither, the name ends in ".file".
TEST_F(CacheTest, MediaPutsKeepTheUrlExtensionOrFile) {
  OriginalExtensionCacheManager media;
  EXPECT_TRUE(media.putFile("https://cdn.test/x/noext", "abc").file.endsWith(".file"));
  EXPECT_TRUE(media.putFile("https://cdn.test/x/a.webp", "abc", {}, {}, kCacheMaxAge, "png").file.endsWith(".webp"));
  const QString source = write("s.bin", "abc");
  EXPECT_TRUE(media.putFileStream("https://cdn.test/x/b.gif", source).file.endsWith(".gif"));
  EXPECT_TRUE(
      media.putFileStream("https://cdn.test/x/c.gif", source, {}, {}, kCacheMaxAge, "mp4").file.endsWith(".mp4"));
  const auto entry = media.store().entry("https://cdn.test/x/noext");
  ASSERT_TRUE(entry);
  const qint64 left = QDateTime::currentDateTimeUtc().secsTo(entry->validTill);
  // The default lifetime is 30 days, 30 * 86400 = 2592000 seconds; the tolerance of five covers
  // the time the test itself takes.
  EXPECT_NEAR(double(left), 2592000.0, 5.0);
}

// Writes over the start of a file without truncating it or changing its size, as an in-place editor does.
void overwriteInPlace(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // WriteOnly alone would truncate the file; ReadWrite keeps what lies beyond the written bytes.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.write(bytes);
}

// Linking gives one set of bytes two names, the user's and the cache's. Deleting either name must
// leave the other readable, while a write through one shows in both, so the cache has to notice
// it.
TEST_F(CacheTest, LinkedFileSharesItsBytesYetEachNameLivesAndChangesAlone) {
  const QString url = QStringLiteral("https://cdn.test/v/clip.mp4");
  const QString saved = write("saved.mp4", "video bytes");
  const FileInfo linked = fileCacher().linkFileStream(url, saved);
  // Two links mean that the cache's name and the saved name refer to the same file, with no second
  // copy of the video.
  EXPECT_EQ(std::filesystem::hard_link_count(linked.file.toStdString()), 2u);

  // Still served after a reopen, and after the saved file is deleted.
  resetCachersForTesting();
  ASSERT_TRUE(QFile::remove(saved));
  auto cached = fileCacher().getFileFromCache(url);
  ASSERT_TRUE(cached);
  EXPECT_EQ(readAll(cached->file), "video bytes");

  // Dropping the entry leaves the saved file whole.
  const QString again = write("again.mp4", "video bytes");
  fileCacher().linkFileStream(url, again);
  fileCacher().removeFile(url);
  // The path handed out for the first link is gone after the second link and the removal, while
  // the file saved by the user stays.
  EXPECT_FALSE(QFile::exists(cached->file));
  EXPECT_EQ(readAll(again), "video bytes");

  // A change in place through the saved name is never served from the cache, not even after a reopen.
  const FileInfo relinked = fileCacher().linkFileStream(url, again);
  // "video bytes" becomes "VIDEO bytes", still 11 bytes long, so a check of the size alone would
  // not notice the change.
  overwriteInPlace(again, "VIDEO");
  EXPECT_FALSE(fileCacher().getFileFromCache(url));
  resetCachersForTesting();
  EXPECT_FALSE(fileCacher().getFileFromCache(url));
  EXPECT_TRUE(QFile::exists(relinked.file));  // what the cache stores is left to its next put or clean-up
}

TEST_F(CacheTest, FileOnAnotherFileSystemIsCopied) {
  // A hard link can't cross file systems, so the source has to lie on another device than the
  // test's folder. Where /dev/shm is not available or is the same device, the test is skipped.
  QTemporaryDir other(QStringLiteral("/dev/shm/korvella-cache-test-XXXXXX"));
  if (!other.isValid() || QStorageInfo(other.path()).device() == QStorageInfo(dir.path()).device())
    GTEST_SKIP() << "no second file system";
  const QString url = QStringLiteral("https://cdn.test/v/far.mp4");
  const QString saved = other.filePath("far.mp4");
  QFile f(saved);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("far bytes");
  f.close();
  const FileInfo copied = fileCacher().linkFileStream(url, saved);
  // One link shows that the cache has bytes of its own. The later change to the source therefore
  // doesn't reach the entry, which is still served with the old bytes, unlike a linked one.
  EXPECT_EQ(std::filesystem::hard_link_count(copied.file.toStdString()), 1u);
  overwriteInPlace(saved, "FAR");
  const auto cached = fileCacher().getFileFromCache(url);
  ASSERT_TRUE(cached);
  EXPECT_EQ(readAll(cached->file), "far bytes");
}

TEST_F(CacheTest, EntriesSurviveAReopenAndDownloadsKeepTheUrlExtension) {
  // PNG bytes under a ".JPG" name show that this manager takes the extension from the URL and not
  // from the content.
  const QString address = publish(imageBytes("PNG"), "pic.JPG");
  {
    // The inner scope destroys the first manager before the reset, so the second one has to find
    // the entry on disk.
    OriginalExtensionCacheManager media;
    const FileInfo got = await(media.getSingleFile(address));
    EXPECT_EQ(got.source, FileSource::online);
    EXPECT_TRUE(got.file.endsWith(".JPG"));
  }
  resetCachersForTesting();
  OriginalExtensionCacheManager reopened;
  fake.clear();  // a second read must come from the cache
  const FileInfo again = await(reopened.getSingleFile(address));
  EXPECT_EQ(again.source, FileSource::cache);
  EXPECT_EQ(readAll(again.file), imageBytes("PNG"));
}

// The fetched bytes are ciphertext, so the type is known only after decryption: the decrypted copy
// ends in ".png" although the URL says ".jpg". That copy lives outside the persistent store, which
// holds the download alone.
TEST_F(CacheTest, EncryptedPngNamedJpgIsStoredAsPngAndDecryptedOnlyOnce) {
  const QByteArray png = imageBytes("PNG");
  const QString address = publish(encrypted(png), "secret.jpg");
  auto crypto = CryptoCacheManager::forSecret(kSecret);
  // Asking twice with the same secret gives the same instance.
  EXPECT_EQ(CryptoCacheManager::forSecret(kSecret), crypto);
  const FileInfo first = await(crypto->getSingleFile(address));
  EXPECT_TRUE(first.file.endsWith(".png")) << first.file.toStdString();
  EXPECT_EQ(readAll(first.file), png);
  EXPECT_TRUE(first.file.startsWith(CryptionUtils::decryptedCopiesFolder()));
  // The mask is hexadecimal, as Qt's permission flags are: 0x0070 covers the group and 0x0007
  // everyone else. The folder of the copy must grant neither anything.
  EXPECT_EQ(QFileInfo(QFileInfo(first.file).absolutePath()).permissions() & 0x0077, 0);

  // Nothing of the plaintext in the persistent store; the encrypted download is there.
  EXPECT_TRUE(filesHolding(CacheStore::root(), png).isEmpty());
  EXPECT_TRUE(crypto->getFileFromCache(address));
  EXPECT_FALSE(crypto->store().entry(address + "#decrypted"));

  // No download and no decryption the second time: the sources are gone.
  fake.clear();
  // With the fake cleared and the stored download removed, only the decrypted copy is left to
  // answer, both for the single file and for the stream.
  crypto->removeFile(address);
  EXPECT_EQ(await(crypto->getSingleFile(address)).file, first.file);
  EXPECT_EQ(await(crypto->getFileStream(address)).file, first.file);
}

// Content that doesn't decrypt is still shown when it is recognised as media, and the log says so.
// Plain text raises instead and leaves no decrypted copy on record.
TEST_F(CacheTest, PlainMediaIsShownAndPlainTextFails) {
  const QByteArray jpeg = imageBytes("JPEG");
  auto crypto = CryptoCacheManager::forSecret(kSecret);
  // The capture has to exist before the fetch, as the message is logged while that runs.
  korvella::testing::LogCapture logs;
  const FileInfo shown = await(crypto->getSingleFile(publish(jpeg, "plain.jpg")));
  EXPECT_EQ(readAll(shown.file), jpeg);
  EXPECT_TRUE(shown.file.endsWith(".jpg"));
  EXPECT_TRUE(logs.contains("unencrypted image/jpeg"));

  const QString text = publish("just some words, not encrypted", "note.txt");
  EXPECT_ANY_THROW(await(crypto->getSingleFile(text)));
  EXPECT_FALSE(crypto->cachedDecrypted(text));
}

TEST_F(CacheTest, StreamsReportProgressThenTheDecryptedFile) {
  const QByteArray png = imageBytes("PNG", 300, 300);
  const QString address = publish(encrypted(png), "s.png");
  std::vector<DownloadProgress> progress;
  const FileInfo got = await(CryptoCacheManager::forSecret(kSecret)->getFileStream(
      address, {}, {}, [&](const DownloadProgress& p) { progress.push_back(p); }));
  EXPECT_EQ(readAll(got.file), png);
  EXPECT_EQ(got.source, FileSource::online);
  ASSERT_FALSE(progress.empty());
  // The last report must be complete. A missing total becomes -1, which no byte count equals, so
  // it fails the check too.
  EXPECT_EQ(progress.back().downloaded, progress.back().totalSize.value_or(-1));
}

TEST_F(CacheTest, SignOutLeavesNoDecryptedCopyAndCleanAllMakesNewInstances) {
  signIn("35");
  const QByteArray png = imageBytes("PNG");
  const QString address = publish(encrypted(png), "a.png");
  auto crypto = CryptoCacheManager::forSecret(kSecret);
  const FileInfo got = await(crypto->getSingleFile(address));
  ASSERT_TRUE(QFileInfo::exists(got.file));
  // An empty user is the sign-out. The checks follow without waiting, so the copies have to be
  // gone by the time setValue returns.
  loggedInUser().setValue({});
  EXPECT_FALSE(QFileInfo::exists(got.file));
  EXPECT_FALSE(crypto->cachedDecrypted(address));
  EXPECT_TRUE(filesHolding(CryptionUtils::decryptedCopiesFolder(), png).isEmpty());

  await(CryptoCacheManager::cleanAll());
  // The old instance is still held here and must find its entry gone, while a new request for the
  // same secret gives another instance.
  EXPECT_FALSE(crypto->getFileFromCache(address));
  EXPECT_NE(CryptoCacheManager::forSecret(kSecret), crypto);
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

// The URL is taken by value because the coroutine outlives the caller's temporary string. The
// service and the counter are only referred to and must live until the fetch ends.
QCoro::Task<> fetchInto(HttpFileService& service, QString url, int* done) {
  QCoro::Task<FileServiceResponse> fetching = service.get(url, {}, {});
  co_await std::move(fetching);
  ++*done;
}

// The network manager itself keeps six connections per host, so the limit is
// shown below that.
TEST(HttpFileService, FetchesBeyondTheLimitWait) {
  fake::FakeService slow;
  ASSERT_TRUE(slow.start());
  fake::Answer answer;
  answer.body = "slow bytes";
  answer.delay = std::chrono::milliseconds(300);
  slow.route("GET", "/f/:n", answer);
  HttpFileService service(3);
  int done = 0;
  std::vector<QCoro::Task<>> tasks;
  for (int i = 0; i < 7; ++i)
    tasks.push_back(fetchInto(service, slow.httpUrl().toString() + "/f/" + QString::number(i), &done));
  // Three requests arrive, then 100 ms pass, well within the 300 ms each answer is held back. A
  // fourth request in that time would mean that the limit of three is not kept.
  EXPECT_TRUE(QTest::qWaitFor([&] { return slow.requests().size() == 3; }, 10000));
  QTest::qWait(100);
  EXPECT_EQ(slow.requests().size(), 3u);
  EXPECT_EQ(service.running(), 3);
  // The four waiting fetches start as earlier ones finish, so all seven complete and the running
  // count returns to zero.
  EXPECT_TRUE(QTest::qWaitFor([&] { return done == 7; }, 10000));
  EXPECT_EQ(slow.requests().size(), 7u);
  EXPECT_EQ(service.running(), 0);
}

// Every HTTP file service's connections close with the application (tests/cache_exit_child.cpp).
TEST(HttpFileService, ClosesItsConnectionsWhileTheApplicationEnds) {
  // The closing shows only when an application ends, so a child program makes the fetches instead
  // of this process.
  QByteArray output;
  korvella::testing::expectConnectionsCloseWithTheApplication(QStringLiteral(KORVELLA_CACHE_EXIT_CHILD),
                                                              QStringLiteral("/v"), output);
}

}  // namespace
}  // namespace korvella::bl
