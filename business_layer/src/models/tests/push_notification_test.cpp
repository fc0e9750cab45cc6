// Notification payloads, call event contents and the event protocol's user.
#include <gtest/gtest.h>

#include "business_layer/proto_gen/user.pb.h"
#include "business_layer/src/models/push_notification.h"

namespace korvella::models {
namespace {

std::string decodeError(const char* json) {
  try {
    PushNotification::fromJson(Json::parse(json));
  } catch (const RecordDecodeError& e) {
    return e.message();
  }
  return "";
}

TEST(PushNotification, EachKindRoundTripsAndOptionalKeysStayOut) {
  const char* payloads[] = {
      R"({"channel_id":"1","msg_id":"2","action":"im"})",
      R"({"channel_id":"1","msg_id":"2","channel_type":"3","p_type":"group_apply","action":"im"})",
      R"({"channel_id":"1","post_id":"9","action":"circlePost"})",
      R"({"channel_id":"1","channel_type":"0","action":"securityCreate"})",
      R"({"action":"friendRequest"})",
  };
  for (const char* text : payloads) EXPECT_EQ(PushNotification::fromJson(Json::parse(text)).toJson().dump(), text);
  const auto im = PushNotification::fromJson(Json::parse(payloads[0]));
  ASSERT_TRUE(im.as<PushNotificationIM>());
  EXPECT_FALSE(im.as<PushNotificationIM>()->pType);
  EXPECT_EQ(im.toString(), "PushNotification.im(channelId: 1, msgId: 2, channelType: null, pType: null)");
}

TEST(PushNotification, BadActionsAndSubTypesFailWithTheirTexts) {
  EXPECT_EQ(decodeError(R"({"action":"call","channel_id":"1"})"), "Invalid union type \"call\"!");
  EXPECT_EQ(decodeError(R"({"channel_id":"1"})"), "Invalid union type \"null\"!");
  EXPECT_EQ(decodeError(R"({"channel_id":"1","msg_id":"2","p_type":"other","action":"im"})"),
            "`other` is not one of the supported values: group_apply, unknown");
  EXPECT_NE(decodeError(R"({"channel_id":1,"msg_id":"2","action":"im"})"), "");
}

TEST(PushNotification, EqualityLeavesTheActionOut) {
  const PushNotification a = PushNotificationIM{"1", "2", std::nullopt, std::nullopt, "im"};
  const PushNotification b = PushNotificationIM{"1", "2", std::nullopt, std::nullopt, "other"};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_FALSE(a == PushNotification(PushNotificationIM{"1", "3"}));
  EXPECT_EQ(PushNotification(PushNotificationFriendRequest{}), PushNotification(PushNotificationFriendRequest{"x"}));
}

TEST(MediaContents, TipDefaultsToClosedAndInvitationKeepsTheIdAsText) {
  EXPECT_EQ(MediaTipContent::fromJson(Json::object()).action, MediaTipAction::closed);
  EXPECT_EQ(MediaTipContent::fromJson(Json{{"action", "ExpiresSoon"}}).toJson(), Json({{"action", "ExpiresSoon"}}));
  EXPECT_THROW(MediaTipContent::fromJson(Json{{"action", "Open"}}), RecordDecodeError);
  EXPECT_EQ(MediaInvitingContent::fromJson(Json{{"message_id", 123}}).messageId, "123");
}

TEST(UserMessageExtension, BotOnlyForValueOne) {
  user::UserMessage m;
  m.set_user_id(9007199254740993);
  m.set_nickname("n");
  m.set_bot(2);
  m.set_flags(5);
  const UserStruct u = UserMessageExtension::intoUserStruct(m);
  EXPECT_EQ(u.userId, "9007199254740993");
  EXPECT_EQ(u.nickname, "n");
  EXPECT_FALSE(u.bot);
  EXPECT_EQ(u.flags, 0);
  m.set_bot(1);
  EXPECT_TRUE(UserMessageExtension::intoUserStruct(m).bot);
}

}  // namespace
}  // namespace korvella::models
