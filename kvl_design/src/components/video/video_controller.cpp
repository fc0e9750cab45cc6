/*
 * Wraps a media player for QML, with the playback rules and the display wake lock beside it.
 * Setting a source just records it; initialize() or play() hands it to the player, and loading_
 * marks that this has happened. The getters read the player directly and report zero or false
 * while loading_ is unset, except for playing and volume. Status changes arrive in onStatus(),
 * which starts a waiting play and announces initialization. VideoRules converts milliseconds to
 * the microseconds of the video functions and back.
 */
#include "kvl_design/src/components/video/video_controller.h"

#include <QtCore/QSize>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaMetaData>
#include <QtMultimedia/QMediaPlayer>

#include "kvl_design/src/components/viewer/video_rules.h"

namespace korvella::design {

namespace {
using video::Micros;
// The cast drops what is finer than a microsecond: 1.5 ms becomes 1500, and ms() turns that back
// into 1.5.
Micros us(double ms) { return Micros((long long)(ms * 1000.0)); }
double ms(Micros d) { return double(d.count()) / 1000.0; }
video::VideoValue value(double positionMs, double durationMs, bool initialized) {
  video::VideoValue v;
  v.position = us(positionMs);
  v.duration = us(durationMs);
  v.initialized = initialized;
  return v;
}
// A function-local static is built on first use, so a factory can be set during start-up whatever
// the order of static initialisation.
VideoWakeLock::Factory& wakeLockFactory() {
  static VideoWakeLock::Factory factory;
  return factory;
}
}  // namespace

// KvlVideoController

KvlVideoController::KvlVideoController(QObject* parent)
    : QObject(parent), player_(new QMediaPlayer(this)), audio_(new QAudioOutput(this)) {
  player_->setAudioOutput(audio_);
  connect(player_, &QMediaPlayer::positionChanged, this, &KvlVideoController::valueChanged);
  connect(player_, &QMediaPlayer::durationChanged, this, &KvlVideoController::valueChanged);
  connect(player_, &QMediaPlayer::playbackStateChanged, this, &KvlVideoController::valueChanged);
  connect(player_, &QMediaPlayer::metaDataChanged, this, &KvlVideoController::valueChanged);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, &KvlVideoController::onStatus);
  connect(audio_, &QAudioOutput::volumeChanged, this, &KvlVideoController::valueChanged);
  connect(audio_, &QAudioOutput::mutedChanged, this, &KvlVideoController::valueChanged);
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
    error_ = text;
    // A play that was waiting for the load is dropped, so a later status change does not start it.
    playWhenLoaded_ = false;
    emit valueChanged();
  });
}

KvlVideoController::~KvlVideoController() {
  // The output may go first; the player must not keep drawing into it.
  player_->setVideoOutput(nullptr);
}

void KvlVideoController::setSource(const QUrl& source) {
  if (source == source_) return;
  source_ = source;
  if (loading_) {
    // Cleared before the player is unloaded, because stop() and setSource() can emit signals at
    // once and listeners must already read zero and false for the old media.
    loading_ = false;
    playWhenLoaded_ = false;
    player_->stop();
    player_->setSource(QUrl());
  }
  emit sourceChanged();
  emit valueChanged();
  // onStatus() may have run during the unload and announced the change already; the flag prevents
  // a second signal.
  if (wasInitialized_) {
    wasInitialized_ = false;
    emit initializedChanged();
  }
}

void KvlVideoController::setVideoOutput(QObject* output) {
  if (output == output_) return;
  output_ = output;
  player_->setVideoOutput(output);
  emit videoOutputChanged();
}

