// Voice messages from the composer: one recording at a time from press to release, sent as an audio message
// through the channel's message store; and which input panel each channel's composer shows.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QPointF>
#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/im/voice/audio_recorder.h"
#include "provider/src/provider.h"

namespace korvella::bl {

enum class AudioInputState { none, pressAndSend, pressAndCancel };

struct SendAudioEvent {
  AudioInputState inputState = AudioInputState::none;
  std::shared_ptr<AudioRecorder> recorder;
  bool operator==(const SendAudioEvent&) const = default;
};

inline constexpr std::chrono::seconds kMaxVoiceLength{60};
inline constexpr std::chrono::milliseconds kVoiceProgressInterval{100};

// The waveform text: one character per group of 10 samples, the group's first sample × 255 / 120.
QString audioBlurhash(const std::vector<double>& samples);
// Seconds rounded down to hundredths: 12 345 ms → 12.34.
double voiceDurationSecs(std::chrono::microseconds length);
// What a stop does with the recorded file.
enum class VoiceStopOutcome { discard, tooShort, send };
VoiceStopOutcome voiceStopOutcome(bool cancelled, std::chrono::microseconds length);
// The press becomes a cancel while the pointer is outside the control grown by `margin` on each side.
AudioInputState voiceHoldState(double x, double y, double width, double height, double margin);

// What recording reaches outside the store; unset members do nothing (permissions: granted).
struct SendAudioPorts {
  // Whether the microphone permission is granted now.
  std::function<QCoro::Task<bool>()> microphoneGranted;
  // Asks for the permission or explains a refusal; true when recording may go on.
  std::function<QCoro::Task<bool>()> checkPermission;
  // Stops a voice message that is playing.
  std::function<QCoro::Task<>()> stopPlayer;
  std::function<void(const QString& text)> warn;
};
SendAudioPorts& sendAudioPorts();

class SendAudio : public provider::Notifier<SendAudioEvent> {
 public:
  SendAudioEvent build(provider::Ref& ref) override;

  // Opens the recorder once; callers during an open share it. A failure is logged and the next call retries.
  QCoro::Task<> initRecorder();
  QCoro::Task<> startRecord(QPointF pressPosition, std::string channelId);
  QCoro::Task<> stopRecordingToSendAudio(std::string channelId);
  // Switches a running recording between send and cancel on release.
  void setHoldState(AudioInputState state);
  QString getAudioBlurhash() const { return audioBlurhash(samples_); }
  QCoro::Task<bool> checkSystemAudioPermission();
  static void deleteTempFile(const QString& path);

  AudioInputState inputState() const { return state().inputState; }
  bool recordingWanted() const;
  bool recorderReady() const;
  std::chrono::microseconds recordingLength() const { return length_; }
  QPointF pressPosition() const { return pressPosition_; }

 private:
  // What outlives the notifier while a start or stop is suspended.
  struct Life;
  static QCoro::Task<> openOnce(std::shared_ptr<AudioRecorder> recorder, std::shared_ptr<Life> life);
  void onProgress(const RecordingProgress& p, const std::string& channelId);

  std::shared_ptr<Life> life_;
  QPointF pressPosition_;
  std::chrono::microseconds length_{0};
  std::vector<double> samples_;
};

extern const provider::NotifierProvider<SendAudio> sendAudioProvider;

enum class ImInputType { none, text, image, audio };
struct ImInputStateStruct {
  ImInputType inputType = ImInputType::none;
  bool operator==(const ImInputStateStruct&) const = default;
};

class ImInputState : public provider::Notifier<ImInputStateStruct> {
 public:
  explicit ImInputState(std::string channelId) : channelId_(std::move(channelId)) {}
  ImInputStateStruct build(provider::Ref&) override { return {}; }
  void setInputType(ImInputType type) {
    mutableState().inputType = type;
    notifyListeners();
  }

 private:
  std::string channelId_;
};

extern const provider::NotifierFamily<ImInputState, std::string> imInputStateProvider;

}  // namespace korvella::bl
