// The activity client against the fake.
#include "data_access_layer/src/api/event_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

using namespace models;

// Built outside the coroutines: GCC rejects string literals in nested
// aggregate initialisers there.
ActivityRecommendBody twoItems() { return ActivityRecommendBody{"42", {{"7", true}, {"8", false}}}; }
Json activityJson(int status) { return Json{{"activity_id", "7"}, {"status", status}, {"attend_count", 2.9}}; }

#define CALL(...)                           \
  [](ApiFixture& fx) -> QCoro::Task<void> { \
    EventApi api(fx.main());                \
    __VA_ARGS__                             \
  }

std::vector<ApiCase> eventCases() {
  return {
      {"EventApi.getActivityList",
       "history, limit 10, no after",
       std::nullopt,
       CALL(auto r = co_await api.getActivityList("42", ActivityTabType::history, 10);
            EXPECT_EQ(r.data->list.at(0).activityId, "7001"); EXPECT_FALSE(r.data->hasHistory);),
       {"GET", "/v1/channels/42/activities/list/history", {{"limit", "10"}}},
       installContentSamples},
      {"EventApi.getActivityList",
       "next page with its cursor",
       okWith(Json{{"after", "c2"}}),
       CALL(auto r = co_await api.getActivityList("42", ActivityTabType::recent, 10, std::string("c1"));
            EXPECT_EQ(r.data->after, "c2");),
       {"GET", "/v1/channels/42/activities/list/recent", {{"limit", "10"}, {"after", "c1"}}}},
      {"EventApi.getActivityDetail",
       "one activity",
       std::nullopt,
       CALL(auto r = co_await api.getActivityDetail("42", "7"); EXPECT_EQ(r.data->title, "Meet-up");
            EXPECT_EQ(r.data->target, "42");),
       {"GET", "/v2/channels/42/activities/7"},
       installContentSamples},
      {"EventApi.getActivityDetail",
       "null data is no activity",
       okWith(nullptr),
       CALL(auto r = co_await api.getActivityDetail("42", "7"); EXPECT_FALSE(r.data);),
       {"GET", "/v2/channels/42/activities/7"}},
      {"EventApi.getActivitySubscribers",
       "first page: limit and type, no after",
       okWith(Json{{"list", Json::array({Json{{"user_id", "3"}}})}, {"total", 1}}),
       CALL(auto r = co_await api.getActivitySubscribers("42", "7", 20, ActivityMemberType::attendee);
            EXPECT_EQ(r.data->list.at(0).userId, "3");),
       {"GET", "/v1/channels/42/activities/7/subscribers", {{"limit", "20"}, {"type", "attendee"}}}},
      {"EventApi.getEventExposed",
       "exposed activities",
       okWith(Json{{"activity_count", 2}}),
       CALL(auto r = co_await api.getEventExposed("42"); EXPECT_EQ(r.data->activityCount, 2);),
       {"GET", "/v1/channels/42/activities/exposed"}},
      {"EventApi.activityCreat",
       "description sent as null",
       std::nullopt,
       CALL(ActivityCreatBody b; b.title = "Party"; b.cover = ""; b.startTime = 10; b.endTime = 20; b.target = "42";
            auto r = co_await api.activityCreat("42", b); EXPECT_EQ(r.data->activityId, "7002");),
       {"POST",
        "/v1/channels/42/activities",
        {},
        Json{{"cover", ""},
             {"description", nullptr},
             {"end_time", 20},
             {"start_time", 10},
             {"target", "42"},
             {"title", "Party"},
             {"type", 0}}},
       installContentSamples},
      {"EventApi.editActivity",
       "the changed activity",
       okWith(activityJson(1)),
       CALL(ActivityCreatBody b; b.title = "P"; b.type = 2; b.target = "https://x.test";
            auto r = co_await api.editActivity("42", "7", b); EXPECT_EQ(r.data->status, ActivityStatus::ongoing);
            EXPECT_EQ(r.data->attendCount, 2);),
       {"PATCH",
        "/v1/channels/42/activities/7",
        {},
        Json{{"cover", nullptr},
             {"description", nullptr},
             {"end_time", 0},
             {"start_time", 0},
             {"target", "https://x.test"},
             {"title", "P"},
             {"type", 2}}}},
      {"EventApi.deleteActivity",
       "delete",
       okWith(nullptr),
       CALL(co_await api.deleteActivity("42", "7");),
       {"DELETE", "/v1/channels/42/activities/7"}},
      {"EventApi.endActivity",
       "end",
       okWith(nullptr),
       CALL(co_await api.endActivity("7");),
       {"PATCH", "/v1/activities/7/end"}},
      {"EventApi.pinActivity",
       "pin",
       okWith(nullptr),
       CALL(ActivityPinBody body; body.enabled = true; co_await api.pinActivity("7", body);),
       {"PATCH", "/v1/activities/7/pin", {}, Json{{"enabled", true}}}},
      {"EventApi.setActivityRecommend",
       "two items in order, data discarded",
       okWith(Json{{"ignored", 1}}),
       CALL(const auto body = twoItems(); auto r = co_await api.setActivityRecommend(body); EXPECT_FALSE(r.data);),
       {"PATCH",
        "/v1/activities/recommend",
        {},
        Json{{"channel_id", "42"},
             {"items", Json::array({Json{{"activity_id", "7"}, {"enabled", true}},
                                    Json{{"activity_id", "8"}, {"enabled", false}}})}}}},
      {"EventApi.subscribeActivity",
       "subscribe",
       okWith(nullptr),
       CALL(co_await api.subscribeActivity("42", "7");),
       {"POST", "/v1/channels/42/activities/7/subscribe"}},
      {"EventApi.unsubscribeActivity",
       "unsubscribe",
       okWith(nullptr),
       CALL(co_await api.unsubscribeActivity("42", "7");),
       {"POST", "/v1/channels/42/activities/7/unsubscribe"}},
      {"EventApi.attendActivity",
       "attend",
       okWith(nullptr),
       CALL(co_await api.attendActivity("42", "7");),
       {"POST", "/v1/channels/42/activities/7/attend"}},
  };
}
#undef CALL

const RegisterCases kEventCases("EventApi", eventCases);

TEST_F(ApiTest, EventApiCases) {
  for (const auto& c : eventCases()) runCase(fx, c);
}

TEST_F(ApiTest, EventApiFailures) {
  EventApi api(fx.main());
  fx.answer("EventApi.getActivityDetail", okWith(activityJson(7)));
  auto bad = failure<RecordDecodeError>([&] { return api.getActivityDetail("42", "7"); });
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->kind(), DecodeErrorKind::Argument);
  fx.answer("EventApi.activityCreat", okWith(Json{{"activity_id", 5}}));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.activityCreat("42", ActivityCreatBody{}); }));
  fx.answer("EventApi.attendActivity", fake::Answer::fail(4004, "Ended"));
  EXPECT_TRUE(failure<ServiceBusinessError>([&] { return api.attendActivity("42", "7"); }));
}

}  // namespace
}  // namespace korvella::api::testing
