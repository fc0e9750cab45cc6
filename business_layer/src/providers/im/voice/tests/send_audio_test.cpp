// Voice recording against the loopback service and the fake object storage, with a recorder that writes a
// generated file and reports what the test tells it: the decisions, the send of a finished recording, the
// refusals, the 60-second send, and the races between press, open and release.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <qcoro/qcorotimer.h>

#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/providers/im/send/attachment_send.h"
#include "business_layer/src/providers/im/send/tests/send_test_support.h"
#include "business_layer/src/providers/im/voice/send_audio.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/object_storage.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "tools/fake_service/routes_storage.h"

namespace korvella::bl {
namespace {

using namespace testing;
using std::chrono::milliseconds;

// What the scripted recorders of one test did and are told to do.
struct Script {
  // Rises before the delay and the throw in open(), so it counts attempts, failed ones included.
  int opens = 0;
  int closes = 0;
  bool failOpen = false;
  bool failStart = false;
  milliseconds openDelay{0};
  QString recording;  // the file being written
  // Not owned: the newest recorder sets it on construction and clears it on destruction, so tests
  // check it before they report progress.
  AudioRecorder* current = nullptr;
};

class ScriptedRecorder final : public AudioRecorder {
 public:
  explicit ScriptedRecorder(std::shared_ptr<Script> s) : s_(std::move(s)) { s_->current = this; }
  ~ScriptedRecorder() override {
    // A replaced recorder can be destroyed after its successor has registered; without the check
    // it would clear the successor's pointer.
    if (s_->current == this) s_->current = nullptr;
  }
  // The failure flag is read after the delay, so a test can hold an open in flight and still
  // decide how it ends.
  QCoro::Task<> open() override {
    ++s_->opens;
    if (s_->openDelay.count() > 0) co_await QCoro::sleepFor(s_->openDelay);
    if (s_->failOpen) throw std::runtime_error("no microphone");
  }
  QCoro::Task<> close() override {
    ++s_->closes;
    co_return;
  }
  void setProgressInterval(milliseconds) override {}
  // Writes 2048 bytes, the size the send test later expects in the attachment. With failStart it
  // throws before a file exists, so `recording` stays empty.
  QCoro::Task<> start(QString path, RecordSettings) override {
    if (s_->failStart) throw std::runtime_error("busy");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write");
    f.write(QByteArray(2048, 'v'));
    s_->recording = path;
    co_return;
  }
  // Empties `recording` while taking the path, so a second stop returns nullopt, and an empty
  // `recording` after a start tells the tests that the recorder was stopped.
  QCoro::Task<std::optional<QString>> stop() override {
    const QString path = std::exchange(s_->recording, {});
    if (path.isEmpty()) co_return std::nullopt;
    co_return path;
  }

 private:
  std::shared_ptr<Script> s_;
};

constexpr const char* kBucket = "korvella-test";

class SendAudioTest : public SendTest {
 protected:
  // The recorder factory and the ports are set before the listen on sendAudioProvider, because
  // building that provider already opens a recorder. The storage starts before its URL is handed
  // to the upload code.
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    SendTest::SetUp();
    // A function-local static runs its initializer once per process, so the native library is
    // loaded for the first test and shared by the later ones.
    static const bool loaded = [] {
      native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
      return true;
    }();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(storage.start());
    CacheStore::setRoot(folder.filePath("cache"));
    bl::testing::useFakeObjectStorage(storage.url());
    installAttachmentSend();
    settings = container().listen(commonSettingProvider,
                                  [](const models::CommonSettingsInfo*, const models::CommonSettingsInfo&) {});
    // Removes recordings left by an earlier test or run, so files() shows only what the current
    // test leaves behind.
    QDir(voiceRecordFolder()).removeRecursively();
    // The factory holds its own reference to the script, so a recorder that lives longer than the
    // fixture still has valid counters.
    audioRecorderFactory() = [s = script] { return std::make_unique<ScriptedRecorder>(s); };
    sendAudioPorts() = {};
    sendAudioPorts().warn = [this](const QString& t) { warnings.push_back(t); };
    sendAudioPorts().stopPlayer = [this]() -> QCoro::Task<> {
      ++playerStops;
      co_return;
    };
    jumps = GlobalEvents::instance().listen<GlobalEventRequestJumpToMessageId>(
        [this](const GlobalEventRequestJumpToMessageId& e) { jumped.push_back(e.channelId); });
    // This subscription keeps the notifier alive for the test. After settle() its first open has
    // finished, which is why tests start from opens == 1.
    watch = container().listen(sendAudioProvider, [](const auto*, const auto&) {});
    settle();
  }
  // The subscriptions go first and settle() lets the recorder close while the factory and ports
  // are still in place. The globals are then reset because they outlive the fixture and their
  // lambdas capture it.
  void TearDown() override {
    watch = {};
    settings = {};
    jumps = {};
    settle();
    audioRecorderFactory() = {};
    sendAudioPorts() = {};
    sendAttachmentHooks() = {};
    setObjectStorage(nullptr);
    FileUploader::setCdnUrl({});
    SendTest::TearDown();
  }

