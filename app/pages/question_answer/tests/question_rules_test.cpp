#include <gtest/gtest.h>

#include "app/pages/question_answer/src/question_rules.h"

namespace korvella::qa {
namespace {

using bl::QuestionOrderType;

TEST(QuestionTabs, MembersSeeFavoritesAndOpenOnAll) {
  EXPECT_EQ(visibleQuestionTabs(true),
            (std::vector{QuestionListType::all, QuestionListType::featured, QuestionListType::favorite}));
  EXPECT_EQ(visibleQuestionTabs(false), (std::vector{QuestionListType::all, QuestionListType::featured}));
  EXPECT_EQ(initialQuestionTab({QuestionListType::featured, QuestionListType::all}), 1);
  EXPECT_EQ(initialQuestionTab({QuestionListType::featured}), 0);
}

TEST(QuestionBelongs, ByListAfterAnUpdate) {
  struct Case {
    QuestionListType list;
    bool favorited;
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
    EXPECT_EQ(questionBelongs(c.list, q), c.belongs) << int(c.list) << " " << c.favorited;
  }
}

TEST(QuestionBadges, InOrderRecommendedPinnedOnlyMe) {
  models::QuestionPostModel q;
  EXPECT_TRUE(questionBadges(q).empty());
  q.recommendAt = 0;
  q.isTop = true;
  q.display = models::PostVisible::onlyMe;
  EXPECT_EQ(questionBadges(q), (std::vector{QuestionBadge::pinned, QuestionBadge::onlyMe}));
  q.recommendAt = 12;
  EXPECT_EQ(questionBadges(q), (std::vector{QuestionBadge::recommended, QuestionBadge::pinned, QuestionBadge::onlyMe}));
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
  d.selectResolve(0);
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, QuestionOrderType::earliest}));
  // "Reset": latest and every question.
  d.selectResolve(1);
  d.reset();
  EXPECT_EQ(d.orderChip(), 0);
  EXPECT_EQ(d.resolveChip(), 0);
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, QuestionOrderType::latest}));
  // Positions outside the chips change nothing.
  d.selectOrder(3);
  d.selectResolve(-1);
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, QuestionOrderType::latest}));
}

TEST(QuestionFilterDraft, WithoutALoadedListChipsOnlyHighlight) {
  QuestionFilterDraft d(nullptr);
  EXPECT_FALSE(d.hasWorking());
  EXPECT_EQ(d.orderChip(), -1);
  EXPECT_EQ(d.resolveChip(), 0);
  d.selectOrder(2);
  d.selectResolve(1);
  EXPECT_EQ(d.orderChip(), 2);
  EXPECT_EQ(d.resolveChip(), 1);
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, std::nullopt}));
  d.reset();
  d.selectOrder(2);
  EXPECT_EQ(d.applied(), (Applied{std::nullopt, QuestionOrderType::mostAsk}));
}

TEST(ShareAnswerLine, UnknownAuthorStartsWithColon) {
  EXPECT_EQ(shareAnswerLine("", "Yes"), ":Yes");
  EXPECT_EQ(shareAnswerLine("Ada", "Yes"), "Ada:Yes");
}

}  // namespace
}  // namespace korvella::qa
