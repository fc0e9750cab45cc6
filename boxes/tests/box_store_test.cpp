// The box file: durability of un-awaited writes, compaction, interrupted and corrupted logs.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSysInfo>
#include <QtCore/QTemporaryDir>

#include "boxes/src/box_adapters.h"
#include "boxes/src/box_store.h"
#include "tools/testing/await.h"

namespace korvella::boxes {
namespace {

using korvella::testing::await;

// Each test gets its own fixture and so an empty folder. Stores are locals of the test body and
// are gone before the folder is removed.
class BoxStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ensureBoxAdapters(); }
  QTemporaryDir dir;
};

TEST_F(BoxStoreTest, WriteMadeJustBeforeCloseIsPresentAfterReopening) {
  {
    BoxStore store(dir.path());
    auto box = store.openBox("b");
    // The task is dropped on purpose: closeAll() has to wait for the write although nobody holds
    // on to it.
    auto pending = box->put("k", BoxValue::of(LastMessageState{7, "t", "a", 0}));  // not awaited
    (void)pending;
    await(store.closeAll());
  }
  // A second store has nothing in memory from the first, so what it returns was read from the
  // file.
  BoxStore store(dir.path());
  auto box = store.openBox("b");
  ASSERT_TRUE(box->get("k"));
  EXPECT_EQ(box->get("k")->as<LastMessageState>().messageId, 7);
}