  SendAudio& audio() { return container().notifier(sendAudioProvider); }
  // The task is not awaited, so a test can press again or release while the start is still
  // suspended; tests therefore poll recording() after a press. release() does wait for the stop to
  // return.
  void press() { audio().startRecord(QPointF(10, 10), kDm); }
  void release() { await(audio().stopRecordingToSendAudio(kDm)); }
  // Reports every 100 ms up to `ms`, each at `decibels`.
  void reportUpTo(int ms, double decibels = 60) {
    ASSERT_NE(script->current, nullptr);
    // Continues after the last reported time: after reportUpTo(59900), reportUpTo(60000) delivers
    // exactly one report, at 60000.
    for (int t = reported + 100; t <= ms; t += 100) {
      reported = t;
      if (script->current->onProgress) script->current->onProgress({std::chrono::milliseconds(t), decibels});
    }
  }
  // Asks the notifier's state, whereas script->recording tells what the recorder itself is doing;
  // tests compare both to catch the two drifting apart.
  bool recording() { return audio().inputState() != AudioInputState::none; }
  QStringList files() { return QDir(voiceRecordFolder()).entryList(QDir::Files); }

  std::shared_ptr<Script> script = std::make_shared<Script>();
  fake::FakeStorage storage;
  provider::Subscription settings;
  provider::Subscription watch;
  GlobalEventSubscription jumps;
  std::vector<QString> warnings;
  std::vector<std::string> jumped;
  int playerStops = 0;
  int reported = 0;
};

// Checks the pure rules at their boundaries, without a recorder or a service.
TEST(VoiceRules, WaveformDurationStopAndHold) {
  std::vector<double> samples(25, 0);
  samples[0] = 120;
  samples[10] = 60;
  samples[20] = 12;
  samples[1] = 100;  // not a group's first: unused
  // Groups start at samples 0, 10 and 20; the last has only five samples and still yields a
  // character.
  const QString wave = audioBlurhash(samples);
  ASSERT_EQ(wave.size(), 3);
  // The products are cut to whole numbers: 120 × 255 / 120 = 255, 60 gives 127.5 and so 127, and
  // 12 gives 25.5 and so 25.
  EXPECT_EQ(wave[0].unicode(), 255);
  EXPECT_EQ(wave[1].unicode(), 127);
  EXPECT_EQ(wave[2].unicode(), 25);
  EXPECT_EQ(audioBlurhash({}), QString());
  // Silence still gives a character, with code 0, so the length of the text follows the sample
  // count and not the loudness.
  EXPECT_EQ(audioBlurhash(std::vector<double>(10, 0)).size(), 1);

  struct Length {
    int ms;
    double secs;
  };
  // Rounding is down and never to nearest: 12345 ms gives 12.34, 999 ms stays under a second at
  // 0.99, and 9 ms gives 0.
  for (const Length& l : {Length{12345, 12.34}, Length{1000, 1.0}, Length{999, 0.99}, Length{60000, 60.0},
                          Length{9, 0.0}})
    EXPECT_DOUBLE_EQ(voiceDurationSecs(milliseconds(l.ms)), l.secs) << l.ms;

  struct Stop {
    bool cancelled;
    int ms;
    VoiceStopOutcome outcome;
  };
  // One second is the first length that is sent. Cancelling is decided before length, so a
  // cancelled 100 ms recording is discarded and not reported as too short.
  for (const Stop& s : {Stop{false, 900, VoiceStopOutcome::tooShort}, Stop{false, 999, VoiceStopOutcome::tooShort},
                        Stop{false, 1000, VoiceStopOutcome::send}, Stop{true, 5000, VoiceStopOutcome::discard},
                        Stop{true, 100, VoiceStopOutcome::discard}})
    EXPECT_EQ(voiceStopOutcome(s.cancelled, milliseconds(s.ms)), s.outcome) << s.ms << " " << s.cancelled;

  // A 40 × 40 control with 24 of slack around it.
  struct Hold {
    double x, y;
    AudioInputState state;
  };
  // With the slack the control spans -24 to 64 on both axes, edges included: (-24, 64) still
  // sends, while -25 or 65 on one axis is enough to cancel.
  for (const Hold& h : {Hold{20, 20, AudioInputState::pressAndSend}, Hold{-24, 64, AudioInputState::pressAndSend},
                        Hold{20, -25, AudioInputState::pressAndCancel}, Hold{65, 20, AudioInputState::pressAndCancel},
                        Hold{-100, -100, AudioInputState::pressAndCancel}})
    EXPECT_EQ(voiceHoldState(h.x, h.y, 40, 40, 24), h.state) << h.x << "," << h.y;
}

TEST_F(SendAudioTest, AFinishedRecordingGoesUpAndIsSentAsOneVoiceMessage) {
  press();
  ASSERT_TRUE(QTest::qWaitFor([&] { return recording(); }, 10000));
  EXPECT_EQ(playerStops, 1) << "a playing voice message stops first";
  EXPECT_EQ(script->opens, 1);
  // Copied now because stop() empties script->recording.
  const QString file = script->recording;
  EXPECT_TRUE(file.startsWith(voiceRecordFolder() + "/")) << file.toStdString();
  EXPECT_TRUE(QFileInfo(file).fileName().endsWith(".mp4"));
  // In Qt's permission flags 0x0070 covers the group and 0x0007 everyone else, so a zero result
  // leaves access to the owner only.
  EXPECT_EQ(QFileInfo(voiceRecordFolder()).permissions() & 0x0077, 0) << "only the user may read recordings";
  press();  // another composer's press
  settle();
  EXPECT_EQ(script->recording, file) << "one recording at a time";
  // Gives 25 reports; moving `reported` forward then skips to a single one at 12400 ms, and the
  // last, at 12345 ms, carries no loudness. The latest report sets the length, hence the 12.34
  // seconds expected below.
  reportUpTo(2500);
  reported = 12300;
  reportUpTo(12400);
  script->current->onProgress({milliseconds(12345), std::nullopt});
  release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bodies().empty(); }, 10000));
  const fake::Json body = bodies().front();
  // The fallback of -1 makes a missing field fail the check instead of passing as a valid type.
  EXPECT_EQ(body.value("type", -1), 1) << body.dump();
  ASSERT_EQ(body["attachments"].size(), 1u) << body.dump();
  const fake::Json a = body["attachments"][0];
  EXPECT_EQ(a.value("content_type", ""), "audio/mp4");
  EXPECT_DOUBLE_EQ(a.value("duration_secs", 0.0), 12.34);
  EXPECT_EQ(a.value("size", 0), 2048);
  EXPECT_EQ(QString::fromStdString(a.value("blur_hash", "")).size(), 3) << "27 reports, groups of 10";
  EXPECT_EQ(storage.putCount(), 1);
  EXPECT_EQ(jumped, std::vector<std::string>{kDm});
  EXPECT_TRUE(boxes::Boxes::lastSendMessageTime.get(kDm).has_value());
  EXPECT_TRUE(warnings.empty());
  // The request reaching the service does not mean that the local message is marked as sent yet,
  // so this needs a wait of its own.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list().empty() && list().rbegin()->second->sendStatus == SendStatus::sent; }, 10000));
  EXPECT_EQ(list().rbegin()->second->type, MessageType::audio);
  EXPECT_FALSE(recording());
  EXPECT_FALSE(audio().recordingWanted());
}

