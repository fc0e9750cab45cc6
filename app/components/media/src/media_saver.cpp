/*
 * Saves a picture or video from its address to a path the user picks, by copying a cache entry
 * that is still valid or by downloading. The path is asked for before any request goes out; then
 * the reply's bytes pass through a ChunkWriter into the new file, which is finally linked into the
 * shared cache. Each transfer owns a SaveInfo stored in saveMap_ under its address, and its later
 * steps first compare that entry with their own, so taking the entry out is what stops a transfer.
 * The pill is driven only through callbacks, and saverPorts() can replace the dialog, the
 * connectivity check, the toast and the timing.
 */
#include "app/components/media/src/media_saver.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItemGrabResult>

#include <cmath>

#include <qcoro/qcorosignal.h>

#include "app/utils/src/chunk_writer.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "data_access_layer/src/http/app_bound_network.h"
#include "data_access_layer/src/http/connectivity_service.h"
#include "kvl_design/src/components/toast/toast.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::components {

namespace {

// The task moves into the coroutine's own parameter, so its frame keeps the task alive until it
// ends. The lambda captures nothing because the closure is gone after this statement, while the
// coroutine may still be suspended.
void detached(QCoro::Task<> task) {
  [](QCoro::Task<> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task));
}

// Null until the UI host is installed; callers take that as having no window to show anything in.
QQuickItem* topLayer() {
  design::UiHost* host = design::UiHost::instance();
  return host->installed() ? host->layer() : nullptr;
}

// QtQuick.Dialogs' save dialog over the window of the top layer.
QCoro::Task<std::optional<QString>> platformSaveDialog(QString suggestedName) {
  QQuickItem* layer = topLayer();
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  if (!engine) co_return std::nullopt;
  QQmlComponent component(engine);
  // Both outcomes come back through the relay: a rejection sends "", which finish() turns into an
  // empty path and this function into "none".
  component.setData(
      "import QtQuick\nimport QtQuick.Dialogs\n"
      "FileDialog { property var relay; fileMode: FileDialog.SaveFile\n"
      "  onAccepted: relay.finish(selectedFile.toString()); onRejected: relay.finish(\"\") }",
      QUrl(QStringLiteral("qrc:/korvella/media/SaveDialog.qml")));
  if (!component.isReady()) {
    qWarning("save dialog: %s", qPrintable(component.errorString()));
    co_return std::nullopt;
  }
  auto* relay = new SaveDialogRelay(layer);
  const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  QObject* dialog = component.createWithInitialProperties(
      {{"relay", QVariant::fromValue<QObject*>(relay)},
       {"selectedFile", QUrl::fromLocalFile(QDir(downloads).filePath(suggestedName))}},
      qmlContext(layer));
  if (!dialog) {
    delete relay;
    co_return std::nullopt;
  }
  // The relay belongs to the layer and the dialog to the relay, so deleting the relay removes
  // both, and so does losing the layer.
  dialog->setParent(relay);
  QMetaObject::invokeMethod(dialog, "open");
  // The layer may be destroyed while the dialog is open, taking the relay with it, so the path is
  // read only if the relay still exists.
  QPointer<SaveDialogRelay> alive(relay);
  co_await qCoro(relay, &SaveDialogRelay::finished);
  if (!alive) co_return std::nullopt;
  const QString path = relay->path;
  // Deferred, because this coroutine may be resumed from inside the relay's own finished() signal.
  relay->deleteLater();
  if (path.isEmpty()) co_return std::nullopt;
  co_return path;
}

QCoro::Task<std::optional<QString>> askForPath(QString name) {
  if (saverPorts().saveFileDialog) co_return co_await saverPorts().saveFileDialog(name);
  co_return co_await platformSaveDialog(name);
}

// Replaces what is at `to`.
bool copyOver(const QString& from, const QString& to) {
  // Canonical paths resolve links, so choosing the source file itself is noticed here; without
  // this the removal below would delete the source before it is copied.
  if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
  // QFile::copy refuses to overwrite an existing file.
  QFile::remove(to);
  return QFile::copy(from, to);
}

}  // namespace

