// The clear-cache page's chat message size: MessageDao's rendering of every stored row against a bare
// SUM(LENGTH(...)) over the same table in the same run, on 100,000 messages in an encrypted file made once
// per run in a temp folder.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <string>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella::db;
using korvella::testing::await;

constexpr int64_t kMessages = 100'000;

struct CacheFile {
  QTemporaryDir dir;
  std::unique_ptr<AppDatabase> db;
  Connection bareConnection;
  sqlite3* bare = nullptr;

  CacheFile() {
    DatabaseSettings s;
    s.folder = dir.path();
    db = std::make_unique<AppDatabase>("1", s);
    for (int64_t first = 1; first <= kMessages; first += 1000) {
      MessageDao::MessageList page;
      MessageDao::PlainTextMap plain;
      for (int64_t id = first; id < first + 1000; ++id) {
        auto m = std::make_shared<korvella::models::MessageStruct>(id << 22, std::to_string(id % 50),
                                                                   "stored message text " + std::to_string(id),
                                                                   QDateTime::fromSecsSinceEpoch(1'700'000'000 + id));
        m->author = std::to_string(id % 7);
        plain[m->messageId] = m->content;
        page.push_back(m);
      }
      await(db->messageDao().batchUpdateMessages(page, plain, {}, {}));
    }
    bareConnection.open(db->path());
    AppDatabase::setUpConnection(bareConnection, s.key);
    bare = bareConnection.handle();
  }
  ~CacheFile() {
    bareConnection.close();
    await(db->close());
  }
};

std::unique_ptr<CacheFile>& fileSlot() {
  static std::unique_ptr<CacheFile> file;
  return file;
}
CacheFile& cacheFile() {
  if (!fileSlot()) fileSlot() = std::make_unique<CacheFile>();
  return *fileSlot();
}

void BM_DaoMessagesTotalSize(benchmark::State& state) {
  auto& dao = cacheFile().db->messageDao();
  int64_t size = 0;
  for (auto _ : state) {
    size = await(dao.getMessagesTotalSize());
    benchmark::DoNotOptimize(size);
  }
  state.counters["chars"] = double(size);
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_DaoMessagesTotalSize)->Unit(benchmark::kMillisecond);

// The baseline: the stored bytes of every column, summed by SQLite itself.
void BM_BareSumOfLengths(benchmark::State& state) {
  sqlite3* h = cacheFile().bare;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h,
                     "SELECT SUM(LENGTH(message_id) + LENGTH(channel_id) + IFNULL(LENGTH(content), 0) + "
                     "IFNULL(LENGTH(author), 0)) FROM messages",
                     -1, &stmt, nullptr);
  int64_t size = 0;
  for (auto _ : state) {
    if (sqlite3_step(stmt) == SQLITE_ROW) size = sqlite3_column_int64(stmt, 0);
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(size);
  }
  sqlite3_finalize(stmt);
  state.counters["bytes"] = double(size);
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_BareSumOfLengths)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fileSlot().reset();
  return 0;
}