TEST_F(SendAudioTest, ShortCancelledOrUnpermittedRecordingsSendNothingAndLeaveNoFile) {
  struct Case {
    const char* name;
    int ms;
    bool cancel;
    bool permissionGoneAtStop;
    size_t warnings;
  };
  // Only the too-short case warns: a cancel is the user's own choice, and a lost permission ends
  // without a message here. In all three the file must be gone afterwards.
  for (const Case& c : {Case{"0.9 s", 900, false, false, 1}, Case{"cancelled", 5000, true, false, 0},
                        Case{"permission gone", 5000, false, true, 0}}) {
    SCOPED_TRACE(c.name);
    warnings.clear();
    // The cases share one fixture, so the report clock, the warnings and the permission from the
    // case before are reset before the next press.
    reported = 0;
    sendAudioPorts().microphoneGranted = {};
    press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recording(); }, 10000));
    reportUpTo(c.ms);
    if (c.cancel) audio().setHoldState(AudioInputState::pressAndCancel);
    // Taken away only after recording has begun, so the check at the start passes and the one at
    // the stop is what refuses.
    if (c.permissionGoneAtStop) sendAudioPorts().microphoneGranted = []() -> QCoro::Task<bool> { co_return false; };
    release();
    settle();
    EXPECT_FALSE(recording());
    EXPECT_EQ(warnings.size(), c.warnings);
    if (c.warnings) {
      EXPECT_EQ(warnings.front(), "Recording time is too short");
    }
    EXPECT_TRUE(files().isEmpty()) << files().join(",").toStdString();
    EXPECT_TRUE(script->recording.isEmpty()) << "the recorder was stopped";
  }
  // Checked after the loop, so it covers all three cases, including anything one of them might
  // have sent late.
  EXPECT_TRUE(bodies().empty());
  EXPECT_TRUE(jumped.empty());
}

