// A page of 50 message results of an encrypted conversation, from the full-text index of a 200,000-message
// database, through the result list the search page shows, beside the bare FTS5 statement of the same page with
// every column read, and the database's own read between the two.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <random>
#include <string>

#include "app/pages/home/search/src/channel_search_results.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/sql/connection.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;

constexpr int64_t kMessages = 200'000;
constexpr const char* kChannel = "1";

// Members are destroyed in reverse order, so the temporary folder, declared first, goes after the
// connections to the file inside it.
struct SearchFile {
  QTemporaryDir dir;
  std::shared_ptr<db::AppDatabase> database;
  db::Connection bare;

  SearchFile() {
    // The folders are set before the database object is made, so that its files land in the
    // temporary directory.
    db::databaseSettings().folder = dir.path();
    db::databaseSettings().supportFolder = dir.path();
    db::databaseSettings().documentsFolder = dir.path();
    database = db::AppDatabase::defaults("42");
    testing::await(database->sql().exec("SELECT 1"));  // the tables exist once the first statement ran
    bare.open(database->path());
    // The second connection takes its key from the same settings as the database, since both work
    // on one file.
    db::AppDatabase::setUpConnection(bare, db::databaseSettings().key);
    sqlite3* h = bare.handle();
    // One transaction spans the 400,000 inserts of the loop; without it each would commit on its
    // own and the set-up would take far longer.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    // The encrypted conversation and a second one, so that the channel filter has work to do.
    sqlite3_exec(h,
                 "INSERT INTO dm_channels (channel_id, type, invite_mode, group_joined, close_invite) VALUES ('1', 14, "
                 "0, 0, 0), "
                 "('2', 3, 0, 0, 0)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* msg = nullptr;
    sqlite3_stmt* fts = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO messages (message_id, channel_id, content, type, author, send_status, flags, "
                       "msg_time) VALUES (?, ?, ?, 0, '43', 2, 0, ?)",
                       -1, &msg, nullptr);
    // The loop gives the index row the message's own id as its rowid, which is what ties a
    // full-text hit back to its message.
    sqlite3_prepare_v2(h, "INSERT INTO messages_fts (rowid, content, content_links) VALUES (?, ?, '')", -1, &fts,
                       nullptr);
    // The fixed seed gives the same texts in each run with the same standard library. The words
    // run from w0 to w2999, so none of them matches the searched "alpha" by chance.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> word(0, 2999);
    std::string text;
    for (int64_t id = 1; id <= kMessages; ++id) {
      text.clear();
      for (int k = 0; k < 8; ++k) text += (k ? " w" : "w") + std::to_string(word(random));
      // Ids 1, 11, 21 up to 199,991 get the word, 20,000 messages. All of them are odd, so the
      // next line puts them in channel "1".
      if (id % 10 == 1) text += " alpha";  // a tenth, all in the encrypted conversation: pages and pages
      const std::string channel = id % 2 ? "1" : "2";
      sqlite3_bind_int64(msg, 1, id);
      // SQLITE_TRANSIENT makes SQLite copy the text. The binding outlives this round's string, and
      // `text` is overwritten in the next one.
      sqlite3_bind_text(msg, 2, channel.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(msg, 3, text.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(msg, 4, 1'700'000'000 + id);
      sqlite3_step(msg);
      // A stepped statement must be reset before it takes new bindings; without this the binds of
      // the next round would fail.
      sqlite3_reset(msg);
      sqlite3_bind_int64(fts, 1, id);
      sqlite3_bind_text(fts, 2, text.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(fts);
      sqlite3_reset(fts);
    }
    sqlite3_finalize(msg);
    sqlite3_finalize(fts);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  }
};

// Kept apart from file(), so that main() can ask whether the database was built without building
// it.
std::unique_ptr<SearchFile>& slot() {
  static std::unique_ptr<SearchFile> f;
  return f;
}
// Built on first use and then shared by the three benchmarks, so a filter that selects none of
// them costs no set-up.
SearchFile& file() {
  if (!slot()) slot() = std::make_unique<SearchFile>();
  return *slot();
}

void BM_EncryptedResultsPage(benchmark::State& state) {
  // Called ahead of the loop, so that filling the database stays out of the measured time.
  file();
  int shown = 0;
  for (auto _ : state) {
    // A new list each round: no page is left from the round before, and creating and destroying
    // the list is part of the time.
    home::search::ChannelMessageResults results;
    results.setProperty("channelId", kChannel);
    results.setEncrypted(true);
    // The page arrives through the event loop, which the next line turns by hand. Testing
    // pagesLoaded() as well keeps it waiting if loading() is false before a first page has come.
    results.search("alpha");
    while (results.loading() || results.pagesLoaded() == 0) QCoreApplication::processEvents();
    shown = results.count();
  }
  state.counters["rows"] = shown;
}
BENCHMARK(BM_EncryptedResultsPage)->Unit(benchmark::kMillisecond);

// The database's own read of the page, without the list: what of the gap is the layer below.
void BM_DaoSearchPage(benchmark::State& state) {
  auto& dao = file().database->messageDao();
  size_t found = 0;
  for (auto _ : state) {
    auto page = testing::await(dao.searchContent("alpha", "42", 1, home::search::kSearchPageSize, kChannel));
    found = page.size();
    benchmark::DoNotOptimize(page);
  }
  state.counters["rows"] = double(found);
}
BENCHMARK(BM_DaoSearchPage)->Unit(benchmark::kMillisecond);

void BM_BareFtsPage(benchmark::State& state) {
  sqlite3* h = file().bare.handle();
  // Expression, SQL text and prepared statement are made once before the loop, so a round pays
  // only for binding, stepping and reading.
  const std::string expression = db::MessageDao::matchExpression("alpha");
  const std::string sql = db::MessageDao::searchContentSql(false, std::string(kChannel));
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h, sql.c_str(), -1, &stmt, nullptr);
  int found = 0;
  for (auto _ : state) {
    // The numbers 1 to 6 must follow the placeholders of searchContentSql; a change of their order
    // there has to be made here too.
    sqlite3_bind_text(stmt, 1, expression.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, "42", -1, SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 3, 1'700'000'000);
    sqlite3_bind_text(stmt, 4, kChannel, -1, SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 5, home::search::kSearchPageSize);
    sqlite3_bind_int64(stmt, 6, 0);
    found = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // Each column is read as text, so that the baseline also pays for fetching values and not
      // just for finding rows.
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
      ++found;
    }
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  state.counters["rows"] = found;
}
BENCHMARK(BM_BareFtsPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Created before the benchmarks run, since the results page waits by processing this
  // application's events.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Skipped when no benchmark built the database. Otherwise the bare connection closes first, then
  // the database, and the slot is emptied while the application object still exists; a static left
  // to itself would be destroyed after it.
  if (slot()) {
    slot()->bare.close();
    testing::await(slot()->database->close());
    slot().reset();
  }
  return 0;
}
