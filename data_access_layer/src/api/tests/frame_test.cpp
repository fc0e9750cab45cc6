// The shared request building and answer reading, over real loopback HTTP.
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

// A client of our own to reach the frame's result kinds directly.
class ProbeApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;
  template <class T>
  QCoro::Task<HttpResult<T>> get(Reader<T> reader) const {
    auto req = ApiRequest::get("/v1/users");
    co_return co_await send(std::move(req), reader);
  }
  QCoro::Task<void> unread() const {
    auto req = ApiRequest::patch("/v1/users");
    co_await sendUnread(std::move(req));
  }
};

class FrameTest : public ApiTest {
 protected:
  template <class T>
  HttpResult<T> answerWith(const fake::Answer& a, Reader<T> reader) {
    fx.answer("AccountApi.getSelfInfo", a);
    return run([&]() -> QCoro::Task<HttpResult<T>> {
      ProbeApi api(fx.main());
      co_return co_await api.get<T>(reader);
    });
  }
  fake::Answer raw(const char* body) {
    fake::Answer a;
    a.body = body;
    a.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return a;
  }
};

TEST_F(FrameTest, EnvelopeVariants) {
  // No data and null data give no data for any kind; a real code is truncated.
  const auto none = answerWith(raw(R"({"code":3.9,"message":"","status":true})"), read::listOf<models::UserStruct>());
  EXPECT_FALSE(none.data);
  EXPECT_EQ(none.code, 3);
  EXPECT_FALSE(answerWith(raw(R"({"data":null,"code":0,"message":"","status":true})"), read::text()).data);
  // An object where a list is declared gives an empty list.
  EXPECT_TRUE(answerWith(fake::Answer::ok(Json{{"a", 1}}), read::textList()).data->empty());
  // "no data" ignores whatever came.
  EXPECT_FALSE(answerWith(fake::Answer::ok(Json{{"a", 1}}), read::noData()).data);
}

TEST_F(FrameTest, ReadingFailuresFailTheOperation) {
  const std::vector<std::pair<std::string, std::function<void()>>> rows = {
      {"array element not an object",
       [&] { answerWith(fake::Answer::ok(Json::array({1})), read::listOf<models::UserStruct>()); }},
      {"no message", [&] { answerWith(raw(R"({"code":1000,"status":true})"), read::any()); }},
      {"text where an integer is declared", [&] { answerWith(fake::Answer::ok("7"), read::integer()); }},
      {"answer is an array", [&] { answerWith(raw("[1,2]"), read::any()); }},
      {"empty answer", [&] { answerWith(raw(""), read::any()); }},
      {"not JSON", [&] { answerWith(raw("<html>"), read::any()); }},
  };
  for (const auto& [label, call] : rows) EXPECT_ANY_THROW(call()) << label;
  EXPECT_THROW(answerWith(raw(R"({"code":1000,"status":true})"), read::any()), dal::HttpResultTypeError);
  EXPECT_THROW(answerWith(fake::Answer::ok("7"), read::integer()), DataTypeError);
  EXPECT_THROW(answerWith(raw("[1,2]"), read::any()), AnswerFormatError);
}

TEST_F(FrameTest, RefusalsAndServerErrors) {
  EXPECT_THROW(answerWith(fake::Answer::fail(1500, "no"), read::any()), ServiceBusinessError);
  // HTTP 500 never reaches the envelope; the marked request is retried first.
  fx.clearLog();
  fx.answer("AccountApi.getSelfInfo", [n = 0](const fake::Request&) mutable {
    return ++n < 4 ? fake::Answer::fail(1000, "x", 500) : fake::Answer::ok(Json{{"user_id", "1"}});
  });
  const auto r = run([&]() -> QCoro::Task<HttpResult<Json>> {
    AccountApi api(fx.main());
    co_return co_await api.getSelfInfo();
  });
  EXPECT_EQ((*r.data)["user_id"], "1");
  EXPECT_EQ(fx.log().size(), 4u);
  EXPECT_EQ(fx.retryWaits, (std::vector<std::chrono::milliseconds>{std::chrono::seconds(1), std::chrono::seconds(3),
                                                                   std::chrono::seconds(5)}));
}

TEST_F(FrameTest, UnreadAnswersCompleteUnlessTheEnvelopeRefuses) {
  const std::vector<std::pair<fake::Answer, bool>> rows = {
      {fake::Answer::ok(), false},
      {raw("not json at all"), false},
      {fake::Answer::fail(1403, "no"), true},
  };
  for (const auto& [answer, fails] : rows) {
    fx.answer("AccountApi.modifyUserInfo", answer);
    const bool failed = failure<ServiceBusinessError>([&]() -> QCoro::Task<void> {
                          ProbeApi api(fx.main());
                          co_await api.unread();
                        }).has_value();
    EXPECT_EQ(failed, fails) << answer.body.toStdString();
  }
}

TEST_F(FrameTest, PathArgumentsStayOneSegment) {
  EXPECT_EQ(path("/v1/x/{a}/y/{b}", "a/b?c#d", 42), "/v1/x/a%2Fb%3Fc%23d/y/42");
  EXPECT_EQ(pathSegment("-._~Az09"), "-._~Az09");
  // The fake decodes paths before routing, so it sees four segments and
  // answers 404; what went on the wire is the single escaped segment.
  const auto e = failure<dal::HttpError>([&]() -> QCoro::Task<void> {
    AccountApi api(fx.main());
    co_await api.checkVerificationCode("1/2?x=3", "login", "c", "phone");
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->requestOptions.target(), "/v1/auth/verifications/1%2F2%3Fx%3D3?b_type=login&s_type=phone&content=c");
  const auto seen = fx.onlyRequest();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->request.queryValue("x").isEmpty());
}

}  // namespace
}  // namespace korvella::api::testing
