// Question threads of a question channel, their list page, the thread body,
// publish and delete results, and the list parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/content/post.h"

namespace korvella::models {

struct QuestionPostModel : PostModel {
  int64_t askNumber = 0;
  std::string userId;
  bool isLiked = false;
  bool isFavorited = false;
  int64_t viewNumber = 0;
  bool isAsked = false;
  bool isTop = false;

  // "thread_id" wins over "post_id"; a "status" of 1 marks the thread deleted.
  static std::shared_ptr<QuestionPostModel> fromJson(const Json& j);
  // The post form and the question's fields, "post_id" moved to a final "thread_id".
  Json toJson() const override;
  // A thread from the composer's post: question fields at their defaults, community flags 0.
  static std::shared_ptr<QuestionPostModel> copyToQuestion(const PostModel& post);
};
using QuestionPostPtr = std::shared_ptr<QuestionPostModel>;

struct QuestionPostList {
  std::vector<QuestionPostPtr> list;
  static QuestionPostList fromJson(const Json& j);  // needs "list" and "total"
};

struct QuestionSendBody {
  std::optional<std::string> title;
  std::optional<std::string> content;
  std::optional<std::vector<std::string>> mentions;
  std::optional<std::vector<std::string>> mentionRoles;
  std::optional<std::string> cover;
  std::optional<std::string> attachments;
  std::optional<int64_t> display;
  std::optional<int64_t> hasVideo;

  Json toJson() const;
  bool operator==(const QuestionSendBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct QuestionAnswerSend {
  std::optional<std::string> channelId;
  std::optional<std::string> threadId;

  static QuestionAnswerSend fromJson(const Json& j);
  Json toJson() const;
  bool operator==(const QuestionAnswerSend&) const = default;
  size_t hash() const { return hashFields("QuestionAnswerSend", channelId, threadId); }
};

struct AnswerDeleteResultModel {
  int64_t answerNumber = 0;

  static AnswerDeleteResultModel fromJson(const Json& j);
  Json toJson() const { return Json{{"answer_number", answerNumber}}; }
  bool operator==(const AnswerDeleteResultModel&) const = default;
  size_t hash() const { return hashFields("AnswerDeleteResultModel", answerNumber); }
};

enum class QuestionListType { all, featured, favorite };
std::string questionListTypeName(QuestionListType t);

struct QuestionAnswerParamBean {
  std::string channelId;
  std::string communityId;
  std::optional<QuestionListType> listType;

  Json toJson() const;
  bool operator==(const QuestionAnswerParamBean&) const = default;
  size_t hash() const { return hashFields("QuestionAnswerParamBean", channelId, communityId, listType); }
};

}  // namespace korvella::models
