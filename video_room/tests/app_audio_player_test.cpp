// The shared player's voice and effect parts, with test players behind their
// interfaces (no sound server runs here), and the effect assets it is built with.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtMultimedia/QSoundEffect>
#include <QtTest/QTest>

#include <qcoro/qcorotimer.h>

#include "tools/testing/await.h"
#include "video_room/src/app_audio_player.h"

namespace korvella::video_room {
namespace {

// What the test sees of one player; it outlives the player.
struct Seen {
  // Null once the player has been destroyed; check it before calling through it.
  VoicePlayer* player = nullptr;
  bool disposed = false;
};

struct TestPlayer final : VoicePlayer {
  // Adds a record shared with the fixture's list, so the index follows creation order and the
  // record can be read after the player is gone.
  explicit TestPlayer(std::vector<std::shared_ptr<Seen>>& all) : seen(std::make_shared<Seen>()) {
    seen->player = this;
    all.push_back(seen);
  }
  ~TestPlayer() override { seen->player = nullptr; }
  QCoro::Task<> play(VoiceSource source) override {
    // The path "broken" selects the failure; the exception is kept in the task and comes out where
    // it is awaited.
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
    // The factory captures the fixture while the singleton outlives it, so `TearDown` has to clear
    // it.
    AppAudioPlayer::voicePlayerFactory() = [this] { return std::make_unique<TestPlayer>(players); };
    // `context` ties the connection to the fixture's lifetime: its destruction disconnects the
    // lambda, which writes to `events`.
    QObject::connect(&AppAudioPlayer::instance(), &AppAudioPlayer::audioStateEvent, &context, [this] { ++events; });
  }
  void TearDown() override {
    // Stops a player that the case left behind before the vectors its callbacks write to are
    // destroyed.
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
  // The test plays the part of the sound backend by calling the player's own callbacks; 1500 ms
  // should arrive in `positions` as 1500.
  players[0]->player->onPosition(std::chrono::milliseconds(1500));
  players[0]->player->onCompleted();
  // Completion may arrive through the event loop, so this keeps the loop turning until the
  // callback has run, for 10 seconds at most.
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
  // The replaced player's disposal is waited for separately, since the second `play` is not
  // required to finish it before returning.
  ASSERT_TRUE(QTest::qWaitFor([&] { return players[0]->disposed; }, 10000));
  EXPECT_FALSE(players[1]->disposed);
  EXPECT_EQ(events, 0);
  // The default argument announces the stop: `events` goes from 0 to 1 here, and the second stop
  // below finds no player and leaves it at 1.
  korvella::testing::run([] { return AppAudioPlayer::instance().stop(); });
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(players[1]->disposed);
  korvella::testing::run([] { return AppAudioPlayer::instance().stop(); });
  EXPECT_EQ(events, 1) << "no player, no event";
}

TEST_F(AppAudioPlayerTest, APlaybackFailureReachesTheCaller) {
  // The exception has to pass from the test player's `play` through the shared player's task to
  // the awaiting caller.
  EXPECT_THROW(korvella::testing::run([&] { return play("broken"); }), std::runtime_error);
}

// One effect playback whose start the test releases.
struct TestEffect final : EffectPlayer {
  struct Seen {
    TestEffect* player = nullptr;
    QUrl asset;
    double volume = 0;
    bool started = false, stopped = false, disposed = false;
    // Empty until a held `play` has reached its wait, so the cases also use it as the sign that
    // playback was requested.
    std::function<void()> release;
  };
  explicit TestEffect(std::vector<std::shared_ptr<Seen>>& all, bool held)
      : seen(std::make_shared<Seen>()), held_(held) {
    seen->player = this;
    all.push_back(seen);
  }
  ~TestEffect() override { seen->player = nullptr; }
  QCoro::Task<> play(QUrl asset, double volume) override {
    seen->asset = asset;
    seen->volume = volume;
    if (held_) {
      // The flag lives in the coroutine's frame and `release` refers to it, so `release` may be
      // called only while `play` is still waiting in this loop.
      bool released = false;
      seen->release = [&released] { released = true; };
      while (!released) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }
    // Checked after the hold and before `started` is set, so a broken effect never counts as
    // started.
    if (asset.path().contains("broken")) throw std::runtime_error("unplayable");
    seen->started = true;
  }
  QCoro::Task<> stop() override {
    seen->stopped = true;
    co_return;
  }
  void dispose() override { seen->disposed = true; }
  std::shared_ptr<Seen> seen;

