/*
 * Connects each composer's voice control to one shared recording provider and mirrors that
 * provider's state into properties. press(), move(), release() and abort() only send orders to the
 * provider; the flags and the elapsed time change in sync(), which runs on provider events and on
 * a timer while a recording lasts. sync() also switches the channel's input panel to audio and
 * back, and ImInputPanelState reads and writes that same per-channel panel state. Most orders need
 * the subscription in watch_, which prepare() or press() sets up for the live recorders together.
 */
#include "app/components/im/input/src/voice_recorder.h"

#include <cmath>
#include <vector>

#include "app/components/im/message_items/voice_player.h"
#include "app/utils/permissions/permissions.h"
#include "business_layer/src/providers/im/voice/send_audio.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::im {

namespace {

using app::permissions::Permission;
using app::permissions::PermissionService;
using app::permissions::PermissionStatus;
using app::permissions::SystemPermissionAction;

// Holds plain pointers without owning them: the constructor adds a recorder and the destructor
// takes it out.
std::vector<VoiceRecorder*>& liveRecorders() {
  static std::vector<VoiceRecorder*> all;
  return all;
}

// The refusal's notice with its way to the settings; the system was asked already, so not again.
QCoro::Task<> explainRefusal() { co_await SystemPermissionAction::showPermissionDialog(Permission::microphone); }

}  // namespace

QString voiceRecordTime(double seconds) {
  const int whole = std::max(0, int(std::floor(seconds)));
  return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// Fills only the ports that are still empty, so repeated calls from new recorders change nothing
// and a port set beforehand is kept.
void installVoiceRecordPorts() {
  auto& ports = bl::sendAudioPorts();
  if (!ports.microphoneGranted)
    ports.microphoneGranted = []() -> QCoro::Task<bool> {
      co_return (co_await PermissionService::current().status(Permission::microphone)) == PermissionStatus::granted;
    };
  if (!ports.checkPermission)
    ports.checkPermission = []() -> QCoro::Task<bool> {
      auto& service = PermissionService::current();
      switch (co_await service.status(Permission::microphone)) {
        case PermissionStatus::denied:
          // A plain denial can still be turned by asking the system once; a permanent one skips
          // the request and goes straight to the notice.
          if ((co_await service.request(Permission::microphone)) == PermissionStatus::granted) co_return true;
          co_await explainRefusal();
          co_return false;
        case PermissionStatus::permanentlyDenied:
          co_await explainRefusal();
          co_return false;
        default:
          co_return true;
      }
    };
  if (!ports.stopPlayer)
    ports.stopPlayer = []() -> QCoro::Task<> {
      ImVoicePlayer::instance()->stop();
      co_return;
    };
  if (!ports.warn) ports.warn = [](const QString& text) { design::Toast::instance()->warning(text); };
}

VoiceRecorder::VoiceRecorder(QObject* parent) : QObject(parent) {
  installVoiceRecordPorts();
  tick_.setInterval(100);
  connect(&tick_, &QTimer::timeout, this, &VoiceRecorder::sync);
  liveRecorders().push_back(this);
  // Opening the microphone costs more than the rest of the composer: it opens at the first hover or press of
  // a voice control, and from then on every composer follows it for its life; it closes after the last.
  if (auto* root = provider::Container::root(); root && root->exists(bl::sendAudioProvider)) watch();
}

VoiceRecorder::~VoiceRecorder() {
  // Leaves the list first, so watchAll() cannot reach an object that is being destroyed.
  std::erase(liveRecorders(), this);
  // A composer that goes mid-recording (the channel closed) discards it rather than sending it somewhere unseen.
  if (recording_ && watch_) abort();
}

void VoiceRecorder::watch() {
  auto* root = provider::Container::root();
  // A recorder subscribes once; later calls return here.
  if (watch_ || !root) return;
  watch_ = root->listen(bl::sendAudioProvider, [this](const auto*, const bl::SendAudioEvent&) { sync(); }, true);
}

void VoiceRecorder::watchAll() {
  // Walks a copy, so a recorder created or destroyed by a callback does not invalidate the loop.
  for (VoiceRecorder* r : std::vector<VoiceRecorder*>(liveRecorders())) r->watch();
}

void VoiceRecorder::prepare() { watchAll(); }

void VoiceRecorder::setChannelId(const QString& id) {
  if (id == channelId_) return;
  // Must come before the id changes, because abort() stops the recording under the current
  // channelId_.
  if (recording_) abort();
  channelId_ = id;
  emit channelIdChanged();
}

void VoiceRecorder::sync() {
  auto* root = provider::Container::root();
  if (!root || !watch_) return;
  auto& audio = root->notifier(bl::sendAudioProvider);
  const auto state = audio.inputState();
  const bool recording = state != bl::AudioInputState::none;
  const bool cancelling = state == bl::AudioInputState::pressAndCancel;
  // The count divided by a million gives seconds, so 1500000 becomes 1.5; without a recording the
  // time returns to 0.
  const double seconds = recording ? double(audio.recordingLength().count()) / 1e6 : 0;
  if (recording != recording_ || cancelling != cancelling_) {
    // Both flags are stored before the panel or a signal can call back, so a nested sync() finds
    // nothing new to report.
    recording_ = recording;
    cancelling_ = cancelling;
    // The ticks re-read the length every 100 ms, which keeps the shown time moving between
    // provider events.
    if (recording) tick_.start();
    else tick_.stop();
    if (!channelId_.isEmpty())
      root->notifier(bl::imInputStateProvider(channelId_.toStdString()))
          .setInputType(recording ? bl::ImInputType::audio : bl::ImInputType::none);
    emit stateChanged();
  }
  if (seconds != seconds_) {
    seconds_ = seconds;
    emit secondsChanged();
  }
}

void VoiceRecorder::press(double x, double y) {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  // Subscribes the recorders before the start, so they are already listening when the state
  // changes.
  watchAll();
  root->notifier(bl::sendAudioProvider).startRecord(QPointF(x, y), channelId_.toStdString());
}

void VoiceRecorder::move(double x, double y, double width, double height) {
  auto* root = provider::Container::root();
  if (!root || !recording_) return;
  root->notifier(bl::sendAudioProvider).setHoldState(bl::voiceHoldState(x, y, width, height, kVoiceCancelMargin));
}

void VoiceRecorder::release() {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty() || !watch_) return;
  root->notifier(bl::sendAudioProvider).stopRecordingToSendAudio(channelId_.toStdString());
}

