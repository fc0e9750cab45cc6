#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include <sqlite3.h>

#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/mapper/mapper_support.h"
#include "data_access_layer/src/database/sql/sql_database.h"
#include "data_access_layer/src/database/tests/db_test_support.h"

namespace korvella::db {
namespace {

using testing::await;

const TableSpec& notesTable() {
  using namespace columns;
  static const TableSpec definition{"notes",
                              {required("id", "id", "TEXT"), required("body", "body", "TEXT"),
                               nullable("tag", "tag", "TEXT"), withDefault("pinned", "pinned", "INTEGER", "0")},
                              {"id"}};
  return definition;
}

struct NotesCompanion {
  Slot<std::string> id, body, tag;
  Slot<int64_t> pinned;
  RowValues toValues() const {
    RowValues v;
    v.put<PlainConverter<std::string>>("id", id)
        .put<PlainConverter<std::string>>("body", body)
        .put<PlainConverter<std::string>>("tag", tag)
        .put<PlainConverter<int64_t>>("pinned", pinned);
    return v;
  }
};

// A plain (unkeyed) file keeps these tests free of the key derivation cost.
class SqlLayerTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  SqlDatabase db{SqlDatabase::Config{QDir(dir.path()).filePath("sub/notes.sqlite").toStdString(), nullptr,
                                     [](Connection& c) { c.exec(notesTable().createSql()); }, "notes"}};

  std::vector<Row> all() { return await(db.query({notesTable().selectAllSql() + " ORDER BY id", {}})); }
  // Queues an insert of one note that runs only once `held` is ready: the worker stays busy until then.
  void postHeldInsert(std::shared_future<void> held) {
    db.post([held](Connection& c) {
      held.wait();
      c.execute("INSERT INTO notes (id, body) VALUES ('1', 'b')");
    },
            "insert");
  }
};

TEST_F(SqlLayerTest, UpsertWritesPresentSlotsOnlyAndNullsClear) {
  await(db.execute(upsertStatement(notesTable(), NotesCompanion{std::string("a"), std::string("first"),
                                                                std::string("t1"), int64_t(1)}
                                                     .toValues())));
  // body present, tag present-null, pinned absent.
  await(db.execute(upsertStatement(
      notesTable(), NotesCompanion{std::string("a"), std::string("second"), std::nullopt, {}}.toValues())));
  // insert-if-absent leaves the existing row alone.
  await(db.execute(
      insertIfAbsentStatement(notesTable(), NotesCompanion{std::string("a"), std::string("third"), {}, {}}.toValues())));
  const auto rows = all();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<std::string>(rows[0]["body"]), "second");
  EXPECT_TRUE(isNull(rows[0]["tag"]));
  EXPECT_EQ(std::get<int64_t>(rows[0]["pinned"]), 1);
}

TEST_F(SqlLayerTest, MissingRequiredFieldIsRefusedBeforeAnySql) {
  try {
    insertStatement(notesTable(), NotesCompanion{std::string("a"), {}, std::string("t"), {}}.toValues());
    FAIL() << "no error";
  } catch (const MissingFieldError& e) {
    EXPECT_EQ(e.field(), "body");
  }
  EXPECT_THROW(
      insertStatement(notesTable(), RowValues().set("id", std::string("a")).set("body", std::string("b")).set("nope", 1)),
      SqlError);
}

// The checks of a row shape are remembered per definition: a shape another
// definition of the same table accepted is still refused where it lacks a
// required column.
TEST_F(SqlLayerTest, ARowShapeIsCheckedForEachDefinition) {
  using namespace columns;
  const TableSpec lax{"notes",
                      {required("id", "id", "TEXT"), nullable("body", "body", "TEXT"), nullable("tag", "tag", "TEXT"),
                       withDefault("pinned", "pinned", "INTEGER", "0")},
                      {"id"}};
  const auto row = [] { return NotesCompanion{std::string("a"), {}, std::string("t"), {}}.toValues(); };
  for (int round = 0; round < 2; ++round) {
    EXPECT_NO_THROW(upsertStatement(lax, row()));
    EXPECT_THROW(upsertStatement(notesTable(), row()), MissingFieldError);
  }
}

