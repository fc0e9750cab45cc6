/*
 * Runs one video player through its life: making it on a file or an address, passing calls on to
 * it and letting it go. networkUrl() returns at once while fetch() gets the file; the other two
 * factories make the player immediately. Playback calls and disposal first await held(), so none
 * overtakes a pending fetch, and then reach the player by method name, as it is known only as a
 * QObject. Player signals come back through onPlayerChanged(), which wakes initialize(). A set of
 * live controllers lets the end of the application drop all remaining players.
 */
#include "business_layer/src/video/cached_video_player_controller.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QMetaMethod>
#include <QtCore/QTimer>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <unordered_set>
#include <vector>

#include "business_layer/src/storage/crypto_cache_manager.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {
using namespace std::chrono_literals;

CachedVideoPlayerController::PlayerFactory& playerFactory() {
  static CachedVideoPlayerController::PlayerFactory factory;
  return factory;
}

// A failure's text with the address taken out: a signed query must not reach the log.
std::string loggableError(const std::exception& error, const QUrl& url) {
  QString text = QString::fromUtf8(error.what());
  // The whole address is replaced first, in both its readable and its encoded spelling; with the
  // query taken out beforehand, neither would be found any more. The last step catches a query
  // quoted alone.
  text.replace(url.toString(), loggableAddress(url));
  text.replace(url.toString(QUrl::FullyEncoded), loggableAddress(url));
  if (url.hasQuery()) text.replace(url.query(QUrl::FullyEncoded), QStringLiteral("…"));
  return text.toStdString() + " " + loggableAddress(url).toStdString();
}

// A missing object or property gives an invalid QVariant, which converts to 0, false or an empty
// string.
QVariant read(const QObject* o, const char* name) { return o ? o->property(name) : QVariant(); }

// There is no lock, so controllers must be made and destroyed on one thread.
std::unordered_set<CachedVideoPlayerController*>& liveControllers() {
  static std::unordered_set<CachedVideoPlayerController*> live;
  return live;
}
}  // namespace

QString loggableAddress(const QUrl& url) {
  // The same path gives the same twelve digits, so log lines about one file can be matched without
  // showing its path.
  const QByteArray hash = QCryptographicHash::hash(url.path().toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
  return url.host() + QStringLiteral("#") + QString::fromLatin1(hash);
}

void CachedVideoPlayerController::setPlayerFactory(PlayerFactory factory) { playerFactory() = std::move(factory); }

CachedVideoPlayerController::CachedVideoPlayerController(QObject* parent) : QObject(parent) {
  liveControllers().insert(this);
  watchQuit();
}

CachedVideoPlayerController::~CachedVideoPlayerController() { liveControllers().erase(this); }

// A gallery still open when the event loop ends is destroyed with the window, after it: the disposal it starts
// then waits for a turn that never comes, and its player's pipeline runs on into the process's exit. So the
// players go at aboutToQuit instead, deleted by the application's own pass of deferred deletes that follows it.
void CachedVideoPlayerController::watchQuit() {
  // Becomes null when the application object is destroyed, so each application gets one connection
  // however many controllers are made.
  static QPointer<QCoreApplication> watched;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || watched == app) return;
  watched = app;
  QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
    // A copy, because pausing a player may run handlers that make a controller, and an insertion
    // could invalidate the iteration.
    const std::vector<CachedVideoPlayerController*> live(liveControllers().begin(), liveControllers().end());
    for (auto* c : live) c->retire();
  });
}

void CachedVideoPlayerController::retire() {
  // Set for good, so that a fetch ending later finds it in makePlayer() and makes no new player.
  retired_ = true;
  dropPlayer();
}

void CachedVideoPlayerController::dropPlayer() {
  if (!player_) return;
  QMetaObject::invokeMethod(player_, "pause");
  // Not deleted in place: this may run inside one of the player's own signals.
  player_->setParent(nullptr);
  player_->deleteLater();
  // From here held() answers false and value() gives the empty state.
  player_ = nullptr;
}

CachedVideoPlayerController* CachedVideoPlayerController::file(const QString& path, QObject* parent) {
  auto* c = new CachedVideoPlayerController(parent);
  // The player exists before the caller gets the controller: readyChanged is not emitted, and
  // isReady() has to be read instead.
  c->makePlayer(QUrl::fromLocalFile(path));
  return c;
}

CachedVideoPlayerController* CachedVideoPlayerController::networkDirect(const QUrl& url, QObject* parent) {
  auto* c = new CachedVideoPlayerController(parent);
  c->makePlayer(url);
  return c;
}

CachedVideoPlayerController* CachedVideoPlayerController::networkUrl(const QUrl& url, std::optional<QString> secret,
                                                                     QObject* parent) {
  auto* c = new CachedVideoPlayerController(parent);
  // Must come before fetch(), which runs at once up to its first suspension: if it finished there,
  // setting the flag afterwards would leave later calls waiting for a signal already sent.
  c->pending_ = true;
  (void)c->fetch(url, std::move(secret));
  return c;
}

void CachedVideoPlayerController::makePlayer(const QUrl& source) {
  if (retired_ || !playerFactory()) return;
  player_ = playerFactory()(source, this);
  if (!player_) return;
  ready_ = true;
  // Initialisation ends with the player loaded or failed: both wake `initialize`.
  const QMetaObject* meta = player_->metaObject();
  const QMetaMethod relay = metaObject()->method(metaObject()->indexOfSlot("onPlayerChanged()"));
  for (const char* signal : {"initializedChanged()", "valueChanged()"}) {
    const int index = meta->indexOfSignal(signal);
    // Connected by index, as the player's class is not known here; a player without one of the two
    // signals is simply not connected to it.
    if (index >= 0) connect(player_, meta->method(index), this, relay);
  }
}

