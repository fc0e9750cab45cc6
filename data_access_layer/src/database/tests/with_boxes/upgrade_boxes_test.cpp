// The upgrade step 12->13 against the real key-value boxes.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "boxes/src/boxes.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/migration/schema_history.h"
#include "tools/testing/await.h"
#include "tools/testing/open_boxes.h"

namespace korvella::db::box_upgrade_tests {

using korvella::testing::await;

// Takes the box and key by value so the coroutine frame owns them while it is suspended;
// references would dangle once the calling lambda returns.
QCoro::Task<> boxUpgradeRemove(std::shared_ptr<boxes::Box> box, std::string key) { co_await box->remove(key); }

// What start-up installs as DatabaseSettings::deleteBoxEntry: the worker only
// queues the deletion on the UI thread, where the boxes live.
void boxUpgradeDeleteEntry(const std::string& box, const std::string& key) {
  // The lambda copies both strings because it runs later, after the caller's references may have
  // ended.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [box, key] {
        auto* store = boxes::Boxes::store();
        // Does nothing when there is no store or no such box. The task is not awaited, so the
        // removal may finish after this call.
        if (auto opened = store ? store->box(box) : nullptr) boxUpgradeRemove(opened, key);
      },
      Qt::QueuedConnection);
}

class UpgradeBoxesTest : public korvella::testing::OpenBoxesTest {
 protected:
  // Opens a file of `userId` created at `version`; returns the open's error text.
  std::string upgradeFrom(const std::string& userId, int version) {
    DatabaseSettings settings;
    settings.folder = docs.filePath("korvella");
    settings.deleteBoxEntry = boxUpgradeDeleteEntry;
    {
      // The inner block ends the raw connection's life before AppDatabase opens the same file.
      Connection raw;
      raw.open(QDir(settings.folder).filePath(QString::fromStdString(AppDatabase::fileNameFor(userId))).toStdString());
      AppDatabase::setUpConnection(raw, settings.key);
      const migration::SchemaShapes shapes(version);
      for (const auto& t : shapes.tables()) raw.exec(t.createSql());
      for (const auto& index : migration::SchemaShapes::indexStatements()) raw.exec(index);
      // The stamped version decides which upgrade steps run on the next open.
      raw.exec("PRAGMA user_version = " + std::to_string(version));
    }
    AppDatabase db(userId, settings);
    std::string error;
    try {
      // A trivial query makes the open's outcome visible: if opening or upgrading fails, the error
      // surfaces here.
      SqlStatement s{"SELECT 1", {}};
      await(db.sql().query(std::move(s)));
    } catch (const std::exception& e) {
      error = e.what();
    }
    await(db.close());
    // Delivers a deletion the worker queued on this thread; closing first ensures the worker has
    // finished posting.
    QCoreApplication::processEvents();
    return error;
  }
};

TEST_F(UpgradeBoxesTest, UpgradeFrom12DeletesDmListTimeAndLaterStartsKeepIt) {
  auto& prefs = boxes::Boxes::userPrefs;
  await(prefs.put("dmListTime", boxes::BoxValue(int64_t(1'700'000'000))));
  await(prefs.put("other", boxes::BoxValue(int64_t(1))));

  // The two user ids give separate files. Version 13 goes first, while the entry still exists, to
  // show that the step is skipped there.
  EXPECT_EQ(upgradeFrom("1230", 13), "");
  EXPECT_TRUE(prefs.containsKey("dmListTime")) << "a start at 13 leaves it";

  EXPECT_EQ(upgradeFrom("1231", 12), "");
  // The removal is asynchronous, so the test keeps the event loop running for up to ten seconds
  // until the key is gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !prefs.containsKey("dmListTime"); }, 10000));
  EXPECT_TRUE(prefs.containsKey("other"));

  // The deletion reached the box file.
  await(boxes::Boxes::close());
  // Reopening the boxes makes the checks read stored data, not what was left in memory.
  await(boxes::openDatabase("123"));
  EXPECT_FALSE(boxes::Boxes::userPrefs.containsKey("dmListTime"));
  EXPECT_TRUE(boxes::Boxes::userPrefs.containsKey("other"));
}

}  // namespace korvella::db::box_upgrade_tests
