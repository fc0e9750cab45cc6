// Voice playback with user 42's real boxes, database and file caches: files
// come from the loopback storage, and a test player stands behind the shared
// player's interface (no sound server runs here).
#include "business_layer/src/providers/im/view_state/audio_state.h"

#include <QtCore/QFile>
#include <QtNetwork/QTcpServer>

#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/storage/crypto_cache_manager.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/cryption_utils.h"
#include "data_access_layer/src/database/preloader.h"
#include "tools/fake_service/routes_storage.h"
#include "video_room/src/app_audio_player.h"
#include "ws/src/network_flag.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using Json = nlohmann::ordered_json;

// Shared between the fixture and its players, so the record outlives any single player: files
// lists the played paths in play order, live holds the players that exist right now, the newest
// last.
struct Played {
  std::vector<QString> files;
  std::vector<video_room::VoicePlayer*> live;
};

// Registers itself on construction and leaves the list on destruction, so live never holds a
// dangling pointer. play() notes the path and returns at once; nothing advances by itself, and a
// test moves playback on by calling onPosition or onCompleted on played->live.back().
struct TestPlayer final : video_room::VoicePlayer {
  explicit TestPlayer(std::shared_ptr<Played> p) : played(std::move(p)) { played->live.push_back(this); }
  ~TestPlayer() override { std::erase(played->live, this); }
  QCoro::Task<> play(video_room::VoiceSource source) override {
    played->files.push_back(source.path);
    co_return;
  }
  QCoro::Task<> dispose() override { co_return; }
  std::shared_ptr<Played> played;
};

const QString kSecret = QStringLiteral("c2LrinY9JYYbgsLrzwEkzXareq==");

class AudioStateTest : public testing::ImTest {
 protected:
  // The base comes first because the folder used here belongs to it. What follows sets
  // process-wide hooks, some of which point into this fixture, so TearDown has to take them back.
  void SetUp() override {
    ImTest::SetUp();
    ASSERT_TRUE(storage.start());
    CacheStore::setRoot(folder.filePath("cache"));
    resetCachersForTesting();
    video_room::AppAudioPlayer::voicePlayerFactory() = [p = played] { return std::make_unique<TestPlayer>(p); };
    toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    plays = GlobalEvents::instance().listen<GlobalEventAudioPlay>(
        [this](const GlobalEventAudioPlay& e) { audioPlays.push_back(e.messageId); });
    // Stores the addresses of the two flags, which are fixture members; TearDown puts empty hooks
    // back before the fixture goes.
    dmsHooks() = DmsHooks{&socketFlag, &networkFlag};
    // Static, so an id left over from an earlier test would otherwise look like a message that is
    // still playing.
    ChannelAudioState::currentAudioMessageId().reset();
  }
  // The player is stopped first, while the hooks and the container still exist. Subscriptions
  // close and pending work settles before the hooks that capture this are cleared, and the base
  // goes last.
  void TearDown() override {
    run([] { return video_room::AppAudioPlayer::instance().stop(false); });
    plays.cancel();
    for (auto& s : subs) s.close();
    testing::settle();
    video_room::AppAudioPlayer::voicePlayerFactory() = nullptr;
    toastFunc() = nullptr;
    dmsHooks() = DmsHooks{};
    db::Preloader::dmChannels.clear();
    resetCachersForTesting();
    ImTest::TearDown();
  }

  std::string serve(const std::string& name, const QByteArray& bytes = "voice bytes") {
    storage.put("korvella-test/public/" + QString::fromStdString(name), bytes, "audio/mp4");
    return storage.url().toString().toStdString() + "/korvella-test/public/" + name;
  }
  int gets(const std::string& name) { return storage.getCount("korvella-test/public/" + QString::fromStdString(name)); }

  // Author 7 makes it somebody else's message. The 9 second length is what the remaining time is
  // measured against, and a second call with the same id makes new message and attachment objects.
  models::MessagePtr voice(int64_t id, const std::string& address, std::string channel = "61") {
    auto m = std::make_shared<models::MessageStruct>(id, channel, "", QDateTime::currentDateTimeUtc());
    m->type = models::MessageType::audio;
    m->author = "7";
    auto a = std::make_shared<models::AttachmentStruct>();
    a->uploadedFilename = address;
    a->durationSecs = 9.0;
    m->attachments = std::vector<models::AttachmentPtr>{a};
    return m;
  }
  static models::AttachmentPtr attachmentOf(const models::MessagePtr& m) { return (*m->attachments)[0]; }

