// Community and member operations against the fake.
#include "data_access_layer/src/api/community_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

// Runs the community and member calls of a CommunityApi client through a table of replies and
// expected requests, then tests unreadable replies, null data and cancellation separately. Each
// row builds its client inside its own coroutine, so rows have only the fixture in common. Rows
// that answer null check the request alone; the others also check what was read from the reply.
// Bodies reach the client as a Json map from the caller, as a record it writes out, or as loose
// arguments it assembles.
Json communityJson(const char* id) {
  return Json{{"community_id", id}, {"name", "C"}, {"icon", ""}, {"description", ""}, {"owner_id", "1"}};
}
// The two keys are enough for a member to be read in both search versions below.
Json memberJson(const char* id) { return Json{{"user_id", id}, {"nickname", "n"}}; }

// The fourth field is a coroutine without captures, so it reaches the fixture through its
// parameter alone. In the expected request, empty braces in the third place mean no query, and the
// body, if there is one, comes fourth.
std::vector<ApiCase> communityApiCases() {
  return {
      {"CommunityApi.getCommunities", "singular key read; retried request",
       okWith(Json{{"community", Json::array({communityJson("1")})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         auto r = co_await api.getCommunities(std::make_shared<dal::CancelToken>());
         // The reply key is community, but the record exposes the list as communities.
         EXPECT_EQ(r.data->communities.at(0).communityId, "1");
       },
       {"GET", "/v2/communities"}},
      {"CommunityApi.getCommunityById", "community", okWith(communityJson("1")),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         auto r = co_await api.getCommunityById("1");
         EXPECT_EQ(r.data->name, "C");
       },
       {"GET", "/v1/communities/1"}},
      {"CommunityApi.createCommunity", "caller's map", okWith(communityJson("2")),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         const Json body{{"name", "New"}, {"icon", ""}, {"template_id", "0"}};
         auto r = co_await api.createCommunity(body);
         EXPECT_EQ(r.data->communityId, "2");
       },
       {"POST", "/v1/communities", {}, Json{{"name", "New"}, {"icon", ""}, {"template_id", "0"}}}},
      {"CommunityApi.updateCommunity", "only the changed keys", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // The expected body has this one key, so the client must not fill in other community
         // fields.
         const Json body{{"flags", 3}};
         co_await api.updateCommunity("1", body);
       },
       {"PATCH", "/v1/communities/1", {}, Json{{"flags", 3}}}},
      {"CommunityApi.updateGuestVisibleChannels", "empty list still sent", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // The list is empty by value-initialisation. The key must still go out, because an empty
         // list says that no channel is visible, while a missing key would say nothing about
         // channels.
         const models::UpdateGuestVisibleChannelsRequest body{};
         co_await api.updateGuestVisibleChannels("1", body);
       },
       {"PATCH", "/v1/communities/1", {}, Json{{"guest_visible_channels", Json::array()}}}},
      {"CommunityApi.disbandCommunity", "no body", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         co_await api.disbandCommunity("1");
       },
       {"DELETE", "/v1/communities/1"}},
      {"CommunityApi.leaveCommunity", "exit path", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         co_await api.leaveCommunity("1");
       },
       {"DELETE", "/v1/communities/exit/1"}},
      {"CommunityApi.getCommunityMemberCount", "its own path; 17", okWith(17),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         auto r = co_await api.getCommunityMemberCount("1");
         // The payload is a bare number held in an optional, so the comparison checks presence and
         // value together. Null data for the same call is covered further down.
         EXPECT_EQ(r.data, std::optional<int64_t>(17));
       },
       {"GET", "/memberv1/api/community/members/count", {{"community_id", "1"}}}},
      {"CommunityApi.getMutualCommunities", "an object reads as an empty list", okWith(Json::object()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         auto r = co_await api.getMutualCommunities("7");
         // The reply is an object where a list is expected; it reads as an empty list and r.data
         // still has a value.
         EXPECT_TRUE(r.data->empty());
       },
       {"GET", "/v1/communities/common", {{"user_id", "7"}}}},
      {"CommunityApi.searchCommunities", "page, page_size 20, keyword, in order",
       okWith(Json{{"page_size", 20}, {"page", 3}, {"total", 41.0}, {"list", Json::array({communityJson("1")})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // Only the keyword and page 3 are given here; the page_size of 20 in the query is
         // supplied by the client.
         auto r = co_await api.searchCommunities(std::string("cats"), 3);
         // The reply carries 41.0, so a whole number written as a floating-point value is accepted
         // as an integer.
         EXPECT_EQ(r.data->total, 41);
         // Names just page and list, so the other fields carry over: pageSize stays 20 while page
         // goes from 3 to 4. Designated initialisers must follow the declaration order of the
         // fields.
         auto more = r.data->copyWith({.page = 4, .list = std::vector<models::CommunityStruct>{}});
         EXPECT_EQ(more.pageSize, 20);
         EXPECT_EQ(more.page, 4);
       },
       {"GET", "/v1/communities/search", {{"page", "3"}, {"page_size", "20"}, {"keyword", "cats"}}}},
      {"CommunityApi.getCommunityCommands", "commands", okWith(Json{{"list", Json::object()}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // The reply has an object where list would be; the result is not inspected, so this row
         // covers the path and that the call completes.
         co_await api.getCommunityCommands("1");
       },
       {"GET", "/v1/communities/1/commands"}},
      {"CommunityApi.communityInvitesPause", "paused_at 0 reads as no time", okWith(Json{{"paused_at", 0}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         const Json body{{"time", 7200}};
         auto r = co_await api.communityInvitesPause("1", body);
         // A paused_at of 0 means no time, not the start of the epoch.
         EXPECT_FALSE(r.data->pausedAt.has_value());
         // The writer leaves the absent time out, so the record does not turn back into paused_at
         // 0.
         EXPECT_EQ(r.data->toJson(), Json::object());
       },
       {"POST", "/v1/communities/1/invites/pause", {}, Json{{"time", 7200}}}},
      {"CommunityApi.deleteCommunityInvitesPause", "no body", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         co_await api.deleteCommunityInvitesPause("1");
       },
       {"DELETE", "/v1/communities/1/invites/pause"}},

      {"CommunityApi.searchCommunityMembers", "keyword and limit 50 only", okWith(Json::array({memberJson("7")})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // No limit is passed, yet the query has limit 50: that is the default when the caller
         // gives no SearchMembersArgs.
         auto r = co_await api.searchCommunityMembers("1", std::string("bo"));
         EXPECT_EQ(r.data->at(0).userId, "7");
       },
       {"GET", "/v2/communities/1/members/search", {{"keyword", "bo"}, {"limit", "50"}}}},
      {"CommunityApi.searchCommunityMembers", "every filter, in order; exclude_bot false is sent",
       okWith(Json::array()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // The initialisers follow the declaration order, which differs from the query order:
         // exclude_role, exclude_bot, include_role, limit, after. excludeBot is set to false, and
         // false must be sent, so the client has to test whether it is set and not whether it is
         // true. The limit of 20 replaces the default 50.
         SearchMembersArgs args{.after = "2", .excludeBot = false, .excludeRole = "r1", .includeRole = "r2", .limit = 20};
         co_await api.searchCommunityMembers("1", std::nullopt, args);
       },
       {"GET", "/v2/communities/1/members/search",
        {{"exclude_role", "r1"}, {"exclude_bot", "false"}, {"include_role", "r2"}, {"limit", "20"}, {"after", "2"}}}},
      {"CommunityApi.searchCommunityMembersV3", "no filters; total read",
       okWith(Json{{"list", Json::array({memberJson("7")})}, {"total", 1}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // The third argument is the cursor, sent as after, and the limit is explicit. The exclude
         // and include filters of the version 2 search do not appear in the query.
         auto r = co_await api.searchCommunityMembersV3("1", std::string("bo"), std::string("1"), 50);
         EXPECT_EQ(r.data->total, 1);
       },
       {"GET", "/v3/communities/1/members/search", {{"keyword", "bo"}, {"limit", "50"}, {"after", "1"}}}},
      {"CommunityApi.editCommunityMemberRoles", "whole role list", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // PUT carries the complete list of role ids, so a caller changing one role has to include
         // those the member keeps.
         const Json body{{"role_ids", Json::array({"r1"})}};
         co_await api.editCommunityMemberRoles("1", "7", body);
       },
       {"PUT", "/v1/communities/1/members/7/roles", {}, Json{{"role_ids", Json::array({"r1"})}}}},
      {"CommunityApi.updateCommunityNickname", "own nickname", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         const Json body{{"nickname", "Bo"}};
         co_await api.updateCommunityNickname("1", body);
       },
       {"PATCH", "/v1/communities/1/nickname", {}, Json{{"nickname", "Bo"}}}},
      {"CommunityApi.removeFromCommunity", "user in the query", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // The community goes into the path and the user into the query; the request has no body.
         co_await api.removeFromCommunity("1", "7");
       },
       {"DELETE", "/v1/communities/remove_member/1", {{"user_id", "7"}}}},
      {"CommunityApi.addToCommunityBlacklist", "null user left out", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // With std::nullopt the user key is missing from the body altogether; it is not sent as
         // null.
         co_await api.addToCommunityBlacklist(std::string("1"), std::nullopt);
       },
       {"POST", "/v1/communities/blacklists", {}, Json{{"community_id", "1"}}}},
      {"CommunityApi.communityBlacklists", "first page: keyword and limit 50", okWith(Json::array()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // The missing third argument marks the first page, so no cursor is sent, and the limit of
         // 50 comes from the client.
         co_await api.communityBlacklists("1", std::string("x"), std::nullopt);
       },
       {"GET", "/v1/communities/blacklists/1", {{"keyword", "x"}, {"limit", "50"}}}},
      {"CommunityApi.communityUnlock", "user in the query", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         co_await api.communityUnlock("1", "7");
       },
       {"DELETE", "/v1/communities/blacklists/1", {{"user_id", "7"}}}},
      {"CommunityApi.muteMember", "mute body with an empty reason", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         // The record writes both keys even when the second value is empty, so the body has the
         // same shape with or without a reason.
         const Json body = CommunityMuteBody{600, ""}.toJson();
         co_await api.muteMember("1", "7", body);
       },
       {"POST", "/v1/communities/1/member/7/communication", {},
        Json{{"communication_disable_expire", 600}, {"reson", ""}}}},
      {"CommunityApi.unMuteMember", "no body", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityApi api(fx.main());
         co_await api.unMuteMember("1", "7");
       },
       {"DELETE", "/v1/communities/1/member/7/communication"}},
  };
}

