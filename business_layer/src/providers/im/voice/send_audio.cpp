/*
 * Turns a press into a recorded and sent voice message. build() makes the recorder and opens it in
 * the background; startRecord() records to a temporary file, progress reports fill the samples and
 * the length, and stopRecordingToSendAudio() discards the file or sends it as an attachment. A
 * release or disposal can overtake these coroutines while they wait, so they hold on to a shared
 * Life record and test it before they go on. Reaching the length limit stops a recording through
 * the same path as a release.
 */
#include "business_layer/src/providers/im/voice/send_audio.h"

#include <cmath>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFuture>
#include <QtCore/QPromise>
#include <QtCore/QUuid>

#include <qcoro/qcorofuture.h>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/im/send/slow_mode.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

// Held by shared pointer in the coroutines and callbacks, so it can still be read after the
// notifier is gone. alive turns false on disposal, wanted tells whether the press still stands,
// open whether the recorder is open.
struct SendAudio::Life {
  bool alive = true;
  bool wanted = false;
  bool open = false;
  // Set while an open runs; callers that come meanwhile wait for its end.
  std::shared_ptr<QPromise<void>> opening;
  QFuture<void> opened;
};

QString audioBlurhash(const std::vector<double>& samples) {
  QString out;
  // Keeps one sample in ten and maps 0 to 120 onto a character of 0 to 255, cutting off the
  // fraction: 60 gives 127 and 120 gives 255.
  for (size_t i = 0; i < samples.size(); i += 10) out.append(QChar(char16_t(int(samples[i] * 255 / 120))));
  return out;
}

double voiceDurationSecs(std::chrono::microseconds length) {
  const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(length).count();
  // Cuts to hundredths instead of rounding: 2,345,678 µs is 2345 ms, then 234, then 2.34 s.
  return double(ms / 10) / 100;
}

// Cancelling wins over the length, so a short cancelled recording brings no warning. Exactly one
// second is long enough to send.
VoiceStopOutcome voiceStopOutcome(bool cancelled, std::chrono::microseconds length) {
  if (cancelled) return VoiceStopOutcome::discard;
  if (length < std::chrono::seconds(1)) return VoiceStopOutcome::tooShort;
  return VoiceStopOutcome::send;
}

AudioInputState voiceHoldState(double x, double y, double width, double height, double margin) {
  // The edges belong to the inside: with a width of 40 and a margin of 10, x = 50 still sends and
  // x = 51 cancels.
  const bool inside = x >= -margin && y >= -margin && x <= width + margin && y <= height + margin;
  return inside ? AudioInputState::pressAndSend : AudioInputState::pressAndCancel;
}

SendAudioPorts& sendAudioPorts() {
  static SendAudioPorts ports;
  return ports;
}

bool SendAudio::recordingWanted() const { return life_ && life_->wanted; }
bool SendAudio::recorderReady() const { return life_ && life_->open; }

SendAudioEvent SendAudio::build(provider::Ref& ref) {
  life_ = std::make_shared<Life>();
  std::shared_ptr<AudioRecorder> recorder = makeAudioRecorder();
  ref.onDispose([life = life_, recorder] {
    life->alive = false;
    life->wanted = false;
    recorder->onProgress = nullptr;
    if (!life->open) return;  // an open still running closes it when it ends
    life->open = false;
    // The recorder is passed as a parameter and not captured, since a coroutine keeps its
    // parameters until it ends while the closure is gone after this statement.
    [](std::shared_ptr<AudioRecorder> r) -> QCoro::Task<> {
      try {
        co_await r->close();
      } catch (...) {
      }
    }(recorder);
  });
  // Not awaited: the open goes on in the background, and a press that comes earlier waits for it
  // through openOnce.
  openOnce(recorder, life_);
  return {AudioInputState::none, recorder};
}

