// What the question and answer detail pages share about their rows: the send-state name a row shows, its picture
// addresses and gallery, the reply target's map for the input, the list's end line, the refusal text of a view, and who may
// delete a row.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <cstdint>

#include "app/pages/circle/src/circle_widget_rules.h"
#include "business_layer/src/providers/circle/post_detail_state.h"
#include "extensions/src/detached_task.h"

namespace korvella::qa {

// "failed", "sending", "pending" (its first moments, shown as sent) or "sent".
QString rowStatus(models::SendStatus status);
// The attachments' picture addresses (a video by its thumbnail), at most `max`.
QStringList attachmentUrls(const std::optional<std::vector<models::AttachmentPtr>>& attachments, int max = -1);
// Opens the gallery on all the attachments at the picture `index` of attachmentUrls.
void openAttachmentGallery(const std::optional<std::vector<models::AttachmentPtr>>& attachments, int index);
// {commentId, content, userId}; empty for none.
QVariantMap replyTargetMap(const models::CommentModel* target);
// "loading", "more", "noMore" or "empty" of a detail's comment list (none yet: loading).
template <class P>
QString listEndName(const std::shared_ptr<bl::PostDetailState<P>>& state) {
  if (!state) return QStringLiteral("loading");
  if (!state->hasMore) return state->comments.empty() ? QStringLiteral("empty") : QStringLiteral("noMore");
  return state->isLoading ? QStringLiteral("loading") : QStringLiteral("more");
}
// The comment a detail's jump brought to the top; empty without one.
template <class P>
QString jumpCommentIdOf(const std::shared_ptr<bl::PostDetailState<P>>& state) {
  return state && state->topComment() ? QString::fromStdString(*state->jumpCommentId) : QString();
}
// Forgets the jump; false when there was none.
template <class P>
bool clearJumpOf(const std::shared_ptr<bl::PostDetailState<P>>& state) {
  if (!state || !state->jumpCommentId) return false;
  state->jumpCommentId.reset();
  return true;
}
// The text of a refusal view ("nonPublic", "missing", "hidden"); empty for any other.
QString refusalTextOf(const QString& view);
// "Delete Comment" on a long press: a sent entry of one's own, or anyone's with manageMessages.
bool qaOffersDelete(const models::CommentModel& c, bool member, uint64_t permissionBits);

// The row at `row` of a page whose record has loaded, or null.
template <class Row>
Row rowAt(const std::vector<Row>& rows, bool loaded, int row) {
  if (!loaded || row < 0 || row >= int(rows.size())) return nullptr;
  return rows[size_t(row)];
}
// Deletes a row through its page's notifier, when the viewer may.
template <class Notifier>
void removeRowOf(Notifier* n, const bl::CommentPtr& c, bool allowed) {
  if (c && allowed && n) runDetached(n->deleteComment(c->commentId));
}
// Likes a row: sent entries only, by a viewer who may act here.
template <class Notifier>
void likeRowOf(Notifier* n, const bl::CommentPtr& c, bool mayOperate) {
  if (c && mayOperate && circle::likeAllowed(c->sendStatus) && n) runDetached(n->commentLike(c));
}

}  // namespace korvella::qa
