/*
 * Checks ProviderStorageDao, which keeps JSON text under a key with an optional expiry time:
 * purging, replacing, deleting and refusing incomplete rows. Time comes from the test clock, so a
 * row expires when a test moves the clock, not by waiting. Every test gets its own database in a
 * temporary folder and closes it in TearDown.
 */
#include <gtest/gtest.h>

#include "data_access_layer/src/database/dao/provider_storage_dao.h"
#include "data_access_layer/src/database/tests/db_test_support.h"

namespace korvella::db {
namespace {

using testing::await;

class ProviderStorageDaoTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  testing::TestClock clock;
  // Declared after dir and clock, which its settings are built from, and before dao, which refers
  // into it.
  AppDatabase db{"42", testing::testSettings(dir, clock)};
  ProviderStorageDao& dao = db.providerStorageDao();
  int64_t now() const { return clock.now->load(); }
  void TearDown() override { await(db.close()); }
};

TEST_F(ProviderStorageDaoTest, PurgeKeepsRowsExpiringNowAndDropsOlderOnes) {
  await(dao.insertRow(ProviderStorageData{"now", "1", now(), {}}.toCompanion()));
  await(dao.insertRow(ProviderStorageData{"past", "2", now() - 1, {}}.toCompanion()));
  await(dao.insertRow(ProviderStorageData{"never", "3", std::nullopt, {}}.toCompanion()));
  // The limit is strict: a row expiring at the current time stays, one that expired one unit
  // earlier goes.
  await(dao.deleteOutOfDate());
  EXPECT_TRUE(await(dao.getRow("now")));
  EXPECT_FALSE(await(dao.getRow("past")));
  // Even at the largest possible time a row without an expiry must stay, so null can't be treated
  // as some very late time.
  clock.now->store(INT64_MAX);
  await(dao.deleteOutOfDate());
  EXPECT_FALSE(await(dao.getRow("now")));
  EXPECT_TRUE(await(dao.getRow("never")));
}

TEST_F(ProviderStorageDaoTest, WriteOfAnExistingKeyReplacesTheWholeRow) {
  // The number 2.50 and the escaped letter would change if the JSON were parsed and written anew,
  // so equality below shows that the text is kept as given.
  const std::string text = "{\"a\": [1, 2.50, \"\\u00e9\"]}";
  await(dao.insertRow(ProviderStorageData{"k", "{}", 5, std::string("v1")}.toCompanion()));
  // The second write carries neither expiry nor version. Both must come back empty, not with the 5
  // and "v1" of the first.
  await(dao.insertRow(ProviderStorageData{"k", text, std::nullopt, std::nullopt}.toCompanion()));
  EXPECT_EQ(await(dao.getRow("k")), (ProviderStorageData{"k", text, std::nullopt, std::nullopt}));
}

TEST_F(ProviderStorageDaoTest, MissingRowsAndClear) {
  EXPECT_FALSE(await(dao.getRow("nothing")));
  EXPECT_NO_THROW(await(dao.deleteRow("nothing")));
  await(dao.insertRow(ProviderStorageData{"a", "{}", {}, {}}.toCompanion()));
  await(dao.insertRow(ProviderStorageData{"b", "{}", {}, {}}.toCompanion()));
  await(dao.deleteRow("a"));
  EXPECT_FALSE(await(dao.getRow("a")));
  // Not awaited, but the read after it must already find the table empty.
  dao.clear();
  EXPECT_FALSE(await(dao.getRow("b")));
}

TEST_F(ProviderStorageDaoTest, InsertWithoutJsonIsRefused) {
  // Built field by field, because toCompanion() on a full row would always supply the JSON.
  ProviderStorageCompanion row;
  row.key = std::string("k");
  EXPECT_THROW(await(dao.insertRow(row)), MissingFieldError);
}

}  // namespace
}  // namespace korvella::db
