// Where a notification leads (the payload of every local notification and
// the data of a remote push), the contents of two call events, and the event
// protocol's user turned into the client's user record.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "data_access_layer/src/models/record_support.h"
#include "data_access_layer/src/models/user.h"

namespace user {
class UserMessage;
}

namespace korvella::models {

enum class PushPType { groupApply, unknown };

struct PushNotificationIM {
  std::string channelId;
  std::string msgId;
  std::optional<std::string> channelType;  // the ChannelType number as decimal text
  std::optional<PushPType> pType;
  std::string action = "im";
};

struct PushNotificationCirclePost {
  std::string channelId;
  std::string postId;
  std::string action = "circlePost";
};

struct PushNotificationSecurityCreate {
  std::string channelId;
  std::string channelType;
  std::string action = "securityCreate";
};

struct PushNotificationFriendRequest {
  std::string action = "friendRequest";
};

// One of the four kinds, told apart by "action". Equality and the hash leave
// `action` out.
class PushNotification {
 public:
  using Kind = std::variant<PushNotificationIM, PushNotificationCirclePost, PushNotificationSecurityCreate,
                            PushNotificationFriendRequest>;
  template <class T>
    requires std::is_constructible_v<Kind, T>
  PushNotification(T kind) : kind_(std::move(kind)) {}  // NOLINT: a kind is a payload

  // Throws RecordDecodeError: "Invalid union type \"<action>\"!" for an
  // unknown action, the enumeration error for a bad "p_type".
  static PushNotification fromJson(const Json& json);
  Json toJson() const;
  std::string toString() const;
  size_t hash() const;
  bool operator==(const PushNotification& o) const;

  const Kind& kind() const { return kind_; }
  template <class T>
  const T* as() const {
    return std::get_if<T>(&kind_);
  }

 private:
  Kind kind_;
};

enum class MediaTipAction { closed, expired, expiresSoon };

struct MediaTipContentValue {
  MediaTipAction action = MediaTipAction::closed;
  Json toJson() const;
  std::string toString() const;
  bool operator==(const MediaTipContentValue&) const = default;
};

struct MediaInvitingContentValue {
  std::string messageId;
  Json toJson() const;
  std::string toString() const;
  bool operator==(const MediaInvitingContentValue&) const = default;
};

struct MediaTipContent {
  static MediaTipContentValue fromJson(const Json& json);
};
struct MediaInvitingContent {
  static MediaInvitingContentValue fromJson(const Json& json);
};

struct UserMessageExtension {
  static UserStruct intoUserStruct(const user::UserMessage& message);
};

}  // namespace korvella::models
