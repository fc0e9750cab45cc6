// Channel and subscription operations against the fake, and the member-list
// entry reader as a case table.
#include "data_access_layer/src/api/channel_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

// A channel with an empty text as parent_id. Requests in this table use a JSON null for a channel
// without a parent, so the reader has to accept the empty text too.
Json channelJson(const char* id) {
  return Json{{"channel_id", id}, {"community_id", "5"}, {"name", "general"}, {"parent_id", ""}, {"type", 0}};
}

std::vector<ApiCase> channelApiCases() {
  return {
      {"ChannelApi.createChannel", "private channel: integer allows and denys kept", okWith(channelJson("6")),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         // The body is passed as raw JSON and must arrive unchanged: parent_id stays an explicit
         // null, and allows and denys stay integers. The overwrites form an object keyed by the id
         // they apply to, not an array.
         const Json body{{"community_id", "5"}, {"name", "p"}, {"type", 0}, {"position", 2}, {"parent_id", nullptr},
                         {"permissions_overwrites",
                          Json{{"5", Json{{"action_type", 0}, {"id", "5"}, {"allows", 0}, {"denys", 1024}}}}}};
         auto r = co_await api.createChannel(body);
         // Two dereferences are needed: the first opens the optional data, the second the channel
         // pointer inside it.
         EXPECT_EQ((*r.data)->channelId, "6");
       },
       {"POST", "/v1/channels", {},
        Json{{"community_id", "5"}, {"name", "p"}, {"type", 0}, {"position", 2}, {"parent_id", nullptr},
             {"permissions_overwrites",
              Json{{"5", Json{{"action_type", 0}, {"id", "5"}, {"allows", 0}, {"denys", 1024}}}}}}}},
      {"ChannelApi.updateChannel", "channel named in the body; data ignored", okWith(Json{{"x", 1}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         const Json body{{"channel_id", "6"}, {"flags", 2}};
         // The community id argument fills the path, while the channel is named only in the body.
         // The answer carries an object, but the result must still hold no data.
         auto r = co_await api.updateChannel("5", body);
         EXPECT_FALSE(r.data.has_value());
       },
       {"PATCH", "/v1/communities/5/channels", {}, Json{{"channel_id", "6"}, {"flags", 2}}}},
      {"ChannelApi.deleteChannel", "no body", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         co_await api.deleteChannel("6");
       },
       {"DELETE", "/v1/channels/6"}},
      {"ChannelApi.copyChannel", "singular \"channel\" segment", okWith(channelJson("7")),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         const Json body{{"name", "copy"}, {"channel_id", "6"}};
         // The source channel id appears twice, as an argument for the path and as channel_id in
         // the body. The answer has a different id, 7, so the check reads the new channel and not
         // the one copied.
         auto r = co_await api.copyChannel("6", body);
         EXPECT_EQ((*r.data)->channelId, "7");
       },
       {"POST", "/v1/channel/6/copy", {}, Json{{"name", "copy"}, {"channel_id", "6"}}}},
      {"ChannelApi.communitiesBatchPosition", "channels read by the list rule",
       okWith(Json::array({channelJson("6"), channelJson("7")})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         // Json::array is spelled out because a bare brace list can turn into an object when its
         // elements look like key and value pairs.
         const Json body{{"channels", Json::array({Json{{"channel_id", "6"}, {"position", 1}, {"parent_id", nullptr}}})}};
         auto r = co_await api.communitiesBatchPosition("5", body);
         EXPECT_EQ(r.data->size(), 2u);
       },
       {"PATCH", "/v1/communities/batch/position/5", {},
        Json{{"channels", Json::array({Json{{"channel_id", "6"}, {"position", 1}, {"parent_id", nullptr}}})}}}},
      {"ChannelApi.putOverwrite", "bits as decimal text", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         // Unlike the integers in createChannel, these bits travel as text. The deny value is 2^64
         // - 1, which would lose digits in any consumer that reads JSON numbers as doubles.
         PutOverwriteBody body{"9", true, "0", "18446744073709551615"};
         co_await api.putOverwrite("6", body);
       },
       {"PUT", "/v1/channels/6/permissions", {},
        Json{{"relate_id", "9"}, {"is_user", true}, {"allow", "0"}, {"deny", "18446744073709551615"}}}},
      {"ChannelApi.deleteOverwrite", "a role: is_user false", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         // The false flag must be written into the query as the word "false". Dropping it would
         // leave the request silent on whether the id names a user or a role.
         co_await api.deleteOverwrite("6", "r1", false);
       },
       {"DELETE", "/v1/channels/6/permissions", {{"relate_id", "r1"}, {"is_user", "false"}}}},
      {"ChannelApi.updateChannelCapabilities", "audio only", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         // Zero and unset differ here: audio is set to 0 and must be sent, while the two empty
         // fields must leave no key in the body.
         ChannelCapabilitiesBody body{0, {}, {}};
         co_await api.updateChannelCapabilities("6", body);
       },
       {"PUT", "/v1/channels/6/capabilities", {}, Json{{"audio", 0}}}},
      {"ChannelApi.getChannelMembersV2", "third page: start 100, end 150",
       okWith(Json{{"count", 120}, {"items", Json::array({Json{{"type", "group"}, {"id", "5"}, {"count", 3}}})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         // The expected query fixes the page size at 50: 2 * 50 = 100 and 3 * 50 = 150. The end of
         // one page is the start of the next, so the bounds must be computed from the same
         // constant.
         auto r = co_await api.getChannelMembersV2("6", 2 * ChannelApi::kMemberPageSize, 3 * ChannelApi::kMemberPageSize);
         EXPECT_EQ(r.data->count, std::optional<int64_t>(120));
         EXPECT_EQ(r.data->items->at(0).type, std::optional<std::string>("group"));
       },
       {"GET", "/v2/channels/6/members/list", {{"start", "100"}, {"end", "150"}}}},
      {"ChannelApi.mediaUsers", "a number reads as an empty list", okWith(5),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         auto r = co_await api.mediaUsers("6");
         EXPECT_TRUE(r.data->empty());
       },
       {"GET", "/v1/channels/6/media/users"}},
      {"ChannelApi.updateUserMedia", "without screen sharing: two members", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         // The first value is the video state and the second the audio state. The 0 for audio is
         // sent, while the empty third member is omitted.
         UpdateUserMediaBody body{1, 0, {}};
         co_await api.updateUserMedia("6", "9", body);
       },
       {"PATCH", "/v1/channels/6/media/users/9", {}, Json{{"video_active", 1}, {"audio_active", 0}}}},

      {"ChannelApi.subscribe", "source and target", okWith(Json{{"ignored", true}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         SubscribeBody body{"6", "16"};
         auto r = co_await api.subscribe(body);
         EXPECT_FALSE(r.data.has_value());
       },
       {"POST", "/v1/channels/subscriptions", {}, Json{{"source_channel_id", "6"}, {"target_channel_id", "16"}}}},
      {"ChannelApi.cancelSubscribe", "version 2, both ids in the query, no body", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         co_await api.cancelSubscribe("6", "16");
       },
       {"DELETE", "/v2/channels/subscriptions", {{"source_channel_id", "6"}, {"target_channel_id", "16"}}}},
      {"ChannelApi.getChannelSubscribedList", "first page: limit 20 alone; empty next is the last page",
       okWith(Json{{"total", 1.0}, {"subscriptions", Json::array({Json{{"id", "s1"}}})}, {"next", ""}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         auto r = co_await api.getChannelSubscribedList("16");
         EXPECT_EQ(r.data->subscriptions.at(0).sourceChannelName, "");
         // The answer gave only an id, yet writing the record back yields seven keys, so missing
         // fields are filled with defaults such as the empty name and are written out too.
         EXPECT_EQ(r.data->subscriptions.at(0).toJson().size(), 7u);
         EXPECT_FALSE(r.data->hasMore());
       },
       {"GET", "/v1/channels/16/subscriptions", {{"limit", "20"}}}},
      {"ChannelApi.getSubscribeTargetChannelIds", "total defaults to 0", okWith(Json{{"target_channel_ids", Json::array()}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ChannelApi api(fx.main());
         const Json body{{"source_channel_id", "6"}};
         auto r = co_await api.getSubscribeTargetChannelIds(body);
         EXPECT_EQ(r.data->total, 0);
         EXPECT_TRUE(r.data->targetChannelIds.empty());
       },
       {"POST", "/v1/channels/subscriptions/targets", {}, Json{{"source_channel_id", "6"}}}},
  };
}