QCoro::Task<> SendAudio::openOnce(std::shared_ptr<AudioRecorder> recorder, std::shared_ptr<Life> life) {
  if (life->open) co_return;
  if (life->opening) {
    // The future says only that the running open has ended, not that it worked; callers read
    // life->open for the result.
    QFuture<void> done = life->opened;
    co_await done;
    co_return;
  }
  life->opening = std::make_shared<QPromise<void>>();
  life->opening->start();
  life->opened = life->opening->future();
  try {
    co_await recorder->open();
    recorder->setProgressInterval(kVoiceProgressInterval);
    life->open = true;
  } catch (const std::exception& e) {
    log::warning(std::string("initRecorder error: ") + e.what());
  }
  // Done on failure as well, so waiters are released, and cleared first so that a later call can
  // start a new open.
  std::exchange(life->opening, nullptr)->finish();
  // Disposal came during the open and left the closing to this point.
  if (life->open && !life->alive) {
    life->open = false;
    try {
      co_await recorder->close();
    } catch (...) {
    }
  }
}

QCoro::Task<> SendAudio::initRecorder() { return openOnce(state().recorder, life_); }

void SendAudio::deleteTempFile(const QString& path) {
  if (!path.isEmpty() && QFileInfo::exists(path)) QFile::remove(path);
}

QCoro::Task<bool> SendAudio::checkSystemAudioPermission() {
  if (!sendAudioPorts().checkPermission) co_return true;
  co_return co_await sendAudioPorts().checkPermission();
}

namespace {
QCoro::Task<bool> microphoneGranted() {
  if (!sendAudioPorts().microphoneGranted) co_return true;
  co_return co_await sendAudioPorts().microphoneGranted();
}
}  // namespace

QCoro::Task<> SendAudio::startRecord(QPointF pressPosition, std::string channelId) {
  auto life = life_;
  // One recording at a time: a second press (another composer) leaves the running one alone.
  if (state().inputState != AudioInputState::none) co_return;
  // Set ahead of the first wait, so a release during the waits below can take it back.
  life->wanted = true;
  pressPosition_ = pressPosition;
  if (sendAudioPorts().stopPlayer) co_await sendAudioPorts().stopPlayer();
  if (!life->alive) co_return;
  const bool granted = co_await microphoneGranted();
  if (!life->alive) co_return;
  if (!granted) {
    life->wanted = false;
    co_await checkSystemAudioPermission();
    co_return;
  }
  std::shared_ptr<AudioRecorder> recorder = state().recorder;
  if (!life->open) co_await openOnce(recorder, life);
  if (!life->alive || !life->wanted) co_return;
  if (!life->open) {
    // Nothing to record with; the next press tries to open it again.
    life->wanted = false;
    co_return;
  }
  // A release before the first report leaves the length at 0, which counts as too short.
  length_ = std::chrono::microseconds(0);
  samples_.clear();
  const QString folder = voiceRecordFolder();
  if (folder.isEmpty()) {
    log::warning("startRecorder failed: no folder for recordings");
    life->wanted = false;
    co_return;
  }
  const QString path =
      QDir(folder).filePath(QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".mp4"));
  RecordSettings settings;
  if (const int rate = recorder->sampleRate(); rate > 0) settings.sampleRate = rate;
  try {
    co_await recorder->start(path, settings);
  } catch (const std::exception& e) {
    log::warning(std::string("startRecorder failed: ") + e.what());
    life->wanted = false;
    co_return;
  }
  if (!life->alive || !life->wanted) {
    // Released (or gone) while the recorder was starting.
    std::optional<QString> file;
    try {
      file = co_await recorder->stop();
    } catch (...) {
    }
    // stop() may fail or name no file; then the path asked for is removed instead.
    deleteTempFile(file.value_or(path));
    co_return;
  }
  setState({AudioInputState::pressAndSend, recorder});
  // Life is tested before this is used, because the recorder can outlive the notifier.
  recorder->onProgress = [this, life, channelId](const RecordingProgress& p) {
    if (life->alive) onProgress(p, channelId);
  };
}

