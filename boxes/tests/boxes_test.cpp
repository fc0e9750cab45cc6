// Opening a user's fifteen boxes: folder, encryption of the preferences,
// recovery of one unreadable box, merge of old preferences.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

#include "boxes/src/boxes.h"
#include "tools/testing/await.h"

namespace korvella::boxes {
namespace {

using korvella::testing::await;

// GoogleTest builds a new fixture for each test, so the two temporary folders start empty every
// time, while boxesSettings() and Boxes are shared by the whole process and have to be put in
// order by SetUp and TearDown.
class BoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = boxesSettings();
    // Clears what an earlier test set, such as a changed version or a blocked secure store, before
    // this test's values go in.
    s = BoxesSettings{};
    s.documentsFolder = docs.path();
    s.appVersion = "9.9.9+99";
    secrets = std::make_shared<secure_store::FileSecureStore>(keys.path());
    s.secureStore = secrets;
  }
  void TearDown() override {
    // Tests may end with the boxes open or closed. Closing here comes before the members are
    // destroyed, so the box files are released before QTemporaryDir deletes their folder.
    if (Boxes::opened) await(Boxes::close());
  }
  QString folder() const { return docs.filePath("korvella/123-1"); }
  QString boxFile(const char* name) const { return folder() + "/" + name + ".box"; }
  // Makes later reads come from the files instead of from values still held in memory.
  void reopen() {
    await(Boxes::close());
    await(openDatabase("123"));
  }

  QTemporaryDir docs;
  QTemporaryDir keys;
  std::shared_ptr<secure_store::FileSecureStore> secrets;
};

TEST_F(BoxesTest, FirstOpenCreatesFifteenBoxesInTheUsersFolder) {
  auto report = await(openDatabase("123"));
  EXPECT_TRUE(Boxes::opened);
  EXPECT_TRUE(report.recreated.empty());
  EXPECT_TRUE(report.failed.empty());
  for (const auto& name : boxNames()) EXPECT_TRUE(QFile::exists(boxFile(name.c_str()))) << name;
  // The loop above finds a missing box; the count also finds a box file that boxNames() does not
  // list.
  EXPECT_EQ(QDir(folder()).entryList({"*.box"}).size(), 15);
  EXPECT_EQ(Boxes::userPrefs.get("appVersion")->asText(), "9.9.9+99");
  EXPECT_TRUE(Boxes::readState.isEmpty());
  await(Boxes::close());
  EXPECT_FALSE(Boxes::opened);
}

TEST_F(BoxesTest, UserIdsThatAreNotDecimalDigitsNeverReachAPath) {
  for (const char* id : {"", "../1", "12a", "1/2", "-1"}) {
    EXPECT_THROW(await(openDatabase(id)), std::invalid_argument) << id;
  }
  // Even the parent folder must be absent, which shows that the id is checked before any folder is
  // made.
  EXPECT_FALSE(QDir(docs.filePath("korvella")).exists());
}