// Registers this table under "ChannelApi", the name by which the chat coverage test asks for it.
// Changing the text here means changing it in that list as well.
static RegisterCases kChannelApiCases("ChannelApi", channelApiCases);

TEST_F(ApiTest, ChannelApiCaseTable) {
  for (const auto& c : channelApiCases()) runCase(fx, c);
}

TEST(ChannelRecords, MemberListEntryCases) {
  struct Case {
    Json json;
    std::optional<bool> bot;  // nullopt: reading fails
    int64_t flags = 0;
  };
  // The number rows fit dropping the fraction and then comparing with 1: 1.7 becomes 1 and reads
  // true, while 2 reads false. Null and a missing key read false, but a real boolean or a text
  // throws. Flags are cut the same way, 3.9 to 3.
  const std::vector<Case> cases = {
      {Json{{"bot", 1}}, true},        {Json{{"bot", 1.7}}, true},    {Json{{"bot", 2}}, false},
      {Json{{"bot", 0}}, false},       {Json{{"bot", nullptr}}, false}, {Json::object(), false},
      {Json{{"bot", true}}, std::nullopt}, {Json{{"bot", "1"}}, std::nullopt},
      {Json{{"flags", 3.9}}, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json.dump());
    // A row without an expected value must end here, because the lines below dereference the
    // optional. Its default flags of 0 are not checked.
    if (!c.bot) {
      EXPECT_THROW(MemberListItemStruct::fromJson(c.json), RecordDecodeError);
      continue;
    }
    const auto item = MemberListItemStruct::fromJson(c.json);
    EXPECT_EQ(item.bot, *c.bot);
    EXPECT_EQ(item.flags, c.flags);
  }
  // A missing list and an empty one are kept apart: without the key, items holds no value, while
  // an empty array gives a list of size 0.
  const auto none = MemberListDataStruct::fromJson(Json::object());
  EXPECT_FALSE(none.items.has_value());
  EXPECT_FALSE(none.count.has_value());
  EXPECT_EQ(MemberListDataStruct::fromJson(Json{{"items", Json::array()}}).items->size(), 0u);
  // The extra parentheses around the expected JSON are required, since the preprocessor splits
  // macro arguments at commas that only braces enclose. The check itself shows that fields absent
  // on reading are not written back.
  EXPECT_EQ(MediaUserStruct::fromJson(Json{{"user_id", "9"}}).toJson(), (Json{{"user_id", "9"}}));
  // The subscription row above reads an entry that has only an id. This entry has a source channel
  // but no id, so the id is the key that cannot be missing.
  EXPECT_THROW(SubscribedChannel::fromJson(Json{{"source_channel_id", "6"}}), RecordDecodeError);
}

}  // namespace
}  // namespace korvella::api::testing