  ChannelAudioState& channel(const std::string& id = "61") {
    subs.push_back(container().listen(channelAudioStateProvider(id), [](const auto*, const auto&) {}));
    return container().notifier(channelAudioStateProvider(id));
  }
  AudioStateStruct stateOf(int64_t id) { return container().read(audioStateProvider(std::to_string(id))).value(); }
  // Every state the message shows from now on.
  std::shared_ptr<std::vector<AudioStateStruct>> watch(int64_t id) {
    // Shared rather than local, because the listener stays registered until TearDown, after the
    // test body's own variables are gone.
    auto seen = std::make_shared<std::vector<AudioStateStruct>>();
    subs.push_back(container().listen(audioStateProvider(std::to_string(id)), [seen](const auto*, const auto& now) {
      if (now) seen->push_back(*now);
    }));
    return seen;
  }
  void toggle(const models::MessagePtr& m, bool autoPlayNext = false) {
    run([&] { return channel(m->channelId).togglePlay(attachmentOf(m), autoPlayNext, m); });
  }
  void markUnheard(std::initializer_list<int64_t> ids) {
    for (auto id : ids) korvella::testing::await(boxes::Boxes::unreadAudioMessages.put(std::to_string(id), true));
  }
  bool unheard(int64_t id) { return boxes::Boxes::unreadAudioMessages.containsKey(std::to_string(id)); }

  fake::FakeStorage storage;
  std::shared_ptr<Played> played = std::make_shared<Played>();
  std::vector<QString> toasts;
  std::vector<int64_t> audioPlays;
  GlobalEventSubscription plays;
  std::vector<provider::Subscription> subs;
  ws::ObservableFlag socketFlag{true}, networkFlag{true};
};

TEST_F(AudioStateTest, TheInitialRecordWritesEveryKeyButTheUnusedOne) {
  EXPECT_EQ(AudioStateStruct{}.toJson(), Json::parse(R"({"id":"","remaining_duration":0.0,"progress":0.0,
      "finish_cache":true,"finish_upload":true,"is_playing":false})"));
  AudioStateStruct partial;
  // An empty optional is left out of the JSON and must come back empty, not as the default 0.0 or
  // false; the round trip below would fail otherwise.
  partial.remainingDuration.reset();
  partial.isPlaying.reset();
  EXPECT_EQ(partial.toJson(), Json::parse(R"({"id":"","progress":0.0,"finish_cache":true,"finish_upload":true})"));
  EXPECT_EQ(AudioStateStruct::fromJson(partial.toJson()), partial);
}

TEST_F(AudioStateTest, ToggleStartsThenStopsWithTheFullTimeRemaining) {
  const auto a = voice(10, serve("a.m4a"));
  markUnheard({10});
  int announced = 0;
  QObject context;
  // The player is a process-wide instance, so the connection is tied to context, which is
  // destroyed before the counter it refers to. One announcement is expected for the start and the
  // stop together.
  QObject::connect(&video_room::AppAudioPlayer::instance(), &video_room::AppAudioPlayer::audioStateEvent, &context,
                   [&] { ++announced; });
  toggle(a);
  EXPECT_TRUE(stateOf(10).playing());
  EXPECT_EQ(stateOf(10).finishCache, true);
  ASSERT_EQ(played->files.size(), 1u);
  EXPECT_EQ(attachmentOf(a)->localFile, played->files[0]) << "the next toggle plays the local copy";
  EXPECT_FALSE(unheard(10));
  played->live.back()->onPosition(std::chrono::milliseconds(2500));
  EXPECT_EQ(stateOf(10).remainingDuration, 7.0) << "9 - 2.5 rounded half away from zero";
  // Toggling a playing message stops it: the remaining time goes from 7 back to the full 9 and the
  // shared current id is cleared.
  toggle(a);
  EXPECT_FALSE(stateOf(10).playing());
  EXPECT_EQ(stateOf(10).remainingDuration, 9.0);
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(ChannelAudioState::currentAudioMessageId());
}

