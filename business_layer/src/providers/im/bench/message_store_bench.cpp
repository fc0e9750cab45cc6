// The first page of a channel holding 100,000 stored messages into the
// window, beside the bare database read of the same 50 rows.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/api/logged_in_user.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;

constexpr int kStored = 100'000;
const std::string kChannel = "5000";

// The folders are members, so they exist before the constructor body points the settings at them,
// and they stay until this object is destroyed.
struct Seeded {
  QTemporaryDir folder, keys;
  Seeded() {
    auto& s = boxes::boxesSettings();
    s.documentsFolder = folder.path();
    s.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    testing::await(boxes::openDatabase("42"));
    bl::testing::openDatabaseOf42(folder.path());
    bl::testing::signInAs42();
    auto& dao = db::currentDatabase().messageDao();
    // Writes 100,000 rows as 20 batches of 5,000. The inner loop always fills a whole batch, so
    // kStored must stay a multiple of 5,000: 12,000 would store 15,000.
    for (int from = 0; from < kStored; from += 5000) {
      db::MessageDao::MessageList batch;
      db::MessageDao::PlainTextMap texts;
      for (int i = from; i < from + 5000; ++i) {
        auto m = std::make_shared<models::MessageStruct>(1'000'000 + i, kChannel, "message " + std::to_string(i),
                                                         QDateTime::fromSecsSinceEpoch(1'750'000'000 + i));
        // Even numbers come from the signed-in user 42 and odd ones from user 7, so both kinds of
        // author alternate through the page.
        m->author = i % 2 ? "7" : "42";
        // The text is recorded first, because the push_back below moves the pointer out of m.
        texts[m->messageId] = m->content;
        batch.push_back(std::move(m));
      }
      testing::run([&] { return dao.batchUpdateMessages(batch, texts, {}, {}); });
    }
  }
};

// The static is built on the first call, so whichever benchmark runs first seeds the database and
// the other reuses it. Both call this ahead of their timed loop, which keeps the seeding out of
// the figures.
Seeded& seeded() {
  static Seeded s;
  return s;
}

void BM_DaoGetMessages(benchmark::State& state) {
  seeded();
  auto& dao = db::currentDatabase().messageDao();
  for (auto _ : state) {
    // An event loop that ends with the task: run() polls in 10 ms sleeps,
    // which would be all this measured.
    auto page = testing::await(dao.getMessages(kChannel, std::nullopt, true));
    benchmark::DoNotOptimize(page.data());
  }
}

void BM_FirstPageIntoWindow(benchmark::State& state) {
  seeded();
  provider::Container container;
  // One container and one store serve all iterations, so creating them is not timed.
  auto& store = container.notifier(bl::messagesProvider(kChannel));
  for (auto _ : state) {
    bl::LoadMoreArgs latest{.force = true, .loadLatestPage = true};
    auto count = testing::await(store.loadMore(latest));
    benchmark::DoNotOptimize(count);
  }
}

BENCHMARK(BM_DaoGetMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPageIntoWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The database is closed here because the static Seeded is destroyed only after main returns,
  // and its temporary folders go with it.
  korvella::testing::run([] { return korvella::db::currentDatabase().close(); });
  return 0;
}