QCoro::Task<std::optional<QString>> askSavePath(QString suggestedName) { return askForPath(std::move(suggestedName)); }

// Returned by reference, so what a caller assigns stays in force for the rest of the process.
SaverPorts& saverPorts() {
  static SaverPorts ports;
  return ports;
}

// ---- the pill ----

DownloadProgressLook downloadProgressLook(double received, double total) {
  const QString mb = QString::number(received / 1024 / 1024, 'f', 1);
  DownloadProgressLook look;
  // An unknown total must not reach the division below. Example with a known one: 1572864 of
  // 6291456 bytes gives "1.5", a ratio of 0.25 and 25 percent.
  if (total <= 0) {
    look.indeterminate = true;
    look.text = l10n::tr().downloadingSize(mb);
    return look;
  }
  look.ratio = std::clamp(received / total, 0.0, 1.0);
  // Truncated, not rounded: 99.9 percent reads 99, so 100 does not appear before everything has
  // been counted.
  const int percent = int(std::trunc(received / total * 100));
  look.text = l10n::tr().downloadingProgress(mb, QString::number(percent));
  return look;
}

// Both values are set before the one signal that all the properties share, so bindings never
// combine a new count with an old total.
void DownloadProgressState::onUpdateProgress(double received, double total) {
  received_ = received;
  total_ = total;
  emit progressChanged();
}

// Hiding and unparenting make the entry vanish at once; the deletion waits for the event loop
// because the call may come from the entry's own cancel signal.
void removeOverlayEntry(QQuickItem* entry) {
  if (!entry) return;
  entry->setVisible(false);
  entry->setParentItem(nullptr);
  entry->deleteLater();
}

// ---- the manager ----

VideoDownloadManager* VideoDownloadManager::instance() {
  static VideoDownloadManager* manager = new VideoDownloadManager(nullptr);
  return manager;
}

VideoDownloadManager* VideoDownloadManager::create(QQmlEngine*, QJSEngine*) {
  // QML must get the same object that C++ uses, and without C++ ownership the engine could delete
  // it.
  QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
  return instance();
}

void VideoDownloadManager::toast(const QString& kind, const QString& text) {
  if (saverPorts().toast) {
    saverPorts().toast(kind, text);
    return;
  }
  design::Toast* t = design::Toast::instance();
  // Any kind other than "success" and "error" is shown as an info toast.
  if (kind == QLatin1String("success"))
    t->success(text);
  else if (kind == QLatin1String("error"))
    t->error(text);
  else
    t->info(text);
}

