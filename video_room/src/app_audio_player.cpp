/*
 * Plays voice messages, short effects and the ringtone through Qt Multimedia, and switches the
 * proximity sensor on and off. The Qt players turn signals and polled status into coroutines that
 * resolve or throw; AppAudioPlayer holds one current player per kind, built by a replaceable
 * factory or else from the Qt class. Voice and effect players are made anew for each sound, while
 * the ringtone player is loaded once and kept. Other calls can run while a method is suspended, so
 * members are emptied before a wait and late callbacks are matched by pointer. EffectRoutine makes
 * overlapping starts wait for each other.
 */
#include "video_room/src/app_audio_player.h"

#include <QtCore/QUrl>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QSoundEffect>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include <exception>
#include <stdexcept>

#include "extensions/src/logger.h"

namespace korvella::video_room {
namespace {

// A media player on the default output; the backend reports in later turns of the event loop, polled this often.
struct QtMediaOutput {
  QtMediaOutput() { player_.setAudioOutput(&output_); }
  static constexpr int kPollMs = 20;
  QMediaPlayer player_;
  QAudioOutput output_;
};

class QtVoicePlayer final : public VoicePlayer, private QtMediaOutput {
 public:
  QtVoicePlayer() {
    // The callback is looked up at each signal, so clearing onPosition silences a player that is
    // still running.
    QObject::connect(&player_, &QMediaPlayer::positionChanged, &player_, [this](qint64 ms) {
      if (onPosition) onPosition(std::chrono::milliseconds(ms));
    });
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_, [this](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia && onCompleted) onCompleted();
    });
  }

  QCoro::Task<> play(VoiceSource source) override {
    player_.setSource(QUrl::fromLocalFile(source.path));
    player_.play();
    // The backend reports start or failure on later turns of the event loop.
    for (int waited = 0; waited < kStartWaitMs; waited += kPollMs) {
      // Errors are looked at before the playback state, so a failed file throws on the next poll
      // instead of using up the whole wait.
      if (player_.error() != QMediaPlayer::NoError) throw std::runtime_error(player_.errorString().toStdString());
      if (player_.mediaStatus() == QMediaPlayer::InvalidMedia) throw std::runtime_error("unplayable voice file");
      // The end of the media counts as started too: a very short file can finish between two polls
      // and would otherwise be reported as not started.
      if (player_.playbackState() == QMediaPlayer::PlayingState || player_.mediaStatus() == QMediaPlayer::EndOfMedia)
        co_return;
      co_await QCoro::sleepFor(std::chrono::milliseconds(kPollMs));
    }
    throw std::runtime_error("voice playback did not start");
  }

  QCoro::Task<> dispose() override {
    // The callbacks go first, because stopping can move the position and emit signals that nobody
    // should hear any more.
    onPosition = nullptr;
    onCompleted = nullptr;
    player_.stop();
    player_.setSource({});
    co_return;
  }

 private:
  // At 20 ms a poll this allows 500 polls before play() throws.
  static constexpr int kStartWaitMs = 10000;
};

class QtEffectPlayer final : public EffectPlayer {
 public:
  QtEffectPlayer() {
    // One signal serves both start and end, so the end is reported only after a start was seen. It
    // also fires when stop() cuts a sound short; whoever stops a player and wants no completion
    // clears onCompleted first.
    QObject::connect(&effect_, &QSoundEffect::playingChanged, &effect_, [this] {
      if (effect_.isPlaying()) {
        started_ = true;
      } else if (started_ && onCompleted) {
        onCompleted();
      }
    });
  }

