#include "video_room/src/app_audio_player.h"

#include <QtCore/QUrl>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

#include "extensions/src/logger.h"

namespace korvella::video_room {
namespace {

class QtVoicePlayer final : public VoicePlayer {
 public:
  QtVoicePlayer() {
    player_.setAudioOutput(&output_);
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
      if (player_.error() != QMediaPlayer::NoError) throw std::runtime_error(player_.errorString().toStdString());
      if (player_.mediaStatus() == QMediaPlayer::InvalidMedia) throw std::runtime_error("unplayable voice file");
      if (player_.playbackState() == QMediaPlayer::PlayingState || player_.mediaStatus() == QMediaPlayer::EndOfMedia)
        co_return;
      co_await QCoro::sleepFor(std::chrono::milliseconds(kPollMs));
    }
    throw std::runtime_error("voice playback did not start");
  }

  QCoro::Task<> dispose() override {
    onPosition = nullptr;
    onCompleted = nullptr;
    player_.stop();
    player_.setSource({});
    co_return;
  }

 private:
  static constexpr int kStartWaitMs = 10000;
  static constexpr int kPollMs = 20;
  QMediaPlayer player_;
  QAudioOutput output_;
};

}  // namespace

AppAudioPlayer& AppAudioPlayer::instance() {
  static AppAudioPlayer* player = new AppAudioPlayer();  // lives for the whole run
  return *player;
}

VoicePlayerFactory& AppAudioPlayer::voicePlayerFactory() {
  static VoicePlayerFactory factory;
  return factory;
}

std::unique_ptr<VoicePlayer> AppAudioPlayer::makePlayer() const {
  if (const auto& f = voicePlayerFactory()) return f();
  return std::make_unique<QtVoicePlayer>();
}

QCoro::Task<> AppAudioPlayer::play(std::function<void()> onComplete, std::function<void(int64_t)> onPosition,
                                   VoiceSource source) {
  if (auto previous = std::move(voicePlayer_)) {
    previous->onPosition = nullptr;
    previous->onCompleted = nullptr;
    // Not waited for; the player lives until its disposal is done.
    [](std::shared_ptr<VoicePlayer> p) -> QCoro::Task<> { co_await p->dispose(); }(std::move(previous));
  }
  std::shared_ptr<VoicePlayer> player = makePlayer();
  voicePlayer_ = player;
  VoicePlayer* raw = player.get();
  player->onPosition = [onPosition = std::move(onPosition)](std::chrono::milliseconds ms) {
    if (onPosition) onPosition(ms.count());
  };
  player->onCompleted = [this, raw, onComplete = std::move(onComplete)]() {
    [](AppAudioPlayer* self, VoicePlayer* ended, std::function<void()> done) -> QCoro::Task<> {
      if (self->voicePlayer_.get() != ended) co_return;
      co_await self->stop(false);
      if (done) done();
    }(this, raw, onComplete);
  };
  co_await player->play(std::move(source));
}

QCoro::Task<> AppAudioPlayer::stop(bool shouldSendEvent) {
  std::shared_ptr<VoicePlayer> player = std::move(voicePlayer_);
  if (!player) co_return;
  player->onPosition = nullptr;
  player->onCompleted = nullptr;
  if (shouldSendEvent) emit audioStateEvent();
  try {
    co_await player->dispose();
  } catch (const std::exception& e) {
    log::error(std::string("AppAudioPlayer dispose failed: ") + e.what());
  }
}

}  // namespace korvella::video_room