TEST_F(AudioStateTest, StartingAnotherMessageIdlesTheFirstAndFetchesBeforePlaying) {
  const auto a = voice(10, serve("a.m4a"));
  const auto b = voice(12, serve("b.m4a"));
  toggle(a);
  // Watching starts before the toggle so that the first entry is the fetching state, where the
  // message already counts as playing while its file is still on the way.
  const auto seen = watch(12);
  toggle(b);
  EXPECT_FALSE(stateOf(10).playing());
  EXPECT_EQ(stateOf(10).finishCache, true);
  EXPECT_EQ(stateOf(10).finishUpload, true);
  ASSERT_GE(seen->size(), 2u);
  EXPECT_TRUE((*seen)[0].playing());
  EXPECT_EQ((*seen)[0].finishCache, false) << "fetching";
  EXPECT_EQ((*seen)[0].id, "12");
  EXPECT_TRUE(seen->back().playing());
  EXPECT_EQ(seen->back().finishCache, true);
  EXPECT_EQ(played->files.size(), 2u);
}

TEST_F(AudioStateTest, StoppingWhileTheFileLoadsPlaysNothing) {
  const auto b = voice(12, serve("b.m4a"));
  auto& player = channel();
  // A QCoro task runs at once up to its first suspension, so the state below is already set
  // although nothing has awaited the task.
  auto first = player.togglePlay(attachmentOf(b), false, b);  // suspended on the fetch
  EXPECT_EQ(stateOf(12).finishCache, false);
  // The message counts as playing while it loads, so this toggle is a stop and not a second start.
  run([&] { return player.togglePlay(attachmentOf(b), false, b); });
  // Lets the overtaken start run to its end; without this a late play() could come after the
  // checks.
  run([&] { return std::move(first); });
  EXPECT_TRUE(played->files.empty());
  EXPECT_FALSE(stateOf(12).playing());
  EXPECT_EQ(stateOf(12).remainingDuration, 9.0);
}

TEST_F(AudioStateTest, DuringACallOnlyTheToastShowsAndTheMessageStaysUnheard) {
  const auto a = voice(10, serve("a.m4a"));
  markUnheard({10});
  // The room must be in place before the toggle. The call check comes ahead of the fetch and the
  // state change, which is why the state still equals a default record and the storage saw no
  // request.
  stageCurrentCallRoom(container(), "900");
  toggle(a);
  EXPECT_EQ(toasts, (std::vector<QString>{QStringLiteral("On a call. Try again later")}));
  EXPECT_EQ(stateOf(10), AudioStateStruct{});
  EXPECT_TRUE(unheard(10));
  EXPECT_TRUE(played->files.empty());
  EXPECT_EQ(gets("a.m4a"), 0);
}

TEST_F(AudioStateTest, TheEndChainsOnlyToTheNextVoiceMessageWhenItIsUnheard) {
  const std::string address = serve("a.m4a");
  auto text = std::make_shared<models::MessageStruct>(11, "61", "hi", QDateTime::currentDateTimeUtc());
  // The text message 11 stands between 10 and 12, so the chain has to pass over it, and 15 shows
  // that the search does not go beyond the next voice message.
  container()
      .notifier(messagesProvider("61"))
      .addMessageList({voice(10, address), text, voice(12, address), voice(15, address)});
  subs.push_back(container().listen(messagesProvider("61"), [](const auto*, const auto&) {}));
  markUnheard({12, 15});
  const auto ten = voice(10, address);
  toggle(ten, true);
  // Ends playback from the player's side. The chained play arrives as a global event, hence the
  // settling before the check.
  played->live.back()->onCompleted();
  testing::settle();
  EXPECT_EQ(audioPlays, (std::vector<int64_t>{12}));
  EXPECT_FALSE(stateOf(10).playing());
  EXPECT_EQ(stateOf(10).remainingDuration, 9.0);

  // With 12 heard, the search from 10 still stops at 12 and fires nothing, so the recorded list
  // keeps its one entry.
  korvella::testing::await(boxes::Boxes::unreadAudioMessages.remove("12"));
  channel().playNextAudio(10);
  testing::settle();
  EXPECT_EQ(audioPlays, (std::vector<int64_t>{12})) << "12 was heard: the chain ends though 15 is unheard";
}

TEST_F(AudioStateTest, AnEncryptedChatWithoutSecretToastsAndStaysIdle) {
  models::DmChannelStruct dm;
  dm.channelId = "71";
  dm.type = models::ChannelType::crypto;
  // Set before this test listens to dmsProvider, so the chat is known as encrypted when the toggle
  // asks. No secret is saved for 71 here, and the load ends before any request is made.
  db::Preloader::dmChannels = {dm};
  subs.push_back(container().listen(dmsProvider, [](const auto*, const auto&) {}));
  const auto m = voice(20, serve("c.m4a"), "71");
  toggle(m);
  EXPECT_EQ(toasts, (std::vector<QString>{QStringLiteral("File download failed")}));
  EXPECT_FALSE(stateOf(20).playing());
  EXPECT_EQ(stateOf(20).finishCache, true);
  EXPECT_TRUE(played->files.empty());
  EXPECT_EQ(gets("c.m4a"), 0);
}