  QCoro::Task<> play(QUrl asset, double volume) override {
    effect_.setSource(asset);
    // Playing has to wait until the asset is loaded. At 20 ms a poll the limit of 5000 ms is
    // reached after 250 sleeps.
    for (int waited = 0; effect_.status() != QSoundEffect::Ready; waited += kPollMs) {
      if (effect_.status() == QSoundEffect::Error)
        throw std::runtime_error("cannot load " + asset.toString().toStdString());
      if (waited >= kStartWaitMs) throw std::runtime_error("loading the sound timed out");
      co_await QCoro::sleepFor(std::chrono::milliseconds(kPollMs));
    }
    effect_.setVolume(float(volume));
    effect_.play();
    // Waits on the remembered flag and not on isPlaying(), since a sound shorter than a poll may
    // already be over. This wait has its own 5000 ms, apart from the one for loading.
    for (int waited = 0; !started_; waited += kPollMs) {
      if (effect_.status() == QSoundEffect::Error) throw std::runtime_error("the sound cannot be played");
      if (waited >= kStartWaitMs) throw std::runtime_error("the sound did not start");
      co_await QCoro::sleepFor(std::chrono::milliseconds(kPollMs));
    }
  }

  QCoro::Task<> stop() override {
    effect_.stop();
    co_return;
  }

  void dispose() override {
    onCompleted = nullptr;
    effect_.stop();
  }

 private:
  static constexpr int kStartWaitMs = 5000;
  static constexpr int kPollMs = 20;
  QSoundEffect effect_;
  // Set at the first start and not reset, so one object serves one playback.
  bool started_ = false;
};

// The ringtone as a sound effect: the decoded PCM is kept once and played through Qt's audio output, which
// leaves the media framework (and its tens of MiB) unloaded. A stopped effect plays from its beginning.
class QtRingtonePlayer final : public RingtonePlayer {
 public:
  QtRingtonePlayer() {
    effect_.setLoopCount(QSoundEffect::Infinite);
    effect_.setVolume(1.0f);
  }
  QCoro::Task<> load(QUrl asset) override {
    effect_.setSource(asset);
    // Null is waited out like Loading, since the effect may not have begun to load yet. The loop
    // ends on Ready or Error, and the check after it tells the two apart.
    for (int waited = 0; effect_.status() == QSoundEffect::Loading || effect_.status() == QSoundEffect::Null;
         waited += kPollMs) {
      if (waited >= kLoadWaitMs) throw std::runtime_error("loading the ringtone timed out");
      co_await QCoro::sleepFor(std::chrono::milliseconds(kPollMs));
    }
    if (effect_.status() != QSoundEffect::Ready) throw std::runtime_error("unplayable ringtone");
  }
  bool isPlaying() const override { return effect_.isPlaying(); }
  QCoro::Task<> seekToStart() override { co_return; }
  QCoro::Task<> play() override {
    effect_.play();
    // Looked at once, right after the request; this does not wait for the sound to be heard.
    if (effect_.status() == QSoundEffect::Error) throw std::runtime_error("the ringtone cannot be played");
    co_return;
  }
  QCoro::Task<> stop() override {
    effect_.stop();
    co_return;
  }

 private:
  static constexpr int kLoadWaitMs = 5000;
  static constexpr int kPollMs = 20;
  QSoundEffect effect_;
};

}  // namespace

// The effect routine in progress; later effects wait until it has finished starting.
class EffectRoutine : public QObject {
  Q_OBJECT
 public:
  // The flag covers a caller that comes after finish(): the signal has already gone out and would
  // not come again. The caller must keep this object alive while it waits, which both users do
  // with a local shared pointer.
  QCoro::Task<> wait() {
    if (!done_) co_await qCoro(this, &EffectRoutine::finished);
  }
  void finish() {
    // Set before the signal, so that code resumed by it already sees the routine as done.
    done_ = true;
    emit finished();
  }
 signals:
  void finished();

 private:
  bool done_ = false;
};

AppAudioPlayer& AppAudioPlayer::instance() {
  static AppAudioPlayer* player = new AppAudioPlayer();  // lives for the whole run
  return *player;
}