TEST_F(SqlLayerTest, BatchIsAllOrNothing) {
  std::vector<SqlStatement> batch{
      insertStatement(notesTable(), NotesCompanion{std::string("a"), std::string("x"), {}, {}}.toValues()),
      insertStatement(notesTable(), NotesCompanion{std::string("a"), std::string("dup"), {}, {}}.toValues()),
  };
  EXPECT_THROW(await(db.batch(batch)), SqlError);
  EXPECT_TRUE(all().empty());
  batch.pop_back();
  await(db.batch(batch));
  EXPECT_EQ(all().size(), 1u);
}

// Rows of one shape share one text; a statement whose text is changed gets
// its own copy, and the rows of two shapes interleaved in a batch each run
// their own text.
TEST_F(SqlLayerTest, RowsOfOneShapeShareTheirTextAndAChangedTextIsItsOwn) {
  const auto plain = [](std::string id) {
    return insertStatement(notesTable(), NotesCompanion{id, "b" + id, {}, {}}.toValues());
  };
  const auto tagged = [](std::string id) {
    return insertStatement(notesTable(), NotesCompanion{id, "b" + id, "t" + id, {}}.toValues());
  };
  const SqlStatement first = plain("0");
  const std::string text = first.sql;
  SqlStatement changed = plain("x");
  ASSERT_TRUE(changed.sql.shares(first.sql));
  changed.sql += " ON CONFLICT DO NOTHING";
  EXPECT_EQ(first.sql.str(), text);
  EXPECT_EQ(plain("y").sql.str(), text);
  EXPECT_EQ(changed.sql.str(), text + " ON CONFLICT DO NOTHING");

  await(db.batch({plain("1"), tagged("2"), plain("3"), tagged("4")}));
  const auto rows = all();
  ASSERT_EQ(rows.size(), 4u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    EXPECT_EQ(std::get<std::string>(rows[i]["body"]), "b" + id);
    EXPECT_EQ(isNull(rows[i]["tag"]), i % 2 == 0) << id;
  }
}

TEST_F(SqlLayerTest, ValuesAreBoundNeverSpliced) {
  const std::string hostile = "x'); DROP TABLE notes; --";
  await(db.execute(upsertStatement(notesTable(), NotesCompanion{hostile, hostile, {}, {}}.toValues())));
  const auto rows = await(db.query({"SELECT body FROM notes WHERE id = ?", {hostile}}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<std::string>(rows[0]["body"]), hostile);
}

TEST_F(SqlLayerTest, StatementsArePreparedOnceAndReadByName) {
  const std::string sql = "SELECT body AS b, id FROM notes WHERE id = ?";
  await(db.execute(upsertStatement(notesTable(), NotesCompanion{std::string("a"), std::string("x"), {}, {}}.toValues())));
  const auto handles = await(db.run([&](Connection& c) {
    c.query(sql, {std::string("a")});
    const auto before = c.statementsRun();
    const auto rows = c.query(sql, {std::string("a")});
    return std::pair{c.statementsRun() - before, std::get<std::string>(rows.at(0)["b"])};
  }));
  EXPECT_EQ(handles.first, 1u);
  EXPECT_EQ(handles.second, "x");
  const auto rows = all();
  EXPECT_THROW(rows.at(0)["missing"], SqlError);
}

// A row read in place gives each cell as stored, row after row, and a column
// the statement lacks fails the read naming it.
TEST_F(SqlLayerTest, InPlaceRowsGiveEachRowsOwnCells) {
  await(db.execute(upsertStatement(notesTable(), NotesCompanion{std::string("a"), std::string("x"), {}, {}}.toValues())));
  await(db.execute(
      upsertStatement(notesTable(), NotesCompanion{std::string("b"), std::string("y"), std::string("t"), 1}.toValues())));
  const auto cells = await(db.run([](Connection& c) {
    std::vector<std::vector<SqlValue>> out;
    c.eachInPlace("SELECT id, tag, pinned FROM notes ORDER BY id", {}, [&](const StatementRow& row) {
      out.push_back({row.at(row.columns()->find("id"), "id"), row.at(row.columns()->find("tag"), "tag"),
                     row.at(row.columns()->find("pinned"), "pinned")});
    });
    return out;
  }));
  const std::vector<std::vector<SqlValue>> expected{{std::string("a"), nullptr, int64_t(0)},
                                                    {std::string("b"), std::string("t"), int64_t(1)}};
  EXPECT_EQ(cells, expected);
  const auto error = await(db.run([](Connection& c) {
    std::string message;
    try {
      c.eachInPlace("SELECT id FROM notes", {},
                    [&](const StatementRow& row) { row.at(row.columns()->find("body"), "body"); });
    } catch (const SqlError& e) {
      message = e.what();
    }
    return message;
  }));
  EXPECT_NE(error.find("body"), std::string::npos) << error;
}

// A new LIMIT value must not expire the kept statement: each search page
// would otherwise be parsed and planned again.
TEST_F(SqlLayerTest, RebindingALimitKeepsThePreparedPlan) {
  for (const char* id : {"a", "b", "c"})
    await(db.execute(upsertStatement(notesTable(), NotesCompanion{std::string(id), std::string("x"), {}, {}}.toValues())));
  const auto result = await(db.run([](Connection& c) {
    const std::string sql = "SELECT id FROM notes ORDER BY id LIMIT ? OFFSET ?";
    std::vector<size_t> sizes;
    for (int64_t limit : {1, 2, 3, 1}) sizes.push_back(c.query(sql, {limit, int64_t(0)}).size());
    int reprepared = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(c.handle(), nullptr); s; s = sqlite3_next_stmt(c.handle(), s))
      reprepared += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
    return std::pair{sizes, reprepared};
  }));
  EXPECT_EQ(result.first, (std::vector<size_t>{1, 2, 3, 1}));
  EXPECT_EQ(result.second, 0);
}

