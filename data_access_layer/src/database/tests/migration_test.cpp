// Schema upgrades: files of every earlier version, made with raw SQL from the
// shape history, opened and compared with a new file table by table.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <map>
#include <set>
#include <tuple>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/migration/schema_history.h"
#include "data_access_layer/src/database/migration/schema_steps.h"
#include "data_access_layer/src/database/tests/db_test_support.h"

namespace korvella::db::migration_tests {

using korvella::db::migration::SchemaShapes;
using korvella::db::migration::TableShape;
using testing::await;

// Awaits the task and turns a std::exception into its text, so that tests can compare outcomes as
// strings. An empty result means the task finished. An exception of another type isn't caught here
// and ends the test.
std::string upgradeErrorOf(QCoro::Task<std::vector<Row>>&& task) {
  try {
    await(std::move(task));
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// The tables of a file created at `version` (1 is version 2 without admin_ids).
std::vector<TableShape> upgradeShapesAt(int version) {
  // The shapes start at version 2, so version 1 is derived from them by taking admin_ids out of
  // dm_channels; 1 and 2 differ in nothing else. The list is a copy, so erasing from it, or
  // editing it as the failed-rebuild test does, leaves the shape history alone.
  auto tables = SchemaShapes(version < 2 ? 2 : version).tables();
  if (version == 1) {
    for (auto& t : tables)
      if (t.name == "dm_channels") std::erase_if(t.columns, [](const auto& c) { return c.name == "admin_ids"; });
  }
  return tables;
}

// An encrypted file at `version`, created with raw SQL, without the full-text table.
void upgradeMakeFile(const std::string& path, int version, const std::vector<TableShape>& tables) {
  // The connection is set up with the default settings' key before the first table is written.
  // upgradeRaw uses the same key, so both must change together or the file can't be read back.
  Connection raw;
  raw.open(path);
  AppDatabase::setUpConnection(raw, DatabaseSettings{}.key);
  // Tables go first because SQLite refuses an index on a table that doesn't exist yet. The index
  // list takes no version, so files of different start versions get the same indices.
  for (const auto& t : tables) raw.exec(t.createSql());
  for (const auto& index : SchemaShapes::indexStatements()) raw.exec(index);
  raw.exec("PRAGMA user_version = " + std::to_string(version));
}

// Opens the file without AppDatabase, so that looking at it can't trigger an upgrade. The caller
// owns the connection and gets it back to chain a call on it; callers put it in a block of its own
// when AppDatabase opens the file next.
Connection& upgradeRaw(Connection& raw, const std::string& path) {
  raw.open(path);
  AppDatabase::setUpConnection(raw, DatabaseSettings{}.key);
  return raw;
}

int64_t upgradeVersion(Connection& raw) {
  return std::get<int64_t>(raw.query("PRAGMA user_version").at(0).values().at(0));
}

// Columns keyed by name: (type, notnull, default, pk position).
using ColumnInfo = std::tuple<std::string, int64_t, std::string, int64_t>;
struct TableInfo {
  std::map<std::string, ColumnInfo> columns;
  // Column names in the order the table holds them, which the map above loses because it sorts by
  // name.
  std::vector<std::string> order;
  bool withoutRowid = false;
  // Column order is left out on purpose: ALTER TABLE appends columns, so an upgraded table may
  // order them differently from a new one and still count as equal. Type, NOT NULL, default and
  // key position all have to match.
  bool operator==(const TableInfo& o) const { return columns == o.columns && withoutRowid == o.withoutRowid; }
};
struct SchemaInfo {
  std::map<std::string, TableInfo> tables;
  std::map<std::string, std::string> indices;  // name -> "table(columns)"
  std::set<std::string> triggers;
  // A flag of its own, since upgradeDescribe keeps the full-text tables out of the table map.
  bool hasFts = false;
};

// Makes a cell comparable as text. A missing default becomes "<null>" and so stays distinct from
// an empty one. Values that are neither text nor integer all become "?", so two different ones
// would compare equal.
std::string upgradeCellText(const SqlValue& v) {
  if (isNull(v)) return "<null>";
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  return "?";
}

// Reads the schema back from the file itself, so a new file and an upgraded one are described by
// the same code and can be compared member by member.
SchemaInfo upgradeDescribe(Connection& raw) {
  SchemaInfo info;
  for (const auto& row : raw.query("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name")) {
    const auto type = std::get<std::string>(row["type"]);
    const auto name = std::get<std::string>(row["name"]);
    // Has to come before the prefix test further down, which skips this very name.
    if (name == "messages_fts") info.hasFts = true;
    // Triggers are taken before the prefix test too: messages_fts_delete starts with messages_fts
    // and would otherwise be dropped.
    if (type == "trigger") {
      info.triggers.insert(name);
      continue;
    }
    // Derived from the messages and kept beside them, not part of the schema.
    if (name.rfind("messages_fts", 0) == 0 || name == "message_sizes" || name.rfind("sqlite_", 0) == 0) continue;
    if (type == "table") {
      TableInfo t;
      for (const auto& c : raw.query("SELECT * FROM pragma_table_info(?)", {name})) {
        const auto column = std::get<std::string>(c["name"]);
        t.columns[column] = {std::get<std::string>(c["type"]), std::get<int64_t>(c["notnull"]),
                             upgradeCellText(c["dflt_value"]), std::get<int64_t>(c["pk"])};
        t.order.push_back(column);
      }
      t.withoutRowid = upgradeCellText(row["sql"]).find("WITHOUT ROWID") != std::string::npos;
      info.tables[name] = t;
    } else if (type == "index") {
      std::string columns;
      // Builds the column list in index order: an index on a and b of table t is recorded as
      // "t(a,b)". Uniqueness isn't part of the text, so a difference there would go unnoticed.
      for (const auto& c : raw.query("SELECT name FROM pragma_index_info(?)", {name}))
        columns += (columns.empty() ? "" : ",") + std::get<std::string>(c["name"]);
      info.indices[name] = std::get<std::string>(row["tbl_name"]) + "(" + columns + ")";
    }
  }
  return info;
}

class UpgradeTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  testing::TestClock clock;
  // The (box, key) pairs that an upgrade asked to delete, in call order. They pile up over several
  // opens unless a test clears them.
  std::vector<std::pair<std::string, std::string>> boxDeletes;

  DatabaseSettings settings() {
    auto s = testing::testSettings(dir, clock);
    // The callback writes into the fixture, so a database made with these settings must not
    // outlive it; open() closes its own before returning.
    s.deleteBoxEntry = [this](const std::string& box, const std::string& key) { boxDeletes.emplace_back(box, key); };
    return s;
  }
  // The name comes from AppDatabase::fileNameFor, so a file made by hand here is the one
  // AppDatabase finds for that user.
  std::string pathFor(const std::string& userId) {
    return QDir(dir.path()).filePath(QString::fromStdString(AppDatabase::fileNameFor(userId))).toStdString();
  }
  // Opens the user's file through AppDatabase; returns the open's error, or "".
  std::string open(const std::string& userId) {
    // The constructor stands outside the error capture; a failed open is reported by the first
    // query, and SELECT 1 needs no table. The database is closed after a failure as well, so that
    // the test can go on to read the file directly.
    AppDatabase db(userId, settings());
    const auto error = upgradeErrorOf(db.sql().query({"SELECT 1", {}}));
    await(db.close());
    return error;
  }
  // Describes a file that AppDatabase creates from nothing, as the yardstick for upgraded ones.
  // User 999 is reserved for it: a test that made its own file under that id would be compared
  // with itself.
  SchemaInfo fresh() {
    EXPECT_EQ(open("999"), "");
    Connection raw;
    return upgradeDescribe(upgradeRaw(raw, pathFor("999")));
  }
};

// The history against the table of added columns and the current tables.
TEST_F(UpgradeTest, ShapeHistoryHoldsEachColumnFromTheVersionThatAddedIt) {
  // Each entry is (first version, table, column). For example, hide must be missing from
  // dm_channels at version 10 and present from 11 on.
  const std::vector<std::tuple<int, std::string, std::string>> added{
      {2, "dm_channels", "admin_ids"},        {4, "communities", "claim_role"},
      {4, "communities", "joined_at"},        {5, "communities", "flags"},
      {6, "channels", "ban_expiry_time"},     {7, "dm_channels", "ban_expiry_time"},
      {8, "communities", "ban_expiry_time"},  {9, "messages", "destruct_at"},
      {9, "messages", "destruct_ttl"},        {10, "drafts", "update_at"},
      {11, "dm_channels", "hide"},            {12, "dm_channels", "host_only_share"},
      {12, "dm_channels", "preemptive_disabled"}, {13, "dm_channels", "last_update_time"},
      {14, "users", "flags"},                 {15, "users", "phone_discoverable"},
      {16, "messages", "msg_time"},           {17, "communities", "exclusive_code"},
      {17, "drafts", "extra"},
  };
  for (int v = 2; v <= 17; ++v) {
    const SchemaShapes shapes(v);
    // The table count steps up twice: 13 at version 2, 14 from version 3 and 17 from version 15.
    EXPECT_EQ(shapes.tables().size(), v < 3 ? 13u : v < 15 ? 14u : 17u) << v;
    for (const auto& [since, table, column] : added)
      EXPECT_EQ(shapes.table(table).hasColumn(column), v >= since) << table << "." << column << " at " << v;
  }
  // Version 17 is the current schema: same tables, same column names in the same order.
  const SchemaShapes latest(17);
  // The shapes are matched to the entities by position, so the tables must lead that list in the
  // same order. std::get throws if another kind of entity stands among them.
  const auto& entities = AppDatabase::allSchemaEntities();
  for (size_t i = 0; i < latest.tables().size(); ++i) {
    const auto& current = std::get<TableSpec>(entities[i]);
    const auto& shape = latest.tables()[i];
    ASSERT_EQ(shape.name, current.name);
    // An ASSERT, because the loop below indexes both column lists with the same k.
    ASSERT_EQ(shape.columns.size(), current.columns.size()) << current.name;
    for (size_t k = 0; k < current.columns.size(); ++k) EXPECT_EQ(shape.columns[k].name, current.columns[k].name);
  }
}

// The parameter is the version at which the file starts.
class UpgradeFromVersion : public UpgradeTest, public ::testing::WithParamInterface<int> {};

TEST_P(UpgradeFromVersion, EndsWithTheTablesAndIndicesOfANewFile) {
  const int version = GetParam();
  const auto expected = fresh();
  const std::string user = "7" + std::to_string(version);
  const auto path = pathFor(user);
  upgradeMakeFile(path, version, upgradeShapesAt(version));
  {
    // These inserts name none of the columns that later versions added, so the same statements fit
    // every start version and the added columns can be checked for their defaults afterwards. The
    // block ends the raw connection before open() takes the file.
    Connection raw;
    upgradeRaw(raw, path);
    raw.exec("INSERT INTO dm_channels (channel_id, type, invite_mode, name) VALUES ('d1', 3, 0, 'kept')");
    raw.exec("INSERT INTO communities (community_id, description, icon, name, owner_id) VALUES ('c1', '', '', 'n', 'o')");
    raw.exec("INSERT INTO channels (channel_id, community_id, type, flags) VALUES ('ch1', 'c1', 0, 0)");
    raw.exec("INSERT INTO users (user_id, nickname, username, avatar) VALUES ('u1', 'n', 'u', 'a')");
    raw.exec("INSERT INTO drafts (key, content) VALUES ('k', 'draft')");
  }
  ASSERT_EQ(open(user), "");

  Connection raw;
  upgradeRaw(raw, path);
  EXPECT_EQ(upgradeVersion(raw), 17);
  const auto actual = upgradeDescribe(raw);
  ASSERT_EQ(actual.tables.size(), 17u);
  for (const auto& [name, table] : expected.tables) {
    ASSERT_TRUE(actual.tables.count(name)) << name;
    EXPECT_TRUE(actual.tables.at(name) == table) << name << " differs from a new file's";
  }
  EXPECT_EQ(actual.indices, expected.indices);
  EXPECT_TRUE(actual.hasFts) << "an upgraded file gets the full-text table";
  // Named on its own because the comparison of the two sets would also pass if both lacked this
  // trigger.
  EXPECT_TRUE(actual.triggers.count("messages_fts_delete"));
  EXPECT_EQ(actual.triggers, expected.triggers);

  // Rows survive, new columns hold their defaults.
  const auto dm = raw.query("SELECT * FROM dm_channels").at(0);
  EXPECT_EQ(std::get<std::string>(dm["name"]), "kept");
  // Holds for start versions that already had the column as well, as the insert gave it no value.
  EXPECT_TRUE(isNull(dm["admin_ids"]));
  EXPECT_TRUE(isNull(dm["ban_expiry_time"]));
  EXPECT_TRUE(isNull(dm["last_update_time"]));
  EXPECT_EQ(std::get<int64_t>(dm["hide"]), 0);
  EXPECT_EQ(std::get<int64_t>(dm["host_only_share"]), 0);
  const auto community = raw.query("SELECT * FROM communities").at(0);
  EXPECT_EQ(std::get<int64_t>(community["flags"]), 0);
  EXPECT_TRUE(isNull(community["ban_expiry_time"]));
  EXPECT_TRUE(isNull(community["exclusive_code"]));
  EXPECT_TRUE(isNull(community["claim_role"]));
  EXPECT_TRUE(isNull(raw.query("SELECT ban_expiry_time FROM channels").at(0)["ban_expiry_time"]));
  const auto user1 = raw.query("SELECT flags, phone_discoverable FROM users").at(0);
  EXPECT_EQ(std::get<int64_t>(user1["flags"]), 0);
  EXPECT_EQ(std::get<int64_t>(user1["phone_discoverable"]), 0);
  EXPECT_TRUE(isNull(raw.query("SELECT extra FROM drafts").at(0)["extra"]));

  // The full-text table works with the message rows: the trigger removes entries.
  raw.exec("INSERT INTO messages (message_id, channel_id, content, type, author, send_status, flags) "
           "VALUES (5, 'ch1', 'hello', 0, 'u1', 0, 0)");
  // The index entry is written by hand, with the message id as its rowid. That link is what lets
  // the delete trigger find the entry when message 5 goes.
  raw.exec("INSERT INTO messages_fts (rowid, content, content_links) VALUES (5, 'hello', '')");
  raw.exec("DELETE FROM messages WHERE message_id = 5");
  EXPECT_TRUE(raw.query("SELECT rowid FROM messages_fts WHERE messages_fts MATCH 'hello'").empty());

  // Version 1 passes through all the steps, so its column order shows the whole history: admin_ids
  // from 2, ban_expiry_time from 7, hide from 11, and so on to last_update_time from 13.
  if (version == 1) {
    // Columns added by ALTER TABLE follow the ones a rebuild placed.
    const auto& dmOrder = actual.tables.at("dm_channels").order;
    const std::vector<std::string> dmTail(dmOrder.end() - 6, dmOrder.end());
    EXPECT_EQ(dmTail, (std::vector<std::string>{"admin_ids", "ban_expiry_time", "hide", "host_only_share",
                                                "preemptive_disabled", "last_update_time"}));
    const auto& userOrder = actual.tables.at("users").order;
    EXPECT_EQ(std::vector<std::string>(userOrder.end() - 3, userOrder.end()),
              (std::vector<std::string>{"avatar_nft", "flags", "phone_discoverable"}));
    EXPECT_EQ(actual.tables.at("drafts").order, (std::vector<std::string>{"key", "content", "update_at", "extra"}));
  }
}

// Range leaves out its end, so this runs versions 1 to 16. Starting at 17 is covered by the case
// table below.
INSTANTIATE_TEST_SUITE_P(EveryEarlierVersion, UpgradeFromVersion, ::testing::Range(1, 17));

TEST_F(UpgradeTest, StartVersionsGiveTheirResults) {
  struct Case {
    int start;
    int64_t versionAfter;
    std::string error;      // part of the open's error; empty: opens
    size_t boxDeletes;      // "dmListTime" deletions
  };
  // One deletion from versions 1 and 12 but none from 13 ties it to the step 12->13. The last two
  // cases lie outside the known range and must keep their number.
  const std::vector<Case> cases{
      {1, 17, "", 1},
      {12, 17, "", 1},
      {13, 17, "", 0},
      {16, 17, "", 0},
      {17, 17, "", 0},
      {18, 18, "Migration steps can only upgrade: the file has schema version 18", 0},
      {-1, -1, "Unknown migration from -1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // The cases share one fixture, so deletions of the previous case would be counted again.
    boxDeletes.clear();
    const std::string user = "5" + std::to_string(c.start < 0 ? 0 : c.start);
    // 18 and -1 have no shape of their own. Their files get the tables of 17, and the wanted
    // number is written over it in the block below. The user ids stay distinct: -1 gives "50", 1
    // gives "51", 18 gives "518".
    const int shapeVersion = c.start < 1 || c.start > 17 ? 17 : c.start;
    upgradeMakeFile(pathFor(user), shapeVersion, upgradeShapesAt(shapeVersion));
    {
      Connection raw;
      upgradeRaw(raw, pathFor(user)).exec("PRAGMA user_version = " + std::to_string(c.start));
      raw.exec("INSERT INTO drafts (key, content) VALUES ('k', 'draft')");
    }
    // Taken right before the open, so a refused file can be compared with its own earlier state.
    SchemaInfo before;
    {
      Connection raw;
      before = upgradeDescribe(upgradeRaw(raw, pathFor(user)));
    }
    const auto error = open(user);
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    Connection raw;
    upgradeRaw(raw, pathFor(user));
    EXPECT_EQ(upgradeVersion(raw), c.versionAfter);
    EXPECT_EQ(boxDeletes.size(), c.boxDeletes);
    if (c.boxDeletes) {
      EXPECT_EQ(boxDeletes.front(), (std::pair<std::string, std::string>{"user-prefs-2", "dmListTime"}));
    }
    const auto after = upgradeDescribe(raw);
    if (c.error.empty()) {
      EXPECT_TRUE(isNull(raw.query("SELECT extra FROM drafts").at(0)["extra"]));
      EXPECT_TRUE(after.tables.at("drafts").columns.count("extra"));
    } else {
      EXPECT_TRUE(after.tables == before.tables) << "a refused file is left as it was";
      // The hand-made file has no full-text table, so this catches an open that creates one before
      // it refuses the version.
      EXPECT_EQ(after.hasFts, before.hasFts);
    }
  }
}

TEST_F(UpgradeTest, FailingStepKeepsTheLastCompletedVersionAndTheNextOpenResumes) {
  const auto expected = fresh();
  const auto path = pathFor("88");
  upgradeMakeFile(path, 8, upgradeShapesAt(8));
  {
    Connection raw;
    // Step 10->11 adds hide to dm_channels, so renaming the table makes exactly that step fail,
    // while 8->9 works on messages and 9->10 on drafts.
    upgradeRaw(raw, path).exec("ALTER TABLE dm_channels RENAME TO dm_channels_away");
  }
  const auto error = open("88");
  EXPECT_NE(error.find("dm_channels"), std::string::npos) << error;
  {
    Connection raw;
    upgradeRaw(raw, path);
    EXPECT_EQ(upgradeVersion(raw), 10) << "steps 8->9 and 9->10 completed, 10->11 failed";
    const auto info = upgradeDescribe(raw);
    EXPECT_TRUE(info.tables.at("messages").columns.count("destruct_ttl"));
    EXPECT_TRUE(info.tables.at("drafts").columns.count("update_at"));
    EXPECT_FALSE(info.tables.at("dm_channels_away").columns.count("hide"));
    // With the cause removed, the second open has to carry on from 10. Repeating 8->9 would add
    // columns that are already there.
    raw.exec("ALTER TABLE dm_channels_away RENAME TO dm_channels");
  }
  EXPECT_EQ(open("88"), "");
  Connection raw;
  upgradeRaw(raw, path);
  EXPECT_EQ(upgradeVersion(raw), 17);
  const auto info = upgradeDescribe(raw);
  for (const auto& [name, table] : expected.tables) EXPECT_TRUE(info.tables.at(name) == table) << name;
}

TEST_F(UpgradeTest, FailedRebuildLeavesItsTableAsItWas) {
  // A version-3 communities table without its CHECK holds a value the new
  // shape refuses, so the copy of step 3->4 fails.
  auto tables = upgradeShapesAt(3);
  // Only the local copy of the shape loses its CHECK. The file can then hold the value 2, which
  // the rebuilt table won't accept.
  for (auto& t : tables)
    if (t.name == "communities")
      for (auto& c : t.columns)
        if (c.name == "send_random_welcome_msg") c.constraint = "NOT NULL DEFAULT 1";
  const auto path = pathFor("33");
  upgradeMakeFile(path, 3, tables);
  {
    Connection raw;
    upgradeRaw(raw, path).exec(
        "INSERT INTO communities (community_id, description, icon, name, owner_id, send_random_welcome_msg) "
        "VALUES ('c1', '', '', 'n', 'o', 2)");
  }
  const auto error = open("33");
  EXPECT_NE(error.find("CHECK constraint failed"), std::string::npos) << error;
  Connection raw;
  upgradeRaw(raw, path);
  // The version, the old columns, the row and the absence of a leftover rebuild table together
  // show that the step was undone as a whole; a table left behind could get in the way of the next
  // attempt.
  EXPECT_EQ(upgradeVersion(raw), 3);
  const auto info = upgradeDescribe(raw);
  EXPECT_FALSE(info.tables.at("communities").columns.count("claim_role"));
  EXPECT_FALSE(info.tables.count("communities_upgrade_new"));
  EXPECT_EQ(raw.query("SELECT community_id FROM communities").size(), 1u);
}

TEST_F(UpgradeTest, MigrationStepsRefusesVersionsWithoutAStep) {
  Connection raw;
  raw.open(":memory:");
  // 17 is refused as well, since it is the current version and no step leads on from it. The
  // in-memory database has no tables, so the refusal can't depend on what the file holds.
  for (int64_t v : {0, 17, -3}) {
    try {
      migration::migrationSteps(raw, v, {});
      ADD_FAILURE() << v;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Unknown migration from " + std::to_string(v));
    }
  }
}

}  // namespace korvella::db::migration_tests
