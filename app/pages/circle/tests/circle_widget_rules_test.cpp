// The shared circle widgets' decisions, as tables.
#include "app/pages/circle/src/circle_widget_rules.h"

#include <gtest/gtest.h>

namespace korvella::circle {
namespace {

using models::SendStatus;
using std::nullopt;

// 400x100 shrinks by four to 100x25, keeping its proportions. A side that is absent or zero gives
// no proportions to keep, so the size falls back to 75x100.
TEST(CircleWidgetRules, CommentImageFitsTheHundredPixelBox) {
  struct Case {
    std::optional<int64_t> w, h;
    QSizeF size;
  } cases[] = {
      {400, 100, {100, 25}},         {100, 400, {25, 100}}, {120, 100, {120, 100}},
      {nullopt, nullopt, {75, 100}}, {0, 100, {75, 100}},   {100, 0, {75, 100}},
  };
  // An absent side is printed as -1, which tells it apart from a real 0 in a failure message.
  for (const auto& c : cases)
    EXPECT_EQ(commentImageSize(c.w, c.h), c.size) << c.w.value_or(-1) << "x" << c.h.value_or(-1);
}

// A missing width yields the lower bound, 0.75. With both sides known the ratio is width / height,
// clamped: 1000 / 10 becomes 4/3, 10 / 1000 becomes 0.75, and 1.1 passes unchanged.
TEST(CircleWidgetRules, CircleRatioStaysBetweenThreeFourthsAndFourThirds) {
  EXPECT_DOUBLE_EQ(circleRatio(nullopt, 10), 0.75);
  EXPECT_DOUBLE_EQ(circleRatio(1000, 10), 4.0 / 3.0);
  EXPECT_DOUBLE_EQ(circleRatio(10, 1000), 0.75);
  EXPECT_DOUBLE_EQ(circleRatio(110, 100), 1.1);
}

TEST(CircleWidgetRules, LikeAvatarsShowFiveOverlapping) {
  // Avatars of 32 advance by 24, so five take 32 + 4 * 24 = 128; the other two of the seven add no
  // width.
  const auto seven = likeAvatarsLayout(7);
  EXPECT_EQ(seven.shown, 5);
  EXPECT_DOUBLE_EQ(seven.width, 128);
  EXPECT_DOUBLE_EQ(seven.step, 24);
  EXPECT_DOUBLE_EQ(likeAvatarsLayout(1).width, 32);
  EXPECT_DOUBLE_EQ(likeAvatarsLayout(0).width, 0);
  // With a size of 20 the overlap is still 8: 20 + 12 = 32.
  EXPECT_DOUBLE_EQ(likeAvatarsLayout(2, 20).width, 32);
}

// The count matters once nothing more can be fetched: it then separates "empty" from "noMore".
// While more remains, the loading flag chooses between "loading" and "gap", however many rows are
// present.
TEST(CircleWidgetRules, ListEndKeepsRowsWhileAPageLoads) {
  struct Case {
    size_t count;
    bool hasMore, loading;
    CommentListEnd end;
  } cases[] = {
      {2, false, false, CommentListEnd::noMore}, {0, true, true, CommentListEnd::loading},
      {0, false, false, CommentListEnd::empty},  {20, true, true, CommentListEnd::loading},
      {20, true, false, CommentListEnd::gap},
  };
  for (const auto& c : cases) EXPECT_EQ(commentListEnd(c.count, c.hasMore, c.loading), c.end) << c.count;
}

TEST(CircleWidgetRules, OnlySentCommentsAreRepliedToLikedOrDeleted) {
  // A comment in sendingWithoutLoading shows its time like a settled one, yet taps, likes and
  // deletion stay off until it is sent.
  struct Case {
    SendStatus status;
    CommentStatusLine line;
    CommentTap tap;
    bool like, deleteOwn;
  } cases[] = {
      {SendStatus::sendingWithoutLoading, CommentStatusLine::time, CommentTap::ignore, false, false},
      {SendStatus::sending, CommentStatusLine::sending, CommentTap::ignore, false, false},
      {SendStatus::failed, CommentStatusLine::failed, CommentTap::resend, false, false},
      {SendStatus::sent, CommentStatusLine::timeAndReply, CommentTap::reply, true, true},
  };
  for (const auto& c : cases) {
    const int s = int(c.status);
    EXPECT_EQ(commentStatusLine(c.status), c.line) << s;
    EXPECT_EQ(commentTap(c.status, true), c.tap) << s;
    EXPECT_EQ(likeAllowed(c.status), c.like) << s;
    EXPECT_EQ(offersDelete(c.status, true, false), c.deleteOwn) << s;
  }
  EXPECT_EQ(commentTap(SendStatus::sent, false), CommentTap::noPermission);
  // Resending a failed comment needs no permission, whereas replying to a sent one does.
  EXPECT_EQ(commentTap(SendStatus::failed, false), CommentTap::resend);
  // For someone else's comment the last argument alone decides whether deletion is offered.
  EXPECT_FALSE(offersDelete(SendStatus::sent, false, false));
  EXPECT_TRUE(offersDelete(SendStatus::sent, false, true));
}

TEST(CircleWidgetRules, ViewMoreSitsUnderTheLastLoadedReplyOfAThreadWithMore) {
  bl::PostDetailState<models::PostModel> s;
  // An empty quote leaves quoteL1 unset, which makes the comment the head of a thread; otherwise
  // it names the head it replies to.
  const auto add = [&](std::string id, std::string quote) {
    auto c = std::make_shared<models::CommentModel>();
    c->commentId = id;
    if (!quote.empty()) c->quoteL1 = quote;
    s.comments.push_back(c);
  };
  add("a", "");
  add("a1", "a");
  add("a2", "a");
  add("b", "");
  add("b1", "b");
  s.subCommentPages["a"] = {true, 2, false};
  s.subCommentPages["b"] = {false, 2, false};
  std::vector<bool> shown;
  // The list is flat, with replies following their head. Index 2 (a2) is the last row before
  // another thread starts and "a" has more, so it alone shows the link; b1 also ends its thread,
  // but "b" has nothing more to load.
  for (size_t i = 0; i < s.comments.size(); ++i) shown.push_back(showMoreReplies(s, i));
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false}));
  s.subCommentPages["b"].hasMore = true;
  EXPECT_TRUE(showMoreReplies(s, 4)) << "the last row of the list ends its thread";
}

