// The hold-to-talk control's own decisions: the panel's time, and the microphone permission as the platform
// service answers it.
#include "app/components/im/input/src/voice_recorder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include "app/utils/permissions/permissions.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/voice/send_audio.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"

namespace korvella::im {
namespace {

using app::permissions::Permission;
using app::permissions::PermissionService;
using S = app::permissions::PermissionStatus;

// The cases pin down how seconds become text: fractions are cut, not rounded, so 59.99 stays at
// 0:59, a full 60 carries into the minutes as 1:00, and a negative time reads as 0:00.
TEST(VoiceRecorderTest, PanelTime) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "0:00"}, Case{7.9, "0:07"}, Case{59.99, "0:59"}, Case{60, "1:00"}, Case{61.5, "1:01"},
                        Case{-1, "0:00"}})
    EXPECT_EQ(voiceRecordTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

// Stands in for the platform's permission service. The state already held and the reply to a
// request are separate, so a case can start denied and then be allowed. A request does not change
// the state: after a granted answer, status still reports the old value.
class MicrophoneService : public PermissionService {
 public:
  S status_ = S::granted;
  S answer = S::granted;
  int requests = 0;
  // The microphone alone follows the case; every other permission reads as granted and so cannot
  // influence the result.
  QCoro::Task<S> status(Permission p) override { co_return p == Permission::microphone ? status_ : S::granted; }
  QCoro::Task<S> request(Permission) override {
    ++requests;
    co_return answer;
  }
  // A batch counts as one request however many permissions it lists, so the count holds whichever
  // of the two request methods the code under test calls.
  QCoro::Task<std::map<Permission, S>> requestAll(std::vector<Permission> list) override {
    ++requests;
    std::map<Permission, S> out;
    for (Permission p : list) out[p] = answer;
    co_return out;
  }
  QCoro::Task<> openAppSettings() override { co_return; }
};

TEST(VoiceRecorderTest, MicrophonePermission) {
  l10n::setLanguage(l10n::Language::en);
  // Each row gives the platform's state and reply, then what must come of them. For "denied, then
  // allowed" the first question yields false, the check asks once, is granted, and lets the user
  // go on without a dialog. For "restricted" the check goes on with no request at all, so its
  // denied reply stays unused.
  struct Case {
    const char* name;
    S status;
    S answer;
    bool granted;    // recording may start at once
    bool goesOn;     // the check lets the user press again
    bool explained;  // the refusal dialog with its way to the settings
    int requests;
  };
  const Case cases[] = {
      {"granted", S::granted, S::granted, true, true, false, 0},
      {"denied, then allowed", S::denied, S::granted, false, true, false, 1},
      {"denied, then refused", S::denied, S::denied, false, false, true, 1},
      {"permanently denied", S::permanentlyDenied, S::permanentlyDenied, false, false, true, 0},
      {"restricted", S::restricted, S::denied, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new service for each case starts the request count at zero.
    auto service = std::make_shared<MicrophoneService>();
    service->status_ = c.status;
    service->answer = c.answer;
    PermissionService::install(service);
    QStringList dialogs;
    app::permissions::permissionPorts() = {};
    // The dialog is replaced by one that records its message and returns no choice, so nothing
    // waits for a user. It holds the list by reference, and that list lives for one pass of the
    // loop; the ports are therefore cleared before the next case and after the last.
    app::permissions::permissionPorts().showDialog = [&](QString message, QString, std::function<QCoro::Task<>()>,
                                                         bool) -> QCoro::Task<std::optional<bool>> {
      dialogs << message;
      co_return std::nullopt;
    };
    // Emptying the ports first makes sure that the functions called below were put there by the
    // install call of this pass.
    bl::sendAudioPorts() = {};
    installVoiceRecordPorts();
    EXPECT_EQ(korvella::testing::await(bl::sendAudioPorts().microphoneGranted()), c.granted);
    EXPECT_EQ(korvella::testing::await(bl::sendAudioPorts().checkPermission()), c.goesOn);
    EXPECT_EQ(dialogs.size(), c.explained ? 1 : 0) << dialogs.join('|').toStdString();
    // The count covers both calls above. A zero therefore shows that neither the plain question
    // nor the check reached the system's prompt, and a one that they did not ask twice between
    // them.
    EXPECT_EQ(service->requests, c.requests) << "the system is asked at most once";
    if (c.explained) {
      EXPECT_EQ(dialogs.front(), app::permissions::SystemPermissionAction::defaultMessage(Permission::microphone));
    }
  }
  // The service and the ports are global and outlast this test, so they are reset before another
  // test in the process can meet them.
  PermissionService::install(nullptr);
  app::permissions::permissionPorts() = {};
  bl::sendAudioPorts() = {};
}

// A recorder that counts its openings and writes a small file.
class CountingRecorder final : public bl::AudioRecorder {
 public:
  // The counter belongs to the test and is held by reference, so it must outlive the recorder.
  explicit CountingRecorder(int& opens) : opens_(opens) {}
  QCoro::Task<> open() override {
    ++opens_;
    co_return;
  }
  QCoro::Task<> close() override { co_return; }
  void setProgressInterval(std::chrono::milliseconds) override {}
  QCoro::Task<> start(QString path, bl::RecordSettings) override {
    // The file is created empty and closes when the coroutine ends. The path is kept after a
    // successful open, so a failed start leaves nothing for stop to hand out.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write");
    path_ = path;
    co_return;
  }
  // Hands the path over and clears it; a second stop returns an empty string, not a missing value.
  QCoro::Task<std::optional<QString>> stop() override { co_return std::exchange(path_, {}); }

 private:
  int& opens_;
  QString path_;
};

// The microphone opens at the first hover or press of a voice control, not with each composer; from then on
// every composer follows the shared recording.
TEST(VoiceRecorderTest, MicrophoneOpensAtTheFirstUseAndEveryComposerFollowsIt) {
  // Sends the standard paths to Qt's test locations, away from the user's own data.
  QStandardPaths::setTestModeEnabled(true);
  int opens = 0;
  bl::audioRecorderFactory() = [&opens] { return std::make_unique<CountingRecorder>(opens); };
  bl::sendAudioPorts() = {};
  provider::Container root;
  provider::Container::setRoot(&root);
  {
    VoiceRecorder first;
    first.setChannelId(QStringLiteral("900"));
    root.flush();
    EXPECT_EQ(opens, 0) << "a composer alone leaves the microphone closed";
    EXPECT_FALSE(root.exists(bl::sendAudioProvider));

    first.prepare();
    EXPECT_EQ(opens, 1) << "the pointer over the control opens it";
    // Made after the microphone has opened, and never prepared or pressed itself, so whatever it
    // shows must come from the shared state.
    VoiceRecorder second;
    second.setChannelId(QStringLiteral("901"));
    first.press(1, 1);
    QElapsedTimer guard;
    // One budget of five seconds covers both waits: if the start takes four, one is left for the
    // abort. A loop that runs out of time just ends, and the expectation after it reports the
    // failure.
    guard.start();
    while (!first.recording() && guard.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(first.recording());
    EXPECT_TRUE(second.recording()) << "a later composer shows the running recording as before";
    EXPECT_EQ(opens, 1);
    first.abort();
    while (first.recording() && guard.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(second.recording());
  }
  // Both recorders are gone by now, as their scope has closed, while the container is still the
  // root.
  root.flush();
  provider::Container::setRoot(nullptr);
  bl::audioRecorderFactory() = nullptr;
}

}  // namespace
}  // namespace korvella::im