void SendAudio::onProgress(const RecordingProgress& p, const std::string& channelId) {
  // A report without a loudness counts as silence, which keeps one sample per report.
  samples_.push_back(p.decibels.value_or(0));
  length_ = p.duration;
  if (length_ >= kMaxVoiceLength && state().inputState != AudioInputState::none) {
    setStateForced(state());
    stopRecordingToSendAudio(channelId);
  }
}

void SendAudio::setHoldState(AudioInputState next) {
  const AudioInputState now = state().inputState;
  // Moves only between the two pressed states; starting and ending are left to the other methods,
  // so a late pointer move cannot revive a finished recording.
  if (now == AudioInputState::none || next == AudioInputState::none || now == next) return;
  setState({next, state().recorder});
}

QCoro::Task<> SendAudio::stopRecordingToSendAudio(std::string channelId) {
  auto life = life_;
  if (state().inputState == AudioInputState::none) {
    // A release before the recorder started: the start sees it and discards the recording.
    life->wanted = false;
    co_return;
  }
  if (!life->wanted) co_return;
  life->wanted = false;
  // Read before the state goes back to none, which would lose whether the hold had moved outside.
  const bool cancelled = state().inputState == AudioInputState::pressAndCancel;
  std::shared_ptr<AudioRecorder> recorder = state().recorder;
  setState({AudioInputState::none, recorder});
  recorder->onProgress = nullptr;
  const bool granted = co_await microphoneGranted();
  std::optional<QString> path;
  try {
    path = co_await recorder->stop();
  } catch (const std::exception& e) {
    log::warning(std::string("stopRecorder failed: ") + e.what());
  }
  if (!path) co_return;
  // Without the permission nothing is sent, and the recording is not kept either.
  if (!granted || !life->alive) {
    deleteTempFile(*path);
    co_return;
  }
  switch (voiceStopOutcome(cancelled, length_)) {
    case VoiceStopOutcome::discard:
      deleteTempFile(*path);
      co_return;
    case VoiceStopOutcome::tooShort:
      if (sendAudioPorts().warn) sendAudioPorts().warn(l10n::tr().voiceRecordTooShort());
      deleteTempFile(*path);
      co_return;
    case VoiceStopOutcome::send:
      break;
  }
  auto a = std::make_shared<models::AttachmentStruct>();
  a->id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  a->contentType = "audio/mp4";
  a->size = QFileInfo(*path).size();
  a->blurHash = getAudioBlurhash().toStdString();
  a->durationSecs = voiceDurationSecs(length_);
  a->localFile = *path;
  a->uploadCancelToken = std::make_shared<models::UploadCancelToken>();
  SendMessageArgs args;
  args.attachments = std::vector<models::AttachmentPtr>{a};
  args.messageType = models::MessageType::audio;
  provider::Container& container = ref().container();
  // The task starts at once and catches standard exceptions itself, so the jump and the
  // bookkeeping below do not wait for the send to end, and such a failure is logged instead of
  // raised.
  auto sending = [](provider::Container& c, std::string id, SendMessageArgs args) -> QCoro::Task<> {
    try {
      co_await sendMessage(c, id, std::string(), std::move(args));
    } catch (const std::exception& e) {
      log::warning(std::string("Sending a voice message failed: ") + e.what());
    }
  }(container, channelId, std::move(args));
  GlobalEventRequestJumpToMessageId jump;
  jump.channelId = channelId;
  GlobalEvents::instance().fire(std::move(jump));
  samples_.clear();
  saveLastSendMessageTime(channelId);
  // Awaited last, so this method ends only when the send has ended.
  co_await std::move(sending);
}

const provider::NotifierProvider<SendAudio> sendAudioProvider{QStringLiteral("sendAudioProvider")};
const provider::NotifierFamily<ImInputState, std::string> imInputStateProvider{
    QStringLiteral("imInputStateProvider")};

}  // namespace korvella::bl