TEST(CircleWidgetRules, WhiteSpaceIsNoText) {
  EXPECT_FALSE(hasText(" \n\t "));
  EXPECT_FALSE(hasText(""));
  EXPECT_TRUE(hasText(" a "));
}

TEST(CircleWidgetRules, TheDetailRefusesInThisOrder) {
  using V = models::PostVisible;
  struct Case {
    DetailFacts facts;
    DetailRefusal shown;
  };
  // Fields left out keep their defaults, and circlePublic defaults to true. A circle that is not
  // public refuses even before the detail has settled; missing and hidden wait for settling, so a
  // post still loading is not refused too early. The author and a circle manager get past onlyMe.
  const Case cases[] = {
      {{.circlePublic = false, .settled = false}, DetailRefusal::nonPublic},
      {{.circlePublic = false, .settled = true, .missing = true}, DetailRefusal::nonPublic},
      {{.settled = true, .missing = true}, DetailRefusal::missing},
      {{.settled = false, .missing = true}, DetailRefusal::none},
      {{.settled = true, .display = V::onlyMe}, DetailRefusal::hidden},
      {{.settled = true, .display = V::onlyMeAndAdmin}, DetailRefusal::hidden},
      {{.settled = true, .display = V::onlyMe, .author = true}, DetailRefusal::none},
      {{.settled = true, .display = V::onlyMe, .manageCircle = true}, DetailRefusal::none},
      {{.settled = true, .display = V::onlyAdmin}, DetailRefusal::none},
      {{.settled = false, .display = V::onlyMe}, DetailRefusal::none},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(detailRefusal(cases[i].facts), cases[i].shown) << i;
}

TEST(CircleWidgetRules, ACircleIsPublicToNonMembersOnlyWithBothFlags) {
  // For a post 0x10 is not enough and 0x30 is. A previewed community is judged by its own flags,
  // where 0x20 suffices, and the post's flags are then ignored: 0x10 refuses although the post
  // carries 0x30.
  models::PostModel post;
  post.communityFlags = 0x10;
  EXPECT_FALSE(circlePublicFor(false, std::nullopt, false, &post));
  EXPECT_TRUE(circlePublicFor(false, std::nullopt, true, &post)) << "members always see it";
  post.communityFlags = 0x30;
  EXPECT_TRUE(circlePublicFor(false, std::nullopt, false, &post));
  EXPECT_TRUE(circlePublicFor(false, std::nullopt, false, nullptr)) << "nothing to tell yet";
  EXPECT_FALSE(circlePublicFor(true, 0x10, false, &post)) << "the previewed community's own flag decides";
  EXPECT_TRUE(circlePublicFor(true, 0x20, false, nullptr));
  EXPECT_TRUE(circlePublicFor(true, std::nullopt, false, &post)) << "a previewed community not loaded";
}

TEST(CircleWidgetRules, TheFirstPictureShapesThePager) {
  struct Case {
    std::optional<int64_t> w, h;
    double screenHeight;
    double height;
  };
  // The pager is 360 wide throughout, so a 3:1 picture gets 360 / 3 = 120. A tall one follows the
  // screen instead: 0.55 * 800 = 440, while 0.55 * 400 = 220 is raised to 320 and 0.55 * 2000 =
  // 1100 is cut to 620. An unknown width is shown at 3:4, which gives 480.
  const Case cases[] = {
      {3000, 1000, 800, 120},                                 // wide: a third of the width
      {1000, 3000, 800, 440},                                 // tall: 0.55 of the screen height
      {1000, 3000, 400, 320},                                 // ... at least 320
      {1000, 3000, 2000, 620},                                // ... at most 620
      {1200, 900, 800, 270},                                  // normal: width / 4:3
      {900, 2000, 800, 480},                                  // normal, kept at 3:4
      {std::nullopt, 900, 800, 480}, {6000, 1000, 800, 120},  // wider than 3:1 stays at 3:1
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(imagePagerHeight(c.w, c.h, 360, c.screenHeight), c.height)
        << c.w.value_or(0) << "x" << c.h.value_or(0);
  EXPECT_EQ(imageAspect(1000, 3000), ImageAspect::tall);
  // A zero width counts as unknown, so the picture is normal and not tall.
  EXPECT_EQ(imageAspect(0, 3000), ImageAspect::normal);
  EXPECT_EQ(detailEndGap(3), 20);
  EXPECT_EQ(detailEndGap(4), 0);
}

}  // namespace
}  // namespace korvella::circle
