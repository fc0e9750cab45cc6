/*
 * Opens the full-screen viewer on the host's modal layer and lets the caller wait for how it
 * ended. show() creates the QML item from a media list such as galleryMedia builds, then suspends
 * on a pending result that close() completes. Escape and a new show() also go through close(), so
 * at most one viewer is open at a time. Startup functions also install the factories for the video
 * wake lock and the cached video player.
 */
#include "app/components/media/src/media_gallery.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "app/components/media/src/desktop_gallery.h"
#include "app/components/media/src/media_saver.h"
#include "app/components/sheets/send/src/send_sheet.h"
#include "app/hooks/hooks.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/src/downloads.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/video/cached_video_player_controller.h"
#include "kvl_design/src/components/video/video_controller.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::components {

namespace {
QString text(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }
// An empty stored name stays empty instead of being turned into an address.
QString address(const std::string& stored) {
  return stored.empty() ? QString() : bl::FileUploader::getFileUrl(QString::fromStdString(stored));
}

// Full-screen video keeps the display on through the desktop's screen saver inhibition.
void installVideoWakeLock() {
  design::VideoWakeLock::setFactory([] {
    auto lock = std::make_unique<hooks::KeepAwake>();
    lock->enable();
    // The lock is already enabled when handed over, and the caller owns it from here.
    return std::unique_ptr<QObject>(std::move(lock));
  });
}
}  // namespace

void installCachedVideoPlayer() {
  bl::CachedVideoPlayerController::setPlayerFactory([](const QUrl& source, QObject* parent) -> QObject* {
    auto* player = new design::KvlVideoController(parent);
    player->setSource(source);
    return player;
  });
}

// Qt runs both functions while the application object is being constructed, so the factories are
// in place before a viewer can open.
Q_COREAPP_STARTUP_FUNCTION(installVideoWakeLock)
Q_COREAPP_STARTUP_FUNCTION(installCachedVideoPlayer)

QVariantList galleryMedia(const std::vector<models::AttachmentPtr>& attachments) {
  QVariantList out;
  for (const models::AttachmentPtr& a : attachments) {
    if (!a) continue;
    const QString type = text(a->contentType);
    const bool video = type.startsWith(QLatin1String("video/"));
    // Skipped entries shift the positions: a PDF, a PNG and an MP4 give a list with the PNG at 0
    // and the MP4 at 1, so indexes passed to the viewer must refer to this list.
    if (!video && !type.startsWith(QLatin1String("image/"))) continue;
    const QString local = a->localFile.value_or(QString());
    // A local path whose file is gone becomes empty, so the viewer falls back to the address. A
    // size of 0 means unknown, and the JSON lets forwardOf rebuild the attachment from the list
    // alone.
    out.append(QVariantMap{
        {"id", QString::fromStdString(a->id)},
        {"url", address(a->uploadedFilename)},
        {"file", !local.isEmpty() && QFileInfo::exists(local) ? local : QString()},
        {"isVideo", video},
        {"thumbnail", a->thumbnail ? address(*a->thumbnail) : QString()},
        {"width", double(a->width.value_or(0))},
        {"height", double(a->height.value_or(0))},
        {"attachment", QString::fromStdString(a->toJson().dump())},
    });
  }
  return out;
}

std::function<void(int)> MediaGallery::forwardOf(const QVariantList& media) {
  // The list is captured by copy, so the function does not depend on the caller's list staying
  // alive.
  return [this, media](int index) {
    if (index < 0 || index >= media.size() || !provider::Container::root()) return;
    const QString json = media[index].toMap().value(QStringLiteral("attachment")).toString();
    if (json.isEmpty()) return;
    auto attachment = models::AttachmentStruct::fromJson(korvella::Json::parse(json.toStdString()));
    close(false);
    (void)showForwardMessageSheet(this, *provider::Container::root(), std::vector<models::AttachmentPtr>{attachment},
                                  models::MessageType::text);
  };
}

MediaGallery* MediaGallery::instance() {
  static MediaGallery* gallery = new MediaGallery(nullptr);
  return gallery;
}

MediaGallery* MediaGallery::create(QQmlEngine*, QJSEngine*) {
  // QML would otherwise take ownership of the returned object and could delete the static instance
  // along with the engine.
  QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
  return instance();
}

