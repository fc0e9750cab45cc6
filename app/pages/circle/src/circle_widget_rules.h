// The decisions of the circle detail widgets that every post page shares: thumbnail geometry, the liker
// avatar row, where a comment list ends and what a comment row allows in each send state.
#pragma once

#include <QtCore/QSizeF>

#include <cstdint>
#include <optional>
#include <string>

#include "business_layer/src/providers/circle/post_detail_state.h"

namespace korvella::circle {

// Width over height, kept within 3:4 .. 4:3; 3:4 when a side is missing or not positive.
double circleRatio(std::optional<int64_t> width, std::optional<int64_t> height);

// A comment attachment's thumbnail in a 100 px box: 100 wide for anything wider than 4:3, else 100 high.
QSizeF commentImageSize(std::optional<int64_t> width, std::optional<int64_t> height);

// At most five avatars, neighbours overlapping by 8 px.
struct LikeAvatarsLayout {
  int shown = 0;
  double width = 0;
  double step = 0;  // the offset of each following avatar
};
LikeAvatarsLayout likeAvatarsLayout(int users, double size = 32);

// What closes a comment list: nothing, the loading row, a 20 px gap while more pages wait, or "No more comments";
// `empty` replaces the whole list. The loaded rows always stay, also while a further page loads.
enum class CommentListEnd { loading, gap, noMore, empty };
CommentListEnd commentListEnd(size_t comments, bool hasMore, bool isLoading);

// The left inset of the desktop list's rows.
double commentWebInset(models::PostAttachmentType type);

// The status line under a comment.
enum class CommentStatusLine { time, sending, failed, timeAndReply };
CommentStatusLine commentStatusLine(models::SendStatus status);

// A tap on a comment row: a failed comment is sent again; one still sending does nothing, since it has no id yet
// to reply to; otherwise the reply input opens, or the user is told they may not comment.
enum class CommentTap { resend, ignore, noPermission, reply };
CommentTap commentTap(models::SendStatus status, bool mayComment);

// Whether a long press offers "Delete Comment": only a sent comment, and another's only with manageCircle.
bool offersDelete(models::SendStatus status, bool ownComment, bool manageCircle);

// Only a sent comment can be liked.
bool likeAllowed(models::SendStatus status);

// Whether the row at `index` is the last loaded reply of a thread that has more replies to load.
bool showMoreReplies(const bl::PostDetailState<models::PostModel>& state, size_t index);
bool showMoreReplies(const std::vector<bl::CommentPtr>& comments,
                     const std::map<std::string, bl::CommentPageInfo>& replyPages, size_t index);

// Whether the comment text shows: content that is not only white space.
bool hasText(const std::string& content);

// What a post's detail page shows in place of the post: nothing (the post), the circle closed to this viewer,
// the post gone, or a post kept to its author. The last two are decided only once the post settled (neither
// loading nor failed).
enum class DetailRefusal { none, nonPublic, missing, hidden };
struct DetailFacts {
  bool circlePublic = true;
  bool settled = false;
  bool missing = false;
  models::PostVisible display = models::PostVisible::all;
  bool author = false;
  bool manageCircle = false;
};
DetailRefusal detailRefusal(const DetailFacts& facts);

// Whether a viewer may see a circle's posts at all: the previewed community's own circle flag, a non-member
// the post's community flags (public and circle public), anyone else yes.
bool circlePublicFor(bool previewed, std::optional<int64_t> previewedFlags, bool member, const models::PostModel* post);

// How the first picture of a post shapes the pager: very wide (over 5:2), very tall (over 2:5) or normal.
enum class ImageAspect { normal, wide, tall };
ImageAspect imageAspect(std::optional<int64_t> width, std::optional<int64_t> height);
// The picture pager's height on a screen of the given size.
double imagePagerHeight(std::optional<int64_t> width, std::optional<int64_t> height, double screenWidth,
                        double screenHeight);

// The gap under the detail page's comments: 20 px for at most three comments.
double detailEndGap(size_t comments);

}  // namespace korvella::circle