// Registered under the same name as the sticker and log cases, whose rows also use CommunityApi
// method names although a different client class sends them.
static RegisterCases kCommunityApiCases("CommunityApi", communityApiCases);

TEST_F(ApiTest, CommunityApiCaseTable) {
  for (const auto& c : communityApiCases()) runCase(fx, c);
}

// Each step replaces the answer of one method and then calls it, so the order of the answer and
// call pairs matters.
TEST_F(ApiTest, CommunityApiReadingFailuresAndNullData) {
  CommunityApi api(fx.main());
  // Without the community key the read fails, where an empty array would have given an empty list.
  // The null token passed below is accepted, as the call gets far enough to read the reply.
  fx.answer("CommunityApi.getCommunities", okWith(Json::object()));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getCommunities(nullptr); }));
  fx.answer("CommunityApi.getCommunityMemberCount", okWith(nullptr));
  auto count = run([&] { return api.getCommunityMemberCount("1"); });
  // Null data is a successful call without a payload, so run returns normally and only the
  // optional is empty.
  EXPECT_FALSE(count.data.has_value());
  // The list entry is the number 1, not a member object. One bad entry fails the whole page.
  fx.answer("CommunityApi.searchCommunityMembersV3", okWith(Json{{"list", Json::array({1})}, {"total", 1}}));
  EXPECT_TRUE(failure<std::exception>([&] { return api.searchCommunityMembersV3("1", {}, {}, 50); }));
  // Called without run, so the exception has to leave createCommunity itself. Were the check
  // inside a coroutine body, the exception would be stored in the task and this expectation would
  // fail.
  EXPECT_THROW(api.createCommunity(Json::array()), std::invalid_argument);  // a body must be an object
}

