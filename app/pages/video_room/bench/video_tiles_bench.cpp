// Sixteen people with their cameras on in the desktop call scene, each tile drawing its meeting video at 24 frames
// a second (the JPEG frames the page hands over, decoded off the UI thread), beside the bare baseline in the same
// window size: sixteen plain VideoOutputs, each fed by its own media player playing an MJPEG clip at 24 frames a
// second. Both streams come from GStreamer's test source (made once per run with gst-launch-1.0). Reports CPU time per
// second of video and the frames drawn per second. KORVELLA_TILE_BENCH_SECONDS sets each run's length (default 5).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <sys/resource.h>

#include <functional>
#include <memory>
#include <vector>

#include "business_layer/src/providers/call/current_call.h"
#include "chime_bridge/src/logging/chime_diagnostics.h"
#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/views/desktop_chime_runtime.h"
#include "chime_bridge/views/desktop_video_tile.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_VideoRoomPlugin)

namespace {

constexpr int kTiles = 16;
constexpr int kFps = 24;

int seconds() {
  const int value = qEnvironmentVariableIntValue("KORVELLA_TILE_BENCH_SECONDS");
  return value > 0 ? value : 5;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One second of the test source's moving ball at 640x360: as JPEG frames for the meeting tiles, and as a clip for
// the media players.
struct TestSource {
  QTemporaryDir dir;
  std::vector<QByteArray> frames;
  QString clip;

  TestSource() {
    const QString caps = QStringLiteral("video/x-raw,width=640,height=360,framerate=%1/1").arg(kFps);
    run({"videotestsrc", "pattern=ball", "num-buffers=24", "!", caps, "!", "jpegenc", "quality=80", "!",
         "multifilesink", "location=" + dir.filePath("frame%02d.jpg")});
    for (int i = 0; i < 24; ++i) {
      QFile file(dir.filePath(QStringLiteral("frame%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
      if (!file.open(QIODevice::ReadOnly)) qFatal("no test frame %d", i);
      frames.push_back(file.readAll());
    }
    clip = dir.filePath("clip.avi");
    run({"videotestsrc", "pattern=ball", "num-buffers=240", "!", caps, "!", "jpegenc", "quality=80", "!", "avimux",
         "!", "filesink", "location=" + clip});
  }

  static void run(const QStringList& pipeline) {
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"), QStringList{"-q"} + pipeline);
    if (!gst.waitForFinished(60000) || gst.exitCode() != 0)
      qFatal("gst-launch-1.0 failed: %s", gst.readAllStandardError().constData());
  }
};

TestSource& source() {
  static TestSource made;
  return made;
}

void setUpCall(korvella::provider::Container& c) {
  c.notifier(korvella::bl::currentCallSessionProvider).update([](const korvella::bl::CallSessionState&) {
    korvella::bl::CallSessionState s;
    s.roomId = "voice";
    s.localParticipantId = "a0";
    for (int i = 0; i < kTiles; ++i) {
      korvella::bl::CallParticipant p;
      p.id = "a" + std::to_string(i);
      p.userId = std::to_string(101 + i);
      p.name = "Person " + std::to_string(i);
      p.media.microphone = true;
      p.media.camera = true;
      korvella::chime::AttendeeModel attendee(p.id, {});
      attendee.videoTile = korvella::chime::VideoTileModel{
          .tileId = i + 1, .videoStreamContentWidth = 640, .videoStreamContentHeight = 360};
      p.attendee = std::make_shared<const korvella::chime::AttendeeModel>(attendee);
      s.participants.push_back(p);
    }
    return s;
  });
  c.flush();
}

const char* kScene = R"(
import QtQuick
import Korvella.VideoRoom
DesktopVideoRoomSceneWidget { width: 1280; height: 800; channelId: "voice" }
)";

const char* kBare = R"(
import QtQuick
import QtMultimedia
Rectangle {
  width: 1280; height: 800; color: "#111"
  id: root
  property url clipUrl
  Grid {
    anchors.centerIn: parent; columns: 4; spacing: 8
    Repeater {
      model: 16
      VideoOutput {
        id: output
        width: 300; height: 169; fillMode: VideoOutput.PreserveAspectCrop
        MediaPlayer { source: root.clipUrl; loops: MediaPlayer.Infinite; videoOutput: output; Component.onCompleted: play() }
      }
    }
  }
}
)";

struct Run {
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> item;

  explicit Run(const char* qml, const QVariantMap& properties = {}) {
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    item.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
    if (!item) qFatal("%s", qPrintable(component.errorString()));
    window.resize(1280, 800);
    item->setParentItem(window.contentItem());
    window.show();
  }

  // Runs the event loop for the run's length with `pump` called at 24 fps, after a warm-up second.
  void measure(benchmark::State& state, const std::function<void()>& pump) {
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&frames] { ++frames; });
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, pump);
    timer.start(1000 / kFps);
    spin(1000);
    frames = 0;
    const double cpu0 = cpuSeconds();
    spin(seconds() * 1000);
    state.counters["cpu_s_per_s"] = (cpuSeconds() - cpu0) / seconds();
    state.counters["frames_per_s"] = double(frames) / seconds();
  }

  static void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
};

void BM_CallSceneSixteenMeetingTiles(benchmark::State& state) {
  auto& frames = source().frames;
  // The scenes' container lives to the end of the process, as the client's does.
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  setUpCall(*container);
  korvella::chime::ChimeDiagnostics diagnostics;
  korvella::chime::MethodChannelCoordinator coordinator(diagnostics);
  korvella::chime::DesktopChimeRuntime runtime(coordinator, diagnostics, {});
  korvella::chime::DesktopVideoTile::useRuntime(&runtime);
  {
    Run run(kScene);
    int frame = 0;
    for (auto _ : state)
      run.measure(state, [&] {
        const QByteArray& bytes = frames[size_t(frame++) % frames.size()];
        for (int tile = 1; tile <= kTiles; ++tile) runtime.onFrameReceived(tile, bytes);
      });
  }
  korvella::chime::DesktopVideoTile::useRuntime(nullptr);
}
BENCHMARK(BM_CallSceneSixteenMeetingTiles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareSixteenVideoOutputs(benchmark::State& state) {
  // Qt 6.4's GStreamer player backend corrupts the heap with sixteen players in one process; the clip is decoded
  // by the FFmpeg backend unless the caller picks one.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  Run run(kBare, {{"clipUrl", QUrl::fromLocalFile(source().clip)}});
  for (auto _ : state) run.measure(state, [] {});
}
BENCHMARK(BM_BareSixteenVideoOutputs)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
