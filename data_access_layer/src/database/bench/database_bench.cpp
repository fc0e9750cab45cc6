// The SQL layer against the bare SQLite C API on the same encrypted file, and
// the cost of opening a file (the key derivation runs on every open).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <sqlite3.h>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/database/entity/provider_storage.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace {

using namespace korvella::db;

// Both upsert benchmarks write this many rows per iteration and report that as items processed, so
// their items per second can be compared directly.
constexpr int kRows = 10'000;

// Only the folder differs from the defaults, so files made here open with the key of a
// default-constructed DatabaseSettings, which the bare benchmark relies on.
DatabaseSettings benchSettings(const QTemporaryDir& dir) {
  DatabaseSettings s;
  s.folder = dir.path();
  return s;
}

// The timed part covers building the 10,000 statements as well as running them. The keys repeat
// from round to round while the round number goes into the values, so each pass writes content
// that differs from what is stored.
void BM_LayerUpsertBatch(benchmark::State& state) {
  QTemporaryDir dir;
  AppDatabase db("1", benchSettings(dir));
  QCoro::waitFor(db.sql().exec("SELECT 1"));  // open outside the timing
  int64_t round = 0;
  for (auto _ : state) {
    std::vector<SqlStatement> batch;
    batch.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
      batch.push_back(upsertStatement(
          tables::providerStorage(),
          ProviderStorageData{"key" + std::to_string(i), "{\"round\":" + std::to_string(round) + "}", round, {}}
              .toCompanion()
              .toValues()));
    QCoro::waitFor(db.sql().batch(std::move(batch)));
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  // The close is awaited while `dir` still exists; `dir` is declared first and so is destroyed
  // last, after the database using its folder.
  QCoro::waitFor(db.close());
}
BENCHMARK(BM_LayerUpsertBatch)->Unit(benchmark::kMillisecond);

void BM_RawCUpsertBatch(benchmark::State& state) {
  QTemporaryDir dir;
  {
    AppDatabase db("1", benchSettings(dir));  // the same schema and cipher set-up
    QCoro::waitFor(db.sql().exec("SELECT 1"));
    QCoro::waitFor(db.close());
  }
  // The name must match what AppDatabase gives user "1". For any other name sqlite3_open would
  // start a new, empty file without the table.
  const std::string path = QDir(dir.path()).filePath("1-15.sqlite").toStdString();
  sqlite3* handle = nullptr;
  sqlite3_open(path.c_str(), &handle);
  // The cipher has to be chosen before the key is applied, because the key is set up for the
  // scheme selected at that moment.
  sqlite3_exec(handle, "PRAGMA cipher = 'sqlcipher'; PRAGMA legacy = 4;", nullptr, nullptr, nullptr);
  const std::string key = DatabaseSettings{}.key;
  sqlite3_key_v2(handle, "main", key.data(), int(key.size()));
  sqlite3_exec(handle, "PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr);
  // The statement text comes from the layer, so both sides run the same SQL. The sample row only
  // shapes the text; the real values are bound in the loop.
  const std::string sql = upsertStatement(tables::providerStorage(),
                                          ProviderStorageData{"k", "j", 0, {}}.toCompanion().toValues())
                              .sql;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr);
  int64_t round = 0;
  for (auto _ : state) {
    sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kRows; ++i) {
      const std::string k = "key" + std::to_string(i);
      const std::string j = "{\"round\":" + std::to_string(round) + "}";
      // SQLITE_TRANSIENT makes SQLite copy the bytes. The statement keeps its bindings after a
      // reset, while `k` and `j` end with each turn of the loop.
      sqlite3_bind_text(stmt, 1, k.data(), int(k.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(stmt, 2, j.data(), int(j.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(stmt, 3, round);
      sqlite3_bind_null(stmt, 4);
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(handle));
      sqlite3_reset(stmt);
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  // Finalize comes before close: sqlite3_close refuses with SQLITE_BUSY while a statement is left.
  sqlite3_finalize(stmt);
  sqlite3_close(handle);
}
BENCHMARK(BM_RawCUpsertBatch)->Unit(benchmark::kMillisecond);

// Opening an existing file through the layer: set-up, key derivation, schema
// check and the before-open work, up to the first statement's answer.
void BM_OpenExistingFile(benchmark::State& state) {
  QTemporaryDir dir;
  {
    AppDatabase db("1", benchSettings(dir));
    QCoro::waitFor(db.sql().exec("SELECT 1"));
    QCoro::waitFor(db.close());
  }
  // Each pass also closes the file, so the reported time includes the close.
  for (auto _ : state) {
    AppDatabase db("1", benchSettings(dir));
    QCoro::waitFor(db.sql().exec("SELECT 1"));
    QCoro::waitFor(db.close());
  }
}
BENCHMARK(BM_OpenExistingFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// A stored date cell read as the user's local time, against Qt building the
// same value from the cached zone directly.
void BM_DateCellFromSql(benchmark::State& state) {
  int64_t seconds = 1'700'000'000;
  for (auto _ : state) benchmark::DoNotOptimize(SqlDateConverter::fromSql(SqlValue(seconds++)));
}
BENCHMARK(BM_DateCellFromSql);

void BM_BareDateFromZone(benchmark::State& state) {
  // The zone is looked up once, outside the loop, which leaves only the date construction in the
  // timing.
  const QTimeZone zone = QTimeZone::systemTimeZone();
  int64_t seconds = 1'700'000'000;
  for (auto _ : state) benchmark::DoNotOptimize(QDateTime::fromMSecsSinceEpoch(seconds++ * 1000, zone));
}
BENCHMARK(BM_BareDateFromZone);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