 private:
  bool held_;
};

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reads `hold` each time a player is made, so a case must set it before it requests the
    // effect.
    AppAudioPlayer::effectPlayerFactory() = [this] { return std::make_unique<TestEffect>(effects, hold); };
    QObject::connect(&AppAudioPlayer::instance(), &AppAudioPlayer::sfxStarted, &context,
                     [this](const QString& asset) { started.push_back(asset); });
  }
  void TearDown() override { AppAudioPlayer::effectPlayerFactory() = nullptr; }

  bool hold = false;
  std::vector<std::shared_ptr<TestEffect::Seen>> effects;
  QStringList started;
  QObject context;
};

TEST_F(EffectTest, ASecondEffectWaitsUntilTheFirstHasStartedThenCutsItOff) {
  // Has to come before the two tasks below: QCoro tasks run at once up to their first suspension,
  // so the effects are requested as the tasks are created.
  hold = true;
  bool joinDone = false, leaveDone = false;
  auto join = [&]() -> QCoro::Task<> {
    co_await AppAudioPlayer::instance().playJoinRoom();
    joinDone = true;
  }();
  auto leave = [&]() -> QCoro::Task<> {
    co_await AppAudioPlayer::instance().playLeaveRoom();
    leaveDone = true;
  }();
  ASSERT_TRUE(QTest::qWaitFor([&] { return effects.size() == 1 && effects[0]->release; }, 10000));
  // Turns the event loop for 50 ms so that a second player made too early would have time to
  // appear; checking at once would prove little.
  QTest::qWait(50);
  EXPECT_EQ(effects.size(), 1u) << "the leave sound waits for the join sound's start";
  EXPECT_EQ(effects[0]->asset, QUrl("qrc:/korvella/assets/audio/join_room.wav"));
  EXPECT_DOUBLE_EQ(effects[0]->volume, 0.7);

  // Ends the first effect's polling loop at its next 5 ms check, which lets the waiting leave
  // sound go on.
  effects[0]->release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return effects.size() == 2 && effects[1]->release; }, 10000));
  // The join call finishes once its sound has started; this effect never reported its end.
  EXPECT_TRUE(joinDone);
  EXPECT_TRUE(effects[0]->stopped && effects[0]->disposed) << "the new effect ends the one before";
  EXPECT_EQ(effects[1]->asset, QUrl("qrc:/korvella/assets/audio/leave_room.wav"));
  effects[1]->release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return leaveDone; }, 10000));
  // The signal carries the plain asset path, while the player above received the full resource
  // URL.
  EXPECT_EQ(started, (QStringList{"assets/audio/join_room.wav", "assets/audio/leave_room.wav"}));
  EXPECT_FALSE(effects[1]->disposed);

  // The replaced player is gone; the current one's end releases it.
  EXPECT_EQ(effects[0]->player, nullptr);
  EXPECT_TRUE(AppAudioPlayer::instance().hasEffectPlayer());
  // Calling through the raw pointer is valid because the effect was just seen to be held; the
  // release may follow later, hence the wait.
  effects[1]->player->onCompleted();
  ASSERT_TRUE(QTest::qWaitFor([] { return !AppAudioPlayer::instance().hasEffectPlayer(); }, 10000));
  EXPECT_TRUE(effects[1]->disposed);
}

TEST_F(EffectTest, AFailingEffectIsLoggedNotRaisedAndTheNextOnePlays) {
  // `run` would rethrow an exception that left the task, so this shows that `playSfx` handles the
  // failure itself.
  EXPECT_NO_THROW(korvella::testing::run([] { return AppAudioPlayer::instance().playSfx("assets/audio/broken.wav"); }));
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_TRUE(effects[0]->disposed);
  EXPECT_FALSE(AppAudioPlayer::instance().hasEffectPlayer());
  EXPECT_TRUE(started.isEmpty());
  // Effects wait for the start of the one before, so this also shows that a start that failed does
  // not block the next.
  korvella::testing::run([] { return AppAudioPlayer::instance().playJoinRoom(); });
  EXPECT_EQ(started, (QStringList{"assets/audio/join_room.wav"}));
}

