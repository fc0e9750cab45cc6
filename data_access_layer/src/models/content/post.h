// Circle posts, comments, likes and topics. Mutable records the circle state
// updates in place; no value equality. Their JSON form is also the local
// draft form, so attachments keep their local paths.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/message_enums.h"
#include "data_access_layer/src/models/record_support.h"
#include "data_access_layer/src/models/rich_text_delta.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::models {

enum class PostVisible { all, onlyMe, onlyAdmin, onlyMeAndAdmin, unknown };
enum class HasVideoType { video, notVideo };

int64_t postVisibleCode(PostVisible v);
PostVisible postVisibleFromCode(int64_t code, std::string_view field = "display");
int64_t hasVideoCode(HasVideoType v);
HasVideoType hasVideoFromCode(int64_t code, std::string_view field = "has_video");

using Time = std::optional<QDateTime>;

// Converters of the post and comment fields.
Time timeFromJson(const Json* value, std::string_view field);
Json timeToJson(const Time& time);  // null: leave the key out
PostAttachmentType postTypeFromJson(const Json* value);
bool shouldIncludeAttachmentInDraft(const AttachmentStruct& a);
AttachmentPtr fromJson1(const Json* value, std::string_view field = "cover");
std::optional<std::string> toJson1(const AttachmentPtr& cover);
std::optional<std::vector<AttachmentPtr>> fromJson2(const Json* value, std::string_view field = "attachments");
std::optional<std::string> toJson2(const std::optional<std::vector<AttachmentPtr>>& list);

struct TopicModel {
  std::string name;
  int64_t postLikeNumber = 0;
  int64_t postNumber = 0;
  int64_t postPvNumber = 0;
  std::string topicId;
  int64_t position = 0;

  static TopicModel fromJson(const Json& j);
  Json toJson() const;
};

struct LikeModel {
  bool isLiked = false;
  std::vector<UserStruct> user;

  static LikeModel fromJson(const Json& j);
  Json toJson() const;
};

struct PostModel {
  std::string postId;
  UserStruct author;
  std::string content;
  PostAttachmentType postType = PostAttachmentType::image;
  PostVisible display = PostVisible::all;
  HasVideoType hasVideo = HasVideoType::notVideo;
  std::optional<std::string> title;
  std::optional<std::string> topicId;
  std::optional<TopicModel> topic;
  AttachmentPtr cover;
  std::optional<std::vector<AttachmentPtr>> attachments;
  Time createdAt;
  Time updatedAt;
  std::optional<bool> top;
  std::optional<int64_t> recommendAt;
  std::optional<std::string> geoRegion;
  int64_t likeNumber = 0;
  std::optional<LikeModel> likeList;
  int64_t commentNumber = 0;
  std::string communityId;
  std::string channelId;
  std::optional<std::vector<std::string>> mentions;
  std::optional<std::vector<UserStruct>> mentionUsers;
  std::optional<std::vector<std::string>> mentionRoles;
  std::optional<bool> recommend;
  std::optional<bool> selectOriginal;
  std::optional<bool> isDeleted;
  std::optional<RichTextDelta> contentDelta;  // derived from content, never in JSON
  int64_t communityFlags = 0;

  PostModel() = default;
  virtual ~PostModel() = default;
  PostModel(const PostModel&) = default;
  PostModel& operator=(const PostModel&) = default;

  // Rebuilds contentDelta from content; a rich text that does not parse only logs.
  void deriveContentDelta();

  static std::shared_ptr<PostModel> fromJson(const Json& j);
  // A subclass writes its own form; lists of posts rely on this.
  virtual Json toJson() const;

  struct Changes {
    std::optional<std::string> content;
    std::optional<PostAttachmentType> postType;
    std::optional<PostVisible> display;
    Nullable<std::string> title;
    Nullable<std::string> topicId;
    Nullable<TopicModel> topic;
    Nullable<AttachmentPtr> cover;
    Nullable<std::vector<AttachmentPtr>> attachments;
    Nullable<std::vector<std::string>> mentions;
    Nullable<std::vector<std::string>> mentionRoles;
    Nullable<bool> selectOriginal;
  };
  // Keeps communityFlags: a copy published or saved as a draft still belongs to the same community.
  std::shared_ptr<PostModel> copyWith(const Changes& c) const;

 protected:
  // Reads the post fields from `j` into this record (no delta yet).
  void readPostFields(const Json& j);
  void writePostFields(Json& out) const;
};
using PostPtr = std::shared_ptr<PostModel>;

struct CommentModel {
  std::string commentId;
  std::string postId;
  UserStruct author;
  std::string content;
  Time createdAt;
  std::optional<std::string> quoteL1;
  std::optional<std::string> quoteL2;
  std::optional<std::string> quoteUser;
  std::optional<std::vector<AttachmentPtr>> attachments;
  int64_t likeNumber = 0;
  int64_t commentNumber = 0;
  bool isLiked = false;
  std::optional<std::vector<CommentModel>> comments;
  std::string channelId;
  SendStatus sendStatus = SendStatus::sent;
  std::optional<std::vector<std::string>> mentions;
  std::optional<std::vector<UserStruct>> mentionUsers;
  std::optional<bool> isDeleted;  // only on the placeholder of a deleted answer
  int64_t communityFlags = 0;

  // Reads "thread_id", "answer_id" and "sub_answers" in place of the plain keys.
  static CommentModel fromJson(const Json& j);
  // The table form followed by "thread_id", "sub_answers" and "answer_id".
  Json toJson() const;

  // The answer drafts replace these three; communityFlags is kept.
  CommentModel copyWith(std::optional<std::string> content, Nullable<std::vector<AttachmentPtr>> attachments = {},
                        Nullable<std::vector<std::string>> mentions = {}) const;
};

}  // namespace korvella::models
