// Message storage through MessageDao against bare SQLite on the same
// encrypted files: a page read, a page write, and a search over a million
// stored messages. The big file is generated once per run in a temp folder,
// removed with everything else the run created before the program ends.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <random>
#include <string>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella::db;
using korvella::testing::await;

// Ids run from 1 to this count and are spread over the channels by remainder, which gives each of
// the 100 channels 10,000 messages.
constexpr int64_t kBigCount = 1'000'000;
constexpr int kChannels = 100;

// Holds one encrypted file with two connections: the layer's own, used through its worker, and a
// bare one used directly on the benchmark thread. `dir` is declared first so that the folder is
// removed only after both are gone.
struct BenchFile {
  QTemporaryDir dir;
  std::unique_ptr<AppDatabase> db;
  // Borrowed from `bareConnection`, which owns and closes it; benchmarks must finalize their
  // statements but never close this handle.
  sqlite3* bare = nullptr;  // a second connection for the bare statements
  Connection bareConnection;

  BenchFile() {
    DatabaseSettings s;
    s.folder = dir.path();
    db = std::make_unique<AppDatabase>("1", s);
    // The first statement is what opens the file and creates the schema, so it has to finish
    // before the second connection looks for the tables.
    await(db->sql().exec("SELECT 1"));
    bareConnection.open(db->path());
    AppDatabase::setUpConnection(bareConnection, s.key);
    bare = bareConnection.handle();
  }
  ~BenchFile() {
    // The bare connection closes first, then the layer's close is awaited, which needs a live
    // application object. Both are done before the member `dir` deletes the files.
    bareConnection.close();
    await(db->close());
  }
};

// Writes `n` in base 26, lowest digit first, behind a fixed "w": 0 gives "wa", 26 gives "wab" and
// 27 gives "wbb", the word used in the second query. Different numbers give different words, and
// the prefix keeps them all apart from "alpha" and "beta". The do-while is what gives 0 a letter.
std::string benchWord(uint32_t n) {
  std::string w = "w";
  do {
    w += char('a' + n % 26);
    n /= 26;
  } while (n);
  return w;
}

// A fixed count of iterations when asked (KVL_BENCH_ITERATIONS), for runs under a profiler.
void counted(benchmark::internal::Benchmark* b) {
  // An unset or non-numeric variable reads as 0, which leaves the library to choose the count
  // itself.
  const int n = qEnvironmentVariableIntValue("KVL_BENCH_ITERATIONS");
  if (n > 0) b->Iterations(n);
}

// The files of the run; closed and removed before the application goes.
std::unique_ptr<BenchFile>& pageSlot() {
  static std::unique_ptr<BenchFile> file;
  return file;
}
std::unique_ptr<BenchFile>& bigSlot() {
  static std::unique_ptr<BenchFile> file;
  return file;
}