// Returns null when there is no window or the component fails to load; the save then goes on
// without a pill.
QQuickItem* VideoDownloadManager::makePill(DownloadProgressState* state) {
  QQuickItem* layer = topLayer();
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  if (!engine) return nullptr;
  QQmlComponent component(
      engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/DownloadProgressBar.qml")));
  if (!component.isReady()) {
    qWarning("download pill: %s", qPrintable(component.errorString()));
    return nullptr;
  }
  QObject* made = component.createWithInitialProperties({{"progress", QVariant::fromValue(state)}}, qmlContext(layer));
  auto* item = qobject_cast<QQuickItem*>(made);
  if (!item) {
    qWarning("download pill: %s", qPrintable(component.errorString()));
    delete made;
    return nullptr;
  }
  QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
  // Above the gallery on the modal stack.
  if (auto* dialogs = layer->property("dialogLayer").value<QQuickItem*>()) layer = dialogs;
  // The first call places the pill in the scene, the second ties its lifetime to the layer.
  item->setParentItem(layer);
  item->setParent(layer);
  // Top centre, 96 below the top edge.
  auto place = [item, layer] { item->setPosition({std::round((layer->width() - item->width()) / 2), 96}); };
  // The pill's width can change with its text, so it is centred again on either width change. A
  // 300 wide pill on a 1200 wide layer sits at x 450. The item as context ends both connections
  // when it is deleted.
  connect(item, &QQuickItem::widthChanged, item, place);
  connect(layer, &QQuickItem::widthChanged, item, place);
  place();
  return item;
}

void VideoDownloadManager::saveMediaWithProgress(DownloadResources kind, const QString& url) {
  // The pointers are shared because `remove` is built before onStart creates the objects they will
  // hold. They are QPointers, so callbacks that come after the pill is gone do nothing to it.
  auto state = std::make_shared<QPointer<DownloadProgressState>>();
  auto entry = std::make_shared<QPointer<QQuickItem>>();
  auto remove = [this, state, entry] {
    removeOverlayEntry(*entry);
    if (*state) (*state)->deleteLater();
    *entry = nullptr;
    emit pillChanged();
  };
  Callbacks cb;
  // No toast here: downloadFile and getSaveFile announce failures and cancellations themselves.
  cb.onFail = remove;
  // Runs only when a download really begins; a save served from the cache, or refused for lack of
  // a network, shows no pill.
  cb.onStart = [this, url, state, entry] {
    auto* s = new DownloadProgressState(this);
    *state = s;
    lastState_ = s;
    connect(s, &DownloadProgressState::cancelRequested, this, [this, url, state, entry] {
      // Takes the entry out of saveMap_ first, so the transfer's remaining steps see that they are
      // no longer current. If the save dialog is still open and then dismissed, onFail runs as
      // well and finds the pointers already cleared.
      cancelSave(url);
      removeOverlayEntry(*entry);
      if (*state) (*state)->deleteLater();
      emit pillChanged();
    });
    *entry = makePill(s);
    pill_ = *entry;
    emit pillChanged();
  };
  cb.onProgress = [state](double received, double total) {
    if (*state) (*state)->onUpdateProgress(received, total);
  };
  cb.onSuccess = [this, remove] {
    remove();
    toast(QStringLiteral("success"), l10n::tr().successfullySaved());
  };
  detached(saveMedia(url, kind, std::move(cb)));
}

QCoro::Task<> VideoDownloadManager::saveMedia(QString url, DownloadResources kind, Callbacks callbacks) {
  if (kind == DownloadResources::video)
    co_await saveVideo(std::move(url), std::move(callbacks));
  else
    co_await saveImage(std::move(url), std::move(callbacks));
}

std::optional<QString> VideoDownloadManager::getCacheFile(const QString& url) const {
  const std::optional<bl::FileInfo> info = bl::fileCacher().getFileFromCache(url);
  // An entry at or past its validTill counts as absent, so the media is downloaded again.
  if (!info || info->validTill <= QDateTime::currentDateTimeUtc()) return std::nullopt;
  return info->file;
}

QCoro::Task<> VideoDownloadManager::saveImage(QString url, Callbacks callbacks) {
  // On this branch none of the callbacks run, since there is no transfer to report.
  if (const std::optional<QString> cached = getCacheFile(url)) {
    const std::pair<QString, std::optional<QString>> chosen = co_await getSaveFile(url);
    if (chosen.second) copyOver(*cached, *chosen.second);
    co_return;
  }
  // The download already wrote the picture where the user chose.
  std::function<void(QString, QString)> onDownloaded = [](QString, QString cached) {
    detached(ImageSaveUtils::savePhoto(cached));
  };
  co_await downloadFile(url, std::move(callbacks), std::move(onDownloaded));
}

QCoro::Task<> VideoDownloadManager::saveVideo(QString url, Callbacks callbacks) {
  if (const std::optional<QString> cached = getCacheFile(url)) {
    const bool stored = co_await file2Mp4(url, *cached);
    // False means the dialog was cancelled, which getSaveFile has already announced.
    if (stored) toast(QStringLiteral("success"), l10n::tr().successfullySaved());
    co_return;
  }
  // The download wrote the video where the user chose: no second dialog.
  co_await downloadFile(url, std::move(callbacks), {});
}

QString VideoDownloadManager::suggestedFileName(const QString& url) {
  // The path is split while still encoded, so an escaped slash does not cut a name in two.
  // "/a/My%20clip.mp4" gives "My clip.mp4"; "/a/b%2Fc.png" decodes to "b/c.png", which holds a
  // separator and so gets a generated name, as does a path ending in "/". The query is not part of
  // the path.
  const QString path = QUrl(url).path(QUrl::FullyEncoded);
  const QString segment = QUrl::fromPercentEncoding(path.section(QLatin1Char('/'), -1).toUtf8());
  if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..") ||
      segment.contains(QLatin1Char('/')) || segment.contains(QLatin1Char('\\')) || segment.contains(QChar(0)))
    return QStringLiteral("korvella_%1").arg(QDateTime::currentMSecsSinceEpoch());
  return segment;
}

