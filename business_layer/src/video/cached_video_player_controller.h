// The one video wrapper of the program: it hides where a video's file comes from (a picked file, a network
// address fetched once into the media cache, decrypted first for an encrypted conversation, or a stream)
// and holds every call made before the file is there.
//
// Calls made while the fetch is pending (initialize, play, pause, setVolume, dispose) wait for it and then
// reach the player in the order they were made, each one turn of the event loop later; without a player
// (a failed fetch, or no player factory installed) they do nothing. A failed fetch is logged and swallowed:
// the controller then behaves as a video that never loads. Disposal during a pending fetch lets the fetch
// make its player without telling anyone and then disposes it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace korvella::bl {

// What the views read of a player; before a player exists, the empty state.
struct VideoPlayerValue {
  double durationMs = 0;
  double positionMs = 0;
  bool playing = false;
  bool looping = false;
  bool buffering = false;
  bool completed = false;
  double volume = 1;
  double speed = 1;
  int width = 0;
  int height = 0;
  bool initialized = false;
  bool operator==(const VideoPlayerValue&) const = default;
};

class CachedVideoPlayerController : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isReady READ isReady NOTIFY readyChanged FINAL)
  Q_PROPERTY(QObject* player READ player NOTIFY readyChanged FINAL)
 public:
  // Makes a player on a source (a file URL or a network address), owned by `parent`. The player offers the
  // invokable methods initialize(), play(), pause(), setVolume(double) and the signal initializedChanged().
  // The program installs the design package's player at start-up.
  using PlayerFactory = std::function<QObject*(const QUrl& source, QObject* parent)>;
  static void setPlayerFactory(PlayerFactory factory);

  static CachedVideoPlayerController* file(const QString& path, QObject* parent = nullptr);
  static CachedVideoPlayerController* networkUrl(const QUrl& url, std::optional<QString> secret = {},
                                                 QObject* parent = nullptr);
  static CachedVideoPlayerController* networkDirect(const QUrl& url, QObject* parent = nullptr);

  // The local file of an address: the media cache's copy, or with a key the decrypted copy, falling back
  // to the plain download for media that turn out not to be encrypted. Throws when neither can be had.
  static QCoro::Task<QString> getFile(QUrl url, std::optional<QString> secret);

  ~CachedVideoPlayerController() override;

  bool isReady() const { return ready_; }
  bool isDisposed() const { return disposed_; }
  bool fetchPending() const { return pending_; }
  QObject* player() const { return player_; }
  VideoPlayerValue value() const;

  // Completes once the player has loaded the video (or at once without a player).
  QCoro::Task<> initialize();
  QCoro::Task<> play();
  QCoro::Task<> pause();
  QCoro::Task<> setVolume(double volume);
  // Marks the controller disposed, waits for the fetch, drops the player, and deletes the controller later.
  QCoro::Task<> dispose();

  // The same for the screens, which do not wait.
  Q_INVOKABLE void startInitialize();
  Q_INVOKABLE void startPlay();
  Q_INVOKABLE void startPause();
  Q_INVOKABLE void startSetVolume(double volume);
  Q_INVOKABLE void startDispose();

 signals:
  // Once, when the player comes into existence (never after disposal).
  void readyChanged();
  void fetchFinished();
  // The player has loaded the video or failed to.
  void playerInitialized();

 private:
  explicit CachedVideoPlayerController(QObject* parent);
  void makePlayer(const QUrl& source);
  QCoro::Task<> fetch(QUrl url, std::optional<QString> secret);
  bool loaded() const;
  Q_SLOT void onPlayerChanged();
  // Waits behind the fetch, then one turn of the event loop; false when there is no player to call.
  QCoro::Task<bool> held();
  // Pauses the player and lets it go; it is deleted on a later turn.
  void dropPlayer();
  // At the end of the application's event loop: lets the player go, and makes none after.
  void retire();
  static void watchQuit();

  QPointer<QObject> player_;
  bool ready_ = false;
  bool disposed_ = false;
  bool pending_ = false;
  bool loadedTold_ = false;
  bool retired_ = false;
};

// The address as it may be logged: its host and a hash of its path, never the query.
QString loggableAddress(const QUrl& url);

}  // namespace korvella::bl