// 1000 rows of channel "500" with a reaction each, for the page reads.
BenchFile& pageFile() {
  // Built on first use, so a filtered run that needs no page file skips the cost. Later callers
  // share it; the write benchmark adds its rows to channel "501" and leaves the pages of "500"
  // unchanged.
  if (pageSlot()) return *pageSlot();
  pageSlot() = [] {
    auto f = std::make_unique<BenchFile>();
    MessageDao::MessageList page;
    MessageDao::PlainTextMap plain;
    for (int64_t id = 1; id <= 1000; ++id) {
      // The shift keeps the order of the ids, so a cursor is made the same way: `int64_t(800) <<
      // 22` lies just above the messages numbered up to 799.
      auto m = std::make_shared<korvella::models::MessageStruct>(id << 22, "500", "message text " + std::to_string(id),
                                                                 QDateTime::fromSecsSinceEpoch(1'700'000'000 + id));
      m->author = std::to_string(id % 7);
      auto r = std::make_shared<korvella::models::ReactionStruct>();
      r->name = "👍";
      m->reactions = std::vector<korvella::models::ReactionPtr>{r};
      plain[m->messageId] = m->content;
      page.push_back(m);
    }
    await(f->db->messageDao().batchUpdateMessages(page, plain, {}, {}));
    return f;
  }();
  return *pageSlot();
}

// CPU time the database worker has used so far, read on the worker.
double workerCpuMicros(AppDatabase& db) {
  // The clock counts only the thread that calls it, so the reading must be a job on the worker;
  // taken here it would measure the benchmark thread. Seconds and nanoseconds become microseconds:
  // 2 s and 500,000 ns give 2,000,500.
  return await(db.sql().run([](Connection&) {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
  }));
}

void BM_DaoPageRead(benchmark::State& state) {
  auto& db = *pageFile().db;
  auto& dao = db.messageDao();
  // Taken after pageFile() has returned, so the work of filling the file is not charged to the
  // reads.
  const double workerBefore = workerCpuMicros(db);
  for (auto _ : state) {
    auto page = await(dao.getMessages("500", int64_t(800) << 22));
    if (page.size() != 50) state.SkipWithError("short page");
    benchmark::DoNotOptimize(page);
  }
  state.SetItemsProcessed(state.iterations() * 50);
  // The worker's CPU time per iteration, for example 50,000 µs over 1,000 iterations gives 50. Set
  // beside the wall time, it shows how much is spent outside the worker's own computing.
  state.counters["worker_us"] = (workerCpuMicros(db) - workerBefore) / double(state.iterations());
}
BENCHMARK(BM_DaoPageRead)->Unit(benchmark::kMicrosecond)->Apply(counted);

void BM_BarePageSelect(benchmark::State& state) {
  sqlite3* h = pageFile().bare;
  sqlite3_stmt* stmt = nullptr;
  // `IS NOT 3` also keeps rows whose send_status is NULL, which `<> 3` would drop.
  sqlite3_prepare_v2(h,
                     "SELECT * FROM messages WHERE channel_id = ? AND send_status IS NOT 3 AND in_timeline = 1 AND "
                     "(destruct_at IS NULL OR destruct_at > ?) AND message_id < ? ORDER BY message_id DESC LIMIT 50",
                     -1, &stmt, nullptr);
  for (auto _ : state) {
    sqlite3_bind_text(stmt, 1, "500", -1, SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 2, 1'700'000'000);
    // With ids 1 to 1000 stored, the strict comparison and descending order select messages 799
    // down to 750, exactly the 50 rows checked below.
    sqlite3_bind_int64(stmt, 3, int64_t(800) << 22);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // Asking for text makes SQLite fetch and convert each cell, numbers included; stepping alone
      // would leave columns undecoded.
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
      ++rows;
    }
    // The reset ends the read and makes the statement bindable again; binding to one that is still
    // running fails with SQLITE_MISUSE.
    sqlite3_reset(stmt);
    if (rows != 50) state.SkipWithError("short page");
  }
  sqlite3_finalize(stmt);
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_BarePageSelect)->Unit(benchmark::kMicrosecond)->Apply(counted);

// The page read's whole job done bare: the same page, then the reactions and
// user operations of its 50 messages, every column of all three read.
void BM_BarePageWithAttached(benchmark::State& state) {
  sqlite3* h = pageFile().bare;
  sqlite3_stmt* page = nullptr;
  sqlite3_prepare_v2(h,
                     "SELECT * FROM messages WHERE channel_id = ? AND send_status IS NOT 3 AND in_timeline = 1 AND "
                     "(destruct_at IS NULL OR destruct_at > ?) AND message_id < ? ORDER BY message_id DESC LIMIT 50",
                     -1, &page, nullptr);
  // One mark plus 49 more, so each IN list takes exactly the 50 ids of a full page.
  std::string marks = "?";
  for (int i = 1; i < 50; ++i) marks += ", ?";
  sqlite3_stmt* attached[2] = {};
  sqlite3_prepare_v2(h, ("SELECT message_id, name, me, count FROM reactions WHERE message_id IN (" + marks + ")").c_str(),
                     -1, &attached[0], nullptr);
  sqlite3_prepare_v2(
      h, ("SELECT message_id, key, user, me, count FROM user_operation WHERE message_id IN (" + marks + ")").c_str(), -1,
      &attached[1], nullptr);
  int64_t ids[50];
  for (auto _ : state) {
    sqlite3_bind_text(page, 1, "500", -1, SQLITE_STATIC);
    sqlite3_bind_int64(page, 2, 1'700'000'000);
    sqlite3_bind_int64(page, 3, int64_t(800) << 22);
    int rows = 0;
    while (sqlite3_step(page) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(page); ++i) benchmark::DoNotOptimize(sqlite3_column_text(page, i));
      // Column 0 of `SELECT *` is taken to be message_id, so the table must keep that column
      // first. The bound protects `ids` if the LIMIT is ever raised above 50.
      if (rows < 50) ids[rows] = sqlite3_column_int64(page, 0);
      ++rows;
    }
    sqlite3_reset(page);
    if (rows != 50) state.SkipWithError("short page");
    int reactions = 0;
    for (sqlite3_stmt* stmt : attached) {
      for (int i = 0; i < 50; ++i) sqlite3_bind_int64(stmt, i + 1, ids[i]);
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
        // pageFile gives every message one reaction, so a full page must bring 50. User operations
        // are read as well but not counted.
        if (stmt == attached[0]) ++reactions;
      }
      sqlite3_reset(stmt);
    }
    if (reactions != 50) state.SkipWithError("reactions missing");
  }
  sqlite3_finalize(page);
  for (sqlite3_stmt* stmt : attached) sqlite3_finalize(stmt);
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_BarePageWithAttached)->Unit(benchmark::kMicrosecond)->Apply(counted);

// The floor under every DAO call: one empty job through the worker and back.
void BM_WorkerRoundTrip(benchmark::State& state) {
  auto& db = *pageFile().db;
  const double workerBefore = workerCpuMicros(db);
  for (auto _ : state) benchmark::DoNotOptimize(await(db.sql().run([](Connection&) { return 0; })));
  state.counters["worker_us"] = (workerCpuMicros(db) - workerBefore) / double(state.iterations());
}
BENCHMARK(BM_WorkerRoundTrip)->Unit(benchmark::kMicrosecond)->Apply(counted);

// The floor of that hop: a thread blocked on a mutex and condition variable
// queue, one event posted back, awaited in an event loop of its own as above.
void BM_BareQueueRoundTrip(benchmark::State& state) {
  // `back` belongs to the benchmark thread, so an event posted by the worker is delivered there,
  // inside the running loop, and quit() is called on the loop's own thread.
  struct Back : QObject {
    QEventLoop* loop = nullptr;
    bool event(QEvent* e) override {
      if (e->type() != QEvent::User) return QObject::event(e);
      loop->quit();
      return true;
    }
  } back;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> queue;
  bool stop = false;
  std::thread worker([&] {
    while (true) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        // The condition is tested under the lock before sleeping and after every wake-up, so a job
        // queued early is not missed and a spurious wake-up does no harm.
        wake.wait(lock, [&] { return stop || !queue.empty(); });
        // Checking the queue rather than `stop` lets jobs that are still queued run before the
        // thread ends.
        if (queue.empty()) return;
        job = std::move(queue.front());
        queue.pop_front();
      }
      // Runs after the lock is released, so the other thread can queue work meanwhile.
      job();
    }
  });
  for (auto _ : state) {
    QEventLoop loop;
    // Set before the job is queued, so the event finds this pass's loop. The event waits in this
    // thread's queue until exec() handles it, which means quit() cannot come before the loop has
    // started.
    back.loop = &loop;
    {
      std::lock_guard lock(mutex);
      // postEvent takes ownership of the event and may be called from any thread.
      queue.push_back([&] { QCoreApplication::postEvent(&back, new QEvent(QEvent::User)); });
    }
    wake.notify_one();
    loop.exec();
  }
  {
    // `stop` changes under the mutex, so the worker cannot test it and then fall asleep past the
    // notification.
    std::lock_guard lock(mutex);
    stop = true;
  }
  wake.notify_one();
  // The worker uses the locals above by reference, so it must end before they do; destroying a
  // thread that is still joinable would also terminate the program.
  worker.join();
}
BENCHMARK(BM_BareQueueRoundTrip)->Unit(benchmark::kMicrosecond)->Apply(counted);

