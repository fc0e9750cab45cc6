// The items' actions on a real database, message store and loopback service: file cards, cancelled uploads
// and check-in cards.
#include <QtCore/QDir>
#include <QtCore/QFile>

#include "app/components/im/message_items/im_items.h"
#include "app/components/im/message_items/voice_player.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/cryption_utils.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/im/user_operations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "tools/testing/await.h"

namespace korvella::im {
namespace {

using korvella::testing::run;

// Remembers every opening and answers as told.
class RecordingOpener : public FileOpener {
 public:
  OpenFileResult open(const QString& path) override {
    opened.append(path);
    // An empty queue answers `done`, so a test lists only the answers it wants to differ. Each
    // opening uses up one: with {noApplication}, the first opening reports no application and the
    // second one succeeds.
    return answers.isEmpty() ? OpenFileResult::done : answers.takeFirst();
  }
  void showInFolder(const QString& path) override { shown.append(path); }
  QStringList opened, shown;
  QList<OpenFileResult> answers;
};

// Fixture for the cards, uploads and voice clips. The global opener and hooks are swapped for
// recording ones, and a loopback route serves the files, so a test can compare what was requested,
// what was opened and what the database kept.
class ItemsTest : public bl::testing::ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    // Cards and players are built without being handed a container, so the fixture's own one is
    // installed as the global root. TearDown takes it out again before the base class tears down.
    provider::Container::setRoot(&container());
    // The fixture keeps its own reference, so a test can queue answers and read the recorded paths
    // while the installed opener is in use.
    opener = std::make_shared<RecordingOpener>();
    FileOpener::install(opener);
    // The hooks are global, so they go back to their defaults before this test's folder is set. A
    // hook set before this point would be lost.
    itemHooks() = ItemHooks{};
    itemHooks().downloadFolder = downloads.path();
    fx.fakeOf(fake::Host::main).route("GET", "/files/:name", [this](const fake::Request& r) {
      fake::Answer a;
      // Contents a test put in `bodies` win over the made-up ones and are answered at once,
      // without the delay below.
      if (bodies.contains(r.params.value("name"))) {
        a.body = bodies.value(r.params.value("name"));
        return a;
      }
      // The name decides the answer: "missing.pdf" gets a 404, and another name gets a 200 whose
      // body contains that name. "clip.m4a" is served as "file bytes of clip.m4a", which lets a
      // test tell which file it received.
      a.status = r.params.value("name") == "missing.pdf" ? 404 : 200;
      a.body = a.status == 200 ? QByteArray("file bytes of ") + r.params.value("name").toUtf8() : QByteArray("no such file");
      // The delay keeps a download in flight long enough for a second tap, or a tap during a
      // fetch-ahead, to land before it ends.
      a.delay = std::chrono::milliseconds(100);
      return a;
    });
  }
  void TearDown() override {
    FileOpener::install(nullptr);
    itemHooks() = ItemHooks{};
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }

