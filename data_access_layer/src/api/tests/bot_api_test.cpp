// The app store and bot operations against the loopback fake: each row is an
// operation with its arguments, the request the fake saw and the record read.
#include "data_access_layer/src/api/bot_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

// Builds a complete store app record. The bot id is "9" put before the app id, so app "11" gets
// bot "911" and a reader that mixes up the two ids fails the checks. The decode failure test
// further down starts from this record and removes one key, so it must stay complete.
Json storeAppJson(const std::string& appId) {
  return Json{{"app_id", appId}, {"name", "Dice"},        {"bot_username", "dice_bot"}, {"icon", "i.png"},
              {"owner_id", "7"}, {"bot_id", "9" + appId}, {"created_at", 1700000000},   {"market", true}};
}

// The row lambdas are coroutines and capture nothing. Captures would live in the lambda object,
// which need not outlast a suspension, while parameters and locals such as api live in the
// coroutine frame. The fixture comes in by reference and must outlive the task.
std::vector<ApiCase> botCases() {
  return {
      {"BotApi.getAppStore",
       "null keyword: after, the fixed limit text and the community only",
       okWith(Json::array({storeAppJson("11")})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         // The caller passes no limit, yet the request must carry limit=10. The empty optional
         // must drop the keyword parameter altogether, not send it blank.
         auto r = co_await api.getAppStore("0", std::nullopt, "300");
         EXPECT_EQ(r.data->size(), 1u);
         EXPECT_EQ(r.data->at(0).botId, "911");
       },
       {"GET", "/v1/app-store", {{"after", "0"}, {"limit", "10"}, {"community_id", "300"}}}},
      {"BotApi.getAppStore",
       "with a keyword, in table order",
       okWith(Json::object()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         auto r = co_await api.getAppStore("11", std::string("dice"), "300");
         EXPECT_TRUE(r.data->empty());  // an object where a list is declared
       },
       {"GET", "/v1/app-store", {{"after", "11"}, {"keyword", "dice"}, {"limit", "10"}, {"community_id", "300"}}}},
      {"BotApi.getAppStoreApps",
       "ids joined with a comma",
       okWith(Json::array({storeAppJson("11"), storeAppJson("12")})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         // The ids reach the client as one string that is already joined. Checking the second
         // element as well as the size shows that both records are decoded and keep the order of
         // the answer.
         auto r = co_await api.getAppStoreApps("11,12");
         EXPECT_EQ(r.data->size(), 2u);
         EXPECT_EQ(r.data->at(1).appId, "12");
       },
       {"GET", "/v1/app-store/apps", {{"ids", "11,12"}}}},
      {"BotApi.getAddedApp",
       "over the main client",
       okWith(Json::array({Json{{"appid", "11"},
                                {"user_id", "5"},
                                {"community_id", "300"},
                                {"created_at", "2024-01-02T03:04:05Z"},
                                {"app_type", "bot"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         // This row takes the main client where the other rows take the open platform one. Its
         // record also differs from a store app: the key is "appid" without an underscore, and
         // created_at is text, not a number.
         BotApi api(fx.main());
         auto r = co_await api.getAddedApp("300");
         EXPECT_EQ(r.data->size(), 1u);
         EXPECT_EQ(r.data->at(0).communityId, "300");
       },
       {"GET", "/v1/communities/300/apps"}},
      {"BotApi.getUserAuthorizedApps",
       "blank keyword: no keyword, integer limit 20, never app_id",
       okWith(Json::array()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         // The cursor is an integer here, while getAppStore takes text; both end up as after=0 in
         // the query. Three spaces trim to an empty keyword, which is left out like an absent one.
         auto r = co_await api.getUserAuthorizedApps(0, std::string("   "));
         EXPECT_TRUE(r.data->empty());
       },
       {"GET", "/v1/users/installed-apps", {{"after", "0"}, {"limit", "20"}}}},
      {"BotApi.getUserAuthorizedApps",
       "keyword trimmed",
       okWith(Json::array()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         co_await api.getUserAuthorizedApps(42, std::string(" dice "));
       },
       {"GET", "/v1/users/installed-apps", {{"after", "42"}, {"keyword", "dice"}, {"limit", "20"}}}},
      {"BotApi.removeUserAuthorizedApp",
       "app id as the last segment",
       okWith(true),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         auto r = co_await api.removeUserAuthorizedApp("11");
         // The payload stays plain JSON instead of becoming a record, so the check compares it
         // with a JSON true.
         EXPECT_EQ(*r.data, Json(true));
       },
       {"DELETE", "/v1/users/apps/11"}},
      {"BotApi.botProfile",
       "profile record",
       okWith(Json{{"is_installed", true}, {"status", 2}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         auto r = co_await api.botProfile("911");
         EXPECT_TRUE(r.data->isInstalled);
         // The number 2 in the answer must map to the disabled status. The bot is installed and
         // disabled at once, so the two fields are read independently.
         EXPECT_EQ(r.data->status, models::BotStatus::disabled);
       },
       {"GET", "/v1/app-store/bots/911/profile"}},
      {"BotApi.getBotDetail",
       "detail with its permission bits",
       okWith(Json{{"avatar", "a"},
                   {"bot_id", "911"},
                   {"name", "Dice"},
                   {"permissions", "18446744073709551615"},
                   {"created_at", 1},
                   {"privacy_mode", 0},
                   {"type", 1}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         auto r = co_await api.getBotDetail("911");
         // The permissions arrive as decimal text holding 2^64 - 1, the largest unsigned 64-bit
         // value. A signed 64-bit reader would overflow and a double would round it, so equality
         // with UINT64_MAX shows that all 64 bits survive.
         EXPECT_EQ(r.data->permissionBits(), UINT64_MAX);
       },
       {"GET", "/v1/app-store/bots/911"}},
      {"BotApi.getCommandList",
       "commands of the given apps",
       okWith(Json::array({Json{{"command_id", "c1"}, {"name", "roll"}, {"visible_level", 0}, {"type", 3}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         auto r = co_await api.getCommandList("11,12");
         EXPECT_EQ(r.data->size(), 1u);
         EXPECT_EQ(r.data->at(0).name, "roll");
       },
       {"GET", "/v1/apps/commands", {{"ids", "11,12"}}}},
      {"BotApi.commandInteractions",
       "body is the record's JSON; completes with nothing",
       fake::Answer::ok(),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         // Only three fields are set. The type 3 and the data object in the expected body come
         // from the record's defaults, and the expected data is built with the same toJson, so it
         // follows changes to that record's layout.
         models::CommandInteractionsBody body;
         body.appId = "11";
         body.channelId = "400";
         body.nonce = "123";
         co_await api.commandInteractions(body);
       },
       {"POST",
        "/v1/interactions",
        {},
        Json{{"app_id", "11"},
             {"channel_id", "400"},
             {"data", models::InteractionDataBody{}.toJson()},
             {"nonce", "123"},
             {"type", 3}}}},
      {"BotApi.callback",
       "check-in callback without community or data",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         // The fields are filled by position. The third and fifth are empty optionals, and the
         // expected body has no key for them at all, not a null.
         models::RobotCallBackBody body{"911", "400", std::nullopt, "5000", std::nullopt};
         auto r = co_await api.callback(body);
         EXPECT_FALSE(r.data.has_value());
       },
       {"POST", "/v1/messages/callback", {}, Json{{"bot_id", "911"}, {"channel_id", "400"}, {"message_id", "5000"}}}},
      {"BotApi.joinUser",
       "store app added to the signed-in user",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         models::UsersJoinBody body{"11", "5"};
         co_await api.joinUser(body);
       },
       {"POST", "/v1/users/join", {}, Json{{"app_id", "11"}, {"user_id", "5"}}}},
      {"BotApi.communitiesJoin",
       "bot added to a community with its granted bits",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         BotApi api(fx.openPlatform());
         // The first value goes out under app_id although it has the form of a bot id. The bits
         // are given as the integer 2048 and must leave as the text "2048".
         models::CommunitiesJoinBody body{"911", std::string("400"), std::string("300"), 2048};
         co_await api.communitiesJoin(body);
       },
       {"POST",
        "/v1/communities/join",
        {},
        Json{{"app_id", "911"}, {"channel_id", "400"}, {"community_id", "300"}, {"permissions", "2048"}}}},
  };
}

// Registers the table under the client's name while static objects are initialised. It passes the
// function itself, so the test below and the registered table draw on the same rows.
const RegisterCases kBotCases("BotApi", botCases);

TEST_F(ApiTest, BotApiCases) {
  for (const auto& c : botCases()) runCase(fx, c);
}

// A refusal of a slash command is a failure, although the answer's data is
// never read (the caller would otherwise report a command that did not run).
TEST_F(ApiTest, BotApiCommandInteractionsRefusalFails) {
  fx.answer("BotApi.commandInteractions", fake::Answer::fail(4003, "command disabled"));
  BotApi api(fx.openPlatform());
  models::CommandInteractionsBody body;
  // The answer has to be in place before the call. The lambda returns the task without awaiting
  // it, and the helper runs it and hands back the expected error, if one was thrown.
  auto error = failure<ServiceBusinessError>([&] { return api.commandInteractions(body); });
  // Stops the test when no error came back, because the next line dereferences it.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 4003);
}

// Any 2xx answer that is not an envelope completes it.
TEST_F(ApiTest, BotApiCommandInteractionsIgnoresAnAnswerThatIsNoEnvelope) {
  fake::Answer plain;
  plain.body = "accepted";
  fx.answer("BotApi.commandInteractions", plain);
  BotApi api(fx.openPlatform());
  models::CommandInteractionsBody body;
  EXPECT_NO_THROW(run([&] { return api.commandInteractions(body); }));
}

TEST_F(ApiTest, BotApiStoreAnswerMissingARequiredKeyFails) {
  Json broken = storeAppJson("11");
  // Removing a single key from a valid record leaves the missing bot_id as the only possible cause
  // of the failure. One bad element fails the whole call, unlike the object answer in the table
  // above, which reads as an empty list.
  broken.erase("bot_id");
  fx.answer("BotApi.getAppStoreApps", okWith(Json::array({broken})));
  BotApi api(fx.openPlatform());
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getAppStoreApps("11"); }));
}

}  // namespace
}  // namespace korvella::api::testing
