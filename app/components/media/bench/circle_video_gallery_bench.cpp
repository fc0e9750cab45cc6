// Swiping the circle video gallery over 50 clips: the time from a swipe to the
// next video running, and how much the resident memory grows as every
// prepared player is kept, beside one bare player that plays the same clips
// in turn.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>

#include <functional>
#include <memory>
#include <unistd.h>

#include "app/components/media/src/media_gallery.h"
#include "business_layer/src/providers/circle/circle_video_gallery.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "provider/src/provider.h"
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/routes_storage.h"
#include "tools/testing/await.h"

namespace circle_gallery_bench {

constexpr int kClips = 50;

// Keeps the event loop turning while it waits, since playback and loading advance through events.
// The condition is asked once more at the end, so the result tells success from running out of
// time.
bool spinGalleryUntil(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  return done();
}

double residentKb() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  // The second field of statm is the number of resident pages. With 4096-byte pages, 25000 pages
  // give 100000 kB. An unreadable file or a short line gives 0.
  return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

// The fake storage holding 50 copies of the demo clip, and their addresses.
struct Clips {
  // The order matters: the storage must be running before its URL is handed to the uploader, and
  // both must be in place before the first upload.
  Clips() {
    if (!storage.start()) qFatal("the fake storage did not start");
    korvella::bl::testing::useFakeObjectStorage(storage.url());
    korvella::components::installCachedVideoPlayer();
    const QByteArray clip = korvella::fake::demoClipMp4();
    if (clip.isEmpty()) qFatal("gst-launch-1.0 with x264enc is needed for the clip");
    // Each upload is awaited before the next, so addresses[i] belongs to clip i.
    for (int i = 0; i < kClips; ++i)
      addresses.push_back(korvella::testing::await(korvella::bl::FileUploader::uploadBytes(
          clip, korvella::bl::UploadPath::attachment, {}, {}, QStringLiteral("swipe-%1.mp4").arg(i))));
  }
  // Builds new posts on each call, with the ids v0 to v49. The gallery benchmark looks its players
  // up by these same ids.
  std::vector<korvella::models::PostPtr> posts() const {
    std::vector<korvella::models::PostPtr> out;
    for (int i = 0; i < kClips; ++i) {
      auto post = std::make_shared<korvella::models::PostModel>();
      post->postId = "v" + std::to_string(i);
      auto video = std::make_shared<korvella::models::AttachmentStruct>();
      video->uploadedFilename = addresses[size_t(i)].toString().toStdString();
      video->contentType = "video/mp4";
      post->attachments = std::vector<korvella::models::AttachmentPtr>{video};
      out.push_back(post);
    }
    return out;
  }
  // Lives as long as the addresses that point to it, so the clips can be fetched throughout both
  // benchmarks.
  korvella::fake::FakeStorage storage;
  std::vector<QUrl> addresses;
};

// Built on first use and shared afterwards. Both benchmarks call it ahead of their loop, so making
// and uploading the clips is not timed.
Clips& clips() {
  static Clips c;
  return c;
}

// A position above zero means that playback has really advanced, not just that play was requested.
// A null player counts as not running, so callers may ask before one exists.
bool running(QObject* player) { return player && player->property("position").toDouble() > 0; }

void BM_Swipe50_Gallery(benchmark::State& state) {
  Clips& world = clips();
  for (auto _ : state) {
    korvella::provider::Container c;
    auto watch = c.listen(korvella::bl::circleVideoGalleryProvider("bench"), [](auto*, auto&) {});
    auto& gallery = c.notifier(korvella::bl::circleVideoGalleryProvider("bench"));
    // Read before the gallery is initialized, so the growth includes the player of the first clip.
    const double before = residentKb();
    gallery.initializeForVideoList("v0", world.posts());
    // Reads the provider again on every call, because the controllers change as pages are swiped.
    // A missing entry or an empty controller gives null.
    auto playerOf = [&](int i) -> QObject* {
      const auto& controllers = c.read(korvella::bl::circleVideoGalleryProvider("bench"))->controllers;
      const auto it = controllers.find("v" + std::to_string(i));
      return it == controllers.end() || !it->second ? nullptr : it->second->player();
    };
    // The first clip must be playing before the swipes begin; its start is not part of start_ms.
    spinGalleryUntil([&] { return running(playerOf(0)); });
    double waited = 0;
    int started = 0;
    for (int i = 1; i < kClips; ++i) {
      // The halfway position is set before the timer starts, so only the step to the full page and
      // the wait for its video are measured.
      gallery.setPage(i - 0.5);
      QElapsedTimer t;
      t.start();
      gallery.setPage(i);
      if (spinGalleryUntil([&] { return running(playerOf(i)); })) ++started;
      // A clip that never starts adds its full wait of about 10 seconds here, so read start_ms
      // together with started.
      waited += double(t.nsecsElapsed()) / 1e6;
    }
    // The loop starts at 1, so 50 clips make 49 swipes.
    state.counters["start_ms"] = waited / (kClips - 1);
    state.counters["started"] = started;
    // Must be read before the release below, while the gallery still holds its players.
    state.counters["rss_growth_kb"] = residentKb() - before;
    gallery.releaseKeepAlive();
    watch.close();
    c.flush();
    // The condition is never true, so events are processed for the full 200 ms.
    spinGalleryUntil([] { return false; }, 200);  // let the players go
  }
}

void BM_Swipe50_BarePlayer(benchmark::State& state) {
  Clips& world = clips();
  for (auto _ : state) {
    QMediaPlayer player;
    QAudioOutput audio;
    player.setAudioOutput(&audio);
    const double before = residentKb();
    double waited = 0;
    int started = 0;
    for (int i = 0; i < kClips; ++i) {
      QElapsedTimer t;
      t.start();
      // The same player takes each new source, so unlike in the gallery no players pile up.
      player.setSource(world.addresses[size_t(i)]);
      player.play();
      if (spinGalleryUntil([&] { return player.position() > 0; })) ++started;
      // The first clip is left out of the time, as in the gallery, so both averages cover 49
      // starts. It still counts in started, which can reach 50 here and 49 there.
      if (i > 0) waited += double(t.nsecsElapsed()) / 1e6;
      player.pause();
    }
    state.counters["start_ms"] = waited / (kClips - 1);
    state.counters["started"] = started;
    state.counters["rss_growth_kb"] = residentKb() - before;
  }
}

}  // namespace circle_gallery_bench

// One iteration already walks through all the clips. Benchmarks run in the order of registration
// by default, so the bare player measures its memory before the gallery has filled the process.
BENCHMARK(circle_gallery_bench::BM_Swipe50_BarePlayer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(circle_gallery_bench::BM_Swipe50_Gallery)->Unit(benchmark::kMillisecond)->Iterations(1);
