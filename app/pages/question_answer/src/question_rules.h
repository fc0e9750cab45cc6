// The decisions of the question screens that need no view: which tabs a viewer sees, whether a question still
// belongs to a list after an operation, the badges before a card's title, what an empty list says, the filter
// panel's working copy, and the share cards' lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "business_layer/src/providers/question_answer/question_list.h"
#include "data_access_layer/src/models/content/question.h"

namespace korvella::qa {

using models::QuestionListType;

// All three for members; a non-member has no "Favorite".
std::vector<QuestionListType> visibleQuestionTabs(bool member);
QString questionTabTitle(QuestionListType type);
// Where "All" sits among the visible tabs; 0 when it is not there.
int initialQuestionTab(const std::vector<QuestionListType>& tabs);

// Whether an updated question stays in `list`: the favourites drop an unfavourited one, the featured list one
// whose recommendation was withdrawn (a missing `recommendAt` keeps it).
bool questionBelongs(QuestionListType list, const models::QuestionPostModel& q);

enum class QuestionBadge { recommended, pinned, onlyMe };
std::vector<QuestionBadge> questionBadges(const models::QuestionPostModel& q);
const char* questionBadgeName(QuestionBadge b);  // "recommended", "pinned", "onlyMe"

struct QuestionEmptyTexts {
  QString title, text;
};
QuestionEmptyTexts questionEmptyTexts(QuestionListType type);

// The filter panel's own copy of a list's order and resolution, kept until "OK". Without a loaded list there is
// no copy until "Reset": the chips then only highlight, and "OK" sends neither value.
class QuestionFilterDraft {
 public:
  explicit QuestionFilterDraft(const bl::QuestionListState* initial);
  // Positions of the selected chips; -1 for no order chip.
  int orderChip() const { return orderChip_; }
  int resolveChip() const { return resolveChip_; }
  void selectOrder(int position);
  void selectResolve(int position);
  void reset();
  bool hasWorking() const { return working_.has_value(); }
  // What "OK" hands `QuestionList::updateOrder`: (resolve, order).
  std::pair<std::optional<bool>, std::optional<bl::QuestionOrderType>> applied() const;

 private:
  struct Working {
    bl::QuestionOrderType order = bl::QuestionOrderType::latest;
    std::optional<bool> resolve;
  };
  void sync();
  std::optional<Working> working_;
  int orderChip_ = -1, resolveChip_ = 0;
};

// What a question's detail page shows instead of the question, decided in this order.
enum class QuestionRefusal { none, nonPublic, missing, hidden };
struct QuestionFacts {
  bool questionPublic = true;
  bool settled = false;  // neither loading nor failed
  bool missing = false;
  models::PostVisible display = models::PostVisible::all;
  bool author = false;
  bool manageChannels = false;
};
// Every restricted visibility, "admins only" too, is for the author and channel managers alone: the share items
// store the author-only choice as "admins only".
QuestionRefusal questionRefusal(const QuestionFacts& facts);
// Whether the question may be shown at all: members yes; a non-member outside the previewed community by the
// question's community-public flag.
bool questionPublicFor(bool member, bool previewed, const models::PostModel* question);
// The "blocked in the channel" strip above the title of a question its viewer may see.
bool questionBlockedBanner(models::PostVisible display, bool author);
// A reaction button's text: the label, then a blank and the count when there is one ("Helpful 1.5K").
QString questionReactionText(const QString& label, int64_t count);

// The share card of an answer: the author's name, ":" and the answer; an unknown author leaves the name empty.
QString shareAnswerLine(const QString& displayName, const QString& content);

}  // namespace korvella::qa