double KvlVideoController::duration() const { return loading_ ? double(player_->duration()) : 0; }
double KvlVideoController::position() const { return loading_ ? double(player_->position()) : 0; }
bool KvlVideoController::playing() const { return player_->playbackState() == QMediaPlayer::PlayingState; }
// Overlaps with initialized(): media that is buffering or stalled after loading counts as both.
// LoadingMedia counts as buffering alone.
bool KvlVideoController::buffering() const {
  const auto s = player_->mediaStatus();
  return loading_ && (s == QMediaPlayer::LoadingMedia || s == QMediaPlayer::BufferingMedia || s == QMediaPlayer::StalledMedia);
}
bool KvlVideoController::initialized() const {
  if (!loading_) return false;
  switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::EndOfMedia:
      return true;
    default:
      return false;
  }
}
bool KvlVideoController::endOfMedia() const { return loading_ && player_->mediaStatus() == QMediaPlayer::EndOfMedia; }
double KvlVideoController::volume() const { return audio_->volume(); }
int KvlVideoController::videoWidth() const {
  // While the media reports no resolution, the missing value converts to an invalid QSize, whose
  // width and height are -1.
  return loading_ ? player_->metaData().value(QMediaMetaData::Resolution).toSize().width() : 0;
}
int KvlVideoController::videoHeight() const {
  return loading_ ? player_->metaData().value(QMediaMetaData::Resolution).toSize().height() : 0;
}
// QUrl keeps the scheme in lower case, so an exact comparison is enough.
bool KvlVideoController::networkSource() const {
  const QString scheme = source_.scheme();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void KvlVideoController::initialize() {
  if (loading_ || source_.isEmpty()) return;
  // Set before the source goes to the player, since a status signal sent from within setSource()
  // is judged by initialized(), which is false without it. It also makes a second call do nothing.
  loading_ = true;
  error_.clear();
  player_->setSource(source_);
  emit valueChanged();
}

void KvlVideoController::play() {
  if (source_.isEmpty()) return;
  if (!initialized()) {
    // Set before initialize(), because the status may change inside that call. If a load is
    // already running, initialize() returns at once and the flag waits for onStatus().
    playWhenLoaded_ = true;
    initialize();
    return;
  }
  player_->play();
}

void KvlVideoController::pause() {
  // Also cancels a play still waiting for the load, so that pausing early does not end in
  // playback.
  playWhenLoaded_ = false;
  if (loading_) player_->pause();
}

void KvlVideoController::seekTo(double ms) {
  if (!loading_) return;
  // A negative time becomes 0 and fractions are cut, so 1234.9 seeks to 1234. The upper end is not
  // limited here.
  player_->setPosition(qint64(std::max(0.0, ms)));
}

void KvlVideoController::setVolume(double volume) { audio_->setVolume(float(std::clamp(volume, 0.0, 1.0))); }

void KvlVideoController::onStatus() {
  const bool now = initialized();
  if (now && playWhenLoaded_) {
    // Cleared before play(), which can change the status and bring control back here.
    playWhenLoaded_ = false;
    player_->play();
  }
  emit valueChanged();
  if (now != wasInitialized_) {
    // Updated before the signal, so a listener that causes another status change does not get the
    // same announcement twice.
    wasInitialized_ = now;
    emit initializedChanged();
  }
}

// VideoRules

QString VideoRules::positionText(double positionMs, double durationMs, bool initialized, double fallbackMs) const {
  return video::positionText(value(positionMs, durationMs, initialized),
                             fallbackMs < 0 ? std::nullopt : std::optional<Micros>(us(fallbackMs)));
}

QString VideoRules::formatMmSs(double ms) const { return video::formatMmSs(us(ms)); }

// The rules take a whole VideoValue, so it is marked initialized here; callers are expected to ask
// once the duration is known.
double VideoRules::seekTarget(double positionMs, double durationMs, double offsetMs) const {
  return ms(video::seekTarget(value(positionMs, durationMs, true), us(offsetMs)));
}

QVariantMap VideoRules::toggleMute(double currentVolume, double remembered) const {
  // QML has no optional, so a negative number stands for none in both directions: a returned
  // remembered of -1 can be passed back as it is.
  const video::MuteStep step =
      video::toggleMute(currentVolume, remembered < 0 ? std::nullopt : std::optional<double>(remembered));
  return {{QStringLiteral("volume"), step.volume}, {QStringLiteral("remembered"), step.remembered.value_or(-1.0)}};
}

bool VideoRules::hasEnded(double positionMs, double durationMs) const {
  return video::hasEnded(value(positionMs, durationMs, true));
}

// A dragMs of 0 is a real drag to the start; a negative one means none.
double VideoRules::playedFraction(double positionMs, double durationMs, bool initialized, double dragMs) const {
  return video::playedFraction(value(positionMs, durationMs, initialized),
                               dragMs < 0 ? std::nullopt : std::optional<Micros>(us(dragMs)));
}

double VideoRules::relativePosition(double durationMs, double x, double width) const {
  return ms(video::relativePosition(value(0, durationMs, true), x, width));
}

QStringList VideoRules::fullScreenOrientations(int width, int height) const {
  QStringList names;
  for (video::Orientation o : video::fullScreenOrientations(width, height)) {
    switch (o) {
      case video::Orientation::portraitUp: names << QStringLiteral("portraitUp"); break;
      case video::Orientation::landscapeLeft: names << QStringLiteral("landscapeLeft"); break;
      case video::Orientation::portraitDown: names << QStringLiteral("portraitDown"); break;
      case video::Orientation::landscapeRight: names << QStringLiteral("landscapeRight"); break;
    }
  }
  return names;
}

// VideoWakeLock

VideoWakeLock::~VideoWakeLock() = default;

void VideoWakeLock::setFactory(Factory factory) { wakeLockFactory() = std::move(factory); }

// held_ becomes true even when no factory is set. A factory set later takes effect at the next
// enable() after a disable().
void VideoWakeLock::enable() {
  if (held_) return;
  held_ = true;
  if (wakeLockFactory()) lock_ = wakeLockFactory()();
  emit heldChanged();
}

void VideoWakeLock::disable() {
  if (!held_) return;
  held_ = false;
  // Destroying the object is what releases the lock, so the destructor of VideoWakeLock releases
  // it too.
  lock_.reset();
  emit heldChanged();
}

}  // namespace korvella::design
