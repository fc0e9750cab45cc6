// Direct-message and group-chat operations against the fake, the hand-written
// conversation reader as a case table, and the conversation key's keeping.
#include "data_access_layer/src/api/dm_api.h"

#include <map>

#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/testing/log_capture.h"

namespace korvella::api::testing {
namespace {

Json userOf(const char* id) { return Json{{"user_id", id}, {"nickname", "n"}, {"username", "u"}, {"avatar", ""}}; }
Json dmJson(const char* id) { return Json{{"channel_id", id}, {"type", 3}, {"user", userOf("7")}}; }
Json groupJson(const char* id) {
  return Json{
      {"channel_id", id}, {"type", 4}, {"name", "G"}, {"owner_id", "1"}, {"members", Json::array({userOf("1")})}};
}

std::vector<ApiCase> dmApiCases() {
  return {
      {"DmApi.getDirectMessageByRecipientId",
       "peer read",
       okWith(dmJson("50")),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         auto r = co_await api.getDirectMessageByRecipientId("7");
         EXPECT_EQ(r.data->channelId, "50");
         EXPECT_EQ(r.data->user->userId, "7");
         EXPECT_EQ(r.data->type, models::ChannelType::directMessage);
       },
       {"GET", "/v1/dm/channels/user/7"}},
      {"DmApi.getDmList",
       "time 0 is still sent",
       okWith(Json{{"time", 1700000000}, {"channels", Json::array({dmJson("50")})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         auto r = co_await api.getDmList(0, nullptr);
         EXPECT_EQ(r.data->time, 1700000000);
         EXPECT_EQ(r.data->channels.size(), 1u);
       },
       {"GET", "/v2/dm/channel", {{"time", "0"}}}},
      {"DmApi.getDmChannelById",
       "group part read from \"group\"",
       okWith(Json{{"channel_id", "60"}, {"type", 4}, {"name", "top"}, {"group", Json{{"name", "inner"}}}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         auto r = co_await api.getDmChannelById("60");
         EXPECT_EQ(r.data->name, std::optional<std::string>("inner"));
       },
       {"GET", "/v1/dm/channels/60"}},
      {"DmApi.patchDirectMessage",
       "flags only: exactly {flags}",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         PatchDirectMessageArgs args{.flags = 5};
         co_await api.patchDirectMessage("50", args);
       },
       {"PATCH", "/v1/dm/channels/50", {}, Json{{"flags", 5}}}},
      {"DmApi.patchDirectMessage",
       "delete with history: init_message alone",
       fake::Answer::json(Json{{"x", 1}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         PatchDirectMessageArgs args{.initMess = true};
         co_await api.patchDirectMessage("50", args);  // an answer that is no envelope is not read
       },
       {"PATCH", "/v1/dm/channels/50", {}, Json{{"init_message", true}}}},
      {"DmApi.getPrivateConversationById",
       "security info",
       okWith(Json{{"channel_id", "80"}, {"from_user_id", "1"}, {"to_user_id", "7"}, {"status", 1}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         auto r = co_await api.getPrivateConversationById("80");
         EXPECT_EQ(r.data->status, models::SecurityStatus::normal);
       },
       {"GET", "/v1/security/channel/80"}},
      {"DmApi.securityCreate",
       "data passed on as it came",
       okWith(Json{{"channel_id", "80"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         SecurityCreateBody body{"PUB", "7"};
         auto r = co_await api.securityCreate(body);
         EXPECT_EQ((*r.data)["channel_id"], "80");
       },
       {"POST", "/v1/security/create", {}, Json{{"public_key", "PUB"}, {"to_user_id", "7"}}}},
      {"DmApi.securityAgree",
       "body",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         SecurityAgreeBody body{"80", "1", "PUB2"};
         co_await api.securityAgree(body);
       },
       {"POST", "/v1/security/agree", {}, Json{{"channel_id", "80"}, {"from_user_id", "1"}, {"public_key", "PUB2"}}}},
      {"DmApi.securityDelete",
       "no body",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         co_await api.securityDelete("80");
       },
       {"DELETE", "/v1/security/channel/80"}},

      {"DmApi.createGroup",
       "member ids and private only",
       okWith(groupJson("60")),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         CreateGroupBody body{{"7", "8"}, true, {}, {}};
         auto r = co_await api.createGroup(body);
         EXPECT_EQ(r.data->members->size(), 1u);
         EXPECT_EQ(models::DmChannelStruct::fromHttpResult(*r.data).channelId, "60");
       },
       {"POST", "/v1/group/channels", {}, Json{{"member_ids", Json::array({"7", "8"})}, {"private", true}}}},
      {"DmApi.updateGroup",
       "caller's map keeps nulls",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         const Json body{{"channel_id", "60"}, {"icon", nullptr}, {"invite_mode", 2}};
         co_await api.updateGroup("60", body);
       },
       {"PATCH", "/v2/group/channels/60", {}, Json{{"channel_id", "60"}, {"icon", nullptr}, {"invite_mode", 2}}}},
      {"DmApi.quitGroup",
       "no new owner: no query",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         co_await api.quitGroup("60", std::nullopt);
       },
       {"DELETE", "/v1/group/channels/60/quit"}},
      {"DmApi.quitGroup",
       "owner hands over",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         co_await api.quitGroup("60", std::string("8"));
       },
       {"DELETE", "/v1/group/channels/60/quit", {{"owner", "8"}}}},
      {"DmApi.disbandGroup",
       "no body",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         co_await api.disbandGroup("60");
       },
       {"DELETE", "/v1/group/channels/60"}},
      {"DmApi.kickInGroup",
       "user in the path",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         co_await api.kickInGroup("60", "8");
       },
       {"DELETE", "/v1/group/channels/60/users/8"}},
      {"DmApi.setGroupAdmin",
       "whole admin list",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         const Json body{{"admin_ids", Json::array({"7", "8"})}};
         co_await api.setGroupAdmin("60", body);
       },
       {"POST", "/v1/group/channels/60/admins", {}, Json{{"admin_ids", Json::array({"7", "8"})}}}},
      {"DmApi.applyGroup",
       "invite_code always sent",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         co_await api.applyGroup("60", "");
       },
       {"GET", "/v2/group/channels/60/apply", {{"invite_code", ""}}}},
      {"DmApi.agreeGroupApply",
       "user_id and agree false",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         co_await api.agreeGroupApply("60", "9", false);
       },
       {"PATCH", "/v1/group/channels/60/apply", {{"user_id", "9"}, {"agree", "false"}}}},
      {"DmApi.getGroupApplyCount",
       "counts read",
       okWith(Json{{"counts", Json{{"60", 2}}}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         GroupApplyCountBody body{{"60", "61"}};
         auto r = co_await api.getGroupApplyCount(body);
         EXPECT_EQ(r.data->counts.at("60"), 2);
         EXPECT_FALSE(r.data->counts.count("61"));
       },
       {"POST", "/v1/group/channels/pending-counts", {}, Json{{"channel_ids", Json::array({"60", "61"})}}}},
      {"DmApi.getGroupApplyList",
       "first page: limit alone; absent after is null",
       okWith(Json{{"list", Json::array({Json{{"user", userOf("9")}}})}, {"total", 1.0}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         auto r = co_await api.getGroupApplyList("60", 20, std::nullopt);
         EXPECT_EQ(r.data->list.at(0).user.userId, "9");
         EXPECT_FALSE(r.data->after.has_value());
         EXPECT_EQ(r.data->total, std::optional<int64_t>(1));
       },
       {"GET", "/v1/group/channels/60/apply_list", {{"limit", "20"}}}},
      {"DmApi.pullToGroup",
       "member ids only",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         CreateGroupBody body{{"9"}, {}, {}, {}};
         co_await api.pullToGroup("60", body);
       },
       {"POST", "/v1/group/channels/60/pull", {}, Json{{"member_ids", Json::array({"9"})}}}},
      {"DmApi.getGroupMemberIds",
       "data {} reads as an empty list",
       okWith(Json::object()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         auto r = co_await api.getGroupMemberIds("60");
         EXPECT_TRUE(r.data->empty());
       },
       {"GET", "/v1/group/channels/60/members"}},
      {"DmApi.joinGroup",
       "code always sent",
       okWith(groupJson("60")),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         auto r = co_await api.joinGroup("60", "abc");
         EXPECT_EQ(r.data->ownerId, std::optional<std::string>("1"));
       },
       {"GET", "/v1/group/channels/60/join", {{"code", "abc"}}}},
      {"DmApi.getGroupBlocks",
       "users read",
       okWith(Json{{"users", Json::array({userOf("9")})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         auto r = co_await api.getGroupBlocks("60");
         EXPECT_EQ(r.data->users.at(0).userId, "9");
       },
       {"GET", "/v1/group/channels/60/blocks"}},
      {"DmApi.searchGroupMembers",
       "keyword only: keyword and limit 50",
       okWith(Json{{"list", Json::array({userOf("9")})}, {"total", 1}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         DmApi api(fx.main());
         auto r = co_await api.searchGroupMembers("60", "bo");
         EXPECT_EQ(r.data->total, 1);
       },
       {"GET", "/v1/group/channels/60/members-search", {{"keyword", "bo"}, {"limit", "50"}}}},
  };
}

static RegisterCases kDmApiCases("DmApi", dmApiCases);

TEST_F(ApiTest, DmApiCaseTable) {
  for (const auto& c : dmApiCases()) runCase(fx, c);
}

// The conversation reader: (answer) -> fields, or a failure.
TEST(DmRecords, ConversationReaderCases) {
  using R = GetDirectMessageResult;
  const Json base{{"channel_id", "1"}};
  auto with = [&](Json extra) {
    Json j = base;
    for (const auto& [k, v] : extra.items()) j[k] = v;
    return j;
  };
  struct Case {
    const char* label;
    Json json;
    std::function<void(const R&)> check;  // empty: reading must fail
  };
  const std::vector<Case> cases = {
      {"no type: unknown; defaults", base,
       [](const R& r) {
         EXPECT_EQ(r.type, models::ChannelType::unknown);
         EXPECT_FALSE(r.hide);
         EXPECT_FALSE(r.isAnonymous);
         EXPECT_FALSE(r.hostOnlyShare);
         EXPECT_FALSE(r.preemptiveDisabled);
         EXPECT_EQ(r.inviteMode, models::InviteMode::all);
         EXPECT_FALSE(r.closeInvite || r.groupJoined || r.groupApplied || r.groupCount);
       }},
      {"display 1 hides", with({{"display", 1}}), [](const R& r) { EXPECT_TRUE(r.hide); }},
      {"display 2 does not", with({{"display", 2}}), [](const R& r) { EXPECT_FALSE(r.hide); }},
      {"display text fails", with({{"display", "1"}}), {}},
      {"invite mode 3 is unknown", with({{"invite_mode", 3}}),
       [](const R& r) { EXPECT_EQ(r.inviteMode, models::InviteMode::unknown); }},
      {"invite mode 255 is unknown", with({{"invite_mode", 255}}),
       [](const R& r) { EXPECT_EQ(r.inviteMode, models::InviteMode::unknown); }},
      {"ban_expire 0 is no time", with({{"ban_expire", 0}}), [](const R& r) { EXPECT_FALSE(r.banExpiryTime); }},
      {"ban_expire 86400 is a day after the epoch", with({{"ban_expire", 86400}}),
       [](const R& r) { EXPECT_EQ(r.banExpiryTime->toSecsSinceEpoch(), 86400); }},
      {"init_message number", with({{"init_message", 42}}),
       [](const R& r) { EXPECT_EQ(r.clearHistoryMessageId, std::optional<int64_t>(42)); }},
      {"init_message text", with({{"init_message", "42"}}),
       [](const R& r) { EXPECT_EQ(r.clearHistoryMessageId, std::optional<int64_t>(42)); }},
      {"init_message not decimal fails", with({{"init_message", "4x"}}), {}},
      {"last_message_id as a number fails", with({{"last_message_id", 5}}), {}},
      {"last_message_id as text", with({{"last_message_id", "9007199254740993"}}),
       [](const R& r) { EXPECT_EQ(r.lastMessageId, std::optional<int64_t>(9007199254740993)); }},
      {"no channel_id fails", Json{{"type", 3}}, {}},
      {"group object wins over top-level keys",
       with({{"name", "top"},
             {"admin_ids", Json::array({"1"})},
             {"group", Json{{"name", "in"}, {"owner_id", "5"}, {"private", true}, {"display", 1}}}}),
       [](const R& r) {
         EXPECT_EQ(r.name, std::optional<std::string>("in"));
         EXPECT_EQ(r.ownerId, std::optional<std::string>("5"));
         EXPECT_FALSE(r.adminIds.has_value());
         EXPECT_TRUE(r.isAnonymous);
         EXPECT_TRUE(r.hide);
       }},
      {"without group the top level is the group part",
       with({{"name", "top"}, {"members", Json::array({userOf("3")})}, {"group_count", 4.7}}),
       [](const R& r) {
         EXPECT_EQ(r.name, std::optional<std::string>("top"));
         EXPECT_EQ(r.members->at(0).userId, "3");
         EXPECT_EQ(r.groupCount, std::optional<int64_t>(4));
       }},
      {"group that is not an object fails", with({{"group", "x"}}), {}},
      {"last message read", with({{"last_message", Json{{"message_id", "8"}, {"content", "hey"}}}}),
       [](const R& r) { EXPECT_EQ(r.lastMessage->content, "hey"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.check) {
      c.check(R::fromJson(c.json));
    } else {
      EXPECT_THROW(R::fromJson(c.json), RecordDecodeError);
    }
  }
}

TEST_F(ApiTest, DmApiPatchFailsOnARefusalAndOnTransportErrors) {
  DmApi api(fx.main());
  fx.answer("DmApi.patchDirectMessage", fake::Answer::fail(1012, "no"));
  EXPECT_TRUE(failure<ServiceBusinessError>([&] { return api.patchDirectMessage("50"); }));
  fx.answer("DmApi.patchDirectMessage", fake::Answer::json(Json{{"error", "gone"}}, 404));
  EXPECT_TRUE(failure<dal::HttpError>([&] { return api.patchDirectMessage("50"); }));
  EXPECT_EQ(fx.log().back().request.body, QByteArray("{}"));  // no arguments: an empty object
}

TEST_F(ApiTest, DmApiSecurityAgreeIsRetriedAtMostFiveTimes) {
  DmApi api(fx.main());
  int calls = 0;
  fx.answer("DmApi.securityAgree", [&](const fake::Request&) {
    ++calls;
    return fake::Answer::json(Json{{"error", "busy"}}, 503);
  });
  SecurityAgreeBody body{"80", "1", "PUB"};
  EXPECT_TRUE(failure<dal::HttpError>([&] { return api.securityAgree(body); }));
  EXPECT_EQ(calls, 6);  // the first attempt and five retries
}

QCoro::Task<> keepKeyIn(std::map<std::string, QByteArray>* kept, std::string channelId, QByteArray key) {
  (*kept)[channelId] = std::move(key);
  co_return;
}

TEST_F(ApiTest, DmApiConversationKeyIsHandedToTheKeyStoreOnly) {
  std::map<std::string, QByteArray> kept;
  KeepConversationKey keepKey = [&kept](std::string channelId, QByteArray key) {
    return keepKeyIn(&kept, std::move(channelId), std::move(key));
  };
  DmApi api(fx.main());
  const QByteArray privateKey = "PRIVATE-KEY-7f3a";
  korvella::testing::LogCapture logs;

  fx.answer("DmApi.securityCreate", okWith(Json{{"channel_id", "80"}}));
  SecurityCreateBody body{"PUB", "7"};
  const std::string channelId = run([&] { return api.securityCreateKeepingKey(body, privateKey, keepKey); });
  EXPECT_EQ(channelId, "80");
  EXPECT_EQ(kept, (std::map<std::string, QByteArray>{{"80", privateKey}}));
  EXPECT_FALSE(fx.log().back().request.body.contains(privateKey));  // only the public key travels
  EXPECT_FALSE(logs.contains(privateKey.toStdString()));

  // A refusal or an answer without a decimal channel id keeps nothing.
  fx.answer("DmApi.securityCreate", fake::Answer::fail(1012, "no"));
  EXPECT_TRUE(failure<ServiceBusinessError>([&] { return api.securityCreateKeepingKey(body, privateKey, keepKey); }));
  fx.answer("DmApi.securityCreate", okWith(Json{{"channel_id", "../81"}}));
  EXPECT_TRUE(failure<std::exception>([&] { return api.securityCreateKeepingKey(body, privateKey, keepKey); }));
  EXPECT_EQ(kept.size(), 1u);
}

}  // namespace
}  // namespace korvella::api::testing