QCoro::Task<std::pair<QString, std::optional<QString>>> VideoDownloadManager::getSaveFile(QString url) {
  const QString name = suggestedFileName(url);
  QPointer<VideoDownloadManager> self(this);
  std::optional<QString> path = co_await askForPath(name);
  // An empty path is treated like a cancelled dialog; the suggested name is returned in both
  // cases.
  if (!path || path->isEmpty()) {
    if (self) toast(QStringLiteral("info"), l10n::tr().savedCancelled());
    co_return std::pair<QString, std::optional<QString>>{name, std::nullopt};
  }
  co_return std::pair<QString, std::optional<QString>>{name, path};
}

QCoro::Task<bool> VideoDownloadManager::file2Mp4(QString url, QString file) {
  const std::pair<QString, std::optional<QString>> chosen = co_await getSaveFile(url);
  if (!chosen.second) co_return false;
  copyOver(file, *chosen.second);
  co_return true;
}

bool VideoDownloadManager::release(const QString& url, const std::shared_ptr<SaveInfo>& info) {
  // Compares the pointer and not just the address, since a later save of the same address may have
  // put its own entry there. It can return true only once per entry, which is what makes a
  // repeated fail() harmless.
  if (saveMap_.value(url) != info) return false;
  saveMap_.remove(url);
  return true;
}

