// What one comment row shows, handed by the comment list to its row in one go: the row sets its items from it
// in one call, where a value for each kept a binding of its own in every row.
#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace korvella::circle {

struct CommentEntry {
  QString commentId, authorId;
  // Empty when the answered reply is not loaded.
  QString quotedAuthorId;
  QString content, timeText;
  // "time", "sending", "failed" or "timeAndReply".
  QString statusLine;
  QString likeText;
  // {url, file, isImage, width, height}
  QVariantMap attachment;
  bool isReply = false, byPostAuthor = false, hasText = false, hasAttachment = false, isLiked = false,
       canLike = false, showMoreReplies = false, repliesLoading = false, expanded = false;
  bool operator==(const CommentEntry&) const = default;
};

}  // namespace korvella::circle

Q_DECLARE_METATYPE(korvella::circle::CommentEntry)
