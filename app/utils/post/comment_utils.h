// What the comment input of a post or question needs: the preview of the comment answered, the local record
// of a comment being sent, and the ids that place a reply in its thread.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/content/post.h"

namespace korvella::app::post {

struct InputReply {
  QString content;
  std::string userId;
  bool operator==(const InputReply&) const = default;
};

std::optional<InputReply> buildInputReply(const models::CommentModel* comment);
// The root comment of a reply to `comment`: its level-one quote, else the comment itself.
std::optional<std::string> resolveReplyRootId(const models::CommentModel* comment);
// The level-two quote of a reply to `comment`: none below a root, else its level-two quote or the comment.
std::optional<std::string> replyQuoteL2(const models::CommentModel* comment);
models::CommentModel buildInputComment(std::optional<std::vector<models::AttachmentPtr>> attachments,
                                       std::string channelId, std::string postId,
                                       const models::CommentModel* answered, std::string content,
                                       std::optional<std::string> quoteL1);

}  // namespace korvella::app::post