QCoro::Task<> VideoDownloadManager::downloadFile(QString url, Callbacks cb,
                                                 std::function<void(QString, QString)> onDownloaded) {
  const bool online = saverPorts().online ? saverPorts().online() : dal::ConnectivityService::instance().connected();
  if (!online) {
    toast(QStringLiteral("error"), l10n::tr().noNetworkAvailable());
    co_return;
  }
  // Called before the dialog opens, so the pill is already up while the user picks a path.
  if (cb.onStart) cb.onStart();
  auto info = std::make_shared<SaveInfo>();
  // Registered before the dialog too, so that cancelSave can reach the save while the user is
  // still choosing.
  saveMap_.insert(url, info);
  QPointer<VideoDownloadManager> self(this);
  const std::pair<QString, std::optional<QString>> chosen = co_await getSaveFile(url);
  const std::optional<QString> path = chosen.second;
  if (!self) co_return;
  if (!path) {
    release(url, info);
    if (cb.onFail) cb.onFail();
    co_return;
  }
  if (saveMap_.value(url) != info) co_return;  // cancelled while the dialog was open

  const std::function<void()> fail = [this, url, info, cb] {
    // Releasing comes first: abort() below emits finished() synchronously, and that handler must
    // find the entry gone or it would fail the save a second time. The writer is stopped next,
    // before the reply and the file it writes to are closed.
    if (!release(url, info)) return;
    info->writer.reset();
    if (info->reply) {
      info->reply->abort();
      info->reply->deleteLater();
    }
    if (info->file) {
      info->file->close();
      info->file->remove();
    }
    if (cb.onFail) cb.onFail();
    toast(QStringLiteral("error"), l10n::tr().saveFailed());
  };

  // One manager for every save, ended with the application: one held by the save would outlive it (this
  // object is never deleted), and cost a thread and caches per save.
  static dal::AppBoundNetwork network;
  QNetworkAccessManager* client = network.get();
  if (!client) {
    release(url, info);
    co_return;
  }
  QNetworkRequest request{QUrl(url)};
  request.setTransferTimeout(30000);
  // Redirects are followed except from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = client->get(request);
  info->reply = reply;

  // The connection has 10 s to bring the headers.
  auto* connectTimer = new QTimer(reply);
  // A child of the reply, so it goes with it. openTarget stops it when the headers are in.
  connectTimer->setSingleShot(true);
  connect(connectTimer, &QTimer::timeout, reply, [fail] { fail(); });
  connectTimer->start(10000);

  // Counts ticks without data; it starts only once the file is open, so time spent in the dialog
  // or waiting for headers is not counted.
  auto* watchdog = new QTimer(reply);
  auto silent = std::make_shared<int>(0);
  auto arrived = std::make_shared<bool>(false);
  auto received = std::make_shared<double>(0);
  auto total = std::make_shared<double>(-1);
  const int stallTicks = saverPorts().stallTicks;
  connect(watchdog, &QTimer::timeout, this, [this, url, info, watchdog, silent, arrived, stallTicks, fail] {
    if (saveMap_.value(url) != info) {
      watchdog->stop();
      return;
    }
    // Checked before counting: with stallTicks at 30, 31 silent ticks bring the count to 31 and
    // the next tick fails the save, about 32 seconds at the default tick.
    if (*silent > stallTicks) {
      watchdog->stop();
      // The stalled transfer is closed and its partial file dropped, so nothing arrives after the failure.
      fail();
      return;
    }
    *silent = *arrived ? 0 : *silent + 1;
    *arrived = false;
  });

  // Moves what has arrived to the writer while it has room; once the reply has finished and all of it is on
  // disk, the file goes into the cache and the save succeeds.
  auto pump = std::make_shared<std::function<void()>>();
  // Weak, because the pump holds openTarget and, through it, this pointer; a strong one would be a
  // cycle that never frees. The reply's connections keep the pump alive.
  const std::weak_ptr<std::function<void()>> pumpLater = pump;
  VideoDownloadManager* const manager = this;
  const std::function<bool()> openTarget = [manager, url, info, reply, connectTimer, watchdog, total, path = *path,
                                            fail, pumpLater]() -> bool {
    // Called from metaDataChanged, from the pump and from finished; the first call that succeeds
    // creates the file and the later ones return here.
    if (info->file) return true;
    connectTimer->stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Leaves before the removal below, so an error answer such as 404 does not cost the user the
    // file already at that path.
    if (status < 200 || status >= 300) return false;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    *total = length.isValid() ? length.toDouble() : -1;
    // A new file, never the old one written in place: the old one's bytes may be shared with a cache entry.
    QFile::remove(path);
    auto file = std::make_shared<QFile>(path);
    // NewOnly makes the open fail if the old file could not be removed, instead of writing into
    // it.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
      fail();
      return false;
    }
    info->file = file;
    // Set only after the file was created, so a cancel before that has no target to delete and
    // leaves an existing file alone.
    info->target = path;
    // Wakes are posted to the manager, never to the reply: the reply may go while its save finishes.
    info->writer = std::make_shared<utils::download_detail::ChunkWriter>(file.get(), [manager, pumpLater] {
      // The writer works on another thread; the queued call brings the pump back to the manager's
      // thread, where the reply and saveMap_ are used.
      QMetaObject::invokeMethod(
          manager,
          [pumpLater] {
            if (auto p = pumpLater.lock()) (*p)();
          },
          Qt::QueuedConnection);
    });
    watchdog->start(saverPorts().tick);
    return true;
  };
  // Tells the pump that no more bytes will come; an empty reply buffer alone may just mean that
  // the network is slower than the disk.
  auto replyDone = std::make_shared<bool>(false);
  *pump = [this, url, info, reply, arrived, received, total, replyDone, cb, onDownloaded, fail, openTarget] {
    using Room = utils::download_detail::ChunkWriter::Room;
    if (saveMap_.value(url) != info) return;
    if (!openTarget()) return;
    // When the writer is full, unread bytes stay in the reply until a wake from the writer runs
    // the pump again.
    Room room = info->writer->room();
    while (room == Room::open && reply->bytesAvailable() > 0) {
      QByteArray chunk = reply->readAll();
      *arrived = true;
      *received += double(chunk.size());
      room = info->writer->push(std::move(chunk));
      // The whole length is shown once it is on disk.
      if (cb.onProgress && *received != *total) cb.onProgress(*received, *total);
    }
    if (room == Room::failed) return fail();
    // Not finished yet: the writer's wake, the next readyRead or finished will call the pump
    // again.
    if (room == Room::full || !*replyDone) return;
    if (!info->writer->drained()) return;
    // Asked again because a write may have failed between the first check and the moment the queue
    // ran empty.
    if (info->writer->room() == Room::failed) return fail();
    // The writer holds a raw pointer to the file, so it has to end before the file is closed.
    info->writer.reset();
    info->file->close();
    // The step held back in the loop. With a total of 1000, a chunk reaching 400 is reported
    // there, and the one reaching 1000 only here. Without a known length the loop reports every
    // chunk.
    if (cb.onProgress && *total > 0 && *received == *total) cb.onProgress(*received, *total);
    // The cache shares the saved file's bytes instead of writing them a second time. The file is saved even
    // when the cache cannot take it.
    QString cached = *info->target;
    try {
      cached = bl::fileCacher().linkFileStream(url, *info->target).file;
    } catch (const std::exception& e) {
      qWarning("save: not cached: %s", e.what());
    }
    reply->deleteLater();
    if (onDownloaded) onDownloaded(url, cached);
    if (cb.onSuccess) cb.onSuccess();
    // Released last, so running(url) stays true until the callbacks have returned.
    release(url, info);
  };
  connect(reply, &QNetworkReply::metaDataChanged, this, [openTarget] { openTarget(); });
  connect(reply, &QNetworkReply::readyRead, this, [pump] { (*pump)(); });
  connect(reply, &QNetworkReply::finished, this, [this, url, info, reply, watchdog, replyDone, fail, openTarget, pump] {
    // All bytes have arrived, so writing out the rest must not count as a stall.
    watchdog->stop();
    if (saveMap_.value(url) != info) return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // openTarget is tried here because an empty body brings no readyRead, yet must still produce a
    // file. If it has already called fail() itself, the second call does nothing.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300 || !openTarget()) {
      fail();
      return;
    }
    *replyDone = true;
    (*pump)();
  });
}