TEST_F(SendAudioTest, SixtySecondsSendsWithoutARelease) {
  press();
  ASSERT_TRUE(QTest::qWaitFor([&] { return recording(); }, 10000));
  // Delivers 599 reports, one interval short of the limit; settle() then gives a premature send
  // the chance to show itself.
  reportUpTo(59900);
  settle();
  EXPECT_TRUE(recording());
  EXPECT_TRUE(bodies().empty());
  reportUpTo(60000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bodies().size() == 1; }, 10000));
  EXPECT_FALSE(recording());
  EXPECT_DOUBLE_EQ(bodies().front()["attachments"][0].value("duration_secs", 0.0), 60.0);
  // 600 reports in groups of 10 give 60 characters.
  EXPECT_EQ(QString::fromStdString(bodies().front()["attachments"][0].value("blur_hash", "")).size(), 60);
  release();  // the late release finds nothing to stop
  settle();
  EXPECT_EQ(bodies().size(), 1u);
}

TEST_F(SendAudioTest, PressesWhileTheRecorderOpensShareOneOpenAndAnEarlyReleaseRecordsNothing) {
  // The build's own open failed; the next press opens again.
  watch = {};
  settle();
  EXPECT_EQ(script->closes, 1) << "the opened recorder closes when no composer needs it";
  *script = Script{};
  // Set before the listen, since that is what triggers the open. The script was reset in place, so
  // the factory's shared pointer sees the new settings.
  script->failOpen = true;
  watch = container().listen(sendAudioProvider, [](const auto*, const auto&) {});
  settle();
  EXPECT_EQ(script->opens, 1);
  EXPECT_FALSE(audio().recorderReady());
  script->failOpen = false;
  script->openDelay = milliseconds(200);
  // The second press arrives during the 200 ms open started by the first. The total of 2 below is
  // the failed open plus this shared one.
  press();
  press();
  ASSERT_TRUE(QTest::qWaitFor([&] { return audio().recorderReady(); }, 10000));
  EXPECT_EQ(script->opens, 2) << "two presses, one open";
  ASSERT_TRUE(QTest::qWaitFor([&] { return recording(); }, 10000));
  // No progress was reported, so the length is 0 and the stop counts as too short: nothing is
  // sent.
  release();
  settle();

  watch = {};
  settle();
  EXPECT_EQ(script->closes, 1);

  // A press while the composer's own open runs waits for that open and records.
  *script = Script{};
  script->openDelay = milliseconds(200);
  watch = container().listen(sendAudioProvider, [](const auto*, const auto&) {});
  // There is no settle() after the listen, so the press lands while the build's own 200 ms open is
  // still running.
  press();
  ASSERT_TRUE(QTest::qWaitFor([&] { return recording(); }, 10000));
  EXPECT_EQ(script->opens, 1);
  // Marks the recording as cancelled, so the release throws its file away before the next scenario
  // begins.
  audio().setHoldState(AudioInputState::pressAndCancel);
  release();
  settle();
  watch = {};
  settle();

  // Released before the recorder opened: no recording starts later, so nothing is sent at 60 s.
  watch = container().listen(sendAudioProvider, [](const auto*, const auto&) {});
  press();
  release();
  // Outlasts the 200 ms open, so a recording wrongly started after it would be visible by now.
  QTest::qWait(400);
  settle();
  // Proves that the open did finish; otherwise the absence of a recording could just mean that it
  // was still waiting.
  EXPECT_TRUE(audio().recorderReady());
  EXPECT_FALSE(recording());
  EXPECT_TRUE(script->recording.isEmpty());
  EXPECT_TRUE(files().isEmpty());
  EXPECT_TRUE(bodies().empty());
}