TEST_F(ApiTest, CommunityApiNewFetchCancelsTheOneBefore) {
  CommunityApi api(fx.main());
  fx.answer("CommunityApi.getCommunities", [](const fake::Request&) {
    auto a = okWith(Json{{"community", Json::array()}});
    // Holds the reply back for 300 ms, which leaves time to cancel the first fetch while it is
    // still waiting.
    a.delay = std::chrono::milliseconds(300);
    return a;
  });
  auto first = std::make_shared<dal::CancelToken>();
  // Stays empty if the first fetch succeeds, so the comparison at the end also fails when the
  // cancel had no effect.
  std::optional<dal::HttpErrorType> firstError;
  bool firstDone = false;
  auto pending = [&]() -> QCoro::Task<void> {
    try {
      co_await api.getCommunities(first);
    } catch (const dal::HttpError& e) {
      firstError = e.type;
    }
    firstDone = true;
  }();
  // QCoro tasks start running when they are called, so the first fetch is already under way here.
  first->cancel();  // the next fetch cancels the one before it
  // The second fetch has a token of its own, which the cancel above does not touch.
  auto second = run([&] { return api.getCommunities(std::make_shared<dal::CancelToken>()); });
  // Runs the event loop until the first fetch has ended, for at most 10 seconds; firstError must
  // not be read before that.
  EXPECT_TRUE(QTest::qWaitFor([&] { return firstDone; }, 10000));
  EXPECT_EQ(firstError, dal::HttpErrorType::cancel);
  EXPECT_TRUE(second.data->communities.empty());
}

}  // namespace
}  // namespace korvella::api::testing
