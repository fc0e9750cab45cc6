// The clear-cache page's chat message size: MessageDao's total of every stored row's rendered size against a bare
// SUM(LENGTH(...)) over the same table in the same run, on 100,000 messages in an encrypted file made once
// per run in a temp folder. Beside them, what keeping the sizes costs: filling them once for a file stored without
// them, and a page of 1,000 messages written with and without the triggers that keep them.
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

// 1,000 messages from `first` on, spread over 50 channels and 7 authors.
struct Page {
  MessageDao::MessageList messages;
  MessageDao::PlainTextMap plain;
};
Page pageFrom(int64_t first, const std::string& text) {
  Page page;
  for (int64_t id = first; id < first + 1000; ++id) {
    auto m = std::make_shared<korvella::models::MessageStruct>(id << 22, std::to_string(id % 50),
                                                               text + std::to_string(id),
                                                               QDateTime::fromSecsSinceEpoch(1'700'000'000 + id));
    m->author = std::to_string(id % 7);
    page.plain[m->messageId] = m->content;
    page.messages.push_back(m);
  }
  return page;
}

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
      const Page page = pageFrom(first, "stored message text ");
      await(db->messageDao().batchUpdateMessages(page.messages, page.plain, {}, {}));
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

// The one fill a file gets when it opens for the first time with kept sizes, or after an upgrade.
void BM_FillingTheKeptSizes(benchmark::State& state) {
  auto& sql = cacheFile().db->sql();
  for (auto _ : state) {
    await(sql.run([](Connection& c) { MessageDao::keepRenderedSizes(c, true); }));
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_FillingTheKeptSizes)->Unit(benchmark::kMillisecond);

// Rewriting a page of 1,000 stored messages; with the argument 0 the triggers keeping the sizes are dropped first
// (and made again after).
void BM_WritingAPage(benchmark::State& state) {
  auto& file = cacheFile();
  const bool kept = state.range(0) != 0;
  if (!kept)
    await(file.db->sql().run([](Connection& c) {
      for (const char* t : {"message_sizes_insert", "message_sizes_update", "message_sizes_delete"})
        c.exec(std::string("DROP TRIGGER ") + t);
    }));
  const Page page = pageFrom(1, "rewritten message text ");
  for (auto _ : state) await(file.db->messageDao().batchUpdateMessages(page.messages, page.plain, {}, {}));
  if (!kept) await(file.db->sql().run([](Connection& c) { MessageDao::keepRenderedSizes(c); }));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WritingAPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fileSlot().reset();
  return 0;
}
