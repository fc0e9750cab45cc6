// The ringtone's route and ringing flag around the shared player.
#include <gtest/gtest.h>

#include "business_layer/src/providers/call/ringtone_audio_router.h"
#include <qcoro/qcorotimer.h>

#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"
#include "video_room/src/app_audio_player.h"

namespace korvella::bl {
namespace {

// Stands in for a real player without sound. The count sits behind a pointer because the router's
// player is created by the factory, out of the test's reach, and may be replaced between two
// rings.
struct SilentRingtone final : video_room::RingtonePlayer {
  explicit SilentRingtone(int& plays) : plays(&plays) {}
  QCoro::Task<> load(QUrl) override { co_return; }
  bool isPlaying() const override { return playing; }
  QCoro::Task<> seekToStart() override { co_return; }
  QCoro::Task<> play() override {
    ++*plays;
    playing = true;
    co_return;
  }
  QCoro::Task<> stop() override {
    playing = false;
    co_return;
  }
  int* plays;
  bool playing = false;
};

TEST(RingtoneAudioRouterTest, TheRouteFollowsTheStartAndTheStopClearsIt) {
  // Static, so that it outlives every player the factory makes; the lambda needs no capture for
  // it.
  static int plays = 0;
  video_room::AppAudioPlayer::ringtonePlayerFactory() = [] { return std::make_unique<SilentRingtone>(plays); };
  korvella::testing::LogCapture logs;
  auto& router = RingtoneAudioRouter::instance();
  korvella::testing::run([&] { return router.startCallerRingtone(false); });
  EXPECT_EQ(router.route(), RingtoneBaseRoute::earpiece);
  EXPECT_TRUE(router.isRinging());
  EXPECT_TRUE(logs.contains("RingtoneAudioRouter: start, route=RingtoneBaseRoute.earpiece"));
  // The start may return before play() has run, so the count is read after a short wait.
  korvella::testing::run([] { return QCoro::sleepFor(std::chrono::milliseconds(10)); });
  EXPECT_EQ(plays, 1);

  korvella::testing::run([&] { return router.stopRingtone(); });
  // The route is an optional: stopping empties it and does not fall back to a default route.
  EXPECT_FALSE(router.route());
  EXPECT_FALSE(router.isRinging());
  // The caller's ring with `false` took the earpiece, while the callee's takes no argument and has
  // to go to the speaker.
  korvella::testing::run([&] { return router.startCalleeRingtone(); });
  EXPECT_EQ(router.route(), RingtoneBaseRoute::speaker);
  korvella::testing::run([] { return QCoro::sleepFor(std::chrono::milliseconds(10)); });
  EXPECT_EQ(plays, 2) << "rings again from the start";
  korvella::testing::run([&] { return router.stopRingtone(); });
  // The factory is shared by the whole process, so it is put back once the router has stopped.
  video_room::AppAudioPlayer::ringtonePlayerFactory() = nullptr;
}

}  // namespace
}  // namespace korvella::bl