  // Makes a file message from user "43" in channel "61", stores its row, then puts the same object
  // in the channel's list. The returned pointer is therefore the one the list holds, and in-memory
  // changes to it can be checked apart from the stored row.
  models::MessagePtr fileMessage(int64_t id, const std::string& name, const std::string& type = "application/pdf") {
    auto m = std::make_shared<models::MessageStruct>(id, "61", "", QDateTime::currentDateTimeUtc());
    m->type = models::MessageType::files;
    m->author = "43";
    auto a = std::make_shared<models::AttachmentStruct>();
    a->filename = name;
    a->size = 2048;
    a->contentType = type;
    // The address leads to the loopback route set in SetUp, so the file name passed in also picks
    // the service's answer.
    a->uploadedFilename = fx.fakeOf(fake::Host::main).httpUrl().toString().toStdString() + "/files/" + name;
    m->attachments = std::vector<models::AttachmentPtr>{a};
    run([&] { return db::currentDatabase().messageDao().insertMessage(*m, {}); });
    container().notifier(bl::messagesProvider("61")).mutableCurrent().list[id] = m;
    return m;
  }
  // Reads the row from the database on each call, so it shows what was persisted and not what the
  // in-memory message says. The result is null once the row is gone.
  models::MessagePtr stored(int64_t id) {
    return run([&] { return db::currentDatabase().messageDao().getSingleMessage(id); });
  }
  // Counts the downloads that reached the service, which is how the tests tell a fresh download
  // from a file taken off the device.
  int gets(const QString& name) {
    int n = 0;
    for (const auto& r : fx.fakeOf(fake::Host::main).requests("GET", "/files/" + name)) n += r.method == "GET";
    return n;
  }
  // Checks the condition before each of at most 500 rounds of the event loop, and returns at once
  // if it already holds. Running out of rounds is not reported, so a caller has to assert the
  // result afterwards.
  template <typename Done>
  void waitFor(Done done) {
    for (int i = 0; i < 500 && !done(); ++i) bl::testing::settle(1);
  }

  std::shared_ptr<RecordingOpener> opener;
  // GoogleTest builds a new fixture for each test, so each one starts with an empty folder and
  // can't pick up a file another test downloaded.
  QTemporaryDir downloads;
  QMap<QString, QByteArray> bodies;  // served in place of the made-up contents
};

TEST_F(ItemsTest, AFileIsDownloadedOnceStoredAndOpenedByItsAbsolutePath) {
  auto m = fileMessage(701, "report.pdf");
  ImFileCard card;
  card.setMessage(ImMessage(m));
  card.tap();
  card.tap();  // a second quick tap is ignored while downloading
  EXPECT_TRUE(card.downloading());
  waitFor([&] { return !opener->opened.isEmpty(); });
  ASSERT_EQ(opener->opened.size(), 1);
  EXPECT_EQ(gets("report.pdf"), 1);
  const QString path = opener->opened[0];
  EXPECT_TRUE(QFileInfo(path).isAbsolute());
  EXPECT_EQ(QFileInfo(path).dir().absolutePath(), QDir(downloads.path()).absolutePath());
  EXPECT_FALSE(card.downloading());
  // The path may reach the database later than the opening, so it is awaited separately. The row,
  // its attachment list and the path can each be absent, hence the check at each step.
  waitFor([&] { return stored(701) && stored(701)->attachments && stored(701)->attachments->front()->localFile; });
  EXPECT_EQ(stored(701)->attachments->front()->localFile.value_or(""), path);

  card.tap();  // on the device now: opened without a download
  waitFor([&] { return opener->opened.size() == 2; });
  EXPECT_EQ(opener->opened.value(1), path);
  // The count is still 1 after two openings, which proves that the second tap used the file on the
  // device.
  EXPECT_EQ(gets("report.pdf"), 1);
}

