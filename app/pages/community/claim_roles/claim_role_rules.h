// The decisions of claiming roles by answering questions: which questions are listed, whether an edited
// question may be saved and what is sent, the switch's value, the member's ticks and submission, the new order,
// the roles an owner may hand out and when the member's banner shows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "app/components/claim_fields/role_picker.h"
#include "data_access_layer/src/models/form_records.h"

namespace korvella::app::claim_roles {

inline constexpr int kMaxQuestions = 10;
inline constexpr int kMaxOptions = 20;
inline constexpr int kTitleLimit = 200;
inline constexpr int kOptionLimit = 100;
inline constexpr const char* kFormType = "role";

// What the service returned, as shown: kinds this client knows, ascending sort (ties keep their order).
std::vector<models::QuestionModel> listedQuestions(std::vector<models::QuestionModel> all);

// An option as the editor holds it: the text as typed and the role ids stored on it.
struct EditedOption {
  std::string content;
  std::vector<std::string> roleIds;
};
enum class SaveProblem { none, emptyTitle, unrefined };
struct SaveCheck {
  SaveProblem problem = SaveProblem::none;
  models::QuestionModel question;  // what is sent, when there is no problem
};
// The title is sent trimmed and the options as typed; an option needs text and at least one role that still
// resolves, and carries only the resolving ones.
SaveCheck checkQuestion(const models::QuestionModel& base, const std::string& title,
                        const std::vector<EditedOption>& options,
                        const std::function<bool(const std::string&)>& resolves);

// The "claim_role" value a toggle sends: 0 to switch off, else the service-aligned time in whole seconds.
int64_t claimRoleValue(bool on, int64_t nowMs);

// The maximum selectable after the options drop to `optionCount`.
int64_t clampedMaxSelectable(int64_t maxSelectable, int optionCount);

// A tick on option `index` of a multiple-choice answer: false (nothing changed) when a new tick would pass a
// non-zero `maxSelectable`. The ticks stay ascending.
bool toggleTick(std::vector<int>& ticked, int index, int64_t maxSelectable);

// The question index of a form field "question_<n>"; none for any other name.
std::optional<size_t> questionIndex(const QString& fieldName);

// Every question has a chosen answer, and there is at least one.
bool canSubmit(const std::vector<models::QuestionModel>& questions);
// The questions with only the member's chosen answers.
models::FormItemsCreateBody submitBody(const std::vector<models::QuestionModel>& questions);

// Moves the question at `from` to `to` (the place after removal); false when nothing moved.
bool moveQuestion(std::vector<models::QuestionModel>& list, int from, int to);
// The ids in order, skipping questions without one.
std::vector<std::string> orderedIds(const std::vector<models::QuestionModel>& list);

// The member's banner: not a visitor, the feature applies to the user and the roles are not claimed yet.
bool bannerShown(bool visitor, bool showClaimRole, std::optional<bool> claimedRole);

}  // namespace korvella::app::claim_roles
