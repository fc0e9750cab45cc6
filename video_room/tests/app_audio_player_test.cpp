// The voice part of the shared player, with a test player behind its
// interface: no sound server runs here.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <qcoro/qcorotimer.h>

#include "tools/testing/await.h"
#include "video_room/src/app_audio_player.h"

namespace korvella::video_room {
namespace {

// What the test sees of one player; it outlives the player.
struct Seen {
  VoicePlayer* player = nullptr;
  bool disposed = false;
};

struct TestPlayer final : VoicePlayer {
  explicit TestPlayer(std::vector<std::shared_ptr<Seen>>& all) : seen(std::make_shared<Seen>()) {
    seen->player = this;
    all.push_back(seen);
  }
  ~TestPlayer() override { seen->player = nullptr; }
  QCoro::Task<> play(VoiceSource source) override {
    if (source.path == "broken") throw std::runtime_error("unplayable");
    co_return;
  }
  QCoro::Task<> dispose() override {
    seen->disposed = true;
    co_return;
  }
  std::shared_ptr<Seen> seen;
};

class AppAudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppAudioPlayer::voicePlayerFactory() = [this] { return std::make_unique<TestPlayer>(players); };
    QObject::connect(&AppAudioPlayer::instance(), &AppAudioPlayer::audioStateEvent, &context, [this] { ++events; });
  }
  void TearDown() override {
    korvella::testing::run([] { return AppAudioPlayer::instance().stop(false); });
    AppAudioPlayer::voicePlayerFactory() = nullptr;
  }
  QCoro::Task<> play(QString path) {
    return AppAudioPlayer::instance().play(
        [this] { completions.push_back(AppAudioPlayer::instance().hasVoicePlayer()); },
        [this](int64_t ms) { positions.push_back(ms); }, {path, "audio/mp4"});
  }

  std::vector<std::shared_ptr<Seen>> players;
  std::vector<bool> completions;
  std::vector<int64_t> positions;
  int events = 0;
  QObject context;
};

TEST_F(AppAudioPlayerTest, TheEndStopsThePlayerFirstAndSendsNoEvent) {
  korvella::testing::run([&] { return play("a.m4a"); });
  ASSERT_EQ(players.size(), 1u);
  players[0]->player->onPosition(std::chrono::milliseconds(1500));
  players[0]->player->onCompleted();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !completions.empty(); }, 10000));
  EXPECT_EQ(completions, (std::vector<bool>{false})) << "the player is gone before the callback runs";
  EXPECT_EQ(positions, (std::vector<int64_t>{1500}));
  EXPECT_TRUE(players[0]->disposed);
  EXPECT_EQ(events, 0);
}

TEST_F(AppAudioPlayerTest, ANewMessageReplacesThePlayerAndOnlyAnAnnouncedStopSendsTheEvent) {
  korvella::testing::run([&] { return play("a.m4a"); });
  korvella::testing::run([&] { return play("b.m4a"); });
  ASSERT_EQ(players.size(), 2u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return players[0]->disposed; }, 10000));
  EXPECT_FALSE(players[1]->disposed);
  EXPECT_EQ(events, 0);
  korvella::testing::run([] { return AppAudioPlayer::instance().stop(); });
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(players[1]->disposed);
  korvella::testing::run([] { return AppAudioPlayer::instance().stop(); });
  EXPECT_EQ(events, 1) << "no player, no event";
}

TEST_F(AppAudioPlayerTest, APlaybackFailureReachesTheCaller) {
  EXPECT_THROW(korvella::testing::run([&] { return play("broken"); }), std::runtime_error);
}

}  // namespace
}  // namespace korvella::video_room
