/*
 * Reads and writes question threads and the small records used to list, publish, answer and delete
 * them. A thread is a post with extra fields: it renames its own keys to the post's, lets
 * PostModel read or write the shared part, and handles the rest itself. Request bodies leave out
 * fields that are not set, so a partial body carries just what the caller filled in.
 */
#include "data_access_layer/src/models/content/question.h"

namespace korvella::models {

QuestionPostPtr QuestionPostModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  Json src = j;
  // When "status" is present it overrides "is_deleted" both ways: status 0 with is_deleted true
  // gives false. The string "1" does not equal the number 1 and also gives false.
  if (j.contains("status")) src["is_deleted"] = j["status"] == Json(1);
  if (j.contains("thread_id")) src["post_id"] = j["thread_id"];

  auto q = std::make_shared<QuestionPostModel>();
  // Must read src, not j, or the two substitutions above would be lost.
  q->readPostFields(src);
  q->askNumber = rj::intOr(src, "ask_number", 0);
  q->userId = rj::stringOr(src, "user_id");
  q->isLiked = rj::boolOr(src, "is_liked", false);
  q->isFavorited = rj::boolOr(src, "is_favorited", false);
  q->viewNumber = rj::intOr(src, "view_number", 0);
  q->isAsked = rj::boolOr(src, "is_asked", false);
  q->isTop = rj::boolOr(src, "is_top", false);
  q->deriveContentDelta();
  return q;
}

Json QuestionPostModel::toJson() const {
  Json out = Json::object();
  writePostFields(out);
  out["community_flags"] = communityFlags;
  out["ask_number"] = askNumber;
  out["user_id"] = userId;
  out["is_liked"] = isLiked;
  out["is_favorited"] = isFavorited;
  out["view_number"] = viewNumber;
  out["is_asked"] = isAsked;
  out["is_top"] = isTop;
  // The id is copied out first because erase destroys the value. Adding it again under the new
  // name puts it last, as Json keeps insertion order.
  Json id = out["post_id"];
  out.erase("post_id");
  out["thread_id"] = id;
  return out;
}

QuestionPostPtr QuestionPostModel::copyToQuestion(const PostModel& post) {
  auto q = std::make_shared<QuestionPostModel>();
  // Assigns only the PostModel part; the question fields keep the defaults set by make_shared.
  static_cast<PostModel&>(*q) = post;
  q->communityFlags = 0;
  // The assignment also copied the post's delta, which may be out of date if the post was edited
  // in place.
  q->deriveContentDelta();
  return q;
}

QuestionPostList QuestionPostList::fromJson(const Json& j) {
  rj::expectObject(j, "");
  const Json* total = rj::find(j, "total");
  // The total is checked but not kept. An empty page needs both keys, as in {"list":[],"total":0}.
  if (!total) rj::throwType("total", "number", Json());
  if (!total->is_number()) rj::throwType("total", "number", *total);
  auto list = rj::optObjectList(j, "list", [](const Json& e) { return QuestionPostModel::fromJson(e); });
  if (!list) rj::throwType("list", "array", Json());
  return QuestionPostList{std::move(*list)};
}

Json QuestionSendBody::toJson() const {
  Json j = Json::object();
  // Unset differs from empty here: "" and 0 are still sent, and nullopt leaves the key out.
  rj::put(j, "title", title);
  rj::put(j, "content", content);
  rj::put(j, "mentions", mentions);
  rj::put(j, "mention_roles", mentionRoles);
  rj::put(j, "cover", cover);
  rj::put(j, "attachments", attachments);
  rj::put(j, "display", display);
  rj::put(j, "has_video", hasVideo);
  return j;
}

// Must cover no field that the defaulted operator== ignores, or equal bodies could hash
// differently.
size_t QuestionSendBody::hash() const {
  return hashFields("QuestionSendBody", title, content, mentions, mentionRoles, cover, attachments, display, hasVideo);
}

std::string QuestionSendBody::toString() const {
  return RecordText("QuestionSendBody")
      .add("title", title)
      .add("content", content)
      .add("mentions", mentions)
      .add("mentionRoles", mentionRoles)
      .add("cover", cover)
      .add("attachments", attachments)
      .add("display", display)
      .add("hasVideo", hasVideo)
      .str();
}

QuestionAnswerSend QuestionAnswerSend::fromJson(const Json& j) {
  rj::expectObject(j, "");
  return QuestionAnswerSend{rj::optString(j, "channel_id"), rj::optString(j, "thread_id")};
}

Json QuestionAnswerSend::toJson() const {
  Json j = Json::object();
  rj::put(j, "channel_id", channelId);
  rj::put(j, "thread_id", threadId);
  return j;
}

AnswerDeleteResultModel AnswerDeleteResultModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  return AnswerDeleteResultModel{rj::requireInt(j, "answer_number")};
}

std::string questionListTypeName(QuestionListType t) {
  switch (t) {
    case QuestionListType::all:
      return "all";
    case QuestionListType::featured:
      return "featured";
    case QuestionListType::favorite:
      return "favorite";
  }
  // Reached only by a value outside the enum.
  return "all";
}

Json QuestionAnswerParamBean::toJson() const {
  Json j{{"channel_id", channelId}, {"community_id", communityId}};
  if (listType) j["list_type"] = questionListTypeName(*listType);
  return j;
}

}  // namespace korvella::models