TEST_F(ItemsTest, FailedDownloadsAndOpeningsEndInTheirToasts) {
  auto missing = fileMessage(702, "missing.pdf");
  ImFileCard card;
  card.setMessage(ImMessage(missing));
  card.tap();
  // Waits for the end of the attempt and not merely for its request, since the card must be idle
  // again before the next tap can count.
  waitFor([&] { return !card.downloading() && gets("missing.pdf") == 1; });
  waitFor([&] { return ImItems::instance()->lastToast() == "error:File download failed"; });
  EXPECT_EQ(ImItems::instance()->lastToast(), QStringLiteral("error:File download failed"));
  EXPECT_TRUE(opener->opened.isEmpty());
  card.tap();  // a later tap tries again
  waitFor([&] { return gets("missing.pdf") == 2 && !card.downloading(); });
  EXPECT_EQ(gets("missing.pdf"), 2);

  // No application: its warning.
  opener->answers = {OpenFileResult::noApplication};
  ImFileCard noApp;
  noApp.setMessage(ImMessage(fileMessage(703, "notes.pdf")));
  noApp.tap();
  waitFor([&] { return opener->opened.size() == 1; });
  // The last toast up to here is the "error:" one from the missing file, so the "warning" prefix
  // is enough to recognise the new one.
  waitFor([&] { return ImItems::instance()->lastToast().startsWith("warning"); });
  EXPECT_EQ(ImItems::instance()->lastToast(), QStringLiteral("warning:No app available to open this file"));

  // Not found when opened: one more download, then given up (no endless re-open).
  opener->opened.clear();
  // The expected run is download, open, not found, download, open, not found, toast: two requests
  // and two openings. The third answer should stay unused. With only two queued, a wrongful third
  // opening would be answered with `done` and look like a success.
  opener->answers = {OpenFileResult::fileNotFound, OpenFileResult::fileNotFound, OpenFileResult::fileNotFound};
  ImFileCard gone;
  gone.setMessage(ImMessage(fileMessage(704, "gone.pdf")));
  gone.tap();
  waitFor([&] { return ImItems::instance()->lastToast() == "error:Failed to open file"; });
  EXPECT_EQ(ImItems::instance()->lastToast(), QStringLiteral("error:Failed to open file"));
  EXPECT_EQ(gets("gone.pdf"), 2);
  EXPECT_EQ(opener->opened.size(), 2);
}

TEST_F(ItemsTest, AScriptIsOnlyShownInItsFolder) {
  ImFileCard card;
  // The declared type is plain text while the name ends in ".sh", so the type alone must not get
  // the file opened.
  card.setMessage(ImMessage(fileMessage(705, "run.sh", "text/plain")));
  card.tap();
  waitFor([&] { return !opener->shown.isEmpty(); });
  ASSERT_EQ(opener->shown.size(), 1);
  EXPECT_TRUE(QFileInfo(opener->shown[0]).isAbsolute());
  EXPECT_TRUE(opener->opened.isEmpty());
  EXPECT_TRUE(ImItems::instance()->lastToast().startsWith("warning:"));
  // The saved copy must not carry execute permission for the current user.
  EXPECT_FALSE(QFileInfo(opener->shown[0]).isExecutable());
}