TEST_F(BoxesTest, PreferencesAreNotReadableAsPlainTextAndTheKeyFileIsPrivate) {
  await(openDatabase("123"));
  await(Boxes::userPrefs.put("42privateKey", BoxValue("hunter2-private-key-bytes")));
  // The close puts the value on disk before the raw bytes are read below, and the open proves that
  // the stored key decrypts it again.
  reopen();
  QFile f(boxFile("user-prefs-2"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  EXPECT_FALSE(raw.contains("hunter2-private-key-bytes"));
  // Entry names have to be hidden as well as values.
  EXPECT_FALSE(raw.contains("appVersion"));
  EXPECT_EQ(Boxes::userPrefs.get("42privateKey")->asText(), "hunter2-private-key-bytes");
  struct stat st {};
  // Fatal on failure, because st holds file data only when stat succeeds.
  ASSERT_EQ(::stat(QFile::encodeName(secrets->fileFor(preferencesKeyEntry("123"))).constData(), &st), 0);
  // The mask drops the file type bits, leaving read and write for the owner and nothing for group
  // or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Changes one byte near the end and keeps the file size, so only a check of the content can notice
// it. The file must hold at least 3 bytes. A failed ASSERT here leaves this helper only; the
// calling test runs on.
void corrupt(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray all = f.readAll();
  all[all.size() - 3] = static_cast<char>(all[all.size() - 3] ^ 0x5a);
  // readAll left the position at the end; without the seek the changed copy would be appended
  // after the intact data.
  f.seek(0);
  f.write(all);
}

void truncateHeader(const QString& path) { QFile::resize(path, 7); }

TEST_F(BoxesTest, AnUnreadableBoxIsRecreatedAloneAndTheOthersKeepTheirData) {
  const std::vector<std::pair<const char*, void (*)(const QString&)>> damages = {{"corrupt", corrupt},
                                                                                 {"truncated header", truncateHeader}};
  // Both rounds use the same folder, so the second one damages the box that the first one had
  // recreated. The puts below give it data again.
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    await(openDatabase("123"));
    await(Boxes::userPrefs.put("7sharedSecret", BoxValue("s")));
    await(Boxes::readState.put("c1", ReadStateStruct{10, 1, "c1", std::nullopt, std::nullopt, {}}));
    await(Boxes::lastSelectedChannels.put("g1", "c1"));
    await(Boxes::close());
    // Done while the boxes are closed, so the next open has to read the damaged file.
    damage(boxFile("read-state-4"));

    auto report = await(openDatabase("123"));
    EXPECT_TRUE(Boxes::opened);
    // Compares the whole list: a second recreated box would fail here even if its data were not
    // looked at below.
    EXPECT_EQ(report.recreated, std::vector<std::string>{"read-state-4"});
    EXPECT_TRUE(Boxes::readState.isEmpty());
    EXPECT_EQ(Boxes::userPrefs.get("7sharedSecret")->asText(), "s");
    EXPECT_EQ(Boxes::lastSelectedChannels.get("g1"), "c1");
    await(Boxes::close());
  }
}

TEST_F(BoxesTest, AnEmptyLockLeftByAKilledStartDoesNotKeepItsBoxInMemory) {
  await(openDatabase("123"));
  await(Boxes::lastSelectedChannels.put("g1", "c1"));
  await(Boxes::close());
  const QString lock = folder() + "/last-selected-channels.lock";
  QFile f(lock);
  // Opening for writing creates the lock file, or empties an existing one, so it has zero bytes.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // Qt sets file times only on an open file. One minute back makes the lock look older than the
  // start that follows.
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
  f.close();

  auto report = await(openDatabase("123"));
  EXPECT_TRUE(report.failed.empty());
  // The value was written before the lock appeared, so finding it shows that the box was read from
  // its file.
  EXPECT_EQ(Boxes::lastSelectedChannels.get("g1"), "c1");
}

TEST_F(BoxesTest, AnUnreadablePreferencesBoxIsSetAsideNotDeleted) {
  await(openDatabase("123"));
  await(Boxes::userPrefs.put("7sharedSecret", BoxValue("s")));
  await(Boxes::close());
  corrupt(boxFile("user-prefs-2"));
  auto report = await(openDatabase("123"));
  EXPECT_EQ(report.recreated, std::vector<std::string>{"user-prefs-2"});
  // The preferences hold keys that cannot be fetched again from the other boxes, so the damaged
  // file must survive under a new name while an empty box takes its place.
  EXPECT_TRUE(QFile::exists(boxFile("user-prefs-2") + ".unreadable"));
  EXPECT_FALSE(Boxes::userPrefs.containsKey("7sharedSecret"));
}

TEST_F(BoxesTest, ABoxThatCannotBeOpenedAtAllIsReportedAndKeptInMemory) {
  await(openDatabase("123"));
  await(Boxes::close());
  // The secure store cannot answer: the preferences file must stay untouched.
  secrets = std::make_shared<secure_store::FileSecureStore>(keys.filePath("blocked"));
  // This store is built before the blocking file exists, so the failure arises when the open asks
  // it for the key.
  boxesSettings().secureStore = secrets;
  QFile::remove(keys.filePath("blocked"));
  QFile blocker(keys.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
  blocker.close();
  // Measured after the close, when no write of the first session is pending.
  const auto before = QFile(boxFile("user-prefs-2")).size();
  auto report = await(openDatabase("123"));
  EXPECT_EQ(report.failed, std::vector<std::string>{"user-prefs-2"});
  EXPECT_TRUE(Boxes::opened);
  // The box still works for this session, but its values live in memory and the file keeps the old
  // ones.
  EXPECT_TRUE(Boxes::userPrefs.raw().isMemoryOnly());
  EXPECT_EQ(QFile(boxFile("user-prefs-2")).size(), before);
}

TEST_F(BoxesTest, OldPreferencesAreMergedAndTheirFilesDeleted) {
  {
    // user-prefs-3 as an earlier version left it: unencrypted.
    QDir().mkpath(folder());
    // Uses BoxStore directly, because openDatabase would encrypt the preferences. The store is
    // closed and destroyed at the end of the block, before openDatabase works on the same folder.
    BoxStore store(folder());
    auto old = store.openBox("user-prefs-3");
    await(old->put("42privateKey", BoxValue("old-private")));
    await(old->put("42sharedSecret", BoxValue("old-shared")));
    await(old->put("other", BoxValue("x")));
    auto prefs = store.openBox("user-prefs-2");  // unencrypted, as before encryption
    await(prefs->put("42sharedSecret", BoxValue("current-shared")));
    await(store.closeAll());
  }
  // Three cases meet here: 42privateKey is only in the old box and is copied, 42sharedSecret is in
  // both and keeps the current value, and other is not carried over.
  await(openDatabase("123"));
  EXPECT_EQ(Boxes::userPrefs.get("42privateKey")->asText(), "old-private");
  EXPECT_EQ(Boxes::userPrefs.get("42sharedSecret")->asText(), "current-shared");
  EXPECT_FALSE(Boxes::userPrefs.containsKey("other"));
  EXPECT_FALSE(QFile::exists(boxFile("user-prefs-3")));
  EXPECT_FALSE(QFile::exists(folder() + "/user-prefs-3.lock"));
  QFile f(boxFile("user-prefs-2"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  // The file written unencrypted above must have been rewritten, with neither the merged value nor
  // the one already there left as plain text.
  EXPECT_FALSE(raw.contains("current-shared"));
  EXPECT_FALSE(raw.contains("old-private"));
}

TEST_F(BoxesTest, VersionChangeDropsTheDirectMessageListStamps) {
  await(openDatabase("123"));
  await(Boxes::userPrefs.put("dmListTime", BoxValue(int64_t{5})));
  await(Boxes::close());
  // Has to change before the second open, which compares it with the version stored by the first
  // one.
  boxesSettings().appVersion = "10.0.0+100";
  await(openDatabase("123"));
  EXPECT_FALSE(Boxes::userPrefs.containsKey("dmListTime"));
  EXPECT_EQ(Boxes::userPrefs.get("appVersion")->asText(), "10.0.0+100");
}

TEST_F(BoxesTest, LastMessagesMigrateOnlyIntoAnEmptyBox) {
  await(openDatabase("123"));
  {
    BoxOpenOptions text{.check = TypedBox<std::string>::check()};
    // Opens the old box with a check for string values, the form in which it held each message as
    // JSON text.
    auto old = Boxes::store()->openBox("last-messages", text);
    await(old->put("c1", BoxValue(std::string(R"({"message_id":"5","channel_id":"c1","user_id":"u","content":"x"})"))));
    await(old->close());
  }
  std::vector<std::string> handed;
  // One entry is enough to make the target box non-empty, so the migration must hand over nothing
  // and leave the old box on disk.
  await(Boxes::lastMessageStates.put("c9", LastMessageState{1, "t", "a", 0}));
  await(migrateLastMessageState([&](const std::string& id, const models::MessagePtr&) { handed.push_back(id); }));
  EXPECT_TRUE(handed.empty());
  EXPECT_TRUE(Boxes::store()->boxExists("last-messages"));
}

}  // namespace
}  // namespace korvella::boxes
