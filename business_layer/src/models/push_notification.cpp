#include "business_layer/src/models/push_notification.h"

#include "business_layer/proto_gen/user.pb.h"

namespace korvella::models {

namespace {
constexpr const char* kPTypeTexts[] = {"group_apply", "unknown"};
constexpr const char* kTipTexts[] = {"Closed", "Expired", "ExpiresSoon"};

std::optional<PushPType> readPType(const Json& json) {
  const auto text = rj::optString(json, "p_type");
  if (!text) return std::nullopt;
  if (*text == kPTypeTexts[0]) return PushPType::groupApply;
  if (*text == kPTypeTexts[1]) return PushPType::unknown;
  rj::throwUnsupported("p_type", *text, {kPTypeTexts[0], kPTypeTexts[1]});
}

std::string actionOr(const Json& json, const char* own) { return rj::stringOr(json, "action", own); }

template <class... T>
struct Overload : T... {
  using T::operator()...;
};
template <class... T>
Overload(T...) -> Overload<T...>;
}  // namespace

PushNotification PushNotification::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json* action = rj::find(json, "action");
  const std::string name = action && action->is_string() ? action->get<std::string>() : std::string();
  if (name == "im")
    return PushNotificationIM{rj::requireString(json, "channel_id"), rj::requireString(json, "msg_id"),
                              rj::optString(json, "channel_type"), readPType(json), actionOr(json, "im")};
  if (name == "circlePost")
    return PushNotificationCirclePost{rj::requireString(json, "channel_id"), rj::requireString(json, "post_id"),
                                      actionOr(json, "circlePost")};
  if (name == "securityCreate")
    return PushNotificationSecurityCreate{rj::requireString(json, "channel_id"), rj::requireString(json, "channel_type"),
                                          actionOr(json, "securityCreate")};
  if (name == "friendRequest") return PushNotificationFriendRequest{};
  const std::string shown = !action ? "null" : action->is_string() ? name : action->dump();
  throw RecordDecodeError(DecodeErrorKind::Argument, "action", "Invalid union type \"" + shown + "\"!");
}

Json PushNotification::toJson() const {
  Json out = Json::object();
  std::visit(Overload{
                 [&](const PushNotificationIM& p) {
                   out["channel_id"] = p.channelId;
                   out["msg_id"] = p.msgId;
                   if (p.channelType) out["channel_type"] = *p.channelType;
                   if (p.pType) out["p_type"] = kPTypeTexts[static_cast<int>(*p.pType)];
                   out["action"] = p.action;
                 },
                 [&](const PushNotificationCirclePost& p) {
                   out["channel_id"] = p.channelId;
                   out["post_id"] = p.postId;
                   out["action"] = p.action;
                 },
                 [&](const PushNotificationSecurityCreate& p) {
                   out["channel_id"] = p.channelId;
                   out["channel_type"] = p.channelType;
                   out["action"] = p.action;
                 },
                 [&](const PushNotificationFriendRequest& p) { out["action"] = p.action; },
             },
             kind_);
  return out;
}

std::string PushNotification::toString() const {
  auto opt = [](const std::optional<std::string>& v) { return v ? *v : std::string("null"); };
  return std::visit(
      Overload{
          [&](const PushNotificationIM& p) {
            return RecordText("PushNotification.im")
                .add("channelId", p.channelId)
                .add("msgId", p.msgId)
                .add("channelType", opt(p.channelType))
                .add("pType", p.pType ? std::string(p.pType == PushPType::groupApply ? "PushPType.groupApply"
                                                                                      : "PushPType.unknown")
                                      : std::string("null"))
                .str();
          },
          [&](const PushNotificationCirclePost& p) {
            return RecordText("PushNotification.circlePost").add("channelId", p.channelId).add("postId", p.postId).str();
          },
          [&](const PushNotificationSecurityCreate& p) {
            return RecordText("PushNotification.securityCreate")
                .add("channelId", p.channelId)
                .add("channelType", p.channelType)
                .str();
          },
          [&](const PushNotificationFriendRequest&) { return std::string("PushNotification.friendRequest()"); },
      },
      kind_);
}

bool PushNotification::operator==(const PushNotification& o) const {
  if (kind_.index() != o.kind_.index()) return false;
  return std::visit(Overload{
                        [&](const PushNotificationIM& p) {
                          const auto& q = std::get<PushNotificationIM>(o.kind_);
                          return p.channelId == q.channelId && p.msgId == q.msgId && p.channelType == q.channelType &&
                                 p.pType == q.pType;
                        },
                        [&](const PushNotificationCirclePost& p) {
                          const auto& q = std::get<PushNotificationCirclePost>(o.kind_);
                          return p.channelId == q.channelId && p.postId == q.postId;
                        },
                        [&](const PushNotificationSecurityCreate& p) {
                          const auto& q = std::get<PushNotificationSecurityCreate>(o.kind_);
                          return p.channelId == q.channelId && p.channelType == q.channelType;
                        },
                        [](const PushNotificationFriendRequest&) { return true; },
                    },
                    kind_);
}

size_t PushNotification::hash() const {
  return std::visit(Overload{
                        [](const PushNotificationIM& p) {
                          return hashFields("im", p.channelId, p.msgId, p.channelType,
                                            p.pType ? static_cast<int>(*p.pType) : -1);
                        },
                        [](const PushNotificationCirclePost& p) { return hashFields("circlePost", p.channelId, p.postId); },
                        [](const PushNotificationSecurityCreate& p) {
                          return hashFields("securityCreate", p.channelId, p.channelType);
                        },
                        [](const PushNotificationFriendRequest&) { return hashFields("friendRequest"); },
                    },
                    kind_);
}

MediaTipContentValue MediaTipContent::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const auto text = rj::optString(json, "action");
  if (!text) return {};
  for (int i = 0; i < 3; ++i)
    if (*text == kTipTexts[i]) return {static_cast<MediaTipAction>(i)};
  rj::throwUnsupported("action", *text, {kTipTexts[0], kTipTexts[1], kTipTexts[2]});
}

Json MediaTipContentValue::toJson() const { return Json{{"action", kTipTexts[static_cast<int>(action)]}}; }

std::string MediaTipContentValue::toString() const {
  static constexpr const char* names[] = {"MediaTipAction.closed", "MediaTipAction.expired",
                                          "MediaTipAction.expiresSoon"};
  return std::string("MediaTipContent(action: ") + names[static_cast<int>(action)] + ")";
}

MediaInvitingContentValue MediaInvitingContent::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json* id = rj::find(json, "message_id");
  if (!id || id->is_null()) return {"null"};
  return {id->is_string() ? id->get<std::string>() : id->dump()};
}

Json MediaInvitingContentValue::toJson() const { return Json{{"message_id", messageId}}; }

std::string MediaInvitingContentValue::toString() const { return "MediaInvitingContent(messageId: " + messageId + ")"; }

UserStruct UserMessageExtension::intoUserStruct(const user::UserMessage& m) {
  UserStruct u;
  u.userId = std::to_string(m.user_id());
  u.username = m.username();
  u.nickname = m.nickname();
  u.avatar = m.avatar();
  if (m.has_community_nickname()) u.communityNickname = m.community_nickname();
  u.bot = m.bot() == 1;
  return u;
}

}  // namespace korvella::models
