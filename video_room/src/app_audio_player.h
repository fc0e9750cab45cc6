// The one audio player of the process. Its voice part plays one local file
// at a time for the message list, reporting the position and the end; a new
// voice message replaces the one before.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QtCore/QObject>
#include <QtCore/QString>

#include <qcoro/qcorotask.h>

namespace korvella::video_room {

// A local file and its media type.
struct VoiceSource {
  QString path;
  QString contentType;
};

// One playback of one file. `play` resolves once playback runs and throws
// when the file cannot be played; the callbacks come on the UI thread.
class VoicePlayer {
 public:
  virtual ~VoicePlayer() = default;
  virtual QCoro::Task<> play(VoiceSource source) = 0;
  virtual QCoro::Task<> dispose() = 0;
  std::function<void(std::chrono::milliseconds position)> onPosition;
  std::function<void()> onCompleted;
};

using VoicePlayerFactory = std::function<std::unique_ptr<VoicePlayer>()>;

class AppAudioPlayer : public QObject {
  Q_OBJECT
 public:
  static AppAudioPlayer& instance();

  // Empty: Qt Multimedia on the default output device.
  static VoicePlayerFactory& voicePlayerFactory();

  // Replaces the current voice player by a new one playing `source`. At the
  // end the player is stopped without an event, then `onComplete` runs.
  QCoro::Task<> play(std::function<void()> onComplete, std::function<void(int64_t milliseconds)> onPosition,
                     VoiceSource source);
  // Drops the voice player; with `shouldSendEvent` tells the listeners that
  // a voice message was stopped for someone else's sake.
  QCoro::Task<> stop(bool shouldSendEvent = true);

  bool hasVoicePlayer() const { return voicePlayer_ != nullptr; }

 signals:
  void audioStateEvent();

 private:
  AppAudioPlayer() = default;
  std::unique_ptr<VoicePlayer> makePlayer() const;

  std::shared_ptr<VoicePlayer> voicePlayer_;
};

}  // namespace korvella::video_room