void VideoDownloadManager::cancelSave(const QString& url) {
  // Taken out before the abort, so the finished() it triggers finds no entry and neither fails the
  // save nor shows an error toast.
  if (std::shared_ptr<SaveInfo> info = saveMap_.take(url)) {
    info->writer.reset();
    if (info->reply) {
      info->reply->abort();
      info->reply->deleteLater();
    }
    if (info->file) info->file->close();
    if (info->target && QFile::exists(*info->target)) QFile::remove(*info->target);
  }
  toast(QStringLiteral("info"), l10n::tr().savedCancelled());
}

// ---- pictures ----

QCoro::Task<bool> ImageSaveUtils::getPermission() { co_return true; }

// Writes nothing: it only reports a refused permission.
QCoro::Task<> ImageSaveUtils::saveImage() {
  const bool allowed = co_await getPermission();
  if (!allowed) VideoDownloadManager::instance()->toast(QStringLiteral("error"), l10n::tr().unableToStoreImage());
}

// An item takes precedence over a file. With only a file nothing is written here, just the
// permission step runs.
QCoro::Task<> ImageSaveUtils::savePhoto(std::optional<QString> file, QQuickItem* globalKey) {
  if (globalKey) {
    QPointer<QQuickItem> item(globalKey);
    QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage();
    // grabToImage returns null when the item cannot be captured, for example outside a window.
    if (!grab) co_return;
    co_await qCoro(grab.data(), &QQuickItemGrabResult::ready);
    // Taken before the dialog opens, so the saved picture shows the item as it was when the save
    // was requested.
    const QImage image = grab->image();
    detached(saveImage());
    auto* manager = VideoDownloadManager::instance();
    const QString name = QStringLiteral("korvella_%1.png").arg(QDateTime::currentMSecsSinceEpoch());
    const std::optional<QString> path = co_await askForPath(name);
    if (!path || path->isEmpty()) {
      manager->toast(QStringLiteral("info"), l10n::tr().savedCancelled());
      co_return;
    }
    // The format is given explicitly, so the file is a PNG whatever extension the user typed.
    if (image.save(*path, "PNG"))
      manager->toast(QStringLiteral("success"), l10n::tr().successfullySaved());
    else
      manager->toast(QStringLiteral("error"), l10n::tr().saveFailed());
    co_return;
  }
  if (file) detached(saveImage());
}

}  // namespace korvella::components