void BM_DaoWritePage100(benchmark::State& state) {
  auto& dao = pageFile().db->messageDao();
  // Starts above the ids 1 to 1000 of the page file and grows through the loop, so each page
  // within a run has ids of its own. Building the 100 models is part of the timed work.
  int64_t next = 10'000;
  for (auto _ : state) {
    MessageDao::MessageList page;
    MessageDao::PlainTextMap plain;
    for (int i = 0; i < 100; ++i, ++next) {
      auto m = std::make_shared<korvella::models::MessageStruct>(next << 22, "501", "written " + std::to_string(next),
                                                                 QDateTime::fromSecsSinceEpoch(1'700'000'000));
      m->author = "3";
      auto r = std::make_shared<korvella::models::ReactionStruct>();
      r->name = "🔥";
      m->reactions = std::vector<korvella::models::ReactionPtr>{r};
      m->messageKeys = {{"count_1", std::nullopt, false, 1}};
      plain[m->messageId] = "written words " + std::to_string(next);
      page.push_back(m);
    }
    await(dao.batchUpdateMessages(page, plain, {}, {}));
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DaoWritePage100)->Unit(benchmark::kMillisecond)->Apply(counted);

// A million messages over 100 direct-message channels, eight words each from
// a 5000-word vocabulary; every hundredth also holds "alpha", every tenth
// "beta". Written through the bare connection in one transaction:
// generation, not the layer, is what this file is for.
BenchFile& bigFile() {
  // Generated once and shared by all the million-row searches; each calls this before its timed
  // loop, so generation stays out of the results.
  if (bigSlot()) return *bigSlot();
  bigSlot() = [] {
    auto f = std::make_unique<BenchFile>();
    sqlite3* h = f->bare;
    // Without one enclosing transaction each insert would commit by itself, two million times
    // over.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    for (int c = 0; c < kChannels; ++c)
      sqlite3_exec(
          h,
          ("INSERT INTO dm_channels (channel_id, type, invite_mode) VALUES ('" + std::to_string(c) + "', 1, 0)")
              .c_str(),
          nullptr, nullptr, nullptr);
    sqlite3_stmt* msg = nullptr;
    sqlite3_stmt* fts = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO messages (message_id, channel_id, content, type, author, send_status, flags, "
                       "msg_time) VALUES (?, ?, ?, 0, ?, 2, 0, ?)",
                       -1, &msg, nullptr);
    // The index row takes the message id as its rowid, so a match leads straight back to its
    // message.
    sqlite3_prepare_v2(h, "INSERT INTO messages_fts (rowid, content, content_links) VALUES (?, ?, '')", -1, &fts,
                       nullptr);
    // The fixed seed repeats the same texts in every run with the same standard library, which
    // keeps results comparable.
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> word(0, 4999);
    std::string text;
    for (int64_t id = 1; id <= kBigCount; ++id) {
      text.clear();
      for (int k = 0; k < 8; ++k) text += (k ? " " : "") + benchWord(word(random));
      // This yields 10,000 rows with "alpha" and 100,000 with "beta". Every "alpha" row also holds
      // "beta", since a multiple of 100 is a multiple of 10.
      if (id % 100 == 0) text += " alpha";
      if (id % 10 == 0) text += " beta";
      // The remainder ties the terms to channels: all "alpha" rows land in channel "0", and the
      // "beta" rows in the ten channels "0", "10" up to "90".
      const std::string channel = std::to_string(id % kChannels);
      sqlite3_bind_int64(msg, 1, id);
      sqlite3_bind_text(msg, 2, channel.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(msg, 3, text.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(msg, 4, "9", -1, SQLITE_STATIC);
      // Time grows with the id, so ordering by either gives the same sequence.
      sqlite3_bind_int64(msg, 5, 1'700'000'000 + id);
      sqlite3_step(msg);
      sqlite3_reset(msg);
      sqlite3_bind_int64(fts, 1, id);
      sqlite3_bind_text(fts, 2, text.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(fts);
      sqlite3_reset(fts);
    }
    sqlite3_finalize(msg);
    sqlite3_finalize(fts);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return f;
  }();
  return *bigSlot();
}

// Terms: one that a hundredth of the rows hold, that one with a vocabulary
// word, and one that a tenth hold (the time must not grow with the matches).
const char* const kQueries[] = {"alpha", "alpha wbb", "beta"};

void BM_DaoSearch1M(benchmark::State& state) {
  auto& db = *bigFile().db;
  auto& dao = db.messageDao();
  const std::string query = kQueries[state.range(0)];
  size_t found = 0;
  const double workerBefore = workerCpuMicros(db);
  for (auto _ : state) {
    auto page = await(dao.searchContent(query, "1", 1, 20));
    found = page.size();
    benchmark::DoNotOptimize(page);
  }
  state.counters["results"] = double(found);
  state.counters["worker_us"] = (workerCpuMicros(db) - workerBefore) / double(state.iterations());
}
// The range is inclusive and its value indexes kQueries, so 0 to 2 runs all three; a query added
// there needs a higher upper bound here.
BENCHMARK(BM_DaoSearch1M)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Apply(counted);

void BM_BareFtsMatch1M(benchmark::State& state) {
  sqlite3* h = bigFile().bare;
  // The expression comes from the DAO's own builder, so the bare match looks for the same terms as
  // the search it is compared with.
  const std::string expression = MessageDao::matchExpression(kQueries[state.range(0)]);
  sqlite3_stmt* stmt = nullptr;
  // FTS5 can walk its matches in descending rowid order, so the LIMIT stops the scan after 20 hits
  // with no sort over all of them.
  sqlite3_prepare_v2(h, "SELECT rowid FROM messages_fts WHERE messages_fts MATCH ? ORDER BY rowid DESC LIMIT 20", -1,
                     &stmt, nullptr);
  size_t found = 0;
  for (auto _ : state) {
    sqlite3_bind_text(stmt, 1, expression.c_str(), -1, SQLITE_TRANSIENT);
    found = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) ++found;
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  // Holds the count of the last pass; a value that differs between the search benchmarks for one
  // query shows that they did not return the same number of rows.
  state.counters["results"] = double(found);
}
BENCHMARK(BM_BareFtsMatch1M)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Apply(counted);

// The search's own MATCH: its column filter makes FTS5 read the position
// lists, which a match against the whole table can skip.
void BM_BareFtsContentMatch1M(benchmark::State& state) {
  sqlite3* h = bigFile().bare;
  const std::string expression = MessageDao::matchExpression(kQueries[state.range(0)]);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h, "SELECT rowid FROM messages_fts WHERE content MATCH ? ORDER BY rowid DESC LIMIT 20", -1, &stmt,
                     nullptr);
  size_t found = 0;
  for (auto _ : state) {
    sqlite3_bind_text(stmt, 1, expression.c_str(), -1, SQLITE_TRANSIENT);
    found = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) ++found;
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  state.counters["results"] = double(found);
}
BENCHMARK(BM_BareFtsContentMatch1M)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Apply(counted);

// The search's whole statement on the bare connection, every column read.
void BM_BareSearchSelect1M(benchmark::State& state) {
  sqlite3* h = bigFile().bare;
  const std::string expression = MessageDao::matchExpression(kQueries[state.range(0)]);
  // The five binds in the loop follow the order of the placeholders in this text, so a change to
  // the builder's parameters has to be repeated here.
  const std::string sql = MessageDao::searchContentSql(false, std::nullopt);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h, sql.c_str(), -1, &stmt, nullptr);
  size_t found = 0;
  for (auto _ : state) {
    sqlite3_bind_text(stmt, 1, expression.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, "1", -1, SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 3, 1'700'000'000);
    sqlite3_bind_int64(stmt, 4, 20);
    sqlite3_bind_int64(stmt, 5, 0);
    found = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
      ++found;
    }
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  state.counters["results"] = double(found);
}
BENCHMARK(BM_BareSearchSelect1M)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Apply(counted);

}  // namespace

int main(int argc, char** argv) {
  // Created before any benchmark runs, because the awaits and the event loops need an application
  // object.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Destroying a file awaits the database's close, which has to happen while `app` exists; the
  // static slots would otherwise be destroyed after main returns. A slot that a filtered run never
  // filled is empty, and its reset does nothing.
  pageSlot().reset();
  bigSlot().reset();
  return 0;
}
