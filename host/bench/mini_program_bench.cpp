// Mini-program windows: time from the open call to the page's first message, in this process with the browser
// engine linked; the first window of a fresh process with the engine linked against the first window of the
// program, which loads the engine then; resident memory (this process and its browser processes) with three windows
// against one.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtHttpServer/QHttpServer>
#include <QtTest/QTest>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "engine/src/method_channel.h"
#include "host/src/mini_program/mini_program_channels.h"

using namespace korvella::engine;
using korvella::host::mini_program::MiniProgramChannels;

namespace {

// Runs the event loop until `done` holds. QTest::qWaitFor sleeps 10 ms between its rounds of events, which the
// browser's many messages to this thread turn into seconds of a window's opening.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(1);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

struct Rig {
  Messenger messenger;
  MethodChannel restyle{&messenger, QStringLiteral("korvella/desktop_mini_program_window"), Messenger::Side::host};
  MethodChannel native{&messenger, QStringLiteral("korvella/desktop_mini_program_native_window"),
                       Messenger::Side::host};
  MethodChannel app{&messenger, QStringLiteral("korvella/desktop_mini_program_native_window"), Messenger::Side::app};
  MiniProgramChannels channels{&restyle, &native};
  QHttpServer server;
  quint16 port = 0;
  std::map<QString, int> messages;  // window id -> bridge messages seen
  std::map<QString, int> stops;
  int opened = 0;

  Rig() {
    server.route("/", [] {
      return QStringLiteral("<!doctype html><body><script>nativeBridge.postMessage({ready: true});</script>hi</body>");
    });
    port = server.listen(QHostAddress::LocalHost, 0);
    app.setMethodCallHandler([this](const MethodCall& call, std::unique_ptr<MethodResult> result) {
      const QString id =
          call.arguments["windowId"].get<QString>() ? call.arguments["windowId"].as<QString>() : QString();
      if (call.method == "onBridgeMessage") ++messages[id];
      if (call.method == "onLoadStop") ++stops[id];
      result->success();
    });
  }

  void open(const QString& id) {
    app.invokeMethod("openWindow",
                     ChannelMap{{"windowId", id},
                                {"url", QStringLiteral("http://127.0.0.1:%1/").arg(port)},
                                {"coreSource", ""},
                                {"hostChromeSource", ""},
                                {"frame", ChannelMap{{"x", 0.0}, {"y", 0.0}, {"width", 480.0}, {"height", 640.0}}},
                                {"minSize", ChannelMap{{"width", 200.0}, {"height", 200.0}}}});
  }
  // Every window gets an id of its own: an id seen before already has its events counted.
  QString freshId(const char* prefix) { return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(++opened); }
  void close(const QString& id) {
    bool done = false;
    app.invokeMethod("closeWindow", ChannelMap{{"windowId", id}}, [&](const MethodReply&) { done = true; });
    (void)waitFor([&] { return done; }, 10000);
  }
};

Rig& rig() {
  static Rig instance;
  return instance;
}

// Resident set of this process and every process below it, in KiB.
long residentKiB() {
  std::map<long, long> parent;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool ok = false;
    const long pid = entry.toLong(&ok);
    if (!ok) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1) parent[pid] = fields[1].toLong();
  }
  const auto below = [&](long pid) {
    for (long p = pid; p > 1; p = parent.count(p) ? parent[p] : 0)
      if (p == long(::getpid())) return true;
    return false;
  };
  long total = 0;
  for (const auto& [pid, ppid] : parent) {
    if (!below(pid)) continue;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmRSS:")) total += line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return total;
}

void BM_OpenToFirstPageMessage(benchmark::State& state) {
  Rig& r = rig();
  for (auto _ : state) {
    const bool first = r.opened == 0;
    const QString id = r.freshId("open");
    QElapsedTimer timer;
    timer.start();
    r.open(id);
    if (!waitFor([&] { return r.messages[id] > 0; }, 30000)) state.SkipWithError("no page message");
    const double seconds = timer.nsecsElapsed() / 1e9;
    state.SetIterationTime(seconds);
    // The process's first window also starts the browser's own processes.
    if (first) state.counters["first_window_in_process_ms"] = seconds * 1e3;
    r.close(id);
  }
}
BENCHMARK(BM_OpenToFirstPageMessage)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ResidentMemoryOneAndThreeWindows(benchmark::State& state) {
  Rig& r = rig();
  for (auto _ : state) {
    const QStringList ids = {r.freshId("mem"), r.freshId("mem"), r.freshId("mem")};
    r.open(ids[0]);
    (void)waitFor([&] { return r.stops[ids[0]] > 0; }, 30000);
    QTest::qWait(500);
    const long one = residentKiB();
    r.open(ids[1]);
    r.open(ids[2]);
    (void)waitFor([&] { return r.stops[ids[1]] > 0 && r.stops[ids[2]] > 0; }, 30000);
    QTest::qWait(500);
    const long three = residentKiB();
    state.counters["rss_one_window_MiB"] = one / 1024.0;
    state.counters["rss_three_windows_MiB"] = three / 1024.0;
    state.counters["rss_per_extra_window_MiB"] = (three - one) / 2048.0;
    for (const QString& id : ids) r.close(id);
  }
}
BENCHMARK(BM_ResidentMemoryOneAndThreeWindows)->Iterations(1)->Unit(benchmark::kMillisecond);