TEST_F(BoxStoreTest, AwaitedWriteIsOnDiskBeforeClose) {
  BoxStore store(dir.path());
  auto box = store.openBox("b");
  await(box->put("key", BoxValue("value")));
  // The file is read past the store while the box is still open, so the bytes cannot owe their
  // presence to closing. A box without a key keeps text readable.
  QFile f(store.boxPath("b"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("value"));
}

TEST_F(BoxStoreTest, OpenCompactsALogFarLongerThanItsLiveEntries) {
  {
    BoxStore store(dir.path());
    auto box = store.openBox("b", {.compactMinDead = 10});
    // Fifty writes to one key leave 49 superseded entries, well above the threshold of 10.
    // Removing a key that was never stored must not leave a live entry either.
    for (int i = 0; i < 50; ++i) await(box->put("k", BoxValue(int64_t{i})));
    await(box->remove("gone"));
    await(store.closeAll());
  }
  // Taken after closing, so the smaller size seen later is the work of the second opening.
  const auto sizeBefore = QFile(dir.filePath("b.box")).size();
  BoxStore store(dir.path());
  auto box = store.openBox("b", {.compactMinDead = 10});
  EXPECT_EQ(box->logEntries(), 1u);
  EXPECT_LT(QFile(dir.filePath("b.box")).size(), sizeBefore);
  EXPECT_EQ(box->get("k")->asInt(), 49);
}

// A box keeping its values encoded reads, writes and compacts the same file a plain box does.
TEST_F(BoxStoreTest, ABoxKeepingValuesEncodedHoldsTheSameEntriesAsAPlainOne) {
  ReadStateStruct read;
  read.lastMessageId = 90;
  read.id = "800000000000000001";
  read.syncedId = 80;
  read.atMessageIds = {85, 88};
  {
    BoxStore store(dir.path());
    auto box = store.openBox("b");
    for (int i = 0; i < 5; ++i) await(box->put("n", BoxValue(int64_t{i})));
    await(box->put("r", BoxValue::of(read)));
    await(box->put("t", BoxValue("text")));
    await(store.closeAll());
  }
  {
    BoxStore store(dir.path());
    // The file has seven entries: five for "n" and one each for "r" and "t". Three are live, and
    // the four dead ones exceed the threshold of 1, so opening rewrites the log.
    auto box = store.openBox("b", {.compactMinDead = 1, .keepEncoded = true});
    EXPECT_EQ(box->logEntries(), 3u);  // rewritten from the encoded values
    EXPECT_EQ(box->get("r")->as<ReadStateStruct>(), read);
    EXPECT_EQ(box->get("n")->asInt(), 4);
    EXPECT_EQ(box->keys(), (std::vector<std::string>{"n", "r", "t"}));
    EXPECT_EQ(box->toMap().at("t").asText(), "text");
    // The changed count tells the new value of "r" from the one stored before, which a stale
    // encoded copy would still show.
    read.count = 3;
    await(box->putAll({{"r", BoxValue::of(read)}, {"u", BoxValue(true)}}));
    await(box->remove("t"));
    EXPECT_EQ(box->get("r")->as<ReadStateStruct>().count, 3);
    EXPECT_FALSE(box->containsKey("t"));
    // "n", "r" and "u" are left: "r" was overwritten, "u" added and "t" removed.
    EXPECT_EQ(box->length(), 3u);
    await(store.closeAll());
  }
  // Opened without keepEncoded, to show that the option leaves no trace in the file format.
  BoxStore store(dir.path());
  auto box = store.openBox("b");
  EXPECT_EQ(box->get("r")->as<ReadStateStruct>(), read);
  EXPECT_TRUE(box->get("u")->asBool());
  EXPECT_FALSE(box->containsKey("t"));
}

TEST_F(BoxStoreTest, ALogEndingInsideAnEntryKeepsTheEntriesBeforeIt) {
  {
    BoxStore store(dir.path());
    auto box = store.openBox("b");
    await(box->put("a", BoxValue("1")));
    await(box->put("b", BoxValue("2")));
    await(store.closeAll());
  }
  // Three bytes less cut into the last entry, "b", as a write interrupted halfway would. The entry
  // for "a" stays complete.
  QFile::resize(dir.filePath("b.box"), QFile(dir.filePath("b.box")).size() - 3);
  {
    BoxStore store(dir.path());
    auto box = store.openBox("b");
    EXPECT_EQ(box->keys(), std::vector<std::string>{"a"});
    await(box->put("c", BoxValue("3")));  // lands after the cut, not after the garbage
    await(store.closeAll());
  }
  BoxStore store(dir.path());
  EXPECT_EQ(store.openBox("b")->keys(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(BoxStoreTest, UnreadableFilesAreReportedAsSuch) {
  {
    BoxStore store(dir.path());
    await(store.openBox("b")->put("a", BoxValue("some text")));
    await(store.closeAll());
  }
  QFile f(dir.filePath("b.box"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray all = f.readAll();
  // XOR with a nonzero value is certain to change the byte. The file keeps its length, so this is
  // damage inside a complete entry, which must be reported, and not a cut-off end, which is
  // dropped quietly.
  all[all.size() - 2] = static_cast<char>(all[all.size() - 2] ^ 0x55);
  // readAll() left the position at the end, where the write would append a second copy.
  f.seek(0);
  f.write(all);
  f.close();
  BoxStore store(dir.path());
  // The failure belongs to this box alone: the same store goes on to open and write "t" below.
  EXPECT_THROW(store.openBox("b"), BoxUnreadableError);
  // A value the typed box cannot hold.
  await(store.openBox("t")->put("x", BoxValue("text")));
  await(store.closeAll());
  BoxStore again(dir.path());
  // The check runs on the stored values during opening, so a text in a box of booleans is found
  // before anyone reads it.
  BoxOpenOptions typed{.check = TypedBox<bool>::check()};
  EXPECT_THROW(again.openBox("t", typed), BoxUnreadableError);
}

// A lock file as a holder writes it: process id, program name, host.
void writeLock(const QString& path, const QByteArray& text, qint64 ageSeconds = 10) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

// The name is taken from the /proc link and not from the command started, so it is that of the
// file really running, even when the command is a link to another program.
QByteArray lockNaming(qint64 pid) {
  const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
  return QByteArray::number(pid) + "\n" + program.toUtf8() + "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

TEST_F(BoxStoreTest, ALockNamingNoLiveProcessIsTakenOver) {
  QProcess gone;
  gone.start(QStringLiteral("true"), {});
  ASSERT_TRUE(gone.waitForFinished(5000));
  const std::pair<const char*, QByteArray> leftovers[] = {
      {"empty, left by a start killed while creating it", QByteArray()},
      {"no process id", QByteArray("garbage\n")},
      {"a process that has ended", lockNaming(gone.processId())},
  };
  for (const auto& [what, text] : leftovers) {
    SCOPED_TRACE(what);
    // Written anew in each round, because the round before took the lock over and closed its
    // store.
    writeLock(dir.filePath("b.lock"), text);
    BoxStore store(dir.path());
    auto box = store.openBox("b");
    ASSERT_TRUE(box->isOpen());
    // Opening is not enough: a box taken over must also accept a write, which the last lines read
    // back.
    await(box->put("k", BoxValue("v")));
    await(store.closeAll());
  }
  BoxStore store(dir.path());
  EXPECT_EQ(store.openBox("b")->get("k")->asText(), "v");
}

// The holder has nothing to do with boxes; it only has to be alive under the id and name in the
// lock. Thirty seconds is far longer than the checks need.
TEST_F(BoxStoreTest, ALiveHolderKeepsTheLockUntilItEnds) {
  QProcess holder;
  holder.start(QStringLiteral("sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(holder.waitForStarted(5000));
  writeLock(dir.filePath("b.lock"), lockNaming(holder.processId()));
  {
    BoxStore store(dir.path());
    EXPECT_THROW(store.openBox("b"), BoxIoError);
  }
  // An empty lock being created just now by a starting process is not taken either.
  writeLock(dir.filePath("c.lock"), QByteArray(), 0);
  {
    BoxStore store(dir.path());
    EXPECT_THROW(store.openBox("c"), BoxIoError);
  }
  // Waiting also reaps the child, whose process id would otherwise still exist after the kill. The
  // test does not touch b.lock again, so the holder's end alone makes it free to take.
  holder.kill();
  ASSERT_TRUE(holder.waitForFinished(5000));
  BoxStore store(dir.path());
  EXPECT_TRUE(store.openBox("b")->isOpen());
}

TEST(BoxSet, DuplicatesGoAndFirstOccurrencesKeepTheirOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Twelve values go in and eight stay: the second 3, -0.0, the second {1, 2} and the second "a"
  // are dropped. {2, 1} stays because the order within a list counts, and 3 shifted by 40 bits
  // stays because it is compared at full width.
  const BoxValue set = BoxValue::set({BoxValue(3), BoxValue("a"), BoxValue(3), BoxValue(0.0), BoxValue(-0.0),
                                      BoxValue::list({1, 2}), BoxValue::list({1, 2}), BoxValue::list({2, 1}),
                                      BoxValue(nan), BoxValue(nan), BoxValue("a"), BoxValue(int64_t(3) << 40)});
  ASSERT_EQ(set.kind(), BoxValue::Kind::set);
  // NaN equals nothing, not even itself, so both stay; 0.0 and -0.0 are equal.
  const std::vector<std::string> kinds = {"int", "String", "double", "List", "List", "double", "double", "int"};
  ASSERT_EQ(set.asList().size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(set.asList()[i].kindName(), kinds[i]) << i;
  EXPECT_EQ(set.asList()[0], BoxValue(3));
  EXPECT_EQ(set.asList()[4], BoxValue::list({2, 1}));
  EXPECT_EQ(set.asList()[7], BoxValue(int64_t(3) << 40));
  // Values that equal nothing all hash alike; they are never compared pairwise.
  EXPECT_EQ(BoxValue::set(BoxValue::List(32000, BoxValue::list({nan}))).asList().size(), 32000u);
  // A large set given each value twice, the second copies in reverse: the first copies stay, in order.
  BoxValue::List twice;
  for (int i = 0; i < 20000; ++i) twice.emplace_back(int64_t(i) * 7919);
  // If later copies won, the order would come out reversed.
  for (int i = 19999; i >= 0; --i) twice.emplace_back(int64_t(i) * 7919);
  const BoxValue deduplicated = BoxValue::set(std::move(twice));
  const BoxValue::List& kept = deduplicated.asList();
  ASSERT_EQ(kept.size(), 20000u);
  // ASSERT stops at the first wrong element, where EXPECT could print thousands of failures.
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(kept[size_t(i)], BoxValue(int64_t(i) * 7919)) << i;
}

TEST_F(BoxStoreTest, ASetOf32000IntsOpensWhole) {
  BoxValue::List items;
  // The values are all different, so de-duplication on opening must not drop any. The last one is
  // 31999 * 7919 = 253,400,081, and finding it at index 31999 shows that order and count survived.
  for (int i = 0; i < 32000; ++i) items.emplace_back(int64_t(i) * 7919);
  {
    BoxStore store(dir.path());
    await(store.openBox("s")->put("k", BoxValue::set(std::move(items))));
    await(store.closeAll());
  }
  // Its opening time is measured in the boxes benchmark (de-duplication was once quadratic).
  BoxStore store(dir.path());
  const auto value = store.openBox("s")->get("k");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->asList().size(), 32000u);
  EXPECT_EQ(value->asList()[31999], BoxValue(int64_t(31999) * 7919));
}

TEST_F(BoxStoreTest, AFrameThatExpandsTooFarMakesThatBoxAloneUnreadable) {
  {
    BoxStore store(dir.path());
    // Writing such a list succeeds; the limit is applied when the frame is read, so the failure
    // shows only in the next store. A null is a single tag byte, which keeps the file small for
    // the number of values it expands to.
    await(store.openBox("huge")->put("k", BoxValue::list(BoxValue::List(BinaryReader::kMaxValues, BoxValue()))));
    await(store.openBox("fine")->put("k", BoxValue("v")));
    await(store.closeAll());
  }
  BoxStore store(dir.path());
  try {
    store.openBox("huge");
    // Records the failure without leaving the test, so the other box is still checked.
    ADD_FAILURE() << "opened";
  } catch (const BoxUnreadableError& e) {
    EXPECT_NE(std::string(e.what()).find("Box huge: a frame expands past 500000 values"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(store.openBox("fine")->get("k")->asText(), "v");
}

TEST(BoxReader, CountsAreBoundedBeforeAnythingIsReserved) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Writes a count as the format has it, lowest byte first: 300,000 is 0x000493e0 and becomes e0
  // 93 04 00.
  auto u32 = [](uint32_t n) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[size_t(i)] = char(n >> (8 * i));
    return out;
  };
  // Each case has all the bytes its counts announce, so the reader cannot refuse it for running
  // out of input. In the nested case each inner list of 300,000 is below the limit of 500,000 and
  // only their sum of 600,000 exceeds it, so the limit has to cover the whole frame and not one
  // list at a time.
  const Case cases[] = {
      // 4 MB of one-byte items would take ~460 MB as values.
      {"list", "\x08" + u32(4'000'000) + std::string(4'000'000, '\0')},
      {"map", "\x0a" + u32(2'000'000) + std::string(4'000'000, '\0')},
      {"nested lists", "\x08" + u32(2) + "\x08" + u32(300'000) + std::string(300'000, '\0') + "\x08" + u32(300'000) +
                           std::string(300'000, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BinaryReader reader(c.bytes);
    EXPECT_THROW(reader.read(), BoxTypeError);
  }
  // The counterpart: a count within the limit is read normally.
  const std::string fits = "\x08" + u32(1000) + std::string(1000, '\0');
  EXPECT_EQ(BinaryReader(fits).read().asList().size(), 1000u);
}

TEST_F(BoxStoreTest, EncryptedBoxHoldsNoPlainTextAndNeedsItsKey) {
  BoxKey key(32, '\x11');
  {
    BoxStore store(dir.path());
    auto box = store.openBox("s", {.key = key, .requireEncrypted = true});
    await(box->put("42privateKey", BoxValue("very-secret-material")));
    await(store.closeAll());
  }
  QFile f(dir.filePath("s.box"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray raw = f.readAll();
  EXPECT_FALSE(raw.contains("very-secret-material"));
  // The entry's key is "42privateKey", so this shows that keys are encrypted as well as values.
  EXPECT_FALSE(raw.contains("privateKey"));
  BoxStore store(dir.path());
  // The wrong key has to be refused without altering the file or blocking the box, since the next
  // statement opens it with the right key through the same store.
  EXPECT_THROW(store.openBox("s", {.key = BoxKey(32, '\x22'), .requireEncrypted = true}), BoxUnreadableError);
  EXPECT_EQ(store.openBox("s", {.key = key, .requireEncrypted = true})->get("42privateKey")->asText(),
            "very-secret-material");
}

TEST_F(BoxStoreTest, ChangesAreSignalledAndClosedBoxesRefuseAccess) {
  BoxStore store(dir.path());
  auto box = store.openBox("b");
  std::vector<std::pair<QString, bool>> seen;
  QObject::connect(box.get(), &Box::changed, [&](const QString& k, bool deleted) { seen.emplace_back(k, deleted); });
  await(box->put("a", true));
  await(box->remove("a"));
  // One signal per change, in the order of the changes; the flag is true only for the removal.
  EXPECT_EQ(seen, (std::vector<std::pair<QString, bool>>{{"a", false}, {"a", true}}));
  await(box->close());
  EXPECT_THROW(box->get("a"), BoxClosedError);
  // The exception comes from the call itself and not from awaiting the task, so a caller who drops
  // the task still learns that the box is closed.
  EXPECT_THROW((void)box->put("a", true), BoxClosedError);
}

}  // namespace
}  // namespace korvella::boxes
