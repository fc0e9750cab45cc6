/*
 * Writes the circle service's request bodies as JSON, decodes its answers, and gives the values
 * handed between circle pages their equality, hash and names. Posts are converted through
 * PostModel in both directions, but compared and hashed by pointer, so a post's changed content
 * does not alter the hash of the list holding it. What a missing field means is decided per
 * answer: some insist on it, others take a default.
 */
#include "data_access_layer/src/models/content/circle_records.h"

namespace korvella::models {

namespace {

// A null pointer is written as JSON null rather than skipped, so the other posts keep their
// places.
Json postsJson(const std::vector<PostPtr>& list) {
  Json a = Json::array();
  for (const auto& p : list) a.push_back(p ? p->toJson() : Json());
  return a;
}

// Stays optional so that the caller decides what a missing list means: UserPostListResult refuses
// it, CircleMyPostModel takes it as empty.
std::optional<std::vector<PostPtr>> readPosts(const Json& j) {
  return rj::optObjectList(j, "list", [](const Json& e) { return PostModel::fromJson(e); });
}

// Begins with the length and mixes in the addresses in order. Hashing addresses fits equality by
// identity, but the result means nothing outside the running process and must not be stored.
size_t hashPosts(const std::vector<PostPtr>& list) {
  size_t seed = list.size();
  for (const auto& p : list) hashCombine(seed, std::hash<const void*>{}(p.get()));
  return seed;
}

}  // namespace

Json SendPostBody::toJson() const {
  Json j = Json::object();
  rj::put(j, "title", title);
  rj::put(j, "content", content);
  rj::put(j, "mentions", mentions);
  rj::put(j, "mention_roles", mentionRoles);
  rj::put(j, "post_type", postType);
  rj::put(j, "cover", cover);
  rj::put(j, "attachments", attachments);
  rj::put(j, "display", display);
  rj::put(j, "topic_id", topicId);
  rj::put(j, "recommend_at", recommendAt);
  rj::put(j, "recommend", recommend);
  return j;
}
size_t SendPostBody::hash() const {
  return hashFields("SendPostBody", title, content, mentions, mentionRoles, postType, cover, attachments, display,
                    topicId, recommendAt, recommend);
}

Json SendCommentsBody::toJson() const {
  Json j = Json::object();
  // Assigned directly, so the key is there even for an empty text; the optional fields go through
  // rj::put.
  j["content"] = content;
  rj::put(j, "quote_l1", quoteL1);
  rj::put(j, "quote_l2", quoteL2);
  rj::put(j, "mentions", mentions);
  rj::put(j, "attachments", attachments);
  return j;
}
size_t SendCommentsBody::hash() const {
  return hashFields("SendCommentsBody", content, quoteL1, quoteL2, mentions, attachments);
}

Json CreateTopicBody::toJson() const {
  // Position and type are written even when the caller left them alone, as 0 and 12.
  return Json{{"community_id", communityId}, {"name", name}, {"position", position}, {"type", type}};
}
size_t CreateTopicBody::hash() const { return hashFields("CreateTopicBody", communityId, name, position, type); }

CreateTopicResponse CreateTopicResponse::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // All three are required, so no half-filled topic gets out. They are strings matched by
  // position, so the order here must follow the struct.
  return CreateTopicResponse{rj::requireString(j, "channel_id"), rj::requireString(j, "name"),
                             rj::requireString(j, "parent_id")};
}
Json CreateTopicResponse::toJson() const {
  return Json{{"channel_id", channelId}, {"name", name}, {"parent_id", parentId}};
}
size_t CreateTopicResponse::hash() const { return hashFields("CreateTopicResponse", channelId, name, parentId); }

Json PositionTopicListData::toJson() const { return Json{{"channel_id", channelId}, {"position", position}}; }
size_t PositionTopicListData::hash() const { return hashFields("PositionTopicListData", channelId, position); }

