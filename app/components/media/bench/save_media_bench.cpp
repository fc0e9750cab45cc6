// Saving a 200 MB video with the progress pill from a loopback server, beside a bare QNetworkAccessManager GET
// written into a QFile from the same server: the cost of the pill, the stall watch and the bookkeeping.
#include <benchmark/benchmark.h>

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include "app/components/media/src/media_saver.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/storage/file_cache_manager.h"

namespace {

constexpr qint64 kSize = 200LL * 1024 * 1024;

// Answers every GET with kSize bytes and a length, as fast as the socket takes them.
class LoopbackFiles : public QObject {
 public:
  LoopbackFiles() : chunk_(1024 * 1024, 'v') {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QString url(int n) const {
    return QStringLiteral("http://127.0.0.1:%1/video/%2.mp4").arg(server_.serverPort()).arg(n);
  }

 private:
  void answer(QTcpSocket* s) {
    if (!s->readAll().contains("\r\n\r\n")) return;
    s->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: " + QByteArray::number(kSize) + "\r\n\r\n");
    auto* left = new qint64(kSize);
    auto pump = [this, s, left] {
      while (*left > 0 && s->bytesToWrite() < 4 * chunk_.size()) {
        const qint64 n = std::min<qint64>(*left, chunk_.size());
        s->write(chunk_.constData(), n);
        *left -= n;
      }
    };
    connect(s, &QTcpSocket::bytesWritten, s, pump);
    connect(s, &QObject::destroyed, [left] { delete left; });
    pump();
  }
  QTcpServer server_;
  QByteArray chunk_;
};

LoopbackFiles& files() {
  static LoopbackFiles f;
  return f;
}

void BM_Save200MB_BareGetIntoFile(benchmark::State& state) {
  QTemporaryDir dir;
  QNetworkAccessManager nam;
  int n = 0;
  for (auto _ : state) {
    QFile out(dir.filePath("bare.mp4"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) state.SkipWithError("no file");
    QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(files().url(++n))));
    QObject::connect(reply, &QNetworkReply::readyRead, [&] { out.write(reply->readAll()); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    out.write(reply->readAll());
    out.close();
    if (out.size() != kSize) state.SkipWithError("short file");
    reply->deleteLater();
  }
}

void BM_Save200MB_SaveMediaWithProgress(benchmark::State& state) {
  using namespace korvella;
  QTemporaryDir dir;
  l10n::setLanguage(l10n::Language::en);
  bl::CacheStore::setRoot(dir.filePath("cache"));
  components::saverPorts().toast = [](const QString&, const QString&) {};
  components::saverPorts().online = [] { return true; };
  components::saverPorts().saveFileDialog = [&dir](QString) -> QCoro::Task<std::optional<QString>> {
    co_return dir.filePath("saved.mp4");
  };
  auto* manager = components::VideoDownloadManager::instance();
  int n = 1000;
  for (auto _ : state) {
    const QString url = files().url(++n);
    manager->saveMediaWithProgress(components::DownloadResources::video, url);
    // Polled by a timer, not by a sleeping wait, so the event loop never idles while data waits.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (!manager->running(url)) loop.quit();
    });
    poll.start(1);
    loop.exec();
    if (QFile(dir.filePath("saved.mp4")).size() != kSize) state.SkipWithError("short file");
    // Each iteration saves a new address; dropping its cache entry leaves one live file, as the baseline's
    // overwritten file does, instead of a growing backlog of bytes waiting to be written back.
    state.PauseTiming();
    bl::fileCacher().removeFile(url);
    state.ResumeTiming();
  }
  components::saverPorts() = {};
}

BENCHMARK(BM_Save200MB_BareGetIntoFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Save200MB_SaveMediaWithProgress)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
