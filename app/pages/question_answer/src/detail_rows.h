// What the question and answer detail pages share about their rows: the send-state name a row shows, its picture
// addresses, the reply target's map for the input, the list's end line, the refusal text of a view, and who may
// delete a row.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <cstdint>

#include "business_layer/src/providers/circle/post_detail_state.h"

namespace korvella::qa {

// "failed", "sending", "pending" (its first moments, shown as sent) or "sent".
QString rowStatus(models::SendStatus status);
// The attachments' picture addresses (a video by its thumbnail), at most `max`.
QStringList attachmentUrls(const std::optional<std::vector<models::AttachmentPtr>>& attachments, int max = -1);
// {commentId, content, userId}; empty for none.
QVariantMap replyTargetMap(const models::CommentModel* target);
// "loading", "more", "noMore" or "empty" of a detail's comment list (none yet: loading).
template <class P>
QString listEndName(const std::shared_ptr<bl::PostDetailState<P>>& state) {
  if (!state) return QStringLiteral("loading");
  if (!state->hasMore) return state->comments.empty() ? QStringLiteral("empty") : QStringLiteral("noMore");
  return state->isLoading ? QStringLiteral("loading") : QStringLiteral("more");
}
// The text of a refusal view ("nonPublic", "missing", "hidden"); empty for any other.
QString refusalTextOf(const QString& view);
// "Delete Comment" on a long press: a sent entry of one's own, or anyone's with manageMessages.
bool qaOffersDelete(const models::CommentModel& c, bool member, uint64_t permissionBits);

}  // namespace korvella::qa
