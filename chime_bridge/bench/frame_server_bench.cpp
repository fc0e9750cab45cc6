// Video frames through the loopback frame server: 9 tiles at 24 frames a second, each tile on its own keep-alive
// connection, from the post to the frame callback. Beside it the bare baseline: a QTcpServer that reads the same
// posts with no more than the HTTP framing and hands the same bodies on.
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "chime_bridge/src/runtime/chime_http_server.h"

namespace {

constexpr int kTiles = 9;
constexpr int kFps = 24;
constexpr int kSeconds = 2;
// With 9 tiles at 24 frames this makes about 5 MiB a second, and 9 × 24 × 2 = 432 frames in a run.
constexpr int kFrameBytes = 24 * 1024;

using FrameSink = std::function<void(std::int64_t tile, QByteArray frame)>;

// Noise behind the four bytes that open a JPEG file. The loop fills every byte, so the
// uninitialized buffer is never read.
QByteArray makeFrame() {
  QByteArray frame(kFrameBytes, Qt::Uninitialized);
  for (auto& byte : frame) byte = char(QRandomGenerator::global()->bounded(256));
  frame[0] = char(0xFF);
  frame[1] = char(0xD8);
  frame[2] = char(0xFF);
  frame[3] = char(0xE0);
  return frame;
}

// Reads HTTP posts with nothing but the framing: headers to the blank line, then Content-Length bytes.
class BareFrameServer : public QObject {
 public:
  explicit BareFrameServer(FrameSink sink) : sink_(std::move(sink)) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      // One signal may stand for several waiting connections, so the queue is drained.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Each connection has its own buffer, kept alive by the lambda, since a post may arrive in
        // pieces.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] { read(socket, *buffer); });
      }
    });
    // Port 0 lets the system choose a free one, which port() then reports.
    server_.listen(QHostAddress::LocalHost, 0);
  }
  quint16 port() const { return server_.serverPort(); }

 private:
  void read(QTcpSocket* socket, QByteArray& buffer) {
    buffer += socket->readAll();
    // One read may hold several posts or only part of one. Complete posts are taken off in turn,
    // and the rest stays in the buffer for the next readyRead.
    for (;;) {
      const qsizetype end = buffer.indexOf("\r\n\r\n");
      if (end < 0) return;
      // Header names ignore case. Lowering the whole head also turns the "tileId=" of the request
      // line into the "tileid=" searched for below.
      const QByteArray head = buffer.left(end).toLower();
      const qsizetype at = head.indexOf("content-length:");
      const qsizetype length =
          at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
      if (buffer.size() < end + 4 + length) return;
      // 7 is the length of "tileid=": from "tileid=3&token=none" the number is read up to the "&",
      // giving 3.
      const qsizetype tileAt = head.indexOf("tileid=") + 7;
      const std::int64_t tile = head.mid(tileAt, head.indexOf('&', tileAt) - tileAt).toLongLong();
      // Copied out before the post is removed from the front of the buffer.
      QByteArray body = buffer.mid(end + 4, length);
      buffer.remove(0, end + 4 + length);
      socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
      sink_(tile, std::move(body));
    }
  }

  QTcpServer server_;
  FrameSink sink_;
};

struct Result {
  int delivered = 0;
  double seconds = 0;
  double p50Ms = 0;
  double p95Ms = 0;
};

// Paces every tile at the frame rate over its own connection and times each frame from its post to the sink.
class Load {
 public:
  Load(quint16 port, QByteArray token) : port_(port), token_(std::move(token)) {}

  // Posts of one tile share a connection and arrive in order, so the oldest open send time belongs
  // to this frame. The 432nd frame ends the run.
  void onFrame(std::int64_t tile) {
    auto& sent = sentAt_[std::size_t(tile)];
    if (sent.empty()) return;
    latenciesMs_.push_back(double(clock_.nsecsElapsed() - sent.front()) / 1e6);
    sent.pop_front();
    if (int(latenciesMs_.size()) == kTiles * kFps * kSeconds) loop_.quit();
  }