TEST_F(SendAudioTest, WithoutTheMicrophoneOrARecorderNothingIsRecorded) {
  int asked = 0;
  sendAudioPorts().microphoneGranted = []() -> QCoro::Task<bool> { co_return false; };
  sendAudioPorts().checkPermission = [&]() -> QCoro::Task<bool> {
    ++asked;
    co_return false;
  };
  press();
  settle();
  // A missing permission leads to one question, and the refusal also withdraws the wish to record,
  // as the checks below confirm.
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(recording());
  EXPECT_FALSE(audio().recordingWanted());

  // An unset port counts as granted, so this press gets past the permission and reaches the
  // recorder, whose start then throws.
  sendAudioPorts().microphoneGranted = {};
  script->failStart = true;
  press();
  settle();
  EXPECT_FALSE(recording());
  // The release that follows a failed start must find nothing to stop and leave no file or
  // message.
  release();
  settle();
  EXPECT_TRUE(files().isEmpty());
  EXPECT_TRUE(bodies().empty());
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

// A private sound server whose only source is silence, when the machine has the server program: the
// program's own recorder then records a real file. Started before anything asks Qt for its devices.
class PrivateSoundServer {
 public:
  // Each early return leaves running_ false and PULSE_SERVER untouched, so the test then uses
  // whatever sound setup the machine has.
  PrivateSoundServer() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty() || !runtime_.isValid()) return;
    const QString socket = runtime_.filePath(QStringLiteral("native"));
    // Pointing the runtime and home folders at the temporary directory keeps this server apart
    // from the user's own sound server and its settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("HOME"), runtime_.path());
    server_.setProcessEnvironment(env);
    // -n skips the default startup script, so only the two modules named here load. Staying in the
    // foreground keeps the server a child that QProcess can stop, and the idle time of -1 keeps it
    // up without clients.
    server_.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                            QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix socket=") + socket,
                            QStringLiteral("-L"), QStringLiteral("module-null-source source_name=silence")});
    if (!server_.waitForStarted(10000)) return;
    // A started process may not be listening yet; the socket file appearing is the sign that
    // clients can connect.
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 15000)) return;
    qputenv("PULSE_SERVER", QByteArray("unix:") + socket.toUtf8());
    running_ = true;
  }
  ~PrivateSoundServer() {
    if (server_.state() == QProcess::NotRunning) return;
    // Asks first and kills only after 5 seconds; the second wait collects the process before its
    // folder is removed.
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }
  bool running() const { return running_; }

 private:
  QTemporaryDir runtime_;
  // Declared after runtime_, so it is destroyed first and the server's folder outlives the process
  // object.
  QProcess server_;
  bool running_ = false;
};