// Handed out by reference so that it can be assigned. It is read whenever a player is made, so a
// new factory counts from the next voice message on.
VoicePlayerFactory& AppAudioPlayer::voicePlayerFactory() {
  static VoicePlayerFactory factory;
  return factory;
}

std::unique_ptr<VoicePlayer> AppAudioPlayer::makePlayer() const {
  if (const auto& f = voicePlayerFactory()) return f();
  return std::make_unique<QtVoicePlayer>();
}

EffectPlayerFactory& AppAudioPlayer::effectPlayerFactory() {
  static EffectPlayerFactory factory;
  return factory;
}

// For example, "assets/audio/join_room.wav" becomes "qrc:/korvella/assets/audio/join_room.wav".
QUrl AppAudioPlayer::assetUrl(const QString& assetPath) { return QUrl(QStringLiteral("qrc:/korvella/") + assetPath); }

// Lets one effect start at a time. The loop reads effectRoutine_ again after each wait, because of
// several waiters woken together the first one installs its own routine and the rest have to wait
// for that one.
QCoro::Task<> AppAudioPlayer::playSfx(QString assetPath) {
  while (std::shared_ptr<EffectRoutine> running = effectRoutine_) co_await running->wait();
  auto routine = std::make_shared<EffectRoutine>();
  effectRoutine_ = routine;
  std::exception_ptr failure;
  try {
    co_await playSfxInner(assetPath);
  } catch (...) {
    // Kept until the gate is open again; leaving at once would block every later effect on a
    // routine that never finishes.
    failure = std::current_exception();
  }
  // Cleared before finish(): a woken waiter reads this member again, and if it found the finished
  // routine it could spin on a wait that returns at once.
  if (effectRoutine_ == routine) effectRoutine_.reset();
  routine->finish();
  if (failure) std::rethrow_exception(failure);
}

// The path is taken by value because it is used again after suspensions, when a caller's string
// may be gone.
QCoro::Task<> AppAudioPlayer::playSfxInner(QString assetPath) {
  log::info("playSfx: assetPath=" + assetPath.toStdString());
  std::shared_ptr<EffectPlayer> player;
  try {
    // Taken out of the member before the wait, so nothing else finds the player that is being
    // stopped. Its completion is cleared first, since stopping it would report an end.
    if (std::shared_ptr<EffectPlayer> previous = std::exchange(effectPlayer_, nullptr)) {
      previous->onCompleted = nullptr;
      co_await previous->stop();
      previous->dispose();
    }
    if (const auto& f = effectPlayerFactory())
      player = f();
    else
      player = std::make_unique<QtEffectPlayer>();
    effectPlayer_ = player;
    // Only compared, never dereferenced. A shared pointer captured in the player's own callback
    // would make the player keep itself alive.
    EffectPlayer* raw = player.get();
    player->onCompleted = [this, raw] {
      // Not from inside the player's own notification: dropping it there would destroy what is running.
      QMetaObject::invokeMethod(
          this,
          [this, raw] {
            // By the time this queued call runs, another effect may have taken the place; that one
            // must not be dropped for the end of the old one.
            if (effectPlayer_.get() != raw) return;
            std::shared_ptr<EffectPlayer> ended = std::exchange(effectPlayer_, nullptr);
            ended->onCompleted = nullptr;
            ended->dispose();
          },
          Qt::QueuedConnection);
    };
    co_await player->play(assetUrl(assetPath), kEffectVolume);
    // Reached only when play() resolved, so an effect that failed to start sends no signal.
    emit sfxStarted(assetPath);
  } catch (const std::exception& e) {
    log::error(std::string("playSfx error: ") + e.what() + ", assetPath=" + assetPath.toStdString());
    if (player) {
      // A failed start leaves no player behind. The member is reset only if it still holds this
      // one. If dispose() throws here, the exception reaches playSfx(), which releases the waiting
      // effects before raising it.
      player->onCompleted = nullptr;
      if (effectPlayer_ == player) effectPlayer_.reset();
      player->dispose();
    }
  }
}

