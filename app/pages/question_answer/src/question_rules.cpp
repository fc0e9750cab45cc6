/*
 * Turns question records, list types and facts about the viewer into plain answers for the
 * screens: tabs, badges, texts and refusals. The free functions keep no state of their own; those
 * that return texts also depend on the current localization. The filter draft is the stateful
 * part: an optional working copy and two chip positions, which its setters move together until the
 * caller takes the result from applied().
 */
#include "app/pages/question_answer/src/question_rules.h"

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::qa {

using bl::QuestionOrderType;

std::vector<QuestionListType> visibleQuestionTabs(bool member) {
  if (member) return {QuestionListType::all, QuestionListType::featured, QuestionListType::favorite};
  return {QuestionListType::all, QuestionListType::featured};
}

QString questionTabTitle(QuestionListType type) {
  switch (type) {
    case QuestionListType::featured: return l10n::tr().qaFeatured();
    case QuestionListType::favorite: return l10n::tr().qaFavorite();
    case QuestionListType::all: break;
  }
  return l10n::tr().filterAll();
}

int initialQuestionTab(const std::vector<QuestionListType>& tabs) {
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] == QuestionListType::all) return int(i);
  // An empty list gives 0 too, so the result is a usable index only when there is at least one
  // tab.
  return 0;
}

bool questionBelongs(QuestionListType list, const models::QuestionPostModel& q) {
  if (list == QuestionListType::favorite && !q.isFavorited) return false;
  if (list == QuestionListType::featured && q.recommendAt && *q.recommendAt == 0) return false;
  return true;
}

std::vector<QuestionBadge> questionBadges(const models::QuestionPostModel& q) {
  std::vector<QuestionBadge> out;
  // The checks are independent, so one question can carry all three badges, in this order.
  if (q.recommendAt && *q.recommendAt > 0) out.push_back(QuestionBadge::recommended);
  if (q.isTop) out.push_back(QuestionBadge::pinned);
  if (q.display == models::PostVisible::onlyMe) out.push_back(QuestionBadge::onlyMe);
  return out;
}

const char* questionBadgeName(QuestionBadge b) {
  switch (b) {
    case QuestionBadge::pinned: return "pinned";
    case QuestionBadge::onlyMe: return "onlyMe";
    case QuestionBadge::recommended: break;
  }
  return "recommended";
}

QuestionEmptyTexts questionEmptyTexts(QuestionListType type) {
  const auto& t = l10n::tr();
  switch (type) {
    case QuestionListType::featured: return {t.qaEmptyFeaturedTitle(), t.qaEmptyFeaturedText()};
    case QuestionListType::favorite: return {t.qaEmptyFavoriteTitle(), t.qaEmptyFavoriteText()};
    case QuestionListType::all: break;
  }
  return {t.qaEmptyAllTitle(), t.qaEmptyAllText()};
}

QuestionFilterDraft::QuestionFilterDraft(const bl::QuestionListState* initial) {
  if (initial) working_ = Working{initial->order, initial->resolve};
  sync();
}

void QuestionFilterDraft::sync() {
  if (!working_) return;
  orderChip_ = int(working_->order);
  // Chip 0 means no resolve filter, 1 resolved, 2 unresolved; a stored false therefore gives 2,
  // not 0.
  resolveChip_ = !working_->resolve ? 0 : *working_->resolve ? 1 : 2;
}

void QuestionFilterDraft::selectOrder(int position) {
  if (position < 0 || position > 2) return;
  orderChip_ = position;
  // The position is cast straight to the enum, so the chips must stand in the order of its values;
  // sync() casts back the same way.
  if (working_) working_->order = QuestionOrderType(position);
}

void QuestionFilterDraft::selectResolve(int position) {
  if (position < 0 || position > 2) return;
  resolveChip_ = position;
  if (working_) working_->resolve = position == 0 ? std::nullopt : std::optional<bool>(position == 1);
}

void QuestionFilterDraft::reset() {
  // Creates the copy even where no list was given, so from here on applied() returns an order.
  working_ = Working{};
  sync();
}

std::pair<std::optional<bool>, std::optional<QuestionOrderType>> QuestionFilterDraft::applied() const {
  if (!working_) return {std::nullopt, std::nullopt};
  return {working_->resolve, working_->order};
}

QString shareAnswerLine(const QString& displayName, const QString& content) {
  return displayName + QStringLiteral(":") + content;
}

QuestionRefusal questionRefusal(const QuestionFacts& f) {
  // Comes before the settled check, so a non-public question is refused even while it loads;
  // missing and hidden count only once loading has settled.
  if (!f.questionPublic) return QuestionRefusal::nonPublic;
  if (!f.settled) return QuestionRefusal::none;
  if (f.missing) return QuestionRefusal::missing;
  if (f.display != models::PostVisible::all && !f.author && !f.manageChannels) return QuestionRefusal::hidden;
  return QuestionRefusal::none;
}

bool questionPublicFor(bool member, bool previewed, const models::PostModel* question) {
  if (member) return true;
  // Without a record the answer is true, so nothing is refused before the question is there. With
  // one, only bit 0x10 counts: flags of 0x30 pass, 0x20 do not.
  if (!previewed && question) return (question->communityFlags & 0x10) != 0;
  return true;
}

bool questionBlockedBanner(models::PostVisible display, bool author) {
  return display == models::PostVisible::onlyAdmin || (display == models::PostVisible::onlyMeAndAdmin && !author);
}

QString questionReactionText(const QString& label, int64_t count) {
  return count > 0 ? label + QLatin1Char(' ') + bl::formatNum(count) : label;
}

}  // namespace korvella::qa
