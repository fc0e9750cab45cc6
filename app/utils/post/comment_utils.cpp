#include "app/utils/post/comment_utils.h"

#include "app/utils/post/post_utils.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::app::post {

namespace {
std::optional<std::string> nonEmpty(const std::optional<std::string>& s) {
  return s && !s->empty() ? s : std::nullopt;
}
}  // namespace

std::optional<InputReply> buildInputReply(const models::CommentModel* comment) {
  if (!comment) return std::nullopt;
  QString media;
  if (comment->attachments && !comment->attachments->empty()) {
    const auto& first = comment->attachments->front();
    const bool video = first && first->contentType && first->contentType->find("video") != std::string::npos;
    media = video ? l10n::tr().commentReplyVideo() : l10n::tr().commentReplyImage();
  }
  return InputReply{(QString::fromStdString(comment->content) + QLatin1Char(' ') + media).trimmed(),
                    comment->author.userId};
}

std::optional<std::string> resolveReplyRootId(const models::CommentModel* comment) {
  if (!comment) return std::nullopt;
  if (auto l1 = nonEmpty(comment->quoteL1)) return l1;
  return comment->commentId;
}

std::optional<std::string> replyQuoteL2(const models::CommentModel* comment) {
  if (!comment || !nonEmpty(comment->quoteL1)) return std::nullopt;
  if (auto l2 = nonEmpty(comment->quoteL2)) return l2;
  return comment->commentId;
}

models::CommentModel buildInputComment(std::optional<std::vector<models::AttachmentPtr>> attachments,
                                       std::string channelId, std::string postId,
                                       const models::CommentModel* answered, std::string content,
                                       std::optional<std::string> quoteL1) {
  models::CommentModel c;
  c.postId = std::move(postId);
  c.author.userId = bl::loggedInUserId();
  c.createdAt = models::SystemTime::instance().now();
  c.quoteL1 = std::move(quoteL1);
  c.quoteL2 = replyQuoteL2(answered);
  c.attachments = std::move(attachments);
  c.channelId = std::move(channelId);
  c.sendStatus = models::SendStatus::sent;
  std::vector<std::string> mentions;
  for (const auto& id : getMentionUsers(QString::fromStdString(content))) mentions.push_back(id.toStdString());
  c.mentions = std::move(mentions);
  c.content = std::move(content);
  return c;
}

}  // namespace korvella::app::post
