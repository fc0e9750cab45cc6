/*
 * Converts form questions and their answers between JSON and records, and gives the records their
 * hash and text. Reading goes from a result's list through questions and answers down to each
 * answer's extension, which is a JSON object held as text inside a string. The create and operate
 * bodies are only written and the result is only read, while questions and answers go both ways.
 * copyOther takes over another question's data without losing the choice already made on this one.
 */
#include "data_access_layer/src/models/form_records.h"

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

namespace form_json {

QuestionType typeOf(const Json& obj) {
  auto name = rj::optString(obj, "type");
  return name ? questionTypeFromName(*name) : QuestionType::unknown;
}

template <class T>
Json listJson(const std::vector<T>& items) {
  // Starts as an explicit array because a default Json is null; with no items the output is
  // therefore [] and not null.
  Json list = Json::array();
  for (const auto& i : items) list.push_back(i.toJson());
  return list;
}

}  // namespace form_json

QuestionItemExtModel QuestionItemExtModel::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optStringList(json, "role_ids")};
}

Json QuestionItemExtModel::toJson() const {
  Json out = Json::object();
  // An absent list leaves the key out and gives {}, while a present but empty list is written as
  // "role_ids": [].
  if (roleIds) out["role_ids"] = *roleIds;
  return out;
}

std::optional<QuestionItemExtModel> QuestionItemExtModelConverter::fromJson(const Json* value) {
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string())
    throw RecordDecodeError(DecodeErrorKind::Type, "ext", "expected string, got " + std::string(value->type_name()));
  const std::string& text = value->get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  // The false turns parse exceptions off: malformed text yields a discarded value, which is not an
  // object. The one check below thus rejects broken text as well as valid JSON of another kind,
  // such as [1].
  const Json parsed = Json::parse(text, nullptr, false);
  if (!parsed.is_object())
    throw RecordDecodeError(DecodeErrorKind::Argument, "ext", "`" + text + "` is not a JSON object");
  try {
    return QuestionItemExtModel::fromJson(parsed);
  } catch (const RecordDecodeError& e) {
    // Keeps the kind and message but puts the outer field in front, so a failure reported for
    // role_ids surfaces as ext.role_ids.
    throw RecordDecodeError(e.kind(), "ext." + e.field(), e.message());
  }
}

std::optional<std::string> QuestionItemExtModelConverter::toJson(const std::optional<QuestionItemExtModel>& ext) {
  if (!ext) return std::nullopt;
  return ext->toJson().dump();
}

std::vector<std::string> QuestionItemModel::roleIds() const {
  return ext && ext->roleIds ? *ext->roleIds : std::vector<std::string>{};
}

// The list is present even when roleIds is empty, so the extension encodes as {"role_ids":[]} and
// not as none. copyOther later drops such an extension.
QuestionItemExtModel QuestionItemModel::extForRoles(const std::vector<std::string>& roleIds) { return {roleIds}; }

QuestionItemModel QuestionItemModel::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const auto it = json.find("ext");
  // The values follow the declaration order of the fields: content, type, sort, ext. A missing
  // "ext" is passed as a null pointer, since the end iterator must not be dereferenced.
  return {rj::stringOr(json, "content"), form_json::typeOf(json), rj::intOr(json, "sort", 0),
          QuestionItemExtModelConverter::fromJson(it == json.end() ? nullptr : &*it)};
}

Json QuestionItemModel::toJson() const {
  Json out = Json::object();
  rj::put(out, "content", content);
  out["type"] = std::string(questionTypeName(type));
  rj::put(out, "sort", sort);
  rj::put(out, "ext", QuestionItemExtModelConverter::toJson(ext));
  return out;
}

size_t QuestionItemModel::hash() const {
  // The extension type has no hash of its own, so its encoded text stands in. Equal extensions
  // encode to the same text, which keeps the hash in step with operator==.
  return hashFields("QuestionItemModel", content, type, sort, QuestionItemExtModelConverter::toJson(ext));
}