void VoiceRecorder::abort() {
  auto* root = provider::Container::root();
  if (!root || !watch_) return;
  auto& audio = root->notifier(bl::sendAudioProvider);
  // The cancel state has to be set before the stop, since the stop call is the same one release()
  // uses to send.
  audio.setHoldState(bl::AudioInputState::pressAndCancel);
  audio.stopRecordingToSendAudio(channelId_.toStdString());
}

void ImInputPanelState::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  watch_.reset();
  if (auto* root = provider::Container::root(); root && !id.isEmpty())
    watch_ = root->listen(bl::imInputStateProvider(id.toStdString()),
                          [this](const auto*, const bl::ImInputStateStruct&) { emit inputTypeChanged(); });
  emit channelIdChanged();
  // inputType() reads the provider afresh, so another channel can mean another value even without
  // a panel event.
  emit inputTypeChanged();
}

int ImInputPanelState::inputType() const {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty() || !watch_) return 0;
  return int(root->read(bl::imInputStateProvider(channelId_.toStdString())).inputType);
}

void ImInputPanelState::setInputType(int type) {
  auto* root = provider::Container::root();
  // Refuses numbers outside 0 to 3 before the cast, and an unchanged value, so a binding that
  // writes back what it read stops here.
  if (!root || channelId_.isEmpty() || type < 0 || type > 3 || type == inputType()) return;
  root->notifier(bl::imInputStateProvider(channelId_.toStdString())).setInputType(bl::ImInputType(type));
}

}  // namespace korvella::im
