/*
 * Pushes the post editors, the channel home pages and the media gallery onto a router. Editors are
 * awaited and hand back their result, while the channel pages are started without waiting so that
 * the channel can be marked read right away. Openers that take a router fall back to the root one,
 * and with neither they open nothing. The gallery first turns its input into plain maps, which
 * feed either the phone page or the desktop gallery.
 */
#include "app/utils/post/post_navigation.h"

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/media/src/media_gallery.h"
#include "app/components/media/src/media_saver.h"
#include "app/components/sheets/src/choice_sheets.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/storage/file_uploader.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::app::post {

// An existing post decides alone: an image post combined with a rich-text `postType` still opens
// the media editor. With neither given, the empty optional compares unequal and the media editor
// is chosen as well.
bool opensRichTextEditor(const models::PostPtr& model, std::optional<models::PostAttachmentType> postType) {
  if (model) return model->postType == models::PostAttachmentType::richText;
  return postType == models::PostAttachmentType::richText;
}

namespace {

// A plain function, not a coroutine: the push happens during the call, and the caller waits on the
// returned handle.
std::shared_ptr<router::PendingPush> pushEditor(std::string channelId, std::string communityId,
                                                std::optional<models::CirclePageType> fromPageType,
                                                OpenPublishOptions options, router::Router& router) {
  models::CircleParamBean bean;
  bean.circleId = std::move(channelId);
  bean.communityId = std::move(communityId);
  bean.topic = options.topic;
  bean.postModel = options.model;
  bean.fromPageType = fromPageType;
  if (opensRichTextEditor(options.model, options.postType)) {
    routes::CirclePublishRichTextPageRoute route{bean};
    return router.pushLocation(route.location(), route.extraValue());
  }
  // Set after the rich-text branch has returned, so picked media and the original-size choice
  // reach only the media editor.
  bean.selectOriginal = options.selectOriginal;
  bean.medias = options.medias;
  routes::CirclePublishMediaPageRoute route{bean};
  return router.pushLocation(route.location(), route.extraValue());
}

}  // namespace

QCoro::Task<std::optional<QVariant>> openPublish(std::string channelId, std::string communityId,
                                                 std::optional<models::CirclePageType> fromPageType,
                                                 OpenPublishOptions options, router::Router* router) {
  router::Router* target = router ? router : utils::rootRouter();
  if (!target) co_return std::nullopt;
  // The local `pending` keeps the handle alive while the coroutine is suspended in wait().
  auto pending = pushEditor(std::move(channelId), std::move(communityId), fromPageType, std::move(options), *target);
  const QVariant value = co_await pending->wait();
  // An invalid and a null QVariant both become nullopt, so callers have a single test for an
  // editor that closed without a result.
  if (!value.isValid() || value.isNull()) co_return std::nullopt;
  co_return value;
}

QCoro::Task<std::optional<QVariant>> openQuestionPublish(std::string channelId, std::string communityId,
                                                         models::QuestionPostPtr question, router::Router* router) {
  router::Router* target = router ? router : utils::rootRouter();
  if (!target) co_return std::nullopt;
  models::CircleParamBean bean;
  bean.circleId = std::move(channelId);
  bean.communityId = std::move(communityId);
  // Question and circle editors share the same parameter bean; a null `question` leaves its post
  // empty, which means a new question.
  bean.postModel = std::move(question);
  routes::QuestionPublishPageRoute route{bean};
  auto pending = target->pushLocation(route.location(), route.extraValue());
  const QVariant value = co_await pending->wait();
  if (!value.isValid() || value.isNull()) co_return std::nullopt;
  co_return value;
}

PostNavigationPorts& postNavigationPorts() {
  static PostNavigationPorts ports;
  return ports;
}

namespace {

// Runs a task to its end without a waiter; a failure is logged.
template <class T>
void detached(QCoro::Task<T> task, const char* what) {
  // The lambda captures nothing on purpose: the closure is gone after this statement, whereas its
  // parameters are kept in the coroutine frame. Dropping the returned QCoro task does not stop the
  // coroutine. `what` is kept as a bare pointer, so pass a string literal.
  [](QCoro::Task<T> t, const char* what) -> QCoro::Task<> {
    try {
      // Awaiting inside the try is what brings a failure of the task here; left unawaited, it
      // would go unnoticed.
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::warning(std::string(what) + " failed: " + e.what());
    }
  }(std::move(task), what);
}

// A port that is set replaces the provider path entirely. Otherwise the clearing is started but
// not awaited, so callers go on before it has finished, and a failure only reaches the log.
void clearUnread(const std::string& channelId) {
  if (postNavigationPorts().clearReadState) {
    postNavigationPorts().clearReadState(channelId);
    return;
  }
  auto* c = provider::Container::root();
  // Without a root container there is no read state to clear.
  if (!c) return;
  detached(c->notifier(bl::readStateProvider(channelId)).clearReadState(), "clearing the read state");
}

}  // namespace

