// The one audio player of the process. Its voice part plays one local file
// at a time for the message list, reporting the position and the end; a new
// voice message replaces the one before. Its effect part plays the short
// sounds of the call room (someone joined or left), one at a time, on a
// player of its own so that effects and voice messages never cut each other.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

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

// One playback of one sound asset. `play` resolves once playback runs and
// throws when the asset cannot be played; `onCompleted` comes at its end.
class EffectPlayer {
 public:
  virtual ~EffectPlayer() = default;
  virtual QCoro::Task<> play(QUrl asset, double volume) = 0;
  virtual QCoro::Task<> stop() = 0;
  virtual void dispose() = 0;
  std::function<void()> onCompleted;
};

using EffectPlayerFactory = std::function<std::unique_ptr<EffectPlayer>()>;

// The ringtone's player: loads the asset to repeat at full volume, then
// plays, stops and rewinds it as often as calls ring.
class RingtonePlayer {
 public:
  virtual ~RingtonePlayer() = default;
  virtual QCoro::Task<> load(QUrl asset) = 0;
  virtual bool isPlaying() const = 0;
  virtual QCoro::Task<> seekToStart() = 0;
  virtual QCoro::Task<> play() = 0;
  virtual QCoro::Task<> stop() = 0;
};

using RingtonePlayerFactory = std::function<std::unique_ptr<RingtonePlayer>()>;

// The proximity sensor, kept on while call audio plays on the earpiece. `onEvent` gets each reading (true:
// something is near). The desktop has none: enabling does nothing and no reading comes.
class ProximitySensor {
 public:
  virtual ~ProximitySensor() = default;
  virtual QCoro::Task<> enable() = 0;
  virtual QCoro::Task<> disable() = 0;
  std::function<void(bool near)> onEvent;
};

class EffectRoutine;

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

  static inline const QString kJoinRoomSound = QStringLiteral("assets/audio/join_room.wav");
  static inline const QString kLeaveRoomSound = QStringLiteral("assets/audio/leave_room.wav");
  static constexpr double kEffectVolume = 0.7;

  // Empty: Qt Multimedia's sound effect on the default output device.
  static EffectPlayerFactory& effectPlayerFactory();
  // Where an asset path such as kJoinRoomSound is found: the sounds are built into the program.
  static QUrl assetUrl(const QString& assetPath);

  QCoro::Task<> playJoinRoom() { return playSfx(kJoinRoomSound); }
  QCoro::Task<> playLeaveRoom() { return playSfx(kLeaveRoomSound); }
  // Waits for an effect still starting, then ends the previous effect and plays `assetPath`. Failures are
  // logged, not raised, except a failure to clean up after one.
  QCoro::Task<> playSfx(QString assetPath);

  bool hasEffectPlayer() const { return effectPlayer_ != nullptr; }

  static inline const QString kRingtone = QStringLiteral("assets/audio/av_call.wav");
  // Empty: Qt's sound effect on the default output device.
  static RingtonePlayerFactory& ringtonePlayerFactory();
  // Starts the ringtone from its beginning unless it already rings; a stop
  // that comes while the player is still being set up wins.
  QCoro::Task<> avAudioPlay();
  // The player stays for the next ringtone.
  QCoro::Task<> avAudioStop();
  bool hasRingtonePlayer() const { return ringtonePlayer_ != nullptr; }
  bool isRinging() const { return ringtonePlayer_ && ringtonePlayer_->isPlaying(); }

  // Null: the desktop's absent sensor.
  static std::shared_ptr<ProximitySensor>& proximitySensor();
  // Listens to the sensor with `onEvent` (none: only keeps it on); a failure to enable it is ignored.
  QCoro::Task<> startProximitySensorListener(std::function<void(bool near)> onEvent = {});
  void cancelProximitySensorListener();

 signals:
  void audioStateEvent();
  // Each effect once it plays.
  void sfxStarted(const QString& assetPath);

 private:
  AppAudioPlayer() = default;
  std::unique_ptr<VoicePlayer> makePlayer() const;
  QCoro::Task<> playSfxInner(QString assetPath);

  std::shared_ptr<VoicePlayer> voicePlayer_;
  std::shared_ptr<EffectPlayer> effectPlayer_;
  std::shared_ptr<EffectRoutine> effectRoutine_;
  QCoro::Task<> initAvAudioPlayer();
  std::shared_ptr<RingtonePlayer> ringtonePlayer_;
  std::shared_ptr<EffectRoutine> ringtoneSetup_;  // the one set-up all starts share
  bool shouldPlayAvAudio_ = false;
  std::shared_ptr<ProximitySensor> proximityListened_;
};

}  // namespace korvella::video_room
