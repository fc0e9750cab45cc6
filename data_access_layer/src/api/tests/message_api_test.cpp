// Message operations against the fake: what each call sends and how its
// answer reads, one row per operation plus the edges that matter.
#include "data_access_layer/src/api/message_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

Json messageJson(const char* id, const char* content) {
  return Json{{"message_id", id}, {"channel_id", "42"}, {"content", content}};
}

Json meetingJson() {
  const Json placement{
      {"audio_host_url", "a"}, {"audio_fallback_url", "f"}, {"signaling_url", "s"}, {"turn_control_url", "t"}};
  return Json{{"meeting_id", "m"}, {"external_meeting_id", "e"}, {"media_region", "r"}, {"media_placement", placement}};
}
Json attendeeJson() { return Json{{"external_user_id", "u"}, {"attendee_id", "a"}, {"join_token", "j"}}; }

std::vector<ApiCase> messageApiCases() {
  using models::MessageType;
  return {
      {"MessageApi.sendMessage", "bare body: exactly six members; id read from text",
       okWith(Json{{"message_id", "9007199254740993"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         SendMessageBody body{MessageType::text, "hi", "123", {}, {}, 0, {}, {}, {}};
         auto r = co_await api.sendMessage("42", body);
         EXPECT_EQ(r.data->messageId, 9007199254740993);  // beyond a double's exact range
       },
       {"POST", "/v2/channels/42/messages", {},
        Json{{"type", 0}, {"content", "hi"}, {"nonce", "123"}, {"mentions", Json::array()},
             {"mention_roles", Json::array()}, {"flags", 0}}}},
      {"MessageApi.sendMessage", "reply with ttl 90.9 s, mentions and an attachment",
       okWith(Json{{"message_id", "5"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto file = std::make_shared<models::AttachmentStruct>();
         file->filename = "a.png";
         file->uploadedFilename = "u/a.png";
         file->size = 3;
         SendMessageBody body{MessageType::richText, "{}", "7",
                              {"11"},                {"22"}, 4,
                              std::vector<models::AttachmentPtr>{file}, SendMessageReference{"3", {}, {}, {}},
                              Duration(std::chrono::milliseconds(90900))};
         auto r = co_await api.sendMessage("42", body);
         EXPECT_EQ(r.data->messageId, 5);
       },
       {"POST", "/v2/channels/42/messages", {},
        Json{{"type", 7},
             {"content", "{}"},
             {"nonce", "7"},
             {"mentions", Json::array({"11"})},
             {"mention_roles", Json::array({"22"})},
             {"flags", 4},
             {"attachments", Json::array({Json{{"filename", "a.png"}, {"url", "u/a.png"}, {"size", 3}}})},
             {"reference", Json{{"message_id", "3"}}},
             {"ttl", 90}}}},
      {"MessageApi.editMessage", "mentions go out as mention_users; no attachments key",
       okWith(Json{{"edited", true}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         EditMessageBody body{"new", {"11"}, {}, {}};
         auto r = co_await api.editMessage("42", "10", body);
         EXPECT_EQ(*r.data, (Json{{"edited", true}}));
       },
       {"PATCH", "/v1/channels/42/messages/10", {},
        Json{{"content", "new"}, {"mention_users", Json::array({"11"})}, {"mention_roles", Json::array()}}}},
      {"MessageApi.publishMessage", "cross-post reference carries all four; data ignored",
       okWith(Json{{"ignored", 1}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         SendMessageBody body{MessageType::text, "hi", "8", {}, {}, 32, {}, SendMessageReference{"10", "42", "1", 1},
                              {}};
         auto r = co_await api.publishMessage("42", "10", body);
         EXPECT_FALSE(r.data.has_value());
       },
       {"POST", "/v1/channels/42/messages/10/crosspost", {},
        Json{{"type", 0}, {"content", "hi"}, {"nonce", "8"}, {"mentions", Json::array()},
             {"mention_roles", Json::array()}, {"flags", 32},
             {"reference", Json{{"message_id", "10"}, {"channel_id", "42"}, {"community_id", "1"}, {"type", 1}}}}}},
      {"MessageApi.deleteMessage", "action is the last segment", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.deleteMessage("42", "10", DeleteAction::all);
         EXPECT_FALSE(r.data.has_value());
       },
       {"DELETE", "/v1/channels/42/messages/10/all"}},
      {"MessageApi.recallMessage", "no body", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         co_await api.recallMessage("42", "10");
       },
       {"PATCH", "/v1/channels/42/messages/10/retract"}},
      {"MessageApi.pinMessage", "pin list id read", okWith(Json{{"pin_list_id", "p1"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.pinMessage("42", "10");
         EXPECT_EQ(r.data->pinListId, "p1");
       },
       {"PATCH", "/v1/channels/42/messages/10/pin"}},
      {"MessageApi.unpinMessage", "no body", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         co_await api.unpinMessage("42", "10");
       },
       {"PATCH", "/v1/channels/42/messages/10/unpin"}},
      {"MessageApi.addReaction", "reaction writer: no count", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         models::ReactionStruct reaction;
         reaction.name = "smile";
         reaction.enable = true;
         reaction.me = true;
         reaction.count = 9;
         co_await api.addReaction("42", "10", reaction);
       },
       {"POST", "/v1/channels/42/messages/10/reaction", {},
        Json{{"name", "smile"}, {"enable", true}, {"me", true}, {"avatar", ""}}}},
      {"MessageApi.reactionsRemove", "all: no user_id", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         co_await api.reactionsRemove(true, "", "42", "10", "smile");
       },
       {"PATCH", "/v1/channels/42/messages/10/reactions/remove", {},
        Json{{"all", true}, {"avatar", ""}, {"name", "smile"}}}},
      {"MessageApi.reactionsRemove", "one user", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         MessageApi::ReactionsRemoveArgs who{.userId = "7"};
         co_await api.reactionsRemove(false, "", "42", "10", "smile", who);
       },
       {"PATCH", "/v1/channels/42/messages/10/reactions/remove", {},
        Json{{"all", false}, {"avatar", ""}, {"name", "smile"}, {"user_id", "7"}}}},

      {"MessageApi.getMessages", "before only: before and limit 50; list read in order",
       okWith(Json::array({messageJson("10", "a"), messageJson("11", "b")})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         MessageApi::GetMessagesArgs page{.before = "12"};
         auto r = co_await api.getMessages("42", std::nullopt, page);
         EXPECT_EQ(r.data->size(), 2u);
         EXPECT_EQ(r.data->at(1).content, "b");
       },
       {"GET", "/v2/channels/42/messages", {{"before", "12"}, {"limit", "50"}}, std::nullopt,
        {{"X-Locale", "en_US"}}}},
      {"MessageApi.getMessagesByIds", "no options: default headers still sent", okWith(Json::object()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         BatchMessageBody body{"42", {"10", "11"}};
         auto r = co_await api.getMessagesByIds(body);
         EXPECT_TRUE(r.data->empty());  // an object where a list is declared
       },
       {"POST", "/v1/message/ids", {}, Json{{"channel_id", "42"}, {"message_ids", Json::array({"10", "11"})}},
        {{"X-Locale", "en_US"}}}},
      {"MessageApi.getPins", "pinned messages", okWith(Json::array({messageJson("10", "a")})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.getPins("42");
         EXPECT_EQ(r.data->at(0).messageId, 10);
       },
       {"GET", "/v2/channels/42/pins"}},
      {"MessageApi.getOfflineMessages", "direct messages: t 1, channel and read_channel only", okWith("0a02"),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         OfflineMessagesBody body;
         body.t = int64_t(OfflineSyncType::dm);
         body.channel = {{"42", std::string("10")}, {"43", std::nullopt}};
         body.readChannel = {{"0", Json::array({"42", "43"})}};
         auto r = co_await api.getOfflineMessages(body);
         EXPECT_EQ(*r.data, "0a02");
       },
       {"POST", "/v1/messages/offline-list", {},
        Json{{"t", 1}, {"channel", Json{{"42", "10"}, {"43", nullptr}}}, {"read_channel", Json{{"0", Json::array({"42", "43"})}}}}}},
      {"MessageApi.read", "no duration: no ttl", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         const std::vector<std::string> ids{"10"};
         co_await api.read("42", ids, std::nullopt);
       },
       {"POST", "/v1/messages/already_read", {}, Json{{"channel_id", "42"}, {"message_ids", Json::array({"10"})}}}},
      {"MessageApi.searchChannelMessage", "query order; total 7.0 reads 7",
       okWith(Json{{"total", 7.0}, {"list", Json::array({messageJson("10", "a")})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         MessageApi::SearchArgs search{.keyword = "a"};
         auto r = co_await api.searchChannelMessage("42", std::nullopt, "50", "1", search);
         EXPECT_EQ(r.data->total, 7);
         EXPECT_EQ(r.data->list.size(), 1u);
       },
       {"GET", "/v1/channel/42/message/search", {{"keyword", "a"}, {"page", "1"}, {"limit", "50"}}}},
      {"MessageApi.reactionsUsers", "name, after, limit 50", okWith(Json::array({Json{{"user_id", "7"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.reactionsUsers("10", "smile", std::string("6"));
         EXPECT_EQ(r.data->at(0).userId, "7");
       },
       {"GET", "/v1/messages/10/reactions/users", {{"name", "smile"}, {"after", "6"}, {"limit", "50"}}}},
      {"MessageApi.translateMessage", "content_type always text", okWith(Json{{"content", "hola"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.translateMessage("hello", "es");
         EXPECT_EQ(r.data->content, "hola");
       },
       {"POST", "/v1/messages/translate", {}, Json{{"content", "hello"}, {"content_type", "text"}, {"target", "es"}}}},
      {"MessageApi.reportsReasons", "children absent stays absent; nested read",
       okWith(Json::array({Json{{"id", 1}, {"text", "Spam"}},
                           Json{{"id", 2}, {"text", "Abuse"}, {"children", Json::array({Json{{"id", 3}, {"text", "x"}}})}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.reportsReasons();
         EXPECT_FALSE(r.data->at(0).children.has_value());
         EXPECT_EQ(r.data->at(0).toJson(), (Json{{"id", 1}, {"text", "Spam"}}));
         EXPECT_EQ(r.data->at(1).children->at(0).id, 3);
       },
       {"GET", "/v2/reports/reasons/tipsoff"}},

      {"MessageApi.createMeeting", "exactly {content: 3}",
       okWith(Json{{"meeting", meetingJson()}, {"attendee", attendeeJson()}, {"message_id", "70"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.createMeeting("42");
         EXPECT_EQ(r.data->messageId, std::optional<std::string>("70"));
         EXPECT_EQ(r.data->meeting.meetingId, "m");
         EXPECT_EQ(r.data->attendee.attendeeId, "a");
       },
       {"POST", "/v1/channels/42/meetings", {}, Json{{"content", 3}}}},
      {"MessageApi.createAttendees", "exactly {content: 3}",
       okWith(Json{{"meeting", meetingJson()}, {"attendee", attendeeJson()}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.createAttendees("42");
         EXPECT_FALSE(r.data->messageId.has_value());
       },
       {"POST", "/v1/channels/42/attendees", {}, Json{{"content", 3}}}},
      {"MessageApi.deleteMeeting", "no message id: admin alone, as false", okWith(Json{{"ended_at", "9"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.deleteMeeting("42", std::nullopt, false);
         EXPECT_EQ((*r.data)->endedAt, std::optional<std::string>("9"));
       },
       {"DELETE", "/v2/channels/42/meetings", {{"admin", "false"}}}},
      {"MessageApi.deleteAttendees", "no data", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         co_await api.deleteAttendees("42");
       },
       {"DELETE", "/v1/channels/42/attendees"}},
      {"MessageApi.meetingInvite", "user ids and message id", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         const std::vector<std::string> users{"7", "8"};
         co_await api.meetingInvite("room", "70", users);
       },
       {"POST", "/v1/channels/room/meeting-invite", {}, Json{{"user_ids", Json::array({"7", "8"})}, {"message_id", "70"}}}},
      {"MessageApi.meetingMessage", "no video flag: user_ids alone", okWith(Json{{"message_id", "71"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         const std::vector<std::string> users{"7"};
         auto r = co_await api.meetingMessage("42", users, std::nullopt);
         EXPECT_EQ(r.data->messageId, 71);
       },
       {"POST", "/v1/channels/42/meeting-message", {}, Json{{"user_ids", Json::array({"7"})}}}},
      {"MessageApi.onCall", "call data read", okWith(Json{{"started_at", "5"}, {"user_ids", Json::array({"7"})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         MessageApi api(fx.main());
         auto r = co_await api.onCall("42", "70");
         EXPECT_EQ((*r.data)->startedAt, std::optional<std::string>("5"));
       },
       {"PATCH", "/v1/channels/42/messages/70/on-call"}},
  };
}

static RegisterCases kMessageApiCases("MessageApi", messageApiCases);

TEST_F(ApiTest, MessageApiCaseTable) {
  for (const auto& c : messageApiCases()) runCase(fx, c);
}

TEST_F(ApiTest, MessageApiSendFailsOnNumericIdAndOnRefusal) {
  MessageApi api(fx.main());
  SendMessageBody body{models::MessageType::text, "hi", "1", {}, {}, 0, {}, {}, {}};
  fx.answer("MessageApi.sendMessage", okWith(Json{{"message_id", 5}}));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.sendMessage("42", body); }));
  fx.answer("MessageApi.sendMessage", fake::Answer::fail(1119, "account deleted"));
  auto refused = failure<ServiceBusinessError>([&] { return api.sendMessage("42", body); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, 1119);
}

TEST_F(ApiTest, MessageApiSearchWithoutListFails) {
  MessageApi api(fx.main());
  fx.answer("MessageApi.searchChannelMessage", okWith(Json{{"total", 1}}));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.searchChannelMessage("42", std::nullopt, "50", "1"); }));
}

TEST_F(ApiTest, MessageApiHistoryCarriesTheRetryMarkAndTheCallersToken) {
  MessageApi api(fx.main());
  int calls = 0;
  fx.answer("MessageApi.getMessages", [&](const fake::Request&) {
    return ++calls == 1 ? fake::Answer::json(Json{{"error", "busy"}}, 503) : okWith(Json::array());
  });
  dal::RequestOptions options;
  options.cancelToken = std::make_shared<dal::CancelToken>();
  auto r = run([&] { return api.getMessages("42", options); });
  EXPECT_EQ(calls, 2);  // retried after the 503
  EXPECT_TRUE(r.data->empty());

  options.cancelToken->cancel();
  auto cancelled = failure<dal::HttpError>([&] { return api.getMessages("42", options); });
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->type, dal::HttpErrorType::cancel);
}

TEST(MessageRecords, ReasonTreesAreBoundedAndRecordsCompareByValue) {
  Json deep{{"id", 0}, {"text", "x"}};
  for (int i = 0; i < ReactionsListResult::kMaxDepth + 1; ++i) deep = Json{{"id", i}, {"text", "x"}, {"children", Json::array({deep})}};
  EXPECT_THROW(ReactionsListResult::fromJson(deep), RecordDecodeError);

  OfflineMessagesBody a, b;
  a.channel = {{"1", std::nullopt}, {"2", std::string("9")}};
  b.channel = {{"2", std::string("9")}, {"1", std::nullopt}};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  b.channelDescription = std::vector<std::string>{};
  EXPECT_NE(a, b);  // absent and empty lists differ
  EXPECT_EQ(SendMessageResult{5}.toString(), "SendMessageResult(messageId: 5)");
  const SendMessageReference reply{"3", {}, {}, {}};
  EXPECT_EQ(reply.toString(),
            "SendMessageReference(messageId: 3, channelId: null, communityId: null, type: null)");
}

}  // namespace
}  // namespace korvella::api::testing