QCoro::Task<> openQuestionHome(std::string communityId, std::string channelId, router::Router* router) {
  router::Router* target = router ? router : utils::rootRouter();
  if (target) {
    routes::QAChannelRoute route;
    route.communityId = QString::fromStdString(communityId);
    route.channelId = QString::fromStdString(channelId);
    // The page's result is not waited for: the channel counts as read once it is opened.
    detached(routes::open(*target, route), "opening the question home");
  }
  // Outside the router check, so the channel is marked read even if no page could be opened.
  clearUnread(channelId);
  // With no co_await in the body, this statement is what makes the function a coroutine.
  co_return;
}

QCoro::Task<> openCircleTopicPage(std::string channelId, std::optional<std::string> communityId, router::Router* router,
                                  std::optional<models::TopicModel>) {
  // Returns before clearUnread, so in this case the unread state stays as it was.
  if (!communityId) {
    log::error("openCircleTopicPage 参数为空：, " + channelId);
    co_return;
  }
  router::Router* target = router ? router : utils::rootRouter();
  if (target) {
    routes::CircleHomePageRoute route;
    route.communityId = QString::fromStdString(*communityId);
    route.circleId = QString::fromStdString(channelId);
    detached(routes::open(*target, route, false), "opening the circle home");
  }
  clearUnread(channelId);
}

QVariantList galleryItemsOf(const std::vector<models::AttachmentPtr>& attachments,
                            const std::optional<std::vector<Media>>& mediaList) {
  std::vector<Media> media;
  // A given list wins even when it is empty, which yields no items; the attachments are then not
  // looked at.
  if (mediaList) {
    media = *mediaList;
  } else {
    // Null attachments are skipped and later ones move up, so a gallery index counts positions in
    // the resulting list.
    for (const auto& a : attachments)
      if (a) media.push_back(toMedia(*a));
  }
  QVariantList out;
  for (const auto& m : media) {
    // Decides whether the address is used as it stands: one with a scheme is kept, a bare path
    // such as "img/1.png" goes through getFileUrl, and an empty one stays empty. The prefix test
    // is case-sensitive.
    const bool absolute = m.url.startsWith(QLatin1String("http://")) || m.url.startsWith(QLatin1String("https://"));
    // Missing optionals become an empty string or 0, so every map has the same keys with the same
    // value types.
    out.append(QVariantMap{{"url", m.url.isEmpty() || absolute ? m.url : bl::FileUploader::getFileUrl(m.url)},
                           {"file", m.displayableLocalFile().value_or(QString())},
                           {"isVideo", m.type == MediaType::video},
                           {"thumbnail", m.poster.value_or(QString())},
                           {"width", m.width.value_or(0)},
                           {"height", m.height.value_or(0)},
                           // The post thumbnail's shared-element tag, for the phone gallery's flight.
                           {"id", m.id.value_or(QString())}});
  }
  return out;
}

namespace {
// The post gallery's "more": a sheet with the one entry "Save".
QCoro::Task<> offerSave(QVariantMap item) {
  // `item` is taken by value because the coroutine is still suspended on the sheet after its
  // caller has returned.
  const QVariantList entries{QVariantMap{{"label", l10n::tr().gallerySave()}, {"value", "save"}}};
  const std::optional<QVariant> picked =
      co_await components::showDialogRoute(components::actionSheetRoute(QVariantMap{{"items", entries}}, {}));
  // Closing the sheet without a choice gives no value and ends here.
  if (!picked || picked->toString() != QLatin1String("save")) co_return;
  // The save is handed over and not awaited, so this task ends without knowing its outcome.
  components::VideoDownloadManager::instance()->saveMediaWithProgress(item.value("isVideo").toBool(),
                                                                      item.value("url").toString());
}
}  // namespace

QCoro::Task<> openGallery(std::vector<models::AttachmentPtr> attachments, int index,
                          std::optional<std::vector<Media>> mediaList) {
  QVariantList items = galleryItemsOf(attachments, mediaList);
  router::Router* router = utils::rootRouter();
  // The phone page needs a router to be pushed on; without one, even the phone layout falls
  // through to the gallery below.
  if (!router::platform().isLandscape() && router) {
    routes::GalleryRoute route;
    route.initIndex = index;
    route.heroPrefix = QString();
    // Copied, not moved, because the menu callback below needs the items too.
    route.extra.medias = items;
    route.extra.existingLowQualityImageCdnSize = [](const QVariant&) { return std::optional<QSizeF>(QSizeF(350, 0)); };
    // Captures its own copy of the items, since the route keeps the callback beyond this scope.
    // The index comes from the page and is checked before use; the sheet then runs on its own, so
    // the callback returns at once.
    route.extra.showMenu = [items](int i) {
      if (i >= 0 && i < items.size()) (void)offerSave(items[i].toMap());
    };
    (void)co_await route.push(*router);
    co_return;
  }
  components::GalleryOptions options;
  options.index = index;
  options.lightScrim = true;
  // `items` can be moved here because the phone branch, its other user, has already returned.
  auto showing = components::MediaGallery::instance()->show(std::move(items), std::move(options));
  (void)co_await std::move(showing);
}

}  // namespace korvella::app::post
