// Uploads of 20 MiB through FileUploader beside a bare network PUT of the
// same bytes to the same loopback endpoint, and a decrypted-file cache hit
// beside reading the same file directly.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include "business_layer/src/storage/crypto_cache_manager.h"
#include "business_layer/src/storage/file_uploader.h"
#include "tools/fake_service/routes_storage.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;
using namespace korvella::bl;

// Shared by the benchmarks: a fake storage service, a temporary folder that also holds the cache,
// and a payload kept both in memory and on disk.
struct World {
  QTemporaryDir dir;
  fake::FakeStorage fake;
  QString file;
  QByteArray bytes;
  World() {
    // Started first because the endpoint, identity and CDN addresses below are built from its URL.
    fake.start();
    CacheStore::setRoot(dir.filePath("cache"));
    S3StorageSettings s;
    s.endpoint = fake.url();
    s.identityEndpoint = QUrl(fake.url().toString() + "/");
    s.identityPoolId = "bench:pool";
    s.bucket = "bench";
    s.region = "bench-region";
    setObjectStorage(std::make_shared<S3ObjectStorage>(s));
    FileUploader::setCdnUrl(fake.url().toString() + "/bench/public/");
    bytes = QByteArray(20 * 1024 * 1024, 'k');
    file = dir.filePath("payload.bin");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  // Built on the first call, which comes from inside a benchmark and so after main has created the
  // application. Each benchmark calls it before its loop, which keeps the set-up out of the
  // measured time.
  static World& get() {
    static World world;
    return world;
  }
};

void BM_FileUploaderUploadFile(benchmark::State& state) {
  World& w = World::get();
  for (auto _ : state) {
    const QUrl url = testing::await(FileUploader::uploadFile(w.file, UploadPath::attachment));
    benchmark::DoNotOptimize(url);
    // Emptying the fake service and the file cache is not timed, and keeps one iteration's upload
    // from carrying over into the next.
    state.PauseTiming();
    w.fake.clear();
    fileCacher().emptyCache();
    state.ResumeTiming();
  }
  // Turns the time into a throughput: 10 iterations count as 10 x 20,971,520 bytes.
  state.SetBytesProcessed(state.iterations() * w.bytes.size());
}
// Wall-clock time, because CPU time would leave out the waiting on the network.
BENCHMARK(BM_FileUploaderUploadFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareNetworkPutBaseline(benchmark::State& state) {
  World& w = World::get();
  QNetworkAccessManager network;
  for (auto _ : state) {
    QFile f(w.file);
    f.open(QIODevice::ReadOnly);
    QNetworkRequest request(QUrl(w.fake.url().toString() + "/bench/public/attachments/bare.bin"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, f.size());
    // The reply reads from f while it uploads, so f must stay open until the request has finished.
    // The caller owns the reply and deletes it before f goes out of scope.
    QNetworkReply* reply = network.put(request, &f);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply had already finished, its signal would be gone and the loop would never quit.
    if (!reply->isFinished()) loop.exec();
    benchmark::DoNotOptimize(reply->readAll());
    delete reply;
  }
  state.SetBytesProcessed(state.iterations() * w.bytes.size());
}
BENCHMARK(BM_BareNetworkPutBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CryptoCacheHit(benchmark::State& state) {
  World& w = World::get();
  const QString url = "https://cdn.bench/secret.png";
  auto crypto = CryptoCacheManager::forSecret("YmVuY2g=");
  crypto->removeFile(url);
  // Plants the entry under the store name and "#decrypted" key that cachedDecrypted looks up,
  // valid for a day, so getSingleFile returns before any download or decryption.
  CacheStore::open("crypto-decrypted", false)
      ->put(CacheEntry{url + "#decrypted", url, {}, QDateTime::currentDateTimeUtc().addDays(1), {}},
            w.bytes.left(1024 * 1024), "png");
  for (auto _ : state) {
    const FileInfo hit = testing::await(crypto->getSingleFile(url));
    QFile f(hit.file);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
  }
}
BENCHMARK(BM_CryptoCacheHit)->Unit(benchmark::kMicrosecond);

void BM_ReadFileDirectlyBaseline(benchmark::State& state) {
  World& w = World::get();
  const QString path = w.dir.filePath("direct.png");
  QFile out(path);
  out.open(QIODevice::WriteOnly);
  out.write(w.bytes.left(1024 * 1024));
  // Flushes the buffered bytes, so that the loop reads the whole 1 MiB.
  out.close();
  for (auto _ : state) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
  }
}
BENCHMARK(BM_ReadFileDirectlyBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede the application object, whose constructor picks the platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
