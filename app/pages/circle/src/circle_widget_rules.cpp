#include "app/pages/circle/src/circle_widget_rules.h"

#include <algorithm>
#include <cctype>

namespace korvella::circle {

namespace {
constexpr double kPortrait = 0.75;
constexpr double kLandscape = 4.0 / 3.0;

// The raw ratio, 3:4 when it cannot be taken.
double rawRatio(std::optional<int64_t> width, std::optional<int64_t> height) {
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
  if (r > circleRatio(width, height)) return {100, 100 / r};
  return {100 * r, 100};
}

LikeAvatarsLayout likeAvatarsLayout(int users, double size) {
  const int n = std::clamp(users, 0, 5);
  const double step = size - 8;
  return {n, n >= 2 ? size + (n - 1) * step : n == 1 ? size : 0, step};
}

CommentListEnd commentListEnd(size_t comments, bool hasMore, bool isLoading) {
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
  if (status == models::SendStatus::failed) return CommentTap::resend;
  if (status != models::SendStatus::sent) return CommentTap::ignore;
  return mayComment ? CommentTap::reply : CommentTap::noPermission;
}

bool offersDelete(models::SendStatus status, bool ownComment, bool manageCircle) {
  return status == models::SendStatus::sent && (ownComment || manageCircle);
}

bool likeAllowed(models::SendStatus status) { return status == models::SendStatus::sent; }

bool showMoreReplies(const bl::PostDetailState<models::PostModel>& state, size_t index) {
  if (index >= state.comments.size()) return false;
  const models::CommentModel& c = *state.comments[index];
  if (!isReply(c)) return false;
  const auto page = state.subCommentPages.find(*c.quoteL1);
  if (page == state.subCommentPages.end() || !page->second.hasMore) return false;
  return index + 1 == state.comments.size() || !isReply(*state.comments[index + 1]);
}

bool hasText(const std::string& content) {
  return std::any_of(content.begin(), content.end(), [](unsigned char ch) { return !std::isspace(ch); });
}

}  // namespace korvella::circle