// A job's captures (a batch's statements, a page's SQL) travel to the worker
// by moves: a copy doubles the work of building them on the caller's thread.
TEST_F(SqlLayerTest, AJobsCapturesAreMovedNeverCopied) {
  struct Counted {
    int* copies;
    explicit Counted(int* c) : copies(c) {}
    Counted(const Counted& o) : copies(o.copies) { ++*copies; }
    Counted(Counted&&) noexcept = default;
  };
  int copies = 0;
  EXPECT_EQ(await(db.run([held = Counted(&copies)](Connection&) { return 7; })), 7);
  await(db.run([held = Counted(&copies)](Connection&) {}));
  EXPECT_EQ(copies, 0);
}

// The rows under a list of ids, for lists that fill a padded length, fall
// just past one, and run over several statements; a repeated id counts once.
TEST_F(SqlLayerTest, RowsUnderIdsComeOncePerIdInTheListsOrder) {
  using namespace columns;
  static const TableSpec marks{
      "marks", {required("owner", "owner", "INTEGER"), required("n", "n", "INTEGER")}, {"owner", "n"}};
  const auto read = [&](std::vector<int64_t> ids) {
    return await(db.run([ids = std::move(ids)](Connection& c) {
      std::vector<std::pair<int64_t, int64_t>> rows;
      eachRowUnderIds(c, marks, "owner", ids, [&](const Row& row) {
        rows.emplace_back(std::get<int64_t>(row["owner"]), std::get<int64_t>(row["n"]));
      });
      return rows;
    }));
  };
  await(db.run([](Connection& c) {
    c.exec(marks.createSql());
    // Owner k holds k % 3 rows: some ids have none.
    std::vector<SqlStatement> rows;
    for (int64_t owner = 1; owner <= 1200; ++owner)
      for (int64_t n = 0; n < owner % 3; ++n) rows.push_back({"INSERT INTO marks VALUES (?, ?)", {owner, n}});
    c.batch(rows);
  }));
  for (const size_t count : {size_t(1), size_t(3), size_t(512), size_t(513), size_t(1100)}) {
    std::vector<int64_t> ids;
    // Newest first, as a page lists them, ending past the stored owners.
    for (size_t i = 0; i < count; ++i) ids.push_back(int64_t(1202 - count + i));
    std::reverse(ids.begin(), ids.end());
    std::vector<std::pair<int64_t, int64_t>> expected;
    for (int64_t id : ids)
      for (int64_t n = 0; id <= 1200 && n < id % 3; ++n) expected.emplace_back(id, n);
    EXPECT_EQ(read(ids), expected) << count << " ids";
  }
  EXPECT_EQ(read({5, 2, 5, 2, 4}), (std::vector<std::pair<int64_t, int64_t>>{{5, 0}, {5, 1}, {2, 0}, {2, 1}, {4, 0}}));
  EXPECT_TRUE(read({}).empty());
}

