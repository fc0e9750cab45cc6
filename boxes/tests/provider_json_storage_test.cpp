// Persisted provider state against a real per-user database file with an injected clock.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <atomic>
#include <stdexcept>

#include "boxes/src/provider_json_storage.h"
#include "tools/testing/await.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/provider_storage_dao.h"
#include "tools/testing/log_capture.h"

namespace korvella::boxes {
namespace {

using korvella::testing::await;

// The trailing Z makes Qt read the text as UTC, so results do not depend on the machine's time
// zone.
int64_t at(const char* utc) { return QDateTime::fromString(utc, Qt::ISODateWithMs).toMSecsSinceEpoch(); }

class ProviderJsonStorageTest : public ::testing::Test {
 protected:
  // The database clock reads now on each call, so a test moves time by assigning to it. The
  // storage gets a lookup instead of a DAO and asks the database for it when needed.
  ProviderJsonStorageTest()
      : db("42", db::DatabaseSettings{"test-key", dir.path(), [this] { return now.load(); }}),
        storage([this]() -> db::ProviderStorageDao& { return db.providerStorageDao(); }) {}
  // Closes the database while dir still exists; the members are destroyed only after this body.
  ~ProviderJsonStorageTest() override { await(db.close()); }

  QTemporaryDir dir;
  // Must stay declared before db, as dir must: members are initialised in this order, and db takes
  // the folder path and the clock. Atomic, so the clock may be read on another thread.
  std::atomic<int64_t> now{at("2024-05-01T12:00:00.000Z")};
  db::AppDatabase db;
  ProviderJsonStorage storage;
};

// Written at 12:00:00.000 with a life of five minutes, the row expires at 12:05:00.000. A clean-up
// one millisecond earlier keeps it and one a millisecond later removes it.
TEST_F(ProviderJsonStorageTest, AShortCacheTimeExpiresAtTheRightMillisecond) {
  await(storage.write("quick_command_7", R"({"a":1})", {"3", kShortCacheTime}));
  auto row = await(storage.read("quick_command_7"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->expireAt, at("2024-05-01T12:05:00.000Z"));
  EXPECT_EQ(row->destroyKey, "3");

  now = at("2024-05-01T12:04:59.999Z");
  await(storage.deleteOutOfDate());
  EXPECT_TRUE(await(storage.read("quick_command_7")));
  now = at("2024-05-01T12:05:00.001Z");
  await(storage.deleteOutOfDate());
  EXPECT_FALSE(await(storage.read("quick_command_7")));
}

TEST_F(ProviderJsonStorageTest, WritingAKeyTwiceKeepsOneRowWithTheSecondValue) {
  await(storage.write("NumFriendRequest", "1", {}));
  now += 1000;
  await(storage.write("NumFriendRequest", "2", {}));
  auto row = await(storage.read("NumFriendRequest"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->json, "2");
  // With no cache time given, a row lives 2 × 24 × 3,600,000 = 172,800,000 ms. It is counted from
  // the second write, so rewriting a key renews its life.
  EXPECT_EQ(row->expireAt, now.load() + 172800000);
  EXPECT_FALSE(row->destroyKey);
  await(storage.remove("NumFriendRequest"));
  EXPECT_FALSE(await(storage.read("NumFriendRequest")));
}

// A lookup that throws and the default one before any user database is open answer alike.
TEST(ProviderJsonStorageNoDatabase, ReadAndWriteLogButDeleteFails) {
  // A database left open by an earlier test would be found by the default lookup and void the
  // cases below.
  ASSERT_FALSE(db::currentDatabasePointer());
  for (auto lookup : {ProviderJsonStorage::DaoLookup([]() -> db::ProviderStorageDao& {
                        throw db::NoCurrentDatabaseError();
                      }),
                      ProviderJsonStorage::DaoLookup()}) {
    ProviderJsonStorage storage(lookup);
    korvella::testing::LogCapture logs;
    EXPECT_FALSE(await(storage.read("k")));
    EXPECT_NO_THROW(await(storage.write("k", "{}", {})));
    EXPECT_NO_THROW(await(storage.deleteOutOfDate()));
    // Unlike the calls above, remove passes the error on, so a caller learns that the row was not
    // deleted.
    EXPECT_THROW(await(storage.remove("k")), db::NoCurrentDatabaseError);
    // Without a database the time comes from the system clock. The two readings are taken one
    // after the other, hence the tolerance of five seconds.
    EXPECT_NEAR(double(storage.nowMs()), double(db::ProviderStorageDao::systemTimestamp()), 5000.0);
    EXPECT_TRUE(logs.contains("read error: No user database is open"));
    EXPECT_TRUE(logs.contains("write error: No user database is open"));
  }
}

// The containers' storage is made before sign-in: it keeps its rows in the database opened later.
TEST(ProviderJsonStorageNoDatabase, AStorageMadeBeforeSignInUsesTheDatabaseOpenedThen) {
  auto storage = createProviderJsonStorage();
  // This failed lookup must not be remembered, or the calls after the database opens would fail
  // too.
  EXPECT_FALSE(await(storage->read("k")));
  QTemporaryDir dir;
  // The folder and clock have to be set before defaults() builds the database from them.
  db::databaseSettings().folder = dir.path();
  db::databaseSettings().clock = [] { return at("2024-05-01T12:00:00.000Z"); };
  auto database = db::AppDatabase::defaults("42");
  EXPECT_EQ(storage->nowMs(), at("2024-05-01T12:00:00.000Z"));
  await(storage->write("k", R"({"a":1})", {}));
  // Reads through the database's own DAO, to prove that the row landed there and not somewhere
  // inside the storage.
  auto row = await(database->providerStorageDao().getRow("k"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->json, R"({"a":1})");
  EXPECT_EQ(await(storage->read("k"))->json, R"({"a":1})");
  await(database->close());
}

}  // namespace
}  // namespace korvella::boxes