TEST_F(ItemsTest, AnEncryptedConversationsFileOpensDecryptedAndNoPlainPathIsStored) {
  native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
  const QString secret = QStringLiteral("c2LrinY9JYYbgsLrzwEkzXareq==");
  // The secret stored for channel "61" is the same one the file is encrypted with below. If the
  // two differed, the card could not recover the text.
  run([&] { return bl::saveCryptoChatSecret("61", secret.toStdString()); });
  // Only channel "61" is reported as a crypto conversation; for other ids the link answers that
  // there is no such channel.
  bl::storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    if (id != "61") return std::nullopt;
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.type = models::ChannelType::crypto;
    return dm;
  };
  const QString plainFile = QDir(downloads.path()).filePath("plain.txt");
  {
    QFile f(plainFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the secret plan");
  }
  const QString encryptedFile = run([&] { return bl::CryptionUtils::encryptFile(secret, plainFile); });
  QFile encrypted(encryptedFile);
  ASSERT_TRUE(encrypted.open(QIODevice::ReadOnly));
  // The service hands out the encrypted bytes under the name "plan.txt", as `bodies` takes
  // precedence over the route's made-up contents.
  bodies["plan.txt"] = encrypted.readAll();
  encrypted.close();
  // Both local files are removed before the tap, so the text read back at the end can only come
  // from the downloaded bytes after decryption.
  QFile::remove(plainFile);
  QFile::remove(encryptedFile);
  auto m = fileMessage(706, "plan.txt", "text/plain");
  ImFileCard card;
  card.setMessage(ImMessage(m));
  card.tap();
  waitFor([&] { return !opener->opened.isEmpty(); });
  ASSERT_EQ(opener->opened.size(), 1);
  QFile opened(opener->opened[0]);
  ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
  EXPECT_EQ(opened.readAll(), QByteArray("the secret plan"));
  // The readable copy must lie in the folder for decrypted copies and not in the download folder,
  // where ordinary files go.
  EXPECT_TRUE(opener->opened[0].startsWith(bl::CryptionUtils::decryptedCopiesFolder()));
  // The mask keeps just the group and other read bits, and none may be left. A folder with mode
  // 0700 passes, while 0755 would fail.
  EXPECT_EQ(QFileInfo(bl::CryptionUtils::decryptedCopiesFolder()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
            QFileDevice::Permissions());
  // The absence of a path can't be waited for, so the event loop runs first to give a late write
  // the chance to show up. The in-memory attachment and the stored row are then both checked.
  bl::testing::settle();
  EXPECT_FALSE(m->attachments->front()->localFile.has_value());
  ASSERT_TRUE(stored(706));
  EXPECT_FALSE(stored(706)->attachments->front()->localFile.has_value());
}

TEST_F(ItemsTest, TheRingOfAnUploadingClipDeletesItsMessage) {
  auto m = std::make_shared<models::MessageStruct>(901, "61", "", QDateTime::currentDateTimeUtc());
  m->type = models::MessageType::audio;
  m->author = "42";
  // The message is still being sent and its clip has a cancel token, which is the state in which
  // an upload can be cancelled.
  m->sendStatus = models::SendStatus::sending;
  auto clip = std::make_shared<models::AttachmentStruct>();
  clip->filename = "v.m4a";
  clip->contentType = "audio/mp4";
  clip->localFile = QDir(downloads.path()).filePath("v.m4a");
  clip->uploadCancelToken = std::make_shared<models::UploadCancelToken>();
  m->attachments = std::vector<models::AttachmentPtr>{clip};
  run([&] { return db::currentDatabase().messageDao().insertMessage(*m, {}); });
  container().notifier(bl::messagesProvider("61")).mutableCurrent().list[901] = m;
  // Index 0 is the message's sole attachment and the message has no text, so cancelling leaves
  // nothing to send and the whole message has to go.
  ImVoicePlayer::instance()->cancelUpload(ImMessage(m), 0);
  bl::testing::settle();
  EXPECT_TRUE(clip->uploadCancelToken->isCancelled());
  EXPECT_FALSE(container().read(bl::messagesProvider("61")).containsMessage(901));
  // The message leaves the channel's list and the database at different times, so the row is
  // awaited on its own.
  waitFor([&] { return stored(901) == nullptr; });
  EXPECT_EQ(stored(901), nullptr);
}

// Records what it is asked to play; no sound.
class RecordingOutput : public VoiceOutput {
 public:
  RecordingOutput(QObject* parent, QStringList* played) : VoiceOutput(parent), played_(played) {}
  void play(const QUrl& source) override { played_->append(source.toString()); }
  void stop() override {}

 private:
  // Not owned: the list belongs to the test and must outlive each output that writes to it.
  QStringList* played_;
};

TEST_F(ItemsTest, AClipIsFetchedAheadOnceAndATapPlaysItFromTheDevice) {
  // The cache is placed in this test's own folder, so the clip can't already be there and the
  // request count below starts from nothing.
  bl::CacheStore::setRoot(QDir(downloads.path()).filePath("cache"));
  bl::resetCachersForTesting();
  QStringList played;
  ImVoicePlayer::setOutputFactory([&played](QObject* parent) { return new RecordingOutput(parent, &played); });
  // Builds an audio message in memory only. Unlike `fileMessage`, it touches neither the database
  // nor the channel's list, because the player is handed the message directly.
  const auto clip = [&](int64_t id, const std::string& name) {
    auto m = std::make_shared<models::MessageStruct>(id, "61", "", QDateTime::currentDateTimeUtc());
    m->type = models::MessageType::audio;
    m->author = "43";
    auto a = std::make_shared<models::AttachmentStruct>();
    a->filename = name;
    a->contentType = "audio/mp4";
    a->durationSecs = 3.0;
    a->uploadedFilename = fx.fakeOf(fake::Host::main).httpUrl().toString().toStdString() + "/files/" + name;
    m->attachments = std::vector<models::AttachmentPtr>{a};
    return m;
  };
  auto* player = ImVoicePlayer::instance();
  const auto m = clip(951, "clip.m4a");
  player->preload(ImMessage(m), 0);
  // Tapped while the fetch-ahead is still on its way: the clip waits for that same fetch.
  player->togglePlay(ImMessage(m), 0, false);
  // The clip is not cached yet, which confirms that the tap came during the fetch. The player's
  // state is looked up by the message id as text.
  EXPECT_FALSE(player->state("951").value("finishCache").toBool());
  waitFor([&] { return !played.isEmpty(); });
  ASSERT_EQ(played.size(), 1);
  const QUrl source(played[0]);
  // What gets played must be a file on the device and not the service's address.
  ASSERT_TRUE(source.isLocalFile());
  QFile file(source.toLocalFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "file bytes of clip.m4a");
  // One request covers both the fetch-ahead and the tap; a second one would mean that the tap
  // started its own download.
  EXPECT_EQ(gets("clip.m4a"), 1);
  player->stop();

  // A clip the service no longer has: the toast, and it never plays.
  const auto gone = clip(952, "missing.pdf");
  player->togglePlay(ImMessage(gone), 0, false);
  waitFor([&] { return !player->state("952").value("isPlaying").toBool(); });
  EXPECT_FALSE(player->state("952").value("isPlaying").toBool());
  EXPECT_EQ(ImItems::instance()->lastToast(), "error:File download failed");
  // The count is still the 1 from the first clip, so the failed one never reached the output.
  EXPECT_EQ(played.size(), 1);
  // The factory holds a reference to the local `played`, so it must be removed before this
  // function returns, or a later output would write to a list that no longer exists.
  ImVoicePlayer::setOutputFactory(nullptr);
  bl::resetCachersForTesting();
}

// Builds a message from user "42" that is still being sent, with `count` pictures. They share one
// local file, but each has its own cancel token, so cancelling one can be seen to leave the others
// alone. The caller has to store the message and list it.
models::MessagePtr sendingMedia(int64_t id, const std::string& content, int count, const QString& localFile) {
  auto m = std::make_shared<models::MessageStruct>(id, "61", content, QDateTime::currentDateTimeUtc());
  m->author = "42";
  m->sendStatus = models::SendStatus::sending;
  std::vector<models::AttachmentPtr> list;
  for (int i = 0; i < count; ++i) {
    auto a = std::make_shared<models::AttachmentStruct>();
    a->id = "a" + std::to_string(i);
    a->filename = "p" + std::to_string(i) + ".png";
    a->contentType = "image/png";
    a->localFile = localFile;
    a->uploadCancelToken = std::make_shared<models::UploadCancelToken>();
    list.push_back(a);
  }
  m->attachments = list;
  return m;
}

TEST_F(ItemsTest, CancellingAnUploadDropsTheAttachmentAndAnEmptyMessage) {
  const QString picture = QDir(downloads.path()).filePath("p.png");
  // Opening for writing creates an empty file, and the temporary closes it at the end of the
  // statement. The pictures' path thus exists on disk.
  QFile(picture).open(QIODevice::WriteOnly);
  auto& store = container().notifier(bl::messagesProvider("61"));

  // One picture and no text: once the picture is cancelled nothing remains, so the message itself
  // must disappear.
  auto alone = sendingMedia(801, "", 1, picture);
  run([&] { return db::currentDatabase().messageDao().insertMessage(*alone, {}); });
  store.mutableCurrent().list[801] = alone;
  // The token is held separately because cancelling takes the attachment out of the message, after
  // which it could not be reached from there.
  const auto token = alone->attachments->front()->uploadCancelToken;
  ImItems::instance()->cancelUpload(ImMessage(alone), 0);
  bl::testing::settle();
  EXPECT_TRUE(token->isCancelled());
  EXPECT_FALSE(store.current().containsMessage(801));
  waitFor([&] { return stored(801) == nullptr; });
  EXPECT_EQ(stored(801), nullptr);

  // Text and two pictures: cancelling the first must leave a message with "look" and one picture.
  auto captioned = sendingMedia(802, "look", 2, picture);
  run([&] { return db::currentDatabase().messageDao().insertMessage(*captioned, {}); });
  store.mutableCurrent().list[802] = captioned;
  // Taken before the cancel because the positions shift: the picture at index 1 is expected at the
  // front afterwards.
  const auto kept = captioned->attachments->at(1);
  ImItems::instance()->cancelUpload(ImMessage(captioned), 0);
  bl::testing::settle();
  ASSERT_TRUE(store.current().containsMessage(802));
  ASSERT_EQ(captioned->attachments->size(), 1u);
  EXPECT_EQ(captioned->attachments->front(), kept);  // the rest goes on being sent
  EXPECT_FALSE(kept->uploadCancelToken->isCancelled());
  // The row has to shrink to one attachment as well, or a reload from the database would bring the
  // cancelled picture back.
  waitFor([&] { return stored(802) && stored(802)->attachments && stored(802)->attachments->size() == 1; });
  EXPECT_EQ(stored(802)->content, "look");
  EXPECT_EQ(stored(802)->attachments->size(), 1u);
}

TEST(RichTextLinks, OnlyAddressesTheLinkChainOpensBecomeLinks) {
  struct Case { const char* link; bool kept; };
  for (const Case c : {Case{"https://korvella.test/a", true}, Case{"mps://bots.test/app?x=1", true},
                       Case{"mp://bots.test/app", true}, Case{"javascript:alert(1)", false},
                       Case{"file:///etc/passwd", false}}) {
    using Json = nlohmann::ordered_json;
    // The body is a list of inserts: the text "tap" carrying the link as an attribute, then a
    // newline that ends the line. Only the address differs between the cases.
    const Json doc = {{"content", Json::array({{{"insert", "tap"}, {"attributes", {{"link", c.link}}}}, {{"insert", "\n"}}})}};
    auto m = std::make_shared<models::MessageStruct>(int64_t(1), "61", doc.dump(), QDateTime::currentDateTimeUtc());
    m->type = models::MessageType::richText;
    const QVariantMap shown = ImItems::instance()->richText(ImMessage(m));
    // A refused address must not make the body unreadable: it is still shown, just without the
    // link.
    ASSERT_TRUE(shown.value("ok").toBool()) << c.link;
    const QString html = shown.value("blocks").toList().value(0).toMap().value("html").toString();
    // Checked in both directions: an accepted address must appear in an anchor and a refused one
    // must not. The expected address is escaped because it stands inside an HTML attribute.
    EXPECT_EQ(html.contains("<a href=\"" + QString::fromLatin1(c.link).toHtmlEscaped()), c.kept) << html.toStdString();
  }
}

TEST(RichTextMedia, AVideoShowsItsPosterOrNothing) {
  using Json = nlohmann::ordered_json;
  struct Case {
    const char* what;
    // The whole insert varies, and not just an address, because the poster can sit in the
    // attributes or inside the video's own value.
    Json op;
    QString url;  // "" : no block
  } cases[] = {
      {"poster on the line", {{"insert", {{"video", "v.mp4"}}}, {"attributes", {{"poster", "p.png"}}}}, "p.png"},
      {"poster in the value", {{"insert", {{"video", {{"src", "v.mp4"}, {"poster", "q.png"}}}}}}, "q.png"},
      {"no poster", {{"insert", {{"video", "v.mp4"}}}}, ""},
      {"an empty poster", {{"insert", {{"video", "v.mp4"}}}, {"attributes", {{"poster", ""}}}}, ""},
  };
  for (const Case& c : cases) {
    const Json doc = {{"content", Json::array({c.op, {{"insert", "\n"}}})}};
    auto m = std::make_shared<models::MessageStruct>(int64_t(1), "61", doc.dump(), QDateTime::currentDateTimeUtc());
    m->type = models::MessageType::richText;
    QStringList videos;
    for (const QVariant& b : ImItems::instance()->richText(ImMessage(m)).value("blocks").toList())
      if (b.toMap().value("kind") == QLatin1String("video")) videos << b.toMap().value("url").toString();
    // Comparing whole lists also catches surplus blocks. The block's `url` must be the poster,
    // "p.png" or "q.png", and never "v.mp4"; without a poster the list must be empty.
    EXPECT_EQ(videos, c.url.isEmpty() ? QStringList() : QStringList{c.url}) << c.what;
  }
}

// Adds to the items' fixture a recorder for opened mini programs and an accepted bot callback, so
// a test can check separately whether a tap sent a request and whether it opened something.
class CheckInTest : public ItemsTest {
 protected:
  void SetUp() override {
    // Must come first: the base SetUp resets the hooks, so a hook set before it would be wiped.
    ItemsTest::SetUp();
    itemHooks().openMiniProgram = [this](const QUrl& url, const std::string& bot, const std::string&,
                                         const std::string&) { opened.push_back({url, bot}); };
    fx.answer("BotApi.callback", fake::Answer::ok());
  }
  // The message lives in memory only. Its channel "9001" and community "500" are the ids expected
  // in the callback body and used again to mark the user as a visitor.
  models::MessagePtr checkIn(int64_t id, const std::string& author, const std::string& content) {
    auto m = std::make_shared<models::MessageStruct>(id, "9001", content, QDateTime::currentDateTimeUtc());
    m->type = models::MessageType::checkIn;
    m->author = author;
    m->communityId = "500";
    return m;
  }
  // Puts the user in the store with the bot flag set as given, then lets the event loop run so
  // that the change has spread before a card is tapped.
  void bot(const std::string& id, bool isBot) {
    models::UserStruct u;
    u.userId = id;
    u.bot = isBot;
    container().notifier(bl::userProvider(id)).insertUser(u);
    bl::testing::settle();
  }
  std::vector<fake::Request> callbacks() { return requestsTo("/v1/messages/callback"); }
  std::vector<std::pair<QUrl, std::string>> opened;
};

TEST_F(CheckInTest, ABotsCardChecksInThenOpensTheEncodedMission) {
  bot("77", true);
  ImCheckInCard card;
  // The mission id is made of characters that have a meaning of their own in an address, so it
  // survives only if it is encoded.
  card.setMessage(ImMessage(checkIn(903, "77", R"({"mission_id": "a&b=1#c"})")));
  EXPECT_EQ(card.title(), QStringLiteral("Daily Check-In Reminder"));
  EXPECT_EQ(card.buttonText(), QStringLiteral("Check In"));
  card.tap();
  // The opening is the last step of the tap, so the callback must already have been received by
  // then and can be counted straight away.
  waitFor([&] { return !opened.empty(); });
  ASSERT_EQ(callbacks().size(), 1u);
  const auto body = callbacks()[0].json();
  EXPECT_EQ(body["bot_id"], "77");
  EXPECT_EQ(body["channel_id"], "9001");
  EXPECT_EQ(body["community_id"], "500");
  EXPECT_EQ(body["message_id"], "903");
  EXPECT_FALSE(body.contains("data"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].second, "77");
  // In "a&b=1#c", & becomes %26, = becomes %3D and # becomes %23, so the whole id stays one
  // parameter value.
  EXPECT_TRUE(opened[0].first.toString(QUrl::FullyEncoded).endsWith("/check-in?mode=compact&missionId=a%26b%3D1%23c"))
      << opened[0].first.toString().toStdString();
  // An unencoded # would cut the id short and turn "c" into the fragment.
  EXPECT_EQ(opened[0].first.fragment(), QString());
}

TEST_F(CheckInTest, OwnEntriesVisitorsAndNonBotsSendNothing) {
  bot("77", true);
  bot("78", false);
  // Someone other than a bot: no request goes out in the user's name.
  ImCheckInCard impostor;
  impostor.setMessage(ImMessage(checkIn(904, "78", "")));
  impostor.tap();
  // Nothing is supposed to happen, so there is no condition to wait for. The event loop runs once
  // more before the absence is checked.
  bl::testing::settle();
  EXPECT_TRUE(callbacks().empty());
  EXPECT_TRUE(opened.empty());

  // The user's own entry: "Checked In", and the tap opens without a callback.
  ImCheckInCard done;
  done.setMessage(ImMessage(checkIn(905, "77", "not json")));
  EXPECT_EQ(done.title(), QStringLiteral("Daily Check-In Reminder"));  // unreadable content: the defaults
  models::UserOperationStruct mine;
  mine.key = "user_1";
  mine.userId = "42";
  mine.me = true;
  // The operations are kept per message id, so they have to be set under 905, the id of this
  // card's message. The entry marked `me` is what turns the card to "Checked In".
  container().notifier(bl::userOperationsProvider(905)).setAll({mine});
  bl::testing::settle();
  EXPECT_TRUE(done.checkedIn());
  EXPECT_EQ(done.buttonText(), QStringLiteral("Checked In"));
  done.tap();
  bl::testing::settle();
  EXPECT_TRUE(callbacks().empty());
  // This is the first opening in the test, as the card from the non-bot opened nothing.
  EXPECT_EQ(opened.size(), 1u);

  // A visitor of the community: its toast and nothing else.
  bl::visitorCommunityAndChannel().setValue({QString("9001"), QString("500")});
  // The pair just set is channel then community, and it matches the ids `checkIn` gives its
  // messages, so this card belongs to the visited community.
  ImCheckInCard visitor;
  visitor.setMessage(ImMessage(checkIn(906, "77", "")));
  visitor.tap();
  bl::testing::settle();
  // The visitor state is global, so it is cleared before the checks, and a failing one can't leave
  // later tests running as a visitor.
  bl::visitorCommunityAndChannel().setValue({});
  EXPECT_EQ(ImItems::instance()->lastToast(), QStringLiteral("info:Please join the community first"));
  EXPECT_TRUE(callbacks().empty());
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(CheckInTest, AvatarsAndCounter) {
  ImCheckInCard card;
  // The id is more than a unique number here: the description is picked by it, so another id could
  // change the text expected at the end.
  card.setMessage(ImMessage(checkIn(910, "77", "")));
  std::vector<models::UserOperationStruct> ops;
  for (int i = 1; i <= 5; ++i) {
    models::UserOperationStruct u;
    u.key = "user_" + std::to_string(i);
    u.userId = std::to_string(100 + i);
    ops.push_back(u);
  }
  // The total arrives in the same list as the users, as an entry with a count and no user id. Six
  // entries therefore give five avatars and one counter.
  models::UserOperationStruct count;
  count.key = "count_6";
  count.count = 1200;
  ops.push_back(count);
  container().notifier(bl::userOperationsProvider(910)).setAll(ops);
  bl::testing::settle();
  EXPECT_EQ(card.avatars().size(), 5);
  // A total of 1200 is shown as dots and not as a number.
  EXPECT_EQ(card.counter(), QStringLiteral("..."));
  EXPECT_EQ(card.description(), QStringLiteral("Your check-in butler has gone online"));  // 910 % 5 == 0
}

}  // namespace
}  // namespace korvella::im