  Result run() {
    const QByteArray frame = makeFrame();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<std::unique_ptr<QTimer>> timers;
    sentAt_.assign(kTiles, {});
    latenciesMs_.clear();
    // Started before the connections are made, so the run's seconds include connecting.
    clock_.start();
    for (int tile = 0; tile < kTiles; ++tile) {
      auto socket = std::make_unique<QTcpSocket>();
      socket->connectToHost(QHostAddress::LocalHost, port_);
      // Blocks this thread, which works because the system completes a loopback connection from
      // the listen queue before the server accepts it.
      socket->waitForConnected(2000);
      QTcpSocket* raw = socket.get();
      // The answers are dropped, but they must be read or they would pile up in the socket.
      QObject::connect(raw, &QTcpSocket::readyRead, raw, [raw] { raw->readAll(); });
      const QByteArray request = "POST /frame?tileId=" + QByteArray::number(tile) + "&token=" + token_ +
                                 " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port_) +
                                 "\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(frame.size()) +
                                 "\r\n\r\n" + frame;
      auto timer = std::make_unique<QTimer>();
      timer->setTimerType(Qt::PreciseTimer);
      // Whole milliseconds: 1000 / 24 gives 41, slightly faster than 24 frames a second.
      timer->setInterval(1000 / kFps);
      int left = kFps * kSeconds;
      // The lambda is mutable because each timer counts down its own 48 posts. The send time is
      // taken before the write, so writing counts as latency.
      QObject::connect(timer.get(), &QTimer::timeout, raw, [this, raw, request, tile, left, t = timer.get()]() mutable {
        sentAt_[std::size_t(tile)].push_back(clock_.nsecsElapsed());
        raw->write(request);
        if (--left == 0) t->stop();
      });
      timer->start();
      sockets.push_back(std::move(socket));
      timers.push_back(std::move(timer));
    }
    // Ends the run after 10 seconds if frames go missing; otherwise the last frame ends it.
    QTimer::singleShot(kSeconds * 1000 * 5, &loop_, &QEventLoop::quit);
    loop_.exec();
    Result result;
    result.delivered = int(latenciesMs_.size());
    result.seconds = double(clock_.nsecsElapsed()) / 1e9;
    if (!latenciesMs_.empty()) {
      std::sort(latenciesMs_.begin(), latenciesMs_.end());
      result.p50Ms = latenciesMs_[latenciesMs_.size() / 2];
      // With 432 sorted values this is index 410, and the median above is index 216.
      result.p95Ms = latenciesMs_[std::min(latenciesMs_.size() - 1, latenciesMs_.size() * 95 / 100)];
    }
    return result;
  }

 private:
  quint16 port_;
  QByteArray token_;
  QElapsedTimer clock_;
  QEventLoop loop_;
  std::vector<std::deque<qint64>> sentAt_;
  std::vector<double> latenciesMs_;
};

void report(benchmark::State& state, const Result& result) {
  state.counters["frames_per_s"] = result.seconds > 0 ? result.delivered / result.seconds : 0;
  state.counters["p50_ms"] = result.p50Ms;
  state.counters["p95_ms"] = result.p95Ms;
  state.counters["delivered"] = result.delivered;
  // A run with fewer than 432 frames is reported as an error, as its figures would not be
  // comparable.
  if (result.delivered < kTiles * kFps * kSeconds) state.SkipWithError("frames were lost");
}

void BM_FrameServer(benchmark::State& state) {
  // Declared before the server, whose callback refers to it, but filled only afterwards: Load
  // needs the port and token of a started server.
  std::unique_ptr<Load> load;
  korvella::chime::ChimeHttpServer server([&](std::int64_t tile, QByteArray) { load->onFrame(tile); },
                                          [](const QString&) { return QByteArray("page"); });
  const quint16 port = QCoro::waitFor(server.start());
  load = std::make_unique<Load>(port, server.token().toLatin1());
  for (auto _ : state) report(state, load->run());
}
// A single iteration, because one run already paces two seconds of frames. Real time is used since
// most of it is waiting.
BENCHMARK(BM_FrameServer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareTcpServer(benchmark::State& state) {
  std::unique_ptr<Load> load;
  BareFrameServer server([&](std::int64_t tile, QByteArray) { load->onFrame(tile); });
  // The bare server never looks at the token; it only keeps the request in the same form.
  load = std::make_unique<Load>(server.port(), "none");
  for (auto _ : state) report(state, load->run());
}
BENCHMARK(BM_BareTcpServer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Sockets, timers and event loops need the application object, so it comes before any benchmark
  // runs.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
