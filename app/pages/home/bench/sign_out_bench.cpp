// Sign-out of the home screen (tray, socket, the boxes and both databases, each step guarded) against closing the
// same boxes and database file directly. Each round opens the user's stores outside the timing.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <memory>

#include <qcoro/qcorotask.h>

#include "app/pages/home/src/home_session.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "data_access_layer/src/database/app_database.h"

namespace {

using namespace korvella;

// The stores a signed-in start leaves open: the boxes and the user database, touched so the file is open.
struct Stores {
  QTemporaryDir docs, keys, data;
  Stores() {
    auto& s = boxes::boxesSettings();
    s = boxes::BoxesSettings{};
    s.documentsFolder = docs.path();
    s.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    db::databaseSettings().folder = data.path();
  }
  void open() {
    QCoro::waitFor(boxes::openDatabase("123"));
    auto database = db::AppDatabase::defaults("123");
    QCoro::waitFor(database->sql().exec("SELECT 1"));
  }
};

void BM_SignOut_BareClose(benchmark::State& state) {
  Stores stores;
  for (auto _ : state) {
    state.PauseTiming();
    stores.open();
    state.ResumeTiming();
    QCoro::waitFor(boxes::Boxes::close());
    QCoro::waitFor(db::currentDatabase().close());
  }
}

void BM_SignOut_DisposeHomePage(benchmark::State& state) {
  Stores stores;
  for (auto _ : state) {
    state.PauseTiming();
    stores.open();
    state.ResumeTiming();
    QCoro::waitFor(home::disposeHomePage(home::defaultDisposalSteps()));
  }
  if (boxes::Boxes::opened) state.SkipWithError("the boxes stayed open");
}

// The close waits on the database's thread: this thread's CPU time is a few milliseconds of its wall time, and
// rounds sized by it ran for most of an hour, each with its untimed open deriving the database key.
BENCHMARK(BM_SignOut_BareClose)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SignOut_DisposeHomePage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
