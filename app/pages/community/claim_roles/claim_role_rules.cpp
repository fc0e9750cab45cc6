/*
 * Filters, checks and reshapes question data for the editor's and the member's side of claiming
 * roles, keeping no changing state between calls. toggleTick and moveQuestion edit the caller's
 * vector and report whether they did; the others return new values. submitBody does not apply
 * canSubmit itself, so that check is the caller's step before it.
 */
#include "app/pages/community/claim_roles/claim_role_rules.h"

#include <algorithm>

namespace korvella::app::claim_roles {

namespace {

std::string trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

}  // namespace

std::vector<models::QuestionModel> listedQuestions(std::vector<models::QuestionModel> all) {
  std::erase_if(all, [](const models::QuestionModel& q) { return q.type == models::QuestionType::unknown; });
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.sort < b.sort; });
  return all;
}

SaveCheck checkQuestion(const models::QuestionModel& base, const std::string& title,
                        const std::vector<EditedOption>& options,
                        const std::function<bool(const std::string&)>& resolves) {
  SaveCheck out;
  const std::string cleanTitle = trimmed(title);
  // The title is checked first, so a question with neither title nor options reports emptyTitle.
  if (cleanTitle.empty()) {
    out.problem = SaveProblem::emptyTitle;
    return out;
  }
  if (options.empty()) {
    out.problem = SaveProblem::unrefined;
    return out;
  }
  // Starting from `base` keeps its id and other fields, while the answers are rebuilt from the
  // options, with each position as the sort value.
  models::QuestionModel q = base;
  q.title = cleanTitle;
  q.answers.clear();
  for (size_t i = 0; i < options.size(); ++i) {
    std::vector<std::string> kept;
    for (const auto& id : options[i].roleIds)
      if (resolves(id)) kept.push_back(id);
    if (trimmed(options[i].content).empty() || kept.empty()) {
      out.problem = SaveProblem::unrefined;
      return out;
    }
    models::QuestionItemModel item;
    item.content = options[i].content;
    item.type = base.type;
    item.sort = int64_t(i);
    item.ext = models::QuestionItemModel::extForRoles(kept);
    q.answers.push_back(std::move(item));
  }
  out.question = std::move(q);
  return out;
}

// Integer division drops the milliseconds: 5999 gives 5.
int64_t claimRoleValue(bool on, int64_t nowMs) { return on ? nowMs / 1000 : 0; }

// Five selectable with three options left becomes 3, while 0, which toggleTick reads as no limit,
// stays 0.
int64_t clampedMaxSelectable(int64_t maxSelectable, int optionCount) {
  return std::min<int64_t>(maxSelectable, optionCount);
}

bool toggleTick(std::vector<int>& ticked, int index, int64_t maxSelectable) {
  const auto it = std::find(ticked.begin(), ticked.end(), index);
  // Unticking comes before the limit check, so it works even when the limit is reached: with a
  // maximum of 2 and ticks 0 and 3, index 1 is refused but 3 can be removed.
  if (it != ticked.end()) {
    ticked.erase(it);
    return true;
  }
  if (maxSelectable != 0 && int64_t(ticked.size()) >= maxSelectable) return false;
  ticked.push_back(index);
  std::sort(ticked.begin(), ticked.end());
  return true;
}

std::optional<size_t> questionIndex(const QString& fieldName) {
  static const QString prefix = QStringLiteral("question_");
  if (!fieldName.startsWith(prefix)) return std::nullopt;
  bool ok = false;
  // "question_2" gives 2; "question_" alone fails to parse and gives none.
  const uint n = fieldName.mid(prefix.size()).toUInt(&ok);
  return ok ? std::optional<size_t>(n) : std::nullopt;
}

bool canSubmit(const std::vector<models::QuestionModel>& questions) {
  // all_of is true for an empty list, hence the separate check.
  return !questions.empty() && std::all_of(questions.begin(), questions.end(),
                                           [](const auto& q) { return !q.selectAnswers.empty(); });
}

models::FormItemsCreateBody submitBody(const std::vector<models::QuestionModel>& questions) {
  models::FormItemsCreateBody body;
  for (const auto& q : questions) {
    models::QuestionModel copy;
    copy.id = q.id;
    copy.title = q.title;
    copy.type = q.type;
    copy.sort = q.sort;
    copy.maxSelectable = q.maxSelectable;
    copy.communityId = q.communityId;
    copy.answers = q.selectAnswers;
    body.items.push_back(std::move(copy));
  }
  return body;
}

bool moveQuestion(std::vector<models::QuestionModel>& list, int from, int to) {
  const int n = int(list.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return false;
  models::QuestionModel moved = std::move(list[size_t(from)]);
  list.erase(list.begin() + from);
  // Moving 0 to 2 in A, B, C, D leaves B, C, D after the erase and then gives B, C, A, D.
  list.insert(list.begin() + to, std::move(moved));
  return true;
}

std::vector<std::string> orderedIds(const std::vector<models::QuestionModel>& list) {
  std::vector<std::string> ids;
  for (const auto& q : list)
    if (q.id) ids.push_back(*q.id);
  return ids;
}

bool bannerShown(bool visitor, bool showClaimRole, std::optional<bool> claimedRole) {
  // An unknown claim state counts as not claimed, so the banner can show.
  return !visitor && showClaimRole && claimedRole != true;
}

}  // namespace korvella::app::claim_roles
