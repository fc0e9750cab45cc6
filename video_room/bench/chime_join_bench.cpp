// A meeting join on loopback, from `initialize` to joined and to the other attendee's first camera frame in its
// tile holder: through the meeting engine and its room, beside the bare baseline of the same meeting page
// joining by itself (the page's own join call, its own tile report). Each side meets a second page that already
// sends its camera through the fake service's relay. One run each; the engine should stay within 1.5 times the
// baseline.
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtWebEngineQuick/QtWebEngineQuick>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "chime_bridge/tests/meeting_desk.h"
#include "tools/fake_service/meeting_relay.h"
#include "video_room/src/engine/chime/aws_room.h"
#include "video_room/src/engine/chime/chime_audio_video_engine.h"

namespace {

using korvella::chime::Json;
using korvella::chime::JoinInfo;
using korvella::chime::testing::Desk;
using korvella::chime::testing::spin;
namespace vr = korvella::video_room;

template <typename F>
bool until(F condition, int ms = 30000) {
  for (int i = 0; i < ms / 5 && !condition(); ++i) spin(5);
  return condition();
}

// The relay, and Bea already in the meeting with her camera on.
struct Meeting {
  Meeting() {
    relay.listen();
    bea.call("join", admission("att-7", "7").toJson());
    bea.call("startLocalVideo");
  }
  JoinInfo admission(const std::string& attendee, const std::string& user) {
    JoinInfo info;
    info.meeting = {"m1", "channel-1", "local", {"", "", relay.signalingUrl().toString().toStdString(), ""}};
    info.attendee = {user, attendee, relay.admit("m1", attendee, user)};
    return info;
  }
  korvella::fake::MeetingRelay relay{[](const std::string& id) { return Json{{"nickname", id}, {"avatar", ""}}; }};
  Desk bea;
};

bool firstFrame(Desk& desk, std::int64_t tileId) {
  korvella::chime::TileImageHolder* holder = desk.runtime.registerTile(tileId);
  return until([&] { return !holder->image().isNull(); });
}

void report(benchmark::State& state, qint64 joined, qint64 frame) {
  state.counters["joinedMs"] = double(joined);
  state.counters["firstFrameMs"] = double(frame);
}

void BM_EngineJoin(benchmark::State& state) {
  for (auto _ : state) {
    Meeting meeting;
    Desk al;
    vr::CallLogger logger(korvella::log::Level::warning);
    auto room = std::make_shared<vr::AwsRoom>(al.coordinator, logger,
                                              vr::AwsRoomSettings{.connectivityHost = QStringLiteral("localhost")});
    vr::ChimeAudioVideoEngine engine(logger, room);
    vr::EngineSessionConfig config;
    config.channelId = "channel-1";
    const JoinInfo mine = meeting.admission("att-1", "1");
    config.resolveJoinInfo = [mine]() -> QCoro::Task<JoinInfo> { co_return mine; };
    QElapsedTimer clock;
    clock.start();
    QCoro::waitFor(engine.initialize(config));
    QCoro::waitFor(engine.join());
    const qint64 joined = clock.elapsed();
    std::int64_t tileId = -1;
    const bool tiled = until([&] {
      const auto& s = room->runtimeState();
      if (!s) return false;
      auto it = s->attendees.find("att-7");
      if (it == s->attendees.end() || !it->second.videoTile) return false;
      tileId = it->second.videoTile->tileId;
      return true;
    });
    if (!tiled || !firstFrame(al, tileId)) state.SkipWithError("no remote frame");
    report(state, joined, clock.elapsed());
    QCoro::waitFor(engine.leave(korvella::LeavingReason::hangUp));
    QCoro::waitFor(engine.dispose());
  }
}
BENCHMARK(BM_EngineJoin)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PageJoinsByItself(benchmark::State& state) {
  for (auto _ : state) {
    Meeting meeting;
    Desk al;
    const Json join = meeting.admission("att-1", "1").toJson();
    QElapsedTimer clock;
    clock.start();
    al.call("join", join);
    if (!al.saw("join att-1", 30000)) state.SkipWithError("not joined");
    const qint64 joined = clock.elapsed();
    if (!al.saw("tileAdd att-7 ", 30000)) state.SkipWithError("no remote tile");
    std::int64_t tileId = -1;
    for (const auto& seen : al.room->seen)
      if (seen.rfind("tileAdd att-7 ", 0) == 0) tileId = std::stoll(seen.substr(14));
    if (!firstFrame(al, tileId)) state.SkipWithError("no remote frame");
    report(state, joined, clock.elapsed());
    al.call("stop");
  }
}
BENCHMARK(BM_PageJoinsByItself)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--disable-gpu --use-fake-device-for-media-stream --allow-loopback-in-peer-connection "
            "--disable-features=WebRtcHideLocalIpsWithMdns --autoplay-policy=no-user-gesture-required");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QtWebEngineQuick::initialize();
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
