#include "app/utils/post/post_navigation.h"

#include "app/routes/generated/app_routes.h"
#include "app/components/media/src/media_gallery.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/storage/file_uploader.h"

namespace korvella::app::post {

bool opensRichTextEditor(const models::PostPtr& model, std::optional<models::PostAttachmentType> postType) {
  if (model) return model->postType == models::PostAttachmentType::richText;
  return postType == models::PostAttachmentType::richText;
}

namespace {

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
  auto pending = pushEditor(std::move(channelId), std::move(communityId), fromPageType, std::move(options), *target);
  const QVariant value = co_await pending->wait();
  if (!value.isValid() || value.isNull()) co_return std::nullopt;
  co_return value;
}

QVariantList galleryItemsOf(const std::vector<models::AttachmentPtr>& attachments,
                            const std::optional<std::vector<Media>>& mediaList) {
  std::vector<Media> media;
  if (mediaList) {
    media = *mediaList;
  } else {
    for (const auto& a : attachments)
      if (a) media.push_back(toMedia(*a));
  }
  QVariantList out;
  for (const auto& m : media) {
    const bool absolute = m.url.startsWith(QLatin1String("http://")) || m.url.startsWith(QLatin1String("https://"));
    out.append(QVariantMap{{"url", m.url.isEmpty() || absolute ? m.url : bl::FileUploader::getFileUrl(m.url)},
                           {"file", m.displayableLocalFile().value_or(QString())},
                           {"isVideo", m.type == MediaType::video},
                           {"thumbnail", m.poster.value_or(QString())},
                           {"width", m.width.value_or(0)},
                           {"height", m.height.value_or(0)}});
  }
  return out;
}

QCoro::Task<> openGallery(std::vector<models::AttachmentPtr> attachments, int index,
                          std::optional<std::vector<Media>> mediaList) {
  QVariantList items = galleryItemsOf(attachments, mediaList);
  components::GalleryOptions options;
  options.index = index;
  auto showing = components::MediaGallery::instance()->show(std::move(items), std::move(options));
  (void)co_await std::move(showing);
}

}  // namespace korvella::app::post
