// Opening the circle post editors around posts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtCore/QVariant>

#include <qcoro/qcorotask.h>

#include "app/utils/post/post_utils.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "router/src/router.h"

namespace korvella::app::post {

struct OpenPublishOptions {
  models::PostPtr model;
  std::optional<models::PostAttachmentType> postType;
  std::optional<std::vector<models::AttachmentPtr>> medias;
  std::optional<bool> selectOriginal;
  std::optional<models::TopicModel> topic;
};

// A rich-text post being edited, or a rich-text post type, opens the rich-text editor; the post wins.
bool opensRichTextEditor(const models::PostPtr& model, std::optional<models::PostAttachmentType> postType);

// Pushes the editor on `router` (the root router when none) and completes with its result.
QCoro::Task<std::optional<QVariant>> openPublish(std::string channelId, std::string communityId,
                                                 std::optional<models::CirclePageType> fromPageType,
                                                 OpenPublishOptions options, router::Router* router = nullptr);

// The desktop gallery's items: `mediaList` when given, else each attachment as media (see toMedia), with
// addresses on the file service.
QVariantList galleryItemsOf(const std::vector<models::AttachmentPtr>& attachments,
                            const std::optional<std::vector<Media>>& mediaList);
// Shows the desktop gallery at `index`; completes when it closes.
QCoro::Task<> openGallery(std::vector<models::AttachmentPtr> attachments, int index,
                          std::optional<std::vector<Media>> mediaList = std::nullopt);

}  // namespace korvella::app::post
