// Request bodies and list results of the circle service, and the values the
// circle pages hand to each other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/content/post.h"

namespace korvella::models {

// Every field is optional, so the type does not enforce a title or content; the caller must see to
// what a post needs.
struct SendPostBody {
  std::optional<std::string> title;
  std::optional<std::string> content;
  std::optional<std::vector<std::string>> mentions;
  std::optional<std::vector<std::string>> mentionRoles;
  std::optional<std::string> postType;
  std::optional<std::string> cover;
  // One string, unlike the lists of mentions. It is passed on as given, so it must already be in
  // the form to send.
  std::optional<std::string> attachments;
  std::optional<int64_t> display;
  std::optional<std::string> topicId;
  std::optional<int64_t> recommendAt;
  std::optional<int64_t> recommend;  // 1: not recommended

  Json toJson() const;
  bool operator==(const SendPostBody&) const = default;
  size_t hash() const;
};

struct SendCommentsBody {
  std::string content;
  std::optional<std::string> quoteL1;
  std::optional<std::string> quoteL2;
  std::optional<std::vector<std::string>> mentions;
  std::optional<std::string> attachments;

  Json toJson() const;
  bool operator==(const SendCommentsBody&) const = default;
  size_t hash() const;
};

struct CreateTopicBody {
  std::string communityId;
  std::string name;
  int64_t position = 0;
  int64_t type = 12;  // the channel type of a topic

  Json toJson() const;
  bool operator==(const CreateTopicBody&) const = default;
  size_t hash() const;
};

// Filled by position from three strings, so fields must not be reordered here alone.
struct CreateTopicResponse {
  std::string channelId;
  std::string name;
  std::string parentId;

  static CreateTopicResponse fromJson(const Json& j);
  Json toJson() const;
  bool operator==(const CreateTopicResponse&) const = default;
  size_t hash() const;
};

struct PositionTopicListData {
  std::string channelId;
  int64_t position = 0;

  Json toJson() const;
  bool operator==(const PositionTopicListData&) const = default;
  size_t hash() const;
};

struct PositionTopicBody {
  std::vector<PositionTopicListData> channels;

  Json toJson() const;
  bool operator==(const PositionTopicBody&) const = default;
  size_t hash() const;
};

// Posts are compared by identity.
struct UserPostListResult {
  // Entries may be null and are then written as JSON null, so check them before use.
  std::vector<PostPtr> list;
  int64_t total = 0;

  static UserPostListResult fromJson(const Json& j);  // "list" required
  Json toJson() const;
  bool operator==(const UserPostListResult&) const = default;
  size_t hash() const;
};

// Same two fields as UserPostListResult, but without equality or hash, so it cannot serve as a key
// in a hashed container.
struct CircleMyPostModel {
  std::vector<PostPtr> list;
  int64_t total = 0;

  static CircleMyPostModel fromJson(const Json& j);  // no "list": empty
  Json toJson() const;
};

struct ResultModel {
  // Required when decoding: an answer without it is an error, not a count of 0.
  int64_t commentNumber = 0;

  static ResultModel fromJson(const Json& j);
  Json toJson() const;
};

// ---- page parameters -----------------------------------------------------

enum class CircleListType { recommend, publish, topic };
// These names also serve as the ids of fixed tabs in CircleTabData, so changing one changes that
// id.
std::string circleListTypeName(CircleListType t);

// Takes part in the equality and hash of CircleParamBean but is not written to its JSON.
enum class CirclePageType { homeList, topic, myList, search, im };

struct CircleParamBean {
  std::optional<std::string> circleId;
  std::optional<std::string> communityId;
  std::optional<std::string> userId;
  std::optional<TopicModel> topic;
  // May be null, which equality and hash both accept.
  PostPtr postModel;
  std::optional<std::vector<AttachmentPtr>> medias;
  std::optional<CirclePageType> fromPageType;
  std::optional<bool> selectOriginal;

  Json toJson() const;
  // Topics by field, the post and the media by identity, media in order.
  bool operator==(const CircleParamBean& o) const;
  size_t hash() const;
};

struct CircleTabData {
  CircleListType tabType = CircleListType::publish;
  std::optional<std::string> tabTitle;
  // Counts only when tabType is topic; other tabs ignore it for both id and name.
  std::optional<TopicModel> tabTopic;

  // The topic's channel id, or the wire name of a fixed tab.
  std::string topicId() const;
  std::string name() const;
};

// A free function, found when two std::optional<TopicModel> are compared.
bool operator==(const TopicModel& a, const TopicModel& b);

}  // namespace korvella::models