const QRegularExpression kFirstPageLine(QStringLiteral("first page message after ([0-9.]+) ms"));

// Starts `program` fresh, then `trigger` (when given) once the program printed `ready`, and answers the time the
// program prints on stderr for its first window's first page message; negative when none comes.
double firstPageMs(const QString& program, const QStringList& arguments, const QByteArray& ready = {},
                   const QStringList& trigger = {}) {
  QProcess process;
  QByteArray err;
  QObject::connect(&process, &QProcess::readyReadStandardError, [&] { err += process.readAllStandardError(); });
  process.start(program, arguments);
  QProcess second;
  if (!ready.isEmpty()) {
    if (!waitFor([&] { return err.contains(ready); }, 20000)) return -1;
    second.start(program, trigger);
  }
  QRegularExpressionMatch match;
  const bool found = waitFor([&] { return (match = kFirstPageLine.match(QString::fromUtf8(err))).hasMatch(); }, 30000);
  second.waitForFinished(10000);
  process.terminate();
  if (!process.waitForFinished(10000)) process.kill();
  process.waitForFinished(2000);
  return found ? match.captured(1).toDouble() : -1;
}

// The first window of a fresh process, in pairs taken in turns so that the machine's load falls on both alike:
// this program with the browser engine linked and set up before its application object, as the client was, and the
// client as users run it, with an application that opens one window on an app link, loading the engine then. The
// iteration time is the client's; the counters give both means and their ratio.
void BM_FirstWindowOfFreshProcessLinkedVsOnDemand(benchmark::State& state) {
  const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(rig().port);  // the client loads our page
  QTemporaryDir dir;
  const QString program = dir.filePath("korvella");
  QDir(dir.path()).mkpath("data");
  if (!QFile::copy(KORVELLA_HOST_PROGRAM, program) ||
      !QFile::link(KORVELLA_MINI_PROGRAM_APP, dir.filePath("data/app.so")) ||
      !QFile::link(KORVELLA_BROWSER_MODULE, dir.filePath(QFileInfo(KORVELLA_BROWSER_MODULE).fileName()))) {
    state.SkipWithError("cannot lay out the program");
    return;
  }
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const auto linked = [] { return firstPageMs(QCoreApplication::applicationFilePath(), {"--first-window"}); };
  // A second start hands the address to the running client, whose application then opens the window.
  const auto onDemand = [&] { return firstPageMs(program, {}, "app: started", {url}); };
  double linkedTotal = 0, onDemandTotal = 0;
  int n = 0;
  for (auto _ : state) {
    const bool linkedFirst = n % 2 == 0;
    const double first = linkedFirst ? linked() : onDemand();
    const double second = linkedFirst ? onDemand() : linked();
    const double linkedMs = linkedFirst ? first : second;
    const double onDemandMs = linkedFirst ? second : first;
    if (linkedMs < 0 || onDemandMs < 0) {
      state.SkipWithError("no page message");
      break;
    }
    state.SetIterationTime(onDemandMs / 1e3);
    linkedTotal += linkedMs;
    onDemandTotal += onDemandMs;
    ++n;
  }
  if (n == 0) return;
  state.counters["linked_ms"] = linkedTotal / n;
  state.counters["on_demand_ms"] = onDemandTotal / n;
  state.counters["on_demand_over_linked"] = onDemandTotal / linkedTotal;
}
BENCHMARK(BM_FirstWindowOfFreshProcessLinkedVsOnDemand)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// The linked-engine child of BM_FirstWindowOfFreshProcessLinkedVsOnDemand.
int firstWindowOnly() {
  Rig& r = rig();
  const QString id = r.freshId("first");
  QElapsedTimer timer;
  timer.start();
  r.open(id);
  if (!waitFor([&] { return r.messages[id] > 0; }, 30000)) return 1;
  std::fprintf(stderr, "first page message after %.1f ms\n", timer.nsecsElapsed() / 1e6);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  korvella::host::mini_program::prepareMiniProgramBrowser();
  QGuiApplication application(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--first-window") == 0) return firstWindowOnly();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