QCoro::Task<> AppAudioPlayer::play(std::function<void()> onComplete, std::function<void(int64_t)> onPosition,
                                   VoiceSource source) {
  // Moving from the shared pointer leaves the member null. The replaced message is silenced at
  // once, so its onComplete will not run.
  if (auto previous = std::move(voicePlayer_)) {
    previous->onPosition = nullptr;
    previous->onCompleted = nullptr;
    // Not waited for; the player lives until its disposal is done.
    [](std::shared_ptr<VoicePlayer> p) -> QCoro::Task<> { co_await p->dispose(); }(std::move(previous));
  }
  std::shared_ptr<VoicePlayer> player = makePlayer();
  // Stored before playback is confirmed, so a stop() during the start finds this player. The local
  // pointer keeps it alive until play() returns, even if the member is emptied meanwhile.
  voicePlayer_ = player;
  VoicePlayer* raw = player.get();
  player->onPosition = [onPosition = std::move(onPosition)](std::chrono::milliseconds ms) {
    if (onPosition) onPosition(ms.count());
  };
  player->onCompleted = [this, raw, onComplete = std::move(onComplete)]() {
    // Everything is passed as parameters, which live in the coroutine frame. Captures would live
    // in the callback itself, and stop() clears that callback.
    [](AppAudioPlayer* self, VoicePlayer* ended, std::function<void()> done) -> QCoro::Task<> {
      // An end reported by a player that is no longer the current one is ignored, together with
      // its onComplete.
      if (self->voicePlayer_.get() != ended) co_return;
      co_await self->stop(false);
      // Runs after the stop, so the callback finds the voice slot free and can start the next
      // message.
      if (done) done();
    }(this, raw, onComplete);
  };
  co_await player->play(std::move(source));
}

QCoro::Task<> AppAudioPlayer::stop(bool shouldSendEvent) {
  // Emptied before anything else, so a second stop() during the disposal finds nothing to do. With
  // no player there is no event either, whatever `shouldSendEvent` says.
  std::shared_ptr<VoicePlayer> player = std::move(voicePlayer_);
  if (!player) co_return;
  player->onPosition = nullptr;
  player->onCompleted = nullptr;
  // Sent after the member is emptied, so a listener that asks hasVoicePlayer() gets false.
  if (shouldSendEvent) emit audioStateEvent();
  try {
    co_await player->dispose();
  } catch (const std::exception& e) {
    log::error(std::string("AppAudioPlayer dispose failed: ") + e.what());
  }
}

RingtonePlayerFactory& AppAudioPlayer::ringtonePlayerFactory() {
  static RingtonePlayerFactory factory;
  return factory;
}

// Makes sure the ringtone player is loaded, once for all callers. The first caller does the work
// and the others wait on ringtoneSetup_. A failure is logged and leaves ringtonePlayer_ null, so
// callers must check it afterwards.
QCoro::Task<> AppAudioPlayer::initAvAudioPlayer() {
  while (!ringtonePlayer_) {
    if (std::shared_ptr<EffectRoutine> running = ringtoneSetup_) {
      co_await running->wait();
      if (!ringtonePlayer_) co_return;  // that set-up failed; the next start retries
      break;
    }
    auto setup = std::make_shared<EffectRoutine>();
    ringtoneSetup_ = setup;
    std::shared_ptr<RingtonePlayer> player;
    try {
      if (const auto& f = ringtonePlayerFactory())
        player = f();
      else
        player = std::make_unique<QtRingtonePlayer>();
      log::info("initAvAudioPlayer: setting asset");
      co_await player->load(assetUrl(kRingtone));
      // Published only after loading succeeded; until then hasRingtonePlayer() stays false and
      // avAudioStop() has no player to stop.
      ringtonePlayer_ = player;
    } catch (const std::exception& e) {
      log::error(std::string("initAvAudioPlayer error: ") + e.what());
    }
    if (ringtoneSetup_ == setup) ringtoneSetup_.reset();
    setup->finish();
    co_return;
  }
}

