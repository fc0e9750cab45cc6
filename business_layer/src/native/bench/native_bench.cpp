// The native bridge against the bare work it wraps: a page of message texts
// decrypted through CryptoEngine against libsodium on the same buffers, and
// compressImage against a plain QImage scale and save.
#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <sodium.h>

#include <exception>
#include <vector>

#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/media_compressor.h"
#include "business_layer/src/native/native_lib.h"

namespace {

using korvella::native::CryptoEngine;
using korvella::native::MediaCompressor;

template <typename T>
T wait(QCoro::Task<T> task) {
  QEventLoop loop;
  std::optional<T> value;
  std::exception_ptr error;
  auto body = [&]() -> QCoro::Task<void> {
    try {
      value.emplace(co_await std::move(task));
    } catch (...) {
      error = std::current_exception();
    }
    loop.quit();
  };
  auto runner = body();
  if (!value && !error) loop.exec();
  if (error) std::rethrow_exception(error);
  return std::move(*value);
}

void waitVoid(QCoro::Task<void> task) {
  wait([](QCoro::Task<void> t) -> QCoro::Task<int> {
    co_await std::move(t);
    co_return 0;
  }(std::move(task)));
}

const QString kKey = "MTIzNDU2Nzg5MDEyMzQ1Njc4OTA=";
constexpr int kPage = 50;

std::vector<QString> page() {
  static std::vector<QString> texts = [] {
    std::vector<QString> out;
    for (int i = 0; i < kPage; ++i) out.push_back(CryptoEngine::encryption(kKey, QString(1024, QChar(u'a' + i % 26))));
    return out;
  }();
  return texts;
}

void BM_DecryptPage_Bridge(benchmark::State& state) {
  const auto texts = page();
  for (auto _ : state)
    for (const QString& t : texts) benchmark::DoNotOptimize(CryptoEngine::decryption(kKey, t));
  state.SetItemsProcessed(state.iterations() * kPage);
}

// The same buffers through libsodium directly: Base64, then the AEAD open.
void BM_DecryptPage_Sodium(benchmark::State& state) {
  std::vector<QByteArray> texts;
  for (const QString& t : page()) texts.push_back(t.toLatin1());
  unsigned char key[32];
  const QByteArray keyText = kKey.toUtf8();
  const char context[] = "korvella.conversation.key.v1";
  crypto_generichash(key, 32, reinterpret_cast<const unsigned char*>(keyText.data()), keyText.size(),
                     reinterpret_cast<const unsigned char*>(context), sizeof context - 1);
  std::vector<unsigned char> box(4096), plain(4096);
  for (auto _ : state) {
    for (const QByteArray& t : texts) {
      size_t n = 0;
      sodium_base642bin(box.data(), box.size(), t.constData(), t.size(), nullptr, &n, nullptr,
                        sodium_base64_VARIANT_ORIGINAL);
      unsigned long long m = 0;
      const size_t npub = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
      const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &m, nullptr, box.data() + npub, n - npub,
                                                                nullptr, 0, box.data(), key);
      if (rc != 0) state.SkipWithError("decryption failed");
      benchmark::DoNotOptimize(plain.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kPage);
}

QString photo() {
  static QTemporaryDir dir;
  static QString path = [] {
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < 3000; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < 4000; ++x) line[x] = qRgb(x * 255 / 4000, y * 255 / 3000, (x ^ y) & 0xff);
    }
    const QString p = dir.filePath("photo.jpg");
    image.save(p, "JPEG", 92);
    return p;
  }();
  return path;
}

void BM_CompressImage_Bridge(benchmark::State& state) {
  const QString path = photo();
  for (auto _ : state) benchmark::DoNotOptimize(wait(MediaCompressor::compressImage(path, {1080, 1080})));
}

void BM_CompressImage_QImage(benchmark::State& state) {
  const QString path = photo();
  for (auto _ : state) {
    const QImage scaled = QImage(path).scaled(1440, 1080, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "JPEG", 80);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(BM_DecryptPage_Bridge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecryptPage_Sodium)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompressImage_Bridge)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompressImage_QImage)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  waitVoid(korvella::native::NativeLib::instance().init());
  if (sodium_init() < 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