Json PositionTopicBody::toJson() const {
  // An explicit array, so that no channels gives [] and not null.
  Json a = Json::array();
  for (const auto& c : channels) a.push_back(c.toJson());
  return Json{{"channels", a}};
}
size_t PositionTopicBody::hash() const { return hashFields("PositionTopicBody", channels); }

UserPostListResult UserPostListResult::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // Has to come before the dereference in the next statement, which needs a list to be there. The
  // missing value is reported as a null where an array was expected.
  if (!rj::find(j, "list")) rj::throwType("list", "array", Json());
  return UserPostListResult{*readPosts(j), rj::intOr(j, "total", 0)};
}
Json UserPostListResult::toJson() const { return Json{{"list", postsJson(list)}, {"total", total}}; }
size_t UserPostListResult::hash() const {
  size_t seed = hashPosts(list);
  // total is mixed in as well, because equality compares it.
  hashCombine(seed, std::hash<int64_t>{}(total));
  return seed;
}

CircleMyPostModel CircleMyPostModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  return CircleMyPostModel{readPosts(j).value_or(std::vector<PostPtr>{}), rj::intOr(j, "total", 0)};
}
Json CircleMyPostModel::toJson() const { return Json{{"list", postsJson(list)}, {"total", total}}; }

ResultModel ResultModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  return ResultModel{rj::requireInt(j, "comment_number")};
}
Json ResultModel::toJson() const { return Json{{"comment_number", commentNumber}}; }

std::string circleListTypeName(CircleListType t) {
  switch (t) {
    case CircleListType::recommend:
      return "recommend";
    case CircleListType::publish:
      return "publish";
    case CircleListType::topic:
      return "topic";
  }
  // For values outside the enumeration; publish is also the default tab of CircleTabData.
  return "publish";
}

// Makes the comparison of optional topics in CircleParamBean possible. Like counts and positions
// take part, so the same topic with a newer count is unequal.
bool operator==(const TopicModel& a, const TopicModel& b) {
  return a.name == b.name && a.postLikeNumber == b.postLikeNumber && a.postNumber == b.postNumber &&
         a.postPvNumber == b.postPvNumber && a.topicId == b.topicId && a.position == b.position;
}

// Writes four of the eight fields. Topic, post, media and source page stay out, so the JSON cannot
// restore the whole value.
Json CircleParamBean::toJson() const {
  Json j = Json::object();
  rj::put(j, "circle_id", circleId);
  rj::put(j, "community_id", communityId);
  rj::put(j, "user_id", userId);
  rj::put(j, "select_original", selectOriginal);
  return j;
}

bool CircleParamBean::operator==(const CircleParamBean& o) const {
  return circleId == o.circleId && communityId == o.communityId && userId == o.userId && topic == o.topic &&
         postModel == o.postModel && medias == o.medias && fromPageType == o.fromPageType &&
         selectOriginal == o.selectOriginal;
}

size_t CircleParamBean::hash() const {
  size_t seed = hashFields("CircleParamBean", circleId, communityId, userId, fromPageType, selectOriginal);
  // The id alone is enough: equal topics have equal ids, and topics that differ just in their
  // counts merely share a hash.
  if (topic) hashCombine(seed, std::hash<std::string>{}(topic->topicId));
  hashCombine(seed, std::hash<const void*>{}(postModel.get()));
  // No media and an empty list hash alike although they are unequal, which a hash may do.
  if (medias)
    for (const auto& m : *medias) hashCombine(seed, std::hash<const void*>{}(m.get()));
  return seed;
}

// A topic tab without its topic falls through to the fixed name "topic", and a publish tab gives
// "publish" even if a topic is set.
std::string CircleTabData::topicId() const {
  if (tabType == CircleListType::topic && tabTopic) return tabTopic->topicId;
  return circleListTypeName(tabType);
}

// Follows the same condition as topicId, so id and name come from the same source. When the topic
// is used, tabTitle is ignored; without either the name is empty.
std::string CircleTabData::name() const {
  if (tabType == CircleListType::topic && tabTopic) return tabTopic->name;
  return tabTitle.value_or("");
}

}  // namespace korvella::models