QCoro::Task<QString> CachedVideoPlayerController::getFile(QUrl url, std::optional<QString> secret) {
  const QString address = url.toString(QUrl::FullyEncoded);
  // An empty secret counts as none and goes straight to the plain cache.
  if (secret && !secret->isEmpty()) {
    try {
      const FileInfo decrypted = co_await CryptoCacheManager::forSecret(*secret)->getSingleFile(address);
      co_return decrypted.file;
    } catch (const std::exception& e) {
      log::debug("CryptoCacheManager 获取视频文件失败，尝试通用缓存回退: " + loggableError(e, url));
    }
  }
  // Stands after the handler because co_await is not allowed inside a catch block. A failure here
  // is not caught and reaches the caller.
  const FileInfo plain = co_await imageCacher().getSingleFile(address);
  co_return plain.file;
}

QCoro::Task<> CachedVideoPlayerController::fetch(QUrl url, std::optional<QString> secret) {
  QPointer<CachedVideoPlayerController> self(this);
  QString path;
  try {
    path = co_await getFile(url, std::move(secret));
  } catch (const std::exception& e) {
    log::debug("视频缓存/解密失败：" + loggableError(e, url));
  }
  // The controller may have been deleted during the download, so no member may be touched before
  // this test.
  if (!self) co_return;
  if (!path.isEmpty()) {
    makePlayer(QUrl::fromLocalFile(path));
    if (ready_ && !disposed_) emit readyChanged();
  }
  // Cleared before the signal, so whoever is woken sees the fetch as over. Both steps also follow
  // a failed fetch, or the held calls would wait forever.
  pending_ = false;
  emit fetchFinished();
}

QCoro::Task<bool> CachedVideoPlayerController::held() {
  QPointer<CachedVideoPlayerController> self(this);
  if (pending_) co_await qCoro(this, &CachedVideoPlayerController::fetchFinished);
  if (!self) co_return false;
  // Taken even with no fetch pending, so the player is not called from within the caller's own
  // stack. Controller and player may both go during this turn, hence the second test.
  co_await QCoro::sleepFor(0ms);
  co_return self && self->player_;
}

QCoro::Task<> CachedVideoPlayerController::initialize() {
  const bool reached = co_await held();
  if (!reached) co_return;
  QMetaObject::invokeMethod(player_, "initialize");
  // The player may load or fail within the call itself; its signal would then be past, and waiting
  // for it would take the full 30 seconds.
  if (!loaded()) {
    const auto woke = co_await qCoro(this, &CachedVideoPlayerController::playerInitialized, 30s);
    (void)woke;
  }
}

bool CachedVideoPlayerController::loaded() const {
  // No player and a reported error both count as loaded, so that initialize() does not wait for
  // something that cannot come.
  return !player_ || read(player_, "initialized").toBool() || !read(player_, "errorText").toString().isEmpty();
}

// Told once: a waiter is resumed by a queued call, and a second one would resume it again.
void CachedVideoPlayerController::onPlayerChanged() {
  if (loadedTold_ || !loaded()) return;
  // Set before the signal, so a handler that makes the player change again cannot cause a second
  // one.
  loadedTold_ = true;
  emit playerInitialized();
}

QCoro::Task<> CachedVideoPlayerController::play() {
  const bool reached = co_await held();
  if (reached) QMetaObject::invokeMethod(player_, "play");
}

QCoro::Task<> CachedVideoPlayerController::pause() {
  const bool reached = co_await held();
  if (reached) QMetaObject::invokeMethod(player_, "pause");
}

QCoro::Task<> CachedVideoPlayerController::setVolume(double volume) {
  const bool reached = co_await held();
  // The call is matched by name and argument type, so the player's method must take a double.
  if (reached) QMetaObject::invokeMethod(player_, "setVolume", Q_ARG(double, volume));
}

QCoro::Task<> CachedVideoPlayerController::dispose() {
  if (disposed_) co_return;
  // Set before waiting: a second call returns at once, and a fetch that ends meanwhile does not
  // announce its player.
  disposed_ = true;
  // Its player went as the event loop ended: there is nothing to wait for, and no turn to wait with.
  if (retired_) {
    deleteLater();
    co_return;
  }
  QPointer<CachedVideoPlayerController> self(this);
  const bool reached = co_await held();
  if (!self) co_return;
  (void)reached;
  // Runs whatever held() answered, since the controller must be deleted even if it never had a
  // player.
  dropPlayer();
  deleteLater();
}

VideoPlayerValue CachedVideoPlayerController::value() const {
  // A snapshot; `looping` and `speed` are not read from the player and keep their defaults.
  VideoPlayerValue v;
  if (!player_) return v;
  v.durationMs = read(player_, "duration").toDouble();
  v.positionMs = read(player_, "position").toDouble();
  v.playing = read(player_, "playing").toBool();
  v.buffering = read(player_, "buffering").toBool();
  v.completed = read(player_, "endOfMedia").toBool();
  v.volume = read(player_, "volume").toDouble();
  v.width = read(player_, "videoWidth").toInt();
  v.height = read(player_, "videoHeight").toInt();
  v.initialized = read(player_, "initialized").toBool();
  return v;
}

// The task is dropped, but a QCoro coroutine runs on without it.
void CachedVideoPlayerController::startInitialize() { (void)initialize(); }
void CachedVideoPlayerController::startPlay() { (void)play(); }
void CachedVideoPlayerController::startPause() { (void)pause(); }
void CachedVideoPlayerController::startSetVolume(double volume) { (void)setVolume(volume); }
void CachedVideoPlayerController::startDispose() { (void)dispose(); }

}  // namespace korvella::bl
