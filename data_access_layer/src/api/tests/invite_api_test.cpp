// Invitation operations against the fake.
#include "data_access_layer/src/api/invite_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

Json codeJson() {
  return Json{{"code", "abc"}, {"created_at", 10}, {"uses", 0}, {"max_uses", 0}, {"max_age", 604800}, {"expired_at", 99}};
}
Json inviterJson() { return Json{{"user_id", "1"}, {"nickname", "Ann"}}; }
Json communityOf() {
  return Json{{"community_id", "5"}, {"name", "C"}, {"icon", ""}, {"description", ""}, {"owner_id", "1"}};
}
Json channelOf() {
  return Json{{"channel_id", "6"}, {"community_id", "5"}, {"name", "general"}, {"parent_id", ""}, {"type", 0}};
}
Json managedJson() {
  return Json{{"id", "i1"},         {"user_id", "1"},         {"status", 0},         {"max_count", 10},
              {"remaining_count", 9}, {"code", "abc"},        {"inviter", inviterJson()}, {"community_id", "5"},
              {"expired_at", 99},     {"max_age", 0},         {"channel_id", "6"},   {"channel_name", "general"},
              {"channel_type", 0},    {"used_count", 1}};
}

std::vector<ApiCase> inviteApiCases() {
  return {
      {"InviteApi.createInviteCode", "max_age and max_uses in order, nothing else", okWith(codeJson()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         CreateInviteCodeBody body{604800, 0, {}, {}};
         auto r = co_await api.createInviteCode("6", body);
         EXPECT_EQ(r.data->code, "abc");
         EXPECT_EQ(r.data->maxAge, 604800);
       },
       {"POST", "/v1/channels/6/invites", {}, Json{{"max_age", 604800}, {"max_uses", 0}}}},
      {"InviteApi.getCodeInfo", "a group yields a stored channel record",
       okWith(Json{{"code", "abc"},
                   {"inviter", inviterJson()},
                   {"group", Json{{"channel_id", "60"}, {"type", 4}, {"members", Json::array({inviterJson()})}}}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         auto r = co_await api.getCodeInfo("abc");
         EXPECT_EQ(r.data->groupChannel->channelId, "60");
         EXPECT_EQ(r.data->groupChannel->avatarMembers, std::optional<std::vector<std::string>>({"1"}));
         EXPECT_FALSE(r.data->community.has_value());
       },
       {"GET", "/v1/invites/abc"}},
      {"InviteApi.getCodeInfo", "a community code: community and channel, no group",
       okWith(Json{{"code", "abc"}, {"inviter", inviterJson()}, {"community", communityOf()}, {"channel", channelOf()},
                   {"group", nullptr}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         auto r = co_await api.getCodeInfo("abc");
         EXPECT_FALSE(r.data->groupChannel.has_value());
         EXPECT_EQ(r.data->channel->channelId, "6");
         EXPECT_FALSE(r.data->toJson().contains("group"));
       },
       {"GET", "/v1/invites/abc"}},
      {"InviteApi.getMyInvitationLink", "own code", okWith(codeJson()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         auto r = co_await api.getMyInvitationLink();
         EXPECT_EQ(r.data->expiredAt, 99);
       },
       {"GET", "/v1/users/invites"}},
      {"InviteApi.getInviteCode", "type 2 alone", okWith(codeJson()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         CreateInviteCodeBody body{{}, {}, 2, {}};
         co_await api.getInviteCode("7", body, retryMark());
       },
       {"POST", "/v1/users/7/invites", {}, Json{{"type", 2}}}},
      {"InviteApi.groupInviteList", "channel_id, size, page in order",
       okWith(Json{{"list", Json::array({managedJson()})}, {"paused_at", 0}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         auto r = co_await api.groupInviteList(std::string("60"), 20, 1);
         EXPECT_EQ(r.data->list.at(0).remainingCount, 9);
         EXPECT_FALSE(r.data->pausedAt.has_value());
       },
       {"GET", "/v1/groups/invites/list", {{"channel_id", "60"}, {"size", "20"}, {"page", "1"}}}},
      {"InviteApi.invitesLists", "no channel: size and page only", okWith(Json{{"list", Json::array()}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         co_await api.invitesLists("5", std::nullopt, 20, 2);
       },
       {"GET", "/v1/communities/5/invites/list", {{"size", "20"}, {"page", "2"}}}},
      {"InviteApi.deleteInviteCode", "DELETE on the code", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         co_await api.deleteInviteCode("abc");
       },
       {"DELETE", "/v1/invites/abc"}},
      {"InviteApi.joinCommunity", "POST on the code", okWith(Json{{"community", communityOf()}, {"channel", channelOf()}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         auto r = co_await api.joinCommunity("abc");
         EXPECT_EQ(r.data->community.communityId, "5");
         EXPECT_EQ(r.data->channel->name, "general");
       },
       {"POST", "/v1/invites/abc"}},
      {"InviteApi.joinCommunityByWidget", "widget id", okWith(Json{{"community", communityOf()}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         auto r = co_await api.joinCommunityByWidget("5");
         EXPECT_EQ(r.data->channel, nullptr);
       },
       {"POST", "/v1/widget/communities/join/5"}},
      {"InviteApi.joinCommunityById", "community id", okWith(Json{{"community", communityOf()}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         InviteApi api(fx.main());
         co_await api.joinCommunityById("5");
       },
       {"POST", "/v1/communities/join/5"}},
  };
}

static RegisterCases kInviteApiCases("InviteApi", inviteApiCases);

TEST_F(ApiTest, InviteApiCaseTable) {
  for (const auto& c : inviteApiCases()) runCase(fx, c);
}

TEST_F(ApiTest, InviteApiCallersExtrasAskForRetries) {
  InviteApi api(fx.main());
  int calls = 0;
  fx.answer("InviteApi.getInviteCode", [&](const fake::Request&) {
    return ++calls < 3 ? fake::Answer::json(Json{{"error", "busy"}}, 503) : okWith(codeJson());
  });
  CreateInviteCodeBody body{{}, {}, 2, {}};
  auto r = run([&] { return api.getInviteCode("7", body, retryMark()); });
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(r.data->code, "abc");
  calls = 0;
  EXPECT_TRUE(failure<dal::HttpError>([&] { return api.getInviteCode("7", body); }));  // no extras: no retry
  EXPECT_EQ(calls, 1);
}

TEST(InviteRecords, BodiesAndRequiredKeys) {
  const auto body = CreateInviteCodeBody::fromJson(Json{{"max_age", 3600.0}});
  EXPECT_EQ(body.maxAge, std::optional<int64_t>(3600));
  EXPECT_EQ(CreateInviteCodeBody::fromJson(Json::object()), CreateInviteCodeBody{});
  Json noExpiry = codeJson();
  noExpiry.erase("expired_at");
  EXPECT_THROW(CreateInviteCodeResult::fromJson(noExpiry), RecordDecodeError);
  Json noName = managedJson();
  noName.erase("channel_name");
  EXPECT_THROW(ManagerInviteCodeListElement::fromJson(noName), RecordDecodeError);
  EXPECT_THROW(JoinCommunityResult::fromJson(Json{{"channel", channelOf()}}), RecordDecodeError);
  EXPECT_EQ(CodeInfoResult::fromJsonPlain(Json{{"code", "c"},
                                               {"inviter", inviterJson()},
                                               {"group", Json{{"channel_id", "60"}, {"type", 4}}}})
                .groupChannel,
            std::nullopt);
}

}  // namespace
}  // namespace korvella::api::testing
