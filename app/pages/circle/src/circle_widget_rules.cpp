/*
 * Decides sizes, states and permissions for the circle's post and comment widgets from plain
 * values. Nothing is stored, so equal input gives an equal answer. The size functions share
 * rawRatio() and differ in how they limit it; the others turn send status, paging and rights into
 * one enum value or flag, where the order of the tests sets which reason wins.
 */
#include "app/pages/circle/src/circle_widget_rules.h"

#include <algorithm>
#include <cctype>

namespace korvella::circle {

namespace {
constexpr double kPortrait = 0.75;
constexpr double kLandscape = 4.0 / 3.0;

// The raw ratio, 3:4 when it cannot be taken.
double rawRatio(std::optional<int64_t> width, std::optional<int64_t> height) {
  // Sides below 1 are turned away too, so the division below cannot meet a zero height.
  if (!width || !height || *width < 1 || *height <= 0) return kPortrait;
  return double(*width) / double(*height);
}

bool isReply(const models::CommentModel& c) { return c.quoteL1 && !c.quoteL1->empty(); }
}  // namespace

double circleRatio(std::optional<int64_t> width, std::optional<int64_t> height) {
  return std::clamp(rawRatio(width, height), kPortrait, kLandscape);
}

QSizeF commentImageSize(std::optional<int64_t> width, std::optional<int64_t> height) {
  const double r = rawRatio(width, height);
  // The raw ratio exceeds the clamped one just when the image is wider than 4:3. Then the width is
  // fixed: 2000 by 1000 gives 100 by 50. Otherwise the height is: 500 by 1000 gives 50 by 100.
  if (r > circleRatio(width, height)) return {100, 100 / r};
  return {100 * r, 100};
}

LikeAvatarsLayout likeAvatarsLayout(int users, double size) {
  // Neighbouring avatars overlap by 8: three users at size 24 step by 16 and take 24 + 2 * 16 =
  // 56. From the sixth user on the width stays the same.
  const int n = std::clamp(users, 0, 5);
  const double step = size - 8;
  return {n, n >= 2 ? size + (n - 1) * step : n == 1 ? size : 0, step};
}

CommentListEnd commentListEnd(size_t comments, bool hasMore, bool isLoading) {
  // An empty list that still has more to fetch is not reported as empty but as loading or gap.
  if (!hasMore && comments == 0) return CommentListEnd::empty;
  if (!hasMore) return CommentListEnd::noMore;
  return isLoading ? CommentListEnd::loading : CommentListEnd::gap;
}

double commentWebInset(models::PostAttachmentType type) {
  return type == models::PostAttachmentType::richText ? 32 : 24;
}

CommentStatusLine commentStatusLine(models::SendStatus status) {
  switch (status) {
    case models::SendStatus::sending:
      return CommentStatusLine::sending;
    case models::SendStatus::failed:
      return CommentStatusLine::failed;
    case models::SendStatus::sendingWithoutLoading:
      return CommentStatusLine::time;
    default:
      return CommentStatusLine::timeAndReply;
  }
}

CommentTap commentTap(models::SendStatus status, bool mayComment) {
  // Failed is tested first because it is also a status other than sent, which the next line
  // ignores.
  if (status == models::SendStatus::failed) return CommentTap::resend;
  if (status != models::SendStatus::sent) return CommentTap::ignore;
  return mayComment ? CommentTap::reply : CommentTap::noPermission;
}

bool offersDelete(models::SendStatus status, bool ownComment, bool manageCircle) {
  return status == models::SendStatus::sent && (ownComment || manageCircle);
}

bool likeAllowed(models::SendStatus status) { return status == models::SendStatus::sent; }

bool showMoreReplies(const bl::PostDetailState<models::PostModel>& state, size_t index) {
  return showMoreReplies(state.comments, state.subCommentPages, index);
}

bool showMoreReplies(const std::vector<bl::CommentPtr>& comments,
                     const std::map<std::string, bl::CommentPageInfo>& replyPages, size_t index) {
  // True on the last loaded reply of a run whose page has more. For rows A, a1, a2, B with more
  // replies under A, that is index 2 alone. The isReply() test also guards the dereference of
  // quoteL1 after it.
  if (index >= comments.size()) return false;
  const models::CommentModel& c = *comments[index];
  if (!isReply(c)) return false;
  const auto page = replyPages.find(*c.quoteL1);
  if (page == replyPages.end() || !page->second.hasMore) return false;
  return index + 1 == comments.size() || !isReply(*comments[index + 1]);
}

bool hasText(const std::string& content) {
  // Taken as unsigned char because isspace() is undefined for negative values, which the bytes of
  // non-ASCII UTF-8 text can be.
  return std::any_of(content.begin(), content.end(), [](unsigned char ch) { return !std::isspace(ch); });
}

DetailRefusal detailRefusal(const DetailFacts& f) {
  // Tested before settled, so a closed circle is refused while the detail is still loading; the
  // other reasons wait for it.
  if (!f.circlePublic) return DetailRefusal::nonPublic;
  if (!f.settled) return DetailRefusal::none;
  if (f.missing) return DetailRefusal::missing;
  const bool restricted = f.display == models::PostVisible::onlyMe || f.display == models::PostVisible::onlyMeAndAdmin;
  if (restricted && !f.author && !f.manageCircle) return DetailRefusal::hidden;
  return DetailRefusal::none;
}

bool circlePublicFor(bool previewed, std::optional<int64_t> previewedFlags, bool member,
                     const models::PostModel* post) {
  // A preview needs bit 0x20 alone, while a non-member outside a preview needs 0x10 as well: flags
  // of 0x20 pass the first and fail the second. Without flags or a post to judge by, the circle
  // counts as public.
  if (previewed && previewedFlags) return (*previewedFlags & 0x20) != 0;
  if (!previewed && !member && post) return (post->communityFlags & 0x30) == 0x30;
  return true;
}

ImageAspect imageAspect(std::optional<int64_t> width, std::optional<int64_t> height) {
  if (!width || !height || *width < 1 || *height < 1) return ImageAspect::normal;
  // Exactly 2.5 is still normal: 2500 by 1000 is normal, 2600 by 1000 is wide.
  if (double(*width) / double(*height) > 2.5) return ImageAspect::wide;
  if (double(*height) / double(*width) > 2.5) return ImageAspect::tall;
  return ImageAspect::normal;
}

double imagePagerHeight(std::optional<int64_t> width, std::optional<int64_t> height, double screenWidth,
                        double screenHeight) {
  switch (imageAspect(width, height)) {
    case ImageAspect::tall:
      return std::clamp(screenHeight * 0.55, 320.0, 620.0);
    case ImageAspect::wide:
      // A 4000 by 1000 image is held at ratio 3, so a 390 wide screen gives a height of 130 rather
      // than 97.5.
      return screenWidth / std::clamp(rawRatio(width, height), 1.2, 3.0);
    case ImageAspect::normal:
      break;
  }
  return screenWidth / circleRatio(width, height);
}

double detailEndGap(size_t comments) { return comments <= 3 ? 20 : 0; }

}  // namespace korvella::circle
