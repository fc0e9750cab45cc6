// A swipe in the circle video gallery: from the pager coming to rest on the next post to the first frame its
// preloaded player draws, over 20 swipes through 21 posts of one local clip, against a bare QMediaPlayer starting
// the same clip from nothing, in the same run. Reports the median and p95 in milliseconds, and for the gallery the
// resident memory before the first swipe, after the last and its peak (MiB). The clip is made once per run with
// gst-launch-1.0.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>
#include <QtTest/QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

#include "business_layer/src/providers/circle/circle_video_gallery.h"
#include "business_layer/src/video/cached_video_player_controller.h"
#include "kvl_design/src/components/video/video_controller.h"
#include "provider/src/provider.h"

namespace {

constexpr int kSwipes = 20;

QString clip() {
  static QTemporaryDir dir;
  const QString file = dir.filePath("clip.mp4");
  if (!QFile::exists(file))
    QProcess::execute("gst-launch-1.0", {"-q", "videotestsrc", "num-buffers=150", "!",
                                         "video/x-raw,width=320,height=568,framerate=30/1", "!", "x264enc", "!",
                                         "mp4mux", "!", "filesink", "location=" + file});
  return file;
}

double residentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// The frames each player's sink has drawn, by source order of creation.
struct Frames {
  std::vector<int> counts;
};

void BM_GallerySwipeToFirstFrame(benchmark::State& state) {
  const QString file = clip();
  auto frames = std::make_shared<Frames>();
  // The program's player, with a sink of its own that counts the frames it is given.
  korvella::bl::CachedVideoPlayerController::setPlayerFactory([frames](const QUrl& source, QObject* parent) -> QObject* {
    auto* player = new korvella::design::KvlVideoController(parent);
    auto* sink = new QVideoSink(player);
    const size_t slot = frames->counts.size();
    frames->counts.push_back(0);
    QObject::connect(sink, &QVideoSink::videoFrameChanged, sink, [frames, slot](const QVideoFrame& f) {
      if (f.isValid()) ++frames->counts[slot];
    });
    player->setVideoOutput(sink);
    player->setSource(source);
    return player;
  });

  korvella::provider::Container container;
  korvella::provider::Container::setRoot(&container);
  const auto family = korvella::bl::circleVideoGalleryProvider("bench");
  auto keep = container.listen(family, [](const auto*, const auto&) {});
  std::vector<korvella::models::PostPtr> posts;
  for (int i = 0; i <= kSwipes; ++i) {
    auto post = std::make_shared<korvella::models::PostModel>();
    post->postId = "v" + std::to_string(i);
    post->channelId = "bench";
    post->postType = korvella::models::PostAttachmentType::video;
    auto video = std::make_shared<korvella::models::AttachmentStruct>();
    video->uploadedFilename = QUrl::fromLocalFile(file).toString().toStdString();
    video->contentType = "video/mp4";
    post->attachments = std::vector<korvella::models::AttachmentPtr>{video};
    posts.push_back(post);
  }
  auto& gallery = container.notifier(family);
  gallery.initializeForVideoList("v0", posts);
  const auto ready = [&](int index) {
    const auto s = container.read(family);
    const auto it = s->controllers.find("v" + std::to_string(index));
    return it != s->controllers.end() && it->second && it->second->value().initialized;
  };
  if (!QTest::qWaitFor([&] { return ready(0) && ready(1); }, 30000)) {
    state.SkipWithError("the first players did not load");
    return;
  }

  std::vector<double> ms;
  double startMiB = residentMiB(), peakMiB = startMiB;
  int page = 0;
  for (auto _ : state) {
    if (page >= kSwipes) {
      state.SkipWithError("more iterations than posts");
      break;
    }
    // The drag between two pages pauses the one in view and preloads one more ahead.
    gallery.setPage(page + 0.5);
    (void)QTest::qWaitFor([&] { return ready(page + 1); }, 10000);
    // Player slots follow creation order, which is the post order here.
    const size_t slot = size_t(page + 1);
    const int before = frames->counts[slot];
    QElapsedTimer clock;
    clock.start();
    gallery.setPage(page + 1);
    if (!QTest::qWaitFor([&] { return frames->counts[slot] > before; }, 10000)) {
      state.SkipWithError("no frame after the swipe");
      break;
    }
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    ms.push_back(elapsed);
    state.SetIterationTime(elapsed / 1000);
    peakMiB = std::max(peakMiB, residentMiB());
    ++page;
  }
  state.counters["p50_ms"] = percentile(ms, 0.5);
  state.counters["p95_ms"] = percentile(ms, 0.95);
  state.counters["rss_start_MiB"] = startMiB;
  state.counters["rss_end_MiB"] = residentMiB();
  state.counters["rss_peak_MiB"] = peakMiB;
  keep = {};
  korvella::bl::CachedVideoPlayerController::setPlayerFactory({});
}

void BM_BarePlayerStartToFirstFrame(benchmark::State& state) {
  const QString file = clip();
  std::vector<double> ms;
  for (auto _ : state) {
    QMediaPlayer player;
    QAudioOutput audio;
    audio.setVolume(0);
    player.setAudioOutput(&audio);
    QVideoSink sink;
    int frames = 0;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&](const QVideoFrame& f) {
      if (f.isValid()) ++frames;
    });
    player.setVideoOutput(&sink);
    QElapsedTimer clock;
    clock.start();
    player.setSource(QUrl::fromLocalFile(file));
    player.play();
    if (!QTest::qWaitFor([&] { return frames > 0; }, 10000)) {
      state.SkipWithError("no frame from the bare player");
      break;
    }
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    ms.push_back(elapsed);
    state.SetIterationTime(elapsed / 1000);
    player.stop();
  }
  state.counters["p50_ms"] = percentile(ms, 0.5);
  state.counters["p95_ms"] = percentile(ms, 0.95);
}

BENCHMARK(BM_GallerySwipeToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(kSwipes)->UseManualTime();
BENCHMARK(BM_BarePlayerStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(kSwipes)->UseManualTime();

}  // namespace
