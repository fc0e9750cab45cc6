/*
 * Pins down the question pages' display rules by calling them directly with literal values, with
 * no view or network involved. The rule functions take their inputs as arguments, so tables of
 * cases cover them, while the filter draft keeps state and is driven through sequences in which
 * each check depends on the selections before it. The checks are EXPECT macros, so a mismatch is
 * reported and the rest of the test still runs. Each test builds its own posts, list state and
 * drafts, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "app/pages/question_answer/src/question_rules.h"

namespace korvella::qa {
namespace {

using bl::QuestionOrderType;

TEST(QuestionTabs, MembersSeeFavoritesAndOpenOnAll) {
  EXPECT_EQ(visibleQuestionTabs(true),
            (std::vector{QuestionListType::all, QuestionListType::featured, QuestionListType::favorite}));
  EXPECT_EQ(visibleQuestionTabs(false), (std::vector{QuestionListType::all, QuestionListType::featured}));
  // The result is a position within the tabs passed in, not an enum value: all stands second here,
  // giving 1. Where all is absent the first tab, 0, is chosen.
  EXPECT_EQ(initialQuestionTab({QuestionListType::featured, QuestionListType::all}), 1);
  EXPECT_EQ(initialQuestionTab({QuestionListType::featured}), 0);
}

TEST(QuestionBelongs, ByListAfterAnUpdate) {
  struct Case {
    QuestionListType list;
    bool favorited;
    // Three states matter: a positive value means recommended, 0 means not recommended, and
    // nullopt means the update did not say. Treating nullopt as 0 would drop posts from the
    // featured list on updates that omit the field.
    std::optional<int64_t> recommendAt;
    bool belongs;
  };
  const Case cases[] = {
      {QuestionListType::favorite, false, 5, false},  // unfavourited: leaves the favourites
      {QuestionListType::all, false, 0, true},        // "All" only updates it
      {QuestionListType::featured, true, 0, false},   // recommendation withdrawn
      {QuestionListType::featured, true, std::nullopt, true},  // not told: stays
      {QuestionListType::featured, false, 3, true},
      {QuestionListType::favorite, true, 0, true},
  };
  for (const auto& c : cases) {
    models::QuestionPostModel q;
    q.isFavorited = c.favorited;
    q.recommendAt = c.recommendAt;
    // Each list looks at its own field: the first row leaves the favourites although recommendAt
    // is 5, and the last stays there although it is 0.
    EXPECT_EQ(questionBelongs(c.list, q), c.belongs) << int(c.list) << " " << c.favorited;
  }
}

TEST(QuestionBadges, InOrderRecommendedPinnedOnlyMe) {
  models::QuestionPostModel q;
  EXPECT_TRUE(questionBadges(q).empty());
  // A present but zero recommendAt earns no badge, so two remain; 12 then puts recommended in
  // front of them.
  q.recommendAt = 0;
  q.isTop = true;
  q.display = models::PostVisible::onlyMe;
  EXPECT_EQ(questionBadges(q), (std::vector{QuestionBadge::pinned, QuestionBadge::onlyMe}));
  q.recommendAt = 12;
  EXPECT_EQ(questionBadges(q), (std::vector{QuestionBadge::recommended, QuestionBadge::pinned, QuestionBadge::onlyMe}));
  // Unlike onlyMe, onlyAdmin adds no badge of its own, so the list shrinks back to two.
  q.display = models::PostVisible::onlyAdmin;
  EXPECT_EQ(questionBadges(q), (std::vector{QuestionBadge::recommended, QuestionBadge::pinned}));
}

TEST(QuestionEmptyTexts, ByListType) {
  EXPECT_EQ(questionEmptyTexts(QuestionListType::all).title, "Post your first question");
  EXPECT_EQ(questionEmptyTexts(QuestionListType::featured).title, "No featured questions at the moment");
  EXPECT_EQ(questionEmptyTexts(QuestionListType::favorite).title, "No favorites at the moment");
  EXPECT_EQ(questionEmptyTexts(QuestionListType::favorite).text, "You will see the favorite questions here~");
}

using Applied = std::pair<std::optional<bool>, std::optional<QuestionOrderType>>;

// Applied holds the resolve filter first and the order second. Order chips 0, 1 and 2 stand for
// latest, earliest and mostAsk; resolve chips 0, 1 and 2 stand for nullopt, true and false.
TEST(QuestionFilterDraft, WorkingCopyUntilOk) {
  bl::QuestionListState held;
  held.order = QuestionOrderType::mostAsk;
  // Opens on the list's own values.
  QuestionFilterDraft d(&held);
  EXPECT_EQ(d.orderChip(), 2);
  EXPECT_EQ(d.resolveChip(), 0);
  d.selectResolve(2);
  d.selectOrder(1);
  EXPECT_EQ(d.applied(), (Applied{false, QuestionOrderType::earliest}));
  d.selectResolve(1);
  EXPECT_EQ(d.applied(), (Applied{true, QuestionOrderType::earliest}));
  // Chip 0 must clear the filter to nullopt; false would still filter, as chip 2 does.
  d.selectResolve(0);
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, QuestionOrderType::earliest}));
  // "Reset": latest and every question.
  d.selectResolve(1);
  // Reset goes to the defaults, not back to the mostAsk the draft was opened with.
  d.reset();
  EXPECT_EQ(d.orderChip(), 0);
  EXPECT_EQ(d.resolveChip(), 0);
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, QuestionOrderType::latest}));
  // Positions outside the chips change nothing.
  d.selectOrder(3);
  // Valid positions run from 0 to 2, so 3 and -1 test both sides of the range.
  d.selectResolve(-1);
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, QuestionOrderType::latest}));
}

TEST(QuestionFilterDraft, WithoutALoadedListChipsOnlyHighlight) {
  QuestionFilterDraft d(nullptr);
  EXPECT_FALSE(d.hasWorking());
  // With no list state no order is known, so -1 highlights no chip, while resolve still falls on
  // 0.
  EXPECT_EQ(d.orderChip(), -1);
  EXPECT_EQ(d.resolveChip(), 0);
  d.selectOrder(2);
  d.selectResolve(1);
  EXPECT_EQ(d.orderChip(), 2);
  EXPECT_EQ(d.resolveChip(), 1);
  // The chips moved to 2 and 1, yet both halves stay empty because there is no working copy to
  // write to.
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, std::nullopt}));
  // Reset gives the draft values to work on even without a list, so the same selectOrder(2) that
  // was ignored above now yields mostAsk.
  d.reset();
  d.selectOrder(2);
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, QuestionOrderType::mostAsk}));
}

TEST(ShareAnswerLine, UnknownAuthorStartsWithColon) {
  // The colon is kept even when the name is empty.
  EXPECT_EQ(shareAnswerLine("", "Yes"), ":Yes");
  EXPECT_EQ(shareAnswerLine("Ada", "Yes"), "Ada:Yes");
}

// What the detail page shows, in its order: a non-public community first, then (once settled) a missing
// question, then a restricted one, "admins only" too, for anyone but its author and channel managers.
TEST(QuestionRefusal, GateTable) {
  using V = models::PostVisible;
  using R = QuestionRefusal;
  struct Case {
    bool questionPublic, settled, missing;
    V display;
    bool author, manager;
    R expected;
  };
  // Being author or manager lifts hidden but not missing: the third row sets both and is still
  // refused.
  const Case cases[] = {
      {false, false, false, V::all, false, false, R::nonPublic},  // before the load too
      {false, true, true, V::all, false, false, R::nonPublic},
      {true, true, true, V::all, true, true, R::missing},
      {true, false, true, V::onlyMe, false, false, R::none},  // still loading: the placeholder
      {true, true, false, V::onlyMe, false, false, R::hidden},
      {true, true, false, V::onlyMeAndAdmin, false, false, R::hidden},
      {true, true, false, V::onlyAdmin, false, false, R::hidden},  // mend: was shown to every member
      {true, true, false, V::onlyAdmin, true, false, R::none},
      {true, true, false, V::onlyMe, false, true, R::none},
      {true, true, false, V::all, false, false, R::none},
  };
  for (const auto& c : cases) {
    // The facts are filled by position, and swapping two of the bools would still compile, so keep
    // this order in step with the struct.
    const QuestionFacts f{c.questionPublic, c.settled, c.missing, c.display, c.author, c.manager};
    EXPECT_EQ(questionRefusal(f), c.expected) << c.questionPublic << c.settled << c.missing << int(c.display)
                                              << c.author << c.manager;
  }
  models::QuestionPostModel q;
  q.communityFlags = 0x10;
  EXPECT_TRUE(questionPublicFor(false, false, &q));
  // With both bools false the post's flags decide, and 0x20 makes it non-public; either bool set
  // to true overrides that.
  q.communityFlags = 0x20;
  EXPECT_FALSE(questionPublicFor(false, false, &q));
  EXPECT_TRUE(questionPublicFor(true, false, &q));
  EXPECT_TRUE(questionPublicFor(false, true, &q));  // the previewed community
  // With no post to read flags from, the answer is public.
  EXPECT_TRUE(questionPublicFor(false, false, nullptr));
  EXPECT_TRUE(questionBlockedBanner(models::PostVisible::onlyAdmin, true));
  EXPECT_TRUE(questionBlockedBanner(models::PostVisible::onlyMeAndAdmin, false));
  // For onlyMeAndAdmin the second argument decides: false shows the banner, true removes it.
  EXPECT_FALSE(questionBlockedBanner(models::PostVisible::onlyMeAndAdmin, true));
  EXPECT_FALSE(questionBlockedBanner(models::PostVisible::onlyMe, false));
}

TEST(QuestionReactionText, CountAfterALabel) {
  // A zero count leaves the bare label, with no trailing space or 0; 1500 is shortened to 1.5K.
  EXPECT_EQ(questionReactionText("Helpful", 0), "Helpful");
  EXPECT_EQ(questionReactionText("Helpful", 1500), "Helpful 1.5K");
  EXPECT_EQ(questionReactionText("Same question", 3), "Same question 3");
}

}  // namespace
}  // namespace korvella::qa
