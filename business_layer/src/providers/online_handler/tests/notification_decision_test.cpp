// The notification decision over its inputs, one row per rule.
#include <gtest/gtest.h>

#include "business_layer/src/providers/online_handler/notification_decision.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using models::MessageType;
using Level = models::NotificationSettingType;

// One decision's inputs with the result it must give. The defaults describe an unmuted text
// message without mentions in a direct-style conversation at level allMessage, so a table row
// names only what differs. Designated initializers have to follow declaration order, so moving a
// field here means reordering every row that sets it.
struct Row {
  const char* name;
  ChannelType channel;
  MessageType type = MessageType::text;
  bool directStyle = true;
  int64_t flags = 0;
  bool muted = false;
  std::set<std::string> roles = {};
  std::set<std::string> users = {};
  // nullopt and a list take different paths: without a list the test never creates callData, which
  // is what the "group call without list" row exercises.
  std::optional<std::vector<std::string>> callUsers = std::nullopt;
  Level level = Level::allMessage;
  bool suppressEveryone = false;
  bool suppressAllMentions = false;
  bool communityStored = true;
  // A row that leaves this out asserts that nothing is pushed.
  bool expected = false;
};

class ShouldPush : public ::testing::TestWithParam<Row> {};

TEST_P(ShouldPush, Decides) {
  const Row& r = GetParam();
  // The channel id depends on the kind: group chats get "g7", everything else "c1". The group row
  // with role "g7" works only because that role equals the id given here.
  models::MessageStruct m(1, r.channel == ChannelType::groupChat ? "g7" : "c1", "hi", {});
  m.type = r.type;
  m.channelType = r.channel;
  if (r.callUsers) {
    m.callData = std::make_shared<models::CallData>();
    m.callData->userIds = r.callUsers;
  }
  PushDecisionInput in;
  in.directStyle = r.directStyle;
  // Only community rows carry a community id. Roles {"500"} in the table equals this id and is the
  // mention governed by suppressEveryone.
  if (!r.directStyle) in.communityId = "500";
  in.mentionedRoles = r.roles;
  in.mentionedUsers = r.users;
  // The input holds a pointer, so the message has to live until shouldPush() has returned.
  in.message = &m;
  // Rows with users {"42"} mention this user directly, and callUsers {"42"} puts the user in the
  // call.
  in.me = "42";
  in.appNoticeFlags = r.flags;
  in.muted = r.muted;
  in.communityStored = r.communityStored;
  in.suppressEveryone = r.suppressEveryone;
  in.suppressAllMentions = r.suppressAllMentions;
  in.level = r.level;
  // "r1" is therefore a role the user holds and "r9" one the user does not, which separates the
  // "my role" rows from the "other role" row.
  in.myRoles = {"r1"};
  // The generated test names carry only an index, so the row's name is added to the failure text.
  EXPECT_EQ(shouldPush(in), r.expected) << r.name;
}

