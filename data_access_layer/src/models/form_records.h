// Community forms: the claim-role questions, whose answers each grant roles,
// and the bodies that create, change, order and submit them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/other_enums.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

// What choosing an answer grants: {"role_ids": [...]}.
struct QuestionItemExtModel {
  std::optional<std::vector<std::string>> roleIds;

  static QuestionItemExtModel fromJson(const Json& json);
  Json toJson() const;  // "role_ids" only when present
  bool operator==(const QuestionItemExtModel&) const = default;
};

// An answer's extension travels as the text of its JSON object.
struct QuestionItemExtModelConverter {
  // Absent, null or "" gives none; any other text must hold a JSON object.
  static std::optional<QuestionItemExtModel> fromJson(const Json* value);
  static std::optional<std::string> toJson(const std::optional<QuestionItemExtModel>& ext);
};

// One answer.
struct QuestionItemModel {
  std::string content;
  QuestionType type = QuestionType::unknown;
  int64_t sort = 0;
  std::optional<QuestionItemExtModel> ext;

  // The role ids of `ext`; none when it is absent.
  std::vector<std::string> roleIds() const;
  static QuestionItemExtModel extForRoles(const std::vector<std::string>& roleIds);

  static QuestionItemModel fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const QuestionItemModel&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct QuestionModel {
  std::optional<std::string> id;
  std::string title;
  QuestionType type = QuestionType::unknown;
  int64_t sort = 0;
  int64_t maxSelectable = 0;
  std::vector<QuestionItemModel> answers;
  std::optional<std::string> communityId;
  std::vector<QuestionItemModel> selectAnswers;  // the member's choice; not part of the JSON

  // This question with every stored field of `other`; the member's choice is kept. An answer keeps its
  // extension only when it grants at least one role.
  QuestionModel copyOther(const QuestionModel& other) const;

  static QuestionModel fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const QuestionModel&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct FormItemsCreateBody {
  std::vector<QuestionModel> items;

  Json toJson() const;
  bool operator==(const FormItemsCreateBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct OperateFormItemBody {
  std::vector<std::string> ids;
  std::string communityId;

  Json toJson() const;
  bool operator==(const OperateFormItemBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct FormItemsResult {
  std::vector<QuestionModel> list;

  static FormItemsResult fromJson(const Json& json);
  bool operator==(const FormItemsResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