std::string QuestionItemModel::toString() const {
  return RecordText("QuestionItemModel")
      .add("content", content)
      .add("type", models::toString(type))
      .add("sort", sort)
      .add("ext", QuestionItemExtModelConverter::toJson(ext))
      .str();
}

QuestionModel QuestionModel::fromJson(const Json& json) {
  rj::expectObject(json, "");
  QuestionModel q;
  q.id = rj::optString(json, "id");
  q.title = rj::stringOr(json, "title");
  q.type = form_json::typeOf(json);
  q.sort = rj::intOr(json, "sort", 0);
  q.maxSelectable = rj::intOr(json, "max_selectable", 0);
  q.answers = rj::optRecordList<QuestionItemModel>(json, "answers").value_or(std::vector<QuestionItemModel>{});
  q.communityId = rj::optString(json, "community_id");
  return q;
}

Json QuestionModel::toJson() const {
  Json out = Json::object();
  rj::put(out, "id", id);
  rj::put(out, "title", title);
  out["type"] = std::string(questionTypeName(type));
  rj::put(out, "sort", sort);
  rj::put(out, "max_selectable", maxSelectable);
  out["answers"] = form_json::listJson(answers);
  rj::put(out, "community_id", communityId);
  return out;
}

QuestionModel QuestionModel::copyOther(const QuestionModel& other) const {
  // Starting from a full copy of `other` carries over its fields without naming them; only
  // selectAnswers has to be put back from this question.
  QuestionModel q = other;
  q.selectAnswers = selectAnswers;
  for (auto& answer : q.answers) {
    // The tests run from the outside in, as each dereference relies on the one before. An
    // extension with roles ["7"] stays; one with an absent or empty role list is reset to none.
    if (answer.ext && answer.ext->roleIds && !answer.ext->roleIds->empty())
      answer.ext = QuestionItemExtModel{std::vector<std::string>(*answer.ext->roleIds)};
    else
      answer.ext.reset();
  }
  return q;
}

size_t QuestionModel::hash() const {
  // selectAnswers counts here because operator== compares it too. A question with a choice made is
  // therefore not equal to the one read back from its own JSON, which lacks the choice.
  return hashFields("QuestionModel", id, title, type, sort, maxSelectable, answers, communityId, selectAnswers);
}

std::string QuestionModel::toString() const {
  return RecordText("QuestionModel")
      .add("id", id)
      .add("title", title)
      .add("type", models::toString(type))
      .add("sort", sort)
      .add("maxSelectable", maxSelectable)
      .add("answers", answers)
      .add("communityId", communityId)
      .add("selectAnswers", selectAnswers)
      .str();
}

Json FormItemsCreateBody::toJson() const {
  Json out = Json::object();
  out["items"] = form_json::listJson(items);
  return out;
}

size_t FormItemsCreateBody::hash() const { return hashFields("FormItemsCreateBody", items); }

std::string FormItemsCreateBody::toString() const {
  return RecordText("FormItemsCreateBody").add("items", items).str();
}

Json OperateFormItemBody::toJson() const {
  Json out = Json::object();
  out["ids"] = ids;
  rj::put(out, "community_id", communityId);
  return out;
}

size_t OperateFormItemBody::hash() const { return hashFields("OperateFormItemBody", ids, communityId); }

std::string OperateFormItemBody::toString() const {
  return RecordText("OperateFormItemBody").add("ids", ids).add("communityId", communityId).str();
}

FormItemsResult FormItemsResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optRecordList<QuestionModel>(json, "list").value_or(std::vector<QuestionModel>{})};
}

size_t FormItemsResult::hash() const { return hashFields("FormItemsResult", list); }

std::string FormItemsResult::toString() const { return RecordText("FormItemsResult").add("list", list).str(); }

}  // namespace korvella::models