// Notice rows test one bit each: 4 | 8 = 12 lacks bit 2, so the system row is false even with a
// mention, and 6 = 2 | 4 lacks bit 8. In community rows a suppression flag matters only when the
// mention it covers is present: under onlyAtMentions a direct mention passes with both flags set,
// while in a muted channel a direct mention fails once roles also holds "500" and suppressEveryone
// is set.
const Row kRows[] = {
    // notice channels follow their bit alone
    {.name = "system bit set", .channel = ChannelType::systemMessage, .flags = 2, .muted = true, .expected = true},
    {.name = "system bit clear", .channel = ChannelType::systemMessage, .flags = 4 | 8, .users = {"42"}},
    {.name = "community notice", .channel = ChannelType::communityNotice, .flags = 4, .expected = true},
    {.name = "community notice clear", .channel = ChannelType::communityNotice, .flags = 2},
    {.name = "circle notice", .channel = ChannelType::circleNotice, .flags = 8, .expected = true},
    {.name = "circle notice clear", .channel = ChannelType::circleNotice, .flags = 6},
    // group chats
    {.name = "group mention while muted",
     .channel = ChannelType::groupChat,
     .muted = true,
     .users = {"42"},
     .expected = true},
    {.name = "group role = channel id while muted",
     .channel = ChannelType::groupChat,
     .muted = true,
     .roles = {"g7"},
     .expected = true},
    {.name = "group call without me while muted",
     .channel = ChannelType::groupChat,
     .type = MessageType::call,
     .muted = true,
     .callUsers = std::vector<std::string>{"7"},
     .expected = true},
    {.name = "group call without list",
     .channel = ChannelType::groupChat,
     .type = MessageType::awsCall,
     .muted = true,
     .expected = true},
    {.name = "group call with me",
     .channel = ChannelType::groupChat,
     .type = MessageType::call,
     .callUsers = std::vector<std::string>{"42"}},
    {.name = "group muted", .channel = ChannelType::groupChat, .muted = true},
    {.name = "group plain", .channel = ChannelType::groupChat, .expected = true},
    // one-to-one
    {.name = "dm call", .channel = ChannelType::directMessage, .type = MessageType::call},
    {.name = "crypto call", .channel = ChannelType::crypto, .type = MessageType::awsCall},
    {.name = "dm", .channel = ChannelType::directMessage, .expected = true},
    {.name = "dm muted", .channel = ChannelType::directMessage, .muted = true, .users = {"42"}},
    // community channels
    {.name = "community not stored", .channel = ChannelType::text, .directStyle = false, .communityStored = false},
    {.name = "muted, direct mention",
     .channel = ChannelType::text,
     .directStyle = false,
     .muted = true,
     .users = {"42"},
     .expected = true},
    {.name = "muted, mention plus everyone suppressed",
     .channel = ChannelType::text,
     .directStyle = false,
     .muted = true,
     .roles = {"500"},
     .users = {"42"},
     .suppressEveryone = true},
    {.name = "muted, mention plus my role suppressed",
     .channel = ChannelType::text,
     .directStyle = false,
     .muted = true,
     .roles = {"r1"},
     .users = {"42"},
     .suppressAllMentions = true},
    {.name = "muted, no mention", .channel = ChannelType::text, .directStyle = false, .muted = true},
    {.name = "only mentions, direct",
     .channel = ChannelType::text,
     .directStyle = false,
     .users = {"42"},
     .level = Level::onlyAtMentions,
     .suppressEveryone = true,
     .suppressAllMentions = true,
     .expected = true},
    {.name = "only mentions, everyone",
     .channel = ChannelType::text,
     .directStyle = false,
     .roles = {"500"},
     .level = Level::onlyAtMentions,
     .expected = true},
    {.name = "only mentions, everyone suppressed",
     .channel = ChannelType::text,
     .directStyle = false,
     .roles = {"500"},
     .level = Level::onlyAtMentions,
     .suppressEveryone = true},
    {.name = "only mentions, my role",
     .channel = ChannelType::text,
     .directStyle = false,
     .roles = {"r1"},
     .level = Level::onlyAtMentions,
     .suppressEveryone = true,
     .expected = true},
    {.name = "only mentions, my role suppressed",
     .channel = ChannelType::text,
     .directStyle = false,
     .roles = {"r1"},
     .level = Level::onlyAtMentions,
     .suppressAllMentions = true},
    {.name = "only mentions, other role",
     .channel = ChannelType::text,
     .directStyle = false,
     .roles = {"r9"},
     .level = Level::onlyAtMentions},
    {.name = "all messages despite suppression",
     .channel = ChannelType::text,
     .directStyle = false,
     .roles = {"500"},
     .level = Level::allMessage,
     .suppressEveryone = true,
     .expected = true},
    {.name = "nothing", .channel = ChannelType::text, .directStyle = false, .users = {"42"}, .level = Level::nothing},
    {.name = "overwrite",
     .channel = ChannelType::text,
     .directStyle = false,
     .users = {"42"},
     .level = Level::overwrite},
};

// Every row becomes a test of its own, numbered by its position, so a row inserted in the middle
// shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Table, ShouldPush, ::testing::ValuesIn(kRows));

}  // namespace
}  // namespace korvella::bl
