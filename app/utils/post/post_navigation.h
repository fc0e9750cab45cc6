// Opening the circle post editors around posts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QVariant>

#include <qcoro/qcorotask.h>

#include "app/utils/post/post_utils.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/question.h"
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

// Opens the question editor for a new question or `question`; completes with the editor's result.
QCoro::Task<std::optional<QVariant>> openQuestionPublish(std::string channelId, std::string communityId,
                                                         models::QuestionPostPtr question,
                                                         router::Router* router = nullptr);

// What the channel openers reach outside the router; tests replace it.
struct PostNavigationPorts {
  // Marks the channel read; unset: the channel's read state in the root container.
  std::function<void(const std::string& channelId)> clearReadState;
};
PostNavigationPorts& postNavigationPorts();

// Opens the question home of the channel (in the home view on the desktop) and marks the channel read.
QCoro::Task<> openQuestionHome(std::string communityId, std::string channelId, router::Router* router = nullptr);
// Opens the circle home of the channel and marks it read; without a community id it only logs, and the
// channel is marked read even when nothing could be opened. `topic` is taken and not used.
QCoro::Task<> openCircleTopicPage(std::string channelId, std::optional<std::string> communityId,
                                  router::Router* router = nullptr,
                                  std::optional<models::TopicModel> topic = std::nullopt);

// The desktop gallery's items: `mediaList` when given, else each attachment as media (see toMedia), with
// addresses on the file service.
QVariantList galleryItemsOf(const std::vector<models::AttachmentPtr>& attachments,
                            const std::optional<std::vector<Media>>& mediaList);
// Shows the desktop gallery at `index`, or on the phone layout the common gallery page; completes when it
// closes.
QCoro::Task<> openGallery(std::vector<models::AttachmentPtr> attachments, int index,
                          std::optional<std::vector<Media>> mediaList = std::nullopt);

}  // namespace korvella::app::post