TEST_F(SqlLayerTest, FailedJobFailsItsTaskOnlyAndCloseDrains) {
  EXPECT_THROW(await(db.query({"SELECT * FROM nowhere", {}})), SqlError);
  EXPECT_TRUE(all().empty());
  for (int i = 0; i < 20; ++i)
    db.post([i](Connection& c) { c.execute("INSERT INTO notes (id, body) VALUES (?, 'b')", {std::to_string(i)}); },
            "insert");
  await(db.close());
  SqlDatabase again{SqlDatabase::Config{db.path(), nullptr, nullptr, "notes"}};
  EXPECT_EQ(await(again.query({"SELECT id FROM notes", {}})).size(), 20u);
  await(again.close());
}

TEST_F(SqlLayerTest, ShortReadsRunOnTheCallerOnlyWhenTheWorkerIsIdle) {
  const auto here = [](Connection& c) {
    return std::make_pair(QThread::currentThread(), c.query("SELECT COUNT(*) AS n FROM notes").size());
  };
  // The first job opens the file, which only the worker does.
  EXPECT_NE(await(db.runHere(here)).first, QThread::currentThread());
  // The worker may resume the caller a moment before it is idle again.
  bool ranHere = false;
  for (int i = 0; i < 100 && !ranHere; ++i) ranHere = await(db.runHere(here)).first == QThread::currentThread();
  EXPECT_TRUE(ranHere);
  EXPECT_THROW(await(db.runHere([](Connection& c) { return c.query("SELECT * FROM nowhere"); })), SqlError);

  // Behind a job still running, the read queues and sees what that job wrote.
  std::promise<void> release;
  postHeldInsert(release.get_future().share());
  auto queued = db.runHere([](Connection& c) {
    return std::make_pair(QThread::currentThread(), std::get<int64_t>(c.query("SELECT COUNT(*) AS n FROM notes")[0]["n"]));
  });
  EXPECT_FALSE(queued.isReady());
  release.set_value();
  const auto [thread, count] = await(std::move(queued));
  EXPECT_NE(thread, QThread::currentThread());
  EXPECT_EQ(count, 1);
}

TEST_F(SqlLayerTest, AWaitedReadRunsOnTheCallerWhenIdleElseBehindTheQueuedJobs) {
  const auto count = [](Connection& c) {
    return std::make_pair(QThread::currentThread(), std::get<int64_t>(c.query("SELECT COUNT(*) AS n FROM notes")[0]["n"]));
  };
  EXPECT_NE(db.runAndWait(count).first, QThread::currentThread());
  bool ranHere = false;
  for (int i = 0; i < 100 && !ranHere; ++i) ranHere = db.runAndWait(count).first == QThread::currentThread();
  EXPECT_TRUE(ranHere);
  EXPECT_THROW(db.runAndWait([](Connection& c) { return c.query("SELECT * FROM nowhere"); }), SqlError);

  // A write still queued is waited for: the caller blocks, so another thread lets it go.
  std::promise<void> release;
  postHeldInsert(release.get_future().share());
  std::thread releaser([&release] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();
  });
  const auto [thread, rows] = db.runAndWait(count);
  releaser.join();
  EXPECT_NE(thread, QThread::currentThread());
  EXPECT_EQ(rows, 1);

  await(db.close());
  EXPECT_THROW(db.runAndWait(count), SqlError);
}

}  // namespace
}  // namespace korvella::db
