// Reports, feedback and the message lifetime against the fake.
#include "data_access_layer/src/api/report_api.h"
#include "data_access_layer/src/api/security_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

// An entry holds the operation name, a label, the answer the fake gives, a coroutine that makes
// the call, and the request it has to produce: method, path, then query and JSON body where given.
// The lambdas capture nothing, so no closure has to outlive the suspended coroutine; fx is a
// reference and must stay alive until the task ends.
std::vector<ApiCase> reportCases() {
  return {
      {"ReportApi.report",
       "community report: target and community id the same, no author or channel",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ReportApi api(fx.main());
         // attachments is left unset here, yet the expected body carries it as an empty array.
         models::ReportBody body;
         body.content = "spam";
         body.communityId = "300";
         body.targetId = "300";
         body.reasonId = 4;
         // The enumerator goes out as a number: community is 1 under target_type.
         body.targetType = models::ReportType::community;
         co_await api.report(body);
       },
       {"POST",
        "/v2/reports/tips_off",
        {},
        Json{{"content", "spam"},
             {"community_id", "300"},
             {"target_id", "300"},
             {"reason_id", 4},
             {"target_type", 1},
             {"attachments", Json::array()}}}},
      {"ReportApi.feedback",
       "feedback form values",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ReportApi api(fx.main());
         models::FeedbackBody body;
         body.content = "hello";
         body.reasonId = 2;
         // Unlike target_type above, from_page goes out as the enumerator's text, accountBanned.
         body.fromPage = models::FeedbackSource::accountBanned;
         body.userId = "5";
         co_await api.feedback(body);
       },
       {"POST",
        "/v2/reports/feedback",
        {},
        Json{{"content", "hello"}, {"reason_id", 2}, {"from_page", "accountBanned"}, {"user_id", "5"}}}},
      {"ReportApi.feedbackReasonList",
       "reasons",
       okWith(Json::array({Json{{"id", 2}, {"text", "Other"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ReportApi api(fx.main());
         auto r = co_await api.feedbackReasonList();
         EXPECT_EQ(r.data->at(0).text, "Other");
       },
       {"GET", "/v2/reports/reasons/feedback"}},
      {"ReportApi.feedbackReasonList",
       "data that is not an array gives no reasons",
       okWith("none"),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ReportApi api(fx.main());
         auto r = co_await api.feedbackReasonList();
         // A string under data is not an error for this list: data is still set and holds an empty
         // vector.
         EXPECT_TRUE(r.data->empty());
       },
       {"GET", "/v2/reports/reasons/feedback"}},
  };
}

std::vector<ApiCase> securityCases() {
  return {
      {"SecurityApi.setSelfDestructTtl",
       "90.5 seconds go out as 90",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         SecurityApi api(fx.main());
         // ttl counts whole seconds and the fraction is cut, not rounded: 90500 ms is 90.5 s and
         // goes out as 90.
         co_await api.setSelfDestructTtl("400", std::chrono::milliseconds(90500));
       },
       {"PATCH", "/v1/security/400/ttl", {}, Json{{"ttl", 90}}}},
      {"SecurityApi.setSelfDestructTtl",
       "zero switches it off",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         SecurityApi api(fx.main());
         // Zero is sent as ttl 0, not left out, because the service has to be told to switch the
         // timer off.
         co_await api.setSelfDestructTtl("400", Duration::zero());
       },
       {"PATCH", "/v1/security/400/ttl", {}, Json{{"ttl", 0}}}},
  };
}

const RegisterCases kReportCases("ReportApi", reportCases);
const RegisterCases kSecurityCases("SecurityApi", securityCases);

TEST_F(ApiTest, ReportApiCases) {
  // The cases share one fixture and run in turn, so a case must not rely on a fresh fx.
  for (const auto& c : reportCases()) runCase(fx, c);
}

TEST_F(ApiTest, SecurityApiCases) {
  for (const auto& c : securityCases()) runCase(fx, c);
}

// A refused self-destruct change fails, so its caller does not store a
// duration the service never took.
TEST_F(ApiTest, SecurityApiRefusedTtlFails) {
  // The refusal has to be in place before the call, since the fake answers by operation name.
  fx.answer("SecurityApi.setSelfDestructTtl", fake::Answer::fail(1005, "not allowed"));
  SecurityApi api(fx.main());
  auto error = failure<ServiceBusinessError>([&] { return api.setSelfDestructTtl("400", std::chrono::seconds(30)); });
  // ASSERT stops the test here, because the next line dereferences error.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 1005);
}

TEST_F(ApiTest, ReportApiReasonWithoutTextFailsTheList) {
  // The second entry has no text. One bad entry fails the whole list, so the good entry "a" is not
  // returned alone.
  fx.answer("ReportApi.feedbackReasonList", okWith(Json::array({Json{{"id", 1}, {"text", "a"}}, Json{{"id", 2}}})));
  ReportApi api(fx.main());
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.feedbackReasonList(); }));
}

}  // namespace
}  // namespace korvella::api::testing