QCoro::Task<> AppAudioPlayer::avAudioPlay() {
  log::info("avAudioPlay: requested");
  // Raised before the set-up is awaited. If avAudioStop() lowers it during loading, the check
  // after the wait ends this call without a sound.
  shouldPlayAvAudio_ = true;
  try {
    co_await initAvAudioPlayer();
    if (!shouldPlayAvAudio_) {
      log::info("avAudioPlay: canceled (_shouldPlayAvAudio became false)");
      co_return;
    }
    // A copy of its own keeps the player alive over the waits below.
    std::shared_ptr<RingtonePlayer> player = ringtonePlayer_;
    if (!player) co_return;
    if (player->isPlaying()) {
      log::info("avAudioPlay: already playing");
      co_return;
    }
    co_await player->seekToStart();
    // Not waited for: a later failure is only logged.
    [](std::shared_ptr<RingtonePlayer> p) -> QCoro::Task<> {
      // Needs its own catch because the task is dropped: the outer one would not see a failure
      // that comes after a suspension.
      try {
        co_await p->play();
      } catch (const std::exception& e) {
        log::error(std::string("avAudioPlay async play error: ") + e.what());
      }
    }(player);
  } catch (const std::exception& e) {
    log::error(std::string("avAudioPlay error: ") + e.what());
  }
}

QCoro::Task<> AppAudioPlayer::avAudioStop() {
  log::info("avAudioStop: requested");
  // Lowered even when no player exists yet, which is how a stop reaches a start that is still
  // loading.
  shouldPlayAvAudio_ = false;
  try {
    if (std::shared_ptr<RingtonePlayer> player = ringtonePlayer_) co_await player->stop();
  } catch (const std::exception& e) {
    log::error(std::string("avAudioStop error: ") + e.what());
  }
}

namespace {

// The default sensor. It lets callers run the same steps on a machine without one.
class AbsentProximitySensor final : public ProximitySensor {
 public:
  QCoro::Task<> enable() override { co_return; }
  QCoro::Task<> disable() override { co_return; }
};

// A step nobody waits for, whose failure does not matter.
void ignoreSensorFailure(QCoro::Task<> task) {
  // The task is handed over as a parameter so that it lives in the coroutine frame until it is
  // done.
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (...) {
    }
  }(std::move(task));
}

}  // namespace

std::shared_ptr<ProximitySensor>& AppAudioPlayer::proximitySensor() {
  static std::shared_ptr<ProximitySensor> sensor = std::make_shared<AbsentProximitySensor>();
  return sensor;
}

// Ends an earlier listening first, so at most one sensor is remembered at a time. A null sensor
// ends the call here.
QCoro::Task<> AppAudioPlayer::startProximitySensorListener(std::function<void(bool near)> onEvent) {
  cancelProximitySensorListener();
  std::shared_ptr<ProximitySensor> sensor = proximitySensor();
  if (!sensor) co_return;
  try {
    co_await sensor->enable();
  } catch (...) {
  }
  sensor->onEvent = onEvent ? std::move(onEvent) : [](bool) {};
  // Remembers the very sensor that was enabled, so cancelling reaches it even if proximitySensor()
  // has been given another one since.
  proximityListened_ = std::move(sensor);
}

void AppAudioPlayer::cancelProximitySensorListener() {
  std::shared_ptr<ProximitySensor> sensor = std::move(proximityListened_);
  // Without an active listening the current sensor is switched off anyway, so cancelling twice or
  // without a start is allowed.
  if (!sensor) sensor = proximitySensor();
  if (!sensor) return;
  sensor->onEvent = nullptr;
  try {
    ignoreSensorFailure(sensor->disable());
  } catch (...) {  // a sensor that fails before its step even starts
  }
}

}  // namespace korvella::video_room

#include "app_audio_player.moc"
