// The preview shown under a message that holds a link, in one of nine kinds.
// Stored as JSON in the preview cache; "runtimeType" names the kind.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include <QtCore/QDateTime>

#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/content/activity.h"
#include "data_access_layer/src/models/content/post.h"
#include "data_access_layer/src/models/content/question.h"

namespace korvella::bl {

// Data for an ordinary web page. Only the address and time are required; a page with no usable
// title, description or image is kept but not displayed.
struct GenericWebPreviewData {
  std::string url;
  QDateTime cachedAt;
  std::optional<std::string> title;
  std::optional<std::string> description;
  std::optional<std::string> image;  // absolute http(s) address
  std::optional<std::string> contentType;
  bool operator==(const GenericWebPreviewData&) const = default;
};

// Only ever read from storage; never shown.
struct WebFallbackPreviewData {
  std::string url;
  std::string host;
  QDateTime cachedAt;
  bool operator==(const WebFallbackPreviewData&) const = default;
};

struct InvitePreviewData {
  std::string url;
  std::string code;
  QDateTime cachedAt;
  // Empty when no details are held; the JSON then has no "data" key.
  std::optional<api::CodeInfoResult> data;
  bool isInvalid = false;
  bool operator==(const InvitePreviewData&) const = default;
};

// Post, question and answer records compare by identity.
struct CirclePostPreviewData {
  std::string url;
  std::string postId;
  std::shared_ptr<const models::PostModel> post;
  QDateTime cachedAt;
  bool isDeleted = false;
  bool operator==(const CirclePostPreviewData&) const = default;
};

struct QuestionPreviewData {
  std::string url;
  std::string questionId;
  // May be null, which is written as JSON null. Equality looks at the pointer, so two separately
  // decoded copies of one question are unequal.
  std::shared_ptr<const models::QuestionPostModel> question;
  QDateTime cachedAt;
  bool isDeleted = false;
  bool operator==(const QuestionPreviewData&) const = default;
};

struct AnswerPreviewData {
  std::string url;
  std::string questionId;
  std::string answerId;
  std::shared_ptr<const models::QuestionPostModel> question;
  std::shared_ptr<const models::CommentModel> answer;
  QDateTime cachedAt;
  bool isDeleted = false;
  bool operator==(const AnswerPreviewData&) const = default;
};

struct BotPreviewData {
  std::string url;
  std::string botId;  // the open-platform client id
  // Held by value, so equality compares the record's contents, unlike the shared post and question
  // records.
  models::RobotListResult bot;
  QDateTime cachedAt;
  bool operator==(const BotPreviewData&) const = default;
};

struct CircleHomePreviewData {
  std::string url;
  std::string communityId;
  models::CommunityStruct community;
  QDateTime cachedAt;
  bool operator==(const CircleHomePreviewData&) const = default;
};

struct ActivityPreviewData {
  std::string url;
  std::string channelId;
  std::string activityId;
  models::ActivityModel activity;
  QDateTime cachedAt;
  bool isDeleted = false;
  bool operator==(const ActivityPreviewData&) const = default;
};

// Holds exactly one kind in a variant and offers what the kinds have in common. Code that needs a
// kind's own fields uses as() for a single kind, or match() to handle them all.
class LinkPreviewData {
 public:
  using Value = std::variant<GenericWebPreviewData, WebFallbackPreviewData, InvitePreviewData, CirclePostPreviewData,
                             QuestionPreviewData, AnswerPreviewData, BotPreviewData, CircleHomePreviewData,
                             ActivityPreviewData>;

  // Left implicit so that a kind can be returned or passed where a preview is expected; the
  // constraint rejects types the variant cannot be built from.
  template <class T>
    requires std::is_constructible_v<Value, T>
  LinkPreviewData(T kind) : value_(std::move(kind)) {}  // NOLINT: every kind is a preview

  // Throws RecordDecodeError; an unknown kind: "Invalid union type \"<value>\"!".
  static LinkPreviewData fromJson(const Json& json);
  Json toJson() const;

  const Value& value() const { return value_; }
  // Gives null when another kind is held, so the result must be tested before use. The pointer
  // refers into this object.
  template <class T>
  const T* as() const { return std::get_if<T>(&value_); }
  // One function per kind, all required.
  template <class... Fns>
  decltype(auto) match(Fns&&... fns) const;

  std::string runtimeType() const;
  const std::string& url() const;
  const QDateTime& cachedAt() const;
  // The default is evaluated at each call, so leaving it out means the current time; passing a
  // time gives a repeatable result.
  LinkPreviewData updateCachedAt(const QDateTime& now = QDateTime::currentDateTime()) const;
  // More than 60 s since `cachedAt`.
  bool shouldRevalidate(const QDateTime& now = QDateTime::currentDateTime()) const;
  bool isDisplayable() const;

  // Previews of different kinds are never equal; those of one kind are compared field by field,
  // cachedAt included.
  bool operator==(const LinkPreviewData&) const = default;
  size_t hash() const;
  std::string toString() const;

 private:
  Value value_;
};

namespace link_preview_detail {
// Inherits from each function object passed in, and the using-declaration brings their call
// operators into one overload set, so the argument's type picks the function.
template <class... T>
struct Overload : T... {
  using T::operator()...;
};
// Lets the template arguments be deduced from the functions in the braces, as lambda types cannot
// be written out by name.
template <class... T>
Overload(T...) -> Overload<T...>;
}  // namespace link_preview_detail

template <class... Fns>
decltype(auto) LinkPreviewData::match(Fns&&... fns) const {
  // Passing eight functions for nine kinds stops the build here with a readable message. It also
  // means one generic function cannot stand in for several kinds.
  static_assert(sizeof...(Fns) == std::variant_size_v<Value>, "one function per kind");
  return std::visit(link_preview_detail::Overload{std::forward<Fns>(fns)...}, value_);
}

}  // namespace korvella::bl