QCoro::Task<bool> MediaGallery::show(QVariantList media, GalleryOptions options) {
  // Ends a viewer that is still open; whoever waits for it receives false.
  close(false);
  // A message's gallery forwards the picture shown as a message of its own.
  if (!options.onForward && options.showLocate) options.onForward = forwardOf(media);
  design::UiHost* host = design::UiHost::instance();
  QQuickItem* layer = host->installed() ? host->layer() : nullptr;
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  // An empty list must stop here, because the index clamp below needs an upper bound of at least
  // 0.
  if (!engine || media.isEmpty()) co_return false;
  QQmlComponent component(engine,
                          QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/DesktopGallery.qml")));
  if (!component.isReady()) {
    qWarning("gallery: %s", qPrintable(component.errorString()));
    co_return false;
  }
  QObject* made = component.createWithInitialProperties({{"medias", media},
                                                         {"index", std::clamp(options.index, 0, int(media.size()) - 1)},
                                                         {"showLocate", options.showLocate},
                                                         {"lightScrim", options.lightScrim},
                                                         {"showForward", bool(options.onForward)},
                                                         {"base64Key", options.base64Key},
                                                         {"placeholderSize", options.placeholderCdnSize}},
                                                        qmlContext(layer));
  auto* item = qobject_cast<QQuickItem*>(made);
  if (!item) {
    qWarning("gallery: %s", qPrintable(component.errorString()));
    delete made;
    co_return false;
  }
  // Keeps the JavaScript garbage collector away from the item; close() deletes it, or the layer as
  // its parent.
  QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
  auto* modals = layer->property("modalLayer").value<QQuickItem*>();
  item->setParentItem(modals ? modals : layer);
  // The parent item set above only governs drawing and does not own the viewer; this object parent
  // does.
  item->setParent(layer);
  onForward_ = std::move(options.onForward);
  auto pending = std::make_shared<router::PendingPush>();
  // The local pointer keeps the result alive for the wait below, since close() empties the member.
  pending_ = pending;
  view_ = item;
  // Escape on the modal stack closes it as a plain close.
  connect(host, &design::UiHost::modalPopped, item, [this, item](QQuickItem* popped) {
    if (popped == item) close(false);
  });
  connect(item, &QObject::destroyed, this, [this, pending] {
    // Covers a viewer destroyed without close(), for instance together with its layer, so the
    // waiting caller is not left hanging. After a normal close the result is already done.
    if (!pending->isDone()) pending->complete(false);
    emit shownChanged();
  });
  host->pushModal(item);
  item->forceActiveFocus();
  emit shownChanged();
  // Resumes with the value given to close(): true for locate, false for a plain close.
  const QVariant result = co_await pending->wait();
  co_return result.toBool();
}

void MediaGallery::close(bool locate) {
  // The members are emptied before anything else happens, so a nested call finds nothing left to
  // close.
  std::shared_ptr<router::PendingPush> pending = std::exchange(pending_, nullptr);
  QPointer<QQuickItem> view = std::exchange(view_, nullptr);
  onForward_ = nullptr;
  if (view) {
    design::UiHost::instance()->removeModal(view);
    view->setVisible(false);
    // Deferred, because the call may come from a handler of the view itself.
    view->deleteLater();
  }
  // Completed only after the old viewer is detached, so a caller that resumes and opens another
  // one does not have it torn down here.
  if (pending && !pending->isDone()) pending->complete(locate);
  emit shownChanged();
}

void MediaGallery::forward(int index) {
  if (onForward_) onForward_(index);
}

void MediaGallery::save(const QVariantMap& media) {
  const QString url = media.value(QStringLiteral("url")).toString();
  if (url.isEmpty()) return;
  VideoDownloadManager::instance()->saveMediaWithProgress(media.value(QStringLiteral("isVideo")).toBool(), url);
}

void MediaGallery::copy(const QVariantMap& media) {
  const QString url = media.value(QStringLiteral("url")).toString();
  if (!url.isEmpty()) (void)utils::copyImage(url);
}

void MediaGallery::edit(const QVariantMap& media) {
  // Ignores further requests while a picture is still being fetched for the editor.
  if (editOpening_) return;
  (void)openEditor(media);
}

QCoro::Task<> MediaGallery::openEditor(QVariantMap media) {
  // Remembers which viewer asked, to compare after the wait.
  QPointer<QQuickItem> view = view_;
  QString url = media.value(QStringLiteral("file")).toString();
  if (url.isEmpty()) {
    // The viewer shows the picture from the network; the editor opens only local copies in the app's own
    // folders, so it gets the media cache's copy (fetched now unless the cache has it).
    const QString address = media.value(QStringLiteral("url")).toString();
    editOpening_ = true;
    const QString cached = co_await gallery::cachedImageFile(address, QString());
    editOpening_ = false;
    // The viewer was closed or replaced during the fetch, so the editor is no longer wanted.
    if (!view || view != view_) co_return;
    url = cached.isEmpty() ? address : cached;
  }
  router::Router* router = hooks::hookRouter();
  if (!router || url.isEmpty()) co_return;
  const routes::EditImageRoute route{url, QStringLiteral("share")};
  const std::shared_ptr<router::PendingPush> editing = router->pushLocation(route.location(), route.extraValue());
  // The viewer lies on the modal layer above every page, so the editor's dialog would open beneath it and
  // Escape would close the viewer instead. It steps aside while the editor is open and comes back after.
  if (!view || !editing || editing->isDone()) co_return;
  design::UiHost::instance()->removeModal(view);
  view->setVisible(false);
  // The view is the connection's context, so Qt drops the handler if the view is destroyed. The
  // comparison inside covers a viewer closed or replaced while the editor was open, which must not
  // reappear.
  connect(editing.get(), &router::PendingPush::completed, view, [this, view] {
    if (!view || view != view_) return;
    view->setVisible(true);
    design::UiHost::instance()->pushModal(view);
    view->forceActiveFocus();
  });
}

}  // namespace korvella::components
