// A 200 MB download from loopback into a file, beside a bare QNetworkAccessManager read of the same body that
// throws each chunk away (the baseline) and that bare read writing a plain file. The peak resident size of each
// is reported as a counter.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <sys/resource.h>

#include "app/utils/src/downloads.h"
#include "app/utils/tests/loopback_http_server.h"

namespace {

constexpr qint64 kBody = 200ll << 20;

double peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

korvella::testing::LoopbackHttpServer* gServer = nullptr;

template <class T>
T wait(QCoro::Task<T> task) {
  QEventLoop loop;
  std::optional<T> out;
  auto runner = [&]() -> QCoro::Task<> {
    out = co_await std::move(task);
    loop.quit();
  }();
  if (!out) loop.exec();
  return *out;
}

void BM_DownloadFromUrl200MB(benchmark::State& state) {
  QTemporaryDir folder;
  korvella::utils::downloadPorts().downloadsFolder = [&] { return folder.path(); };
  for (auto _ : state) {
    const QString path = wait(korvella::utils::downloadFromUrl(gServer->url("/body.bin")));
    state.PauseTiming();
    if (QFileInfo(path).size() != kBody) state.SkipWithError("short file");
    QFile::remove(path);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBody);
  state.counters["peak_rss_mb"] = peakResidentMb();
}
BENCHMARK(BM_DownloadFromUrl200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare read; with `into`, each chunk is also written to that file as it comes.
qint64 bareRead(QFile* into) {
  QNetworkAccessManager client;
  QNetworkReply* reply = client.get(QNetworkRequest(QUrl(gServer->url("/body.bin"))));
  reply->setReadBufferSize(1 << 20);
  qint64 received = 0;
  QEventLoop loop;
  auto drain = [&] {
    while (reply->bytesAvailable() > 0) {
      const QByteArray chunk = reply->read(1 << 16);
      if (into) into->write(chunk);
      received += chunk.size();
    }
  };
  QObject::connect(reply, &QNetworkReply::readyRead, drain);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  drain();
  delete reply;
  return received;
}

void BM_BareNetworkRead200MB(benchmark::State& state) {
  for (auto _ : state)
    if (bareRead(nullptr) != kBody) state.SkipWithError("short body");
  state.SetBytesProcessed(int64_t(state.iterations()) * kBody);
  state.counters["peak_rss_mb"] = peakResidentMb();
}
BENCHMARK(BM_BareNetworkRead200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Not the baseline: the bare read plus a plain file write, which tells the disk's share of the download's cost
// from the client's own.
void BM_BareNetworkReadIntoFile200MB(benchmark::State& state) {
  QTemporaryDir folder;
  for (auto _ : state) {
    QFile file(QDir(folder.path()).filePath("body.bin"));
    if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot create the file");
    if (bareRead(&file) != kBody) state.SkipWithError("short body");
    file.close();
    state.PauseTiming();
    file.remove();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBody);
  state.counters["peak_rss_mb"] = peakResidentMb();
}
BENCHMARK(BM_BareNetworkReadIntoFile200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  korvella::testing::LoopbackHttpServer server;
  server.bodySize = kBody;
  gServer = &server;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