// The built-in sounds are short, readable PCM files that Qt's sound effect loads.
TEST(EffectAssets, BothSoundsAreBuiltInShortAndLoadable) {
  for (const QString& asset : {AppAudioPlayer::kJoinRoomSound, AppAudioPlayer::kLeaveRoomSound}) {
    const QUrl url = AppAudioPlayer::assetUrl(asset);
    // `QFile` reads built-in resources by a ":/" path, not a URL:
    // "qrc:/korvella/assets/audio/join_room.wav" becomes ":/korvella/assets/audio/join_room.wav".
    QFile file(":" + url.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << asset.toStdString();
    const QByteArray data = file.readAll();
    // A plain PCM WAV header takes 44 bytes, so more than that means there are samples, and the
    // header reads below stay in range.
    ASSERT_GT(data.size(), 44);
    EXPECT_TRUE(data.startsWith("RIFF") && data.mid(8, 4) == "WAVE");
    const auto le32 = [&](int at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    // Data size at byte 40 divided by bytes per second at byte 28: 44100 bytes at 88200 per second
    // would be 0.5 seconds. The offsets hold only while the data chunk directly follows a 16-byte
    // format chunk.
    const double seconds = double(le32(40)) / le32(28);
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.0);

    QSoundEffect effect;
    effect.setSource(url);
    // Loading can end in `Ready` or in `Error`; waiting for either lets a bad file fail at the
    // next check instead of using up the time limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return effect.status() != QSoundEffect::Loading; }, 10000));
    EXPECT_EQ(effect.status(), QSoundEffect::Ready) << asset.toStdString();
  }
}

// A ringtone player whose loading waits until the test lets it finish.
struct RingSeen {
  int loads = 0, seeks = 0, plays = 0, stops = 0;
  bool playing = false;
  // With both flags at their defaults `load` finishes without waiting; setting `holdLoad` keeps it
  // polling until `released` is set.
  bool holdLoad = false;
  bool released = false;
};

struct TestRingtone final : RingtonePlayer {
  explicit TestRingtone(std::shared_ptr<RingSeen> s) : seen(std::move(s)) {}
  QCoro::Task<> load(QUrl) override {
    ++seen->loads;
    while (seen->holdLoad && !seen->released) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
  }
  bool isPlaying() const override { return seen->playing; }
  QCoro::Task<> seekToStart() override {
    ++seen->seeks;
    co_return;
  }
  QCoro::Task<> play() override {
    ++seen->plays;
    seen->playing = true;
    co_return;
  }
  QCoro::Task<> stop() override {
    ++seen->stops;
    seen->playing = false;
    co_return;
  }
  std::shared_ptr<RingSeen> seen;
};

// One process-wide player: each case starts from a fresh ringtone set-up through the factory.
TEST(RingtoneTest, AStopDuringTheSetUpWinsAndARingingToneIsNotRestarted) {
  auto seen = std::make_shared<RingSeen>();
  AppAudioPlayer::ringtonePlayerFactory() = [seen] { return std::make_unique<TestRingtone>(seen); };
  auto& player = AppAudioPlayer::instance();
  // The singleton keeps its ringtone player once set up, so an earlier one would bypass this
  // case's factory and leave the counters at 0.
  ASSERT_FALSE(player.hasRingtonePlayer()) << "no ringtone rang before in this program";

  seen->holdLoad = true;
  // Suspends inside the held `load`, so the second start and the stop below both arrive in the
  // middle of the set-up.
  auto starting = player.avAudioPlay();
  auto second = player.avAudioPlay();  // shares the set-up
  // `released` is still false here, so the stop must return without waiting for the load, or this
  // line would never finish.
  korvella::testing::run([&] { return player.avAudioStop(); });
  seen->released = true;
  // A task can be moved but not copied, so each stored one is handed over to `run` to be awaited
  // to its end.
  korvella::testing::run([&] { return std::move(starting); });
  korvella::testing::run([&] { return std::move(second); });
  EXPECT_EQ(seen->loads, 1) << "one set-up for both starts";
  EXPECT_EQ(seen->plays, 0) << "the stop came first";
  EXPECT_TRUE(player.hasRingtonePlayer());

  korvella::testing::run([&] { return player.avAudioPlay(); });
  // Lets the event loop run briefly, so that playback begun without being awaited is counted too.
  korvella::testing::run([] { return QCoro::sleepFor(std::chrono::milliseconds(10)); });
  EXPECT_EQ(seen->plays, 1);
  EXPECT_EQ(seen->seeks, 1);
  // `isPlaying` is now true, so this start must neither seek nor play: both counters stay at 1.
  korvella::testing::run([&] { return player.avAudioPlay(); });
  EXPECT_EQ(seen->plays, 1) << "already ringing";
  EXPECT_EQ(seen->seeks, 1);
  korvella::testing::run([&] { return player.avAudioStop(); });
  EXPECT_FALSE(seen->playing);
  EXPECT_EQ(seen->loads, 1) << "the player stays for the next ringtone";
  AppAudioPlayer::ringtonePlayerFactory() = nullptr;
}

// The ringtone is PCM that Qt's sound effect loads: one ring of a few seconds, repeated while the call rings.
TEST(RingtoneAsset, TheRingtoneIsBuiltInAsPcmThatTheSoundEffectLoads) {
  const QUrl url = AppAudioPlayer::assetUrl(AppAudioPlayer::kRingtone);
  QFile file(":" + url.path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  ASSERT_GT(data.size(), 44);
  EXPECT_TRUE(data.startsWith("RIFF") && data.mid(8, 4) == "WAVE");
  const auto le32 = [&](int at) { return qFromLittleEndian<quint32>(data.constData() + at); };
  // The same header arithmetic as for the effects: 6 seconds of sound would hold six times the
  // bytes per second.
  const double seconds = double(le32(40)) / le32(28);
  EXPECT_GT(seconds, 5.0);
  EXPECT_LT(seconds, 7.0);

  QSoundEffect effect;
  effect.setSource(url);
  EXPECT_TRUE(QTest::qWaitFor([&] { return effect.status() != QSoundEffect::Loading; }, 10000));
  EXPECT_EQ(effect.status(), QSoundEffect::Ready);
}

// The built-in ringtone player rings, stops and rings again, and leaves Qt's media backend and the framework
// behind it unloaded (about 40 MiB resident for one short sound).
TEST(RingtoneTest, TheBuiltInRingtoneRingsWithoutLoadingTheMediaFramework) {
  // Linux lists the files mapped into a process in /proc/self/maps, so a loaded media plugin or
  // GStreamer library shows up there by its path.
  const auto mediaFrameworkLoaded = [] {
    QFile maps("/proc/self/maps");
    // An unreadable list counts as loaded, so the case fails rather than passing without having
    // checked anything.
    if (!maps.open(QIODevice::ReadOnly)) return true;
    const QByteArray mapped = maps.readAll();
    return mapped.contains("plugins/multimedia/") || mapped.contains("libgst");
  };
  // A framework loaded earlier in the process would make the last check meaningless, so the case
  // stops here.
  ASSERT_FALSE(mediaFrameworkLoaded());
  auto& player = AppAudioPlayer::instance();
  korvella::testing::run([&] { return player.avAudioPlay(); });
  ASSERT_TRUE(player.hasRingtonePlayer()) << "the built-in ringtone loads";
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.isRinging(); }, 5000));
  korvella::testing::run([&] { return player.avAudioStop(); });
  EXPECT_FALSE(player.isRinging());
  // Starts again on the same player, which covers a restart after a stop as well as the first
  // ring.
  korvella::testing::run([&] { return player.avAudioPlay(); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.isRinging(); }, 5000)) << "rings again from its beginning";
  korvella::testing::run([&] { return player.avAudioStop(); });
  EXPECT_FALSE(mediaFrameworkLoaded());
}

