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
  Json list = Json::array();
  for (const auto& i : items) list.push_back(i.toJson());
  return list;
}

}  // namespace form_json

std::vector<std::string> QuestionItemModel::roleIds() const {
  if (!ext || ext->empty()) return {};
  Json parsed = Json::parse(*ext, nullptr, false);
  if (!parsed.is_object()) return {};
  auto it = parsed.find("role_ids");
  if (it == parsed.end() || !it->is_array()) return {};
  std::vector<std::string> out;
  for (const auto& v : *it)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

std::string QuestionItemModel::extForRoles(const std::vector<std::string>& roleIds) {
  Json ext = Json::object();
  ext["role_ids"] = roleIds;
  return ext.dump();
}

QuestionItemModel QuestionItemModel::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::stringOr(json, "content"), form_json::typeOf(json), rj::intOr(json, "sort", 0),
          rj::optString(json, "ext")};
}

Json QuestionItemModel::toJson() const {
  Json out = Json::object();
  rj::put(out, "content", content);
  out["type"] = std::string(questionTypeName(type));
  rj::put(out, "sort", sort);
  rj::put(out, "ext", ext);
  return out;
}

size_t QuestionItemModel::hash() const { return hashFields("QuestionItemModel", content, type, sort, ext); }

std::string QuestionItemModel::toString() const {
  return RecordText("QuestionItemModel")
      .add("content", content)
      .add("type", models::toString(type))
      .add("sort", sort)
      .add("ext", ext)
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

size_t QuestionModel::hash() const {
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
