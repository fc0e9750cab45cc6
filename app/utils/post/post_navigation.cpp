#include "app/utils/post/post_navigation.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"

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

}  // namespace korvella::app::post