// The program's own recorder: with an input a short recording leaves an MP4 file and reports its progress;
// without one the open fails with a clear error (the composer logs it and tries again on the next press).
TEST(MediaAudioRecorder, RecordsAnMp4FromTheDefaultInputOrSaysThereIsNone) {
  PrivateSoundServer server;
  // With no factory set, makeAudioRecorder() returns the real recorder and not a scripted one.
  audioRecorderFactory() = {};
  std::unique_ptr<AudioRecorder> recorder = makeAudioRecorder();
  try {
    korvella::testing::await(recorder->open());
  } catch (const std::exception& e) {
    // Only this message is accepted as a reason to skip: another one records a failure, even
    // though the skip follows.
    EXPECT_STREQ(e.what(), "no audio input device");
    GTEST_SKIP() << "no audio input here (sound server started: " << server.running() << ")";
  }
  recorder->setProgressInterval(milliseconds(100));
  QTemporaryDir dir;
  const QString path = dir.filePath("smoke.mp4");
  std::vector<RecordingProgress> reports;
  recorder->onProgress = [&](const RecordingProgress& p) { reports.push_back(p); };
  // Until the pipeline has produced some sound: on a loaded machine it starts well after the first reports, and
  // now and then the private sound server's silent source delivers nothing to a first recording; a second
  // recorder then records.
  const auto progressed = [&] { return reports.size() >= 5 && reports.back().duration > reports.front().duration; };
  korvella::testing::await(recorder->start(path, RecordSettings{}));
  if (!QTest::qWaitFor(progressed, 10000)) {
    korvella::testing::await(recorder->stop());
    korvella::testing::await(recorder->close());
    // Durations start again with the new recorder, so reports from both must not be compared with
    // each other.
    reports.clear();
    recorder = makeAudioRecorder();
    korvella::testing::await(recorder->open());
    recorder->setProgressInterval(milliseconds(100));
    recorder->onProgress = [&](const RecordingProgress& p) { reports.push_back(p); };
    korvella::testing::await(recorder->start(path, RecordSettings{}));
    EXPECT_TRUE(QTest::qWaitFor(progressed, 10000));
  }
  const std::optional<QString> file = korvella::testing::await(recorder->stop());
  ASSERT_TRUE(file.has_value());
  QFile f(*file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // An MP4 file begins with a four-byte box size followed by the box type, so bytes 4 to 7 of the
  // first box read "ftyp".
  EXPECT_EQ(f.read(8).mid(4), QByteArray("ftyp")) << "an MP4 container";
  // Must stop the test when it fails, because front() and back() below are undefined on an empty
  // vector.
  ASSERT_GE(reports.size(), 5u);
  EXPECT_GT(reports.back().duration, reports.front().duration);
  EXPECT_TRUE(reports.back().decibels.has_value());
  korvella::testing::await(recorder->close());
}

}  // namespace
}  // namespace korvella::bl