TEST_F(AudioStateTest, AFetchThatNeverAnswersTimesOutIntoTheToast) {
  QTcpServer silent;  // accepts and never answers
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  const auto m = voice(40, "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/v.m4a");
  auto pending = channel().togglePlay(attachmentOf(m), false, m);
  EXPECT_TRUE(stateOf(40).playing());
  // The clock is moved by hand to one millisecond before the limit, and settling gives a timeout
  // that fires too early the chance to show its toast.
  timers.advance(ChannelAudioState::kFetchTimeout - std::chrono::milliseconds(1));
  testing::settle(3);
  EXPECT_TRUE(toasts.empty());
  timers.advance(std::chrono::milliseconds(1));
  run([&] { return std::move(pending); });
  EXPECT_EQ(toasts, (std::vector<QString>{QStringLiteral("File download failed")}));
  EXPECT_FALSE(stateOf(40).playing());
  EXPECT_TRUE(played->files.empty());
}

TEST_F(AudioStateTest, VanishedFilesAreFetchedAgainAndOneAddressIsFetchedOnce) {
  const std::string address = serve("a.m4a");
  auto& player = channel();
  // Both loads start before either is awaited; the second has to join the running request, which
  // the count of 1 confirms.
  auto one = player._loadAudioFile("61", false, address);
  auto two = player._loadAudioFile("61", false, address);
  const QString first = run([&] { return std::move(one); });
  EXPECT_EQ(run([&] { return std::move(two); }), first);
  EXPECT_EQ(gets("a.m4a"), 1);
  // The file goes without the cache being told: a remembered path must be checked against the
  // disk, and the next load makes a second request.
  ASSERT_TRUE(QFile::remove(first));
  const QString again = run([&] { return player._loadAudioFile("61", false, address); });
  EXPECT_TRUE(QFile::exists(again));
  EXPECT_EQ(gets("a.m4a"), 2);

  // An encrypted chat: the decrypted copy vanishes and is made again.
  native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
  run([] { return saveCryptoChatSecret("71", kSecret.toStdString()); });
  QTemporaryDir plain;
  const QString source = plain.filePath("plain.m4a");
  QFile f(source);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("secret voice");
  f.close();
  const QString sealed = run([&] { return CryptionUtils::encryptFile(kSecret, source); });
  QFile s(sealed);
  ASSERT_TRUE(s.open(QIODevice::ReadOnly));
  // Only the sealed bytes go to the storage, so reading the plain text back proves that the load
  // decrypted them.
  const std::string secretAddress = serve("s.m4a", s.readAll());
  const QString decrypted = run([&] { return player._loadAudioFile("71", true, secretAddress); });
  QFile d(decrypted);
  ASSERT_TRUE(d.open(QIODevice::ReadOnly));
  EXPECT_EQ(d.readAll(), "secret voice");
  d.close();
  ASSERT_TRUE(QFile::remove(decrypted));
  const QString remade = run([&] { return player._loadAudioFile("71", true, secretAddress); });
  EXPECT_TRUE(QFile::exists(remade));
}

TEST_F(AudioStateTest, MergingNotifiesEvenOnAnEqualRecordProgressOnlyOnAChange) {
  const auto seen = watch(30);
  auto& audio = container().notifier(audioStateProvider("30"));
  // An empty object changes nothing, yet each call notifies, which makes 2. Of the two equal
  // updateProgress calls only the first notifies, so the count ends at 3.
  audio.setSate(Json::object());
  audio.setSate(Json::object());
  EXPECT_EQ(seen->size(), 2u);
  audio.updateProgress(0.5);
  audio.updateProgress(0.5);
  EXPECT_EQ(seen->size(), 3u);
  audio.setSate(Json{{"is_playing", true}, {"remaining_duration", 3.0}});
  EXPECT_EQ(stateOf(30).progress, 0.5) << "merging keeps the progress";
  EXPECT_EQ(stateOf(30).remainingDuration, 3.0);
}

}  // namespace
}  // namespace korvella::bl