// The sensor is on while listened to; a second start replaces the first listener, and an enabling failure
// leaves the listener in place.
TEST(ProximitySensorTest, StartEnablesAndListensCancelStopsListeningAndDisables) {
  struct RecordingSensor final : ProximitySensor {
    QCoro::Task<> enable() override {
      // Recorded before the possible throw, so a failed attempt still appears in `steps`.
      steps.push_back("enable");
      if (failEnable) throw std::runtime_error("no sensor");
      co_return;
    }
    QCoro::Task<> disable() override {
      steps.push_back("disable");
      // Throws on each call, so the case also shows that a failing disable stops neither a start
      // nor a cancel.
      throw std::runtime_error("ignored");
    }
    std::vector<std::string> steps;
    bool failEnable = false;
  };
  auto sensor = std::make_shared<RecordingSensor>();
  // The sensor is shared by the whole process, so the one in place is kept and put back at the
  // end.
  const auto previous = AppAudioPlayer::proximitySensor();
  AppAudioPlayer::proximitySensor() = sensor;
  auto& player = AppAudioPlayer::instance();
  std::vector<std::string> readings;
  korvella::testing::run([&] {
    return player.startProximitySensorListener(
        [&](bool near) { readings.push_back(near ? "first near" : "first far"); });
  });
  sensor->onEvent(true);
  // Makes the second start's enabling fail; `run` must still return normally, and the new listener
  // must receive the next reading.
  sensor->failEnable = true;
  korvella::testing::run([&] {
    return player.startProximitySensorListener(
        [&](bool near) { readings.push_back(near ? "second near" : "second far"); });
  });
  // Only the second listener may hear this: a first one still attached would add "first far" to
  // the readings.
  sensor->onEvent(false);
  player.cancelProximitySensorListener();
  EXPECT_FALSE(sensor->onEvent);
  EXPECT_EQ(readings, (std::vector<std::string>{"first near", "second far"}));
  // Each start disables before it enables, which gives two pairs even though the second enable
  // threw, and the cancel adds the last "disable": 2 + 2 + 1 steps.
  EXPECT_EQ(sensor->steps, (std::vector<std::string>{"disable", "enable", "disable", "enable", "disable"}));
  AppAudioPlayer::proximitySensor() = previous;
}

}  // namespace
}  // namespace korvella::video_room
