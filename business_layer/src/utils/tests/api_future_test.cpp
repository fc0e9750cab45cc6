// toastError and toAsyncValue over real HTTP to the loopback fake service.
#include <gtest/gtest.h>

#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using namespace std::chrono_literals;
using api::Json;
using korvella::testing::await;

// Operations without retries: a retried one would repeat its time-outs.
class ToastErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    toastFunc() = [this](const std::optional<QString>& text) { toasts.push_back(text.value_or("<none>")); };
    connectionTimeout() = [] { return QStringLiteral("Connection timed out (test)"); };
  }
  // The recording lambda captures this fixture, so it has to be replaced before the fixture is
  // destroyed; otherwise a later toast would write to a dead vector.
  void TearDown() override {
    toastFunc() = [](const std::optional<QString>&) {};
    connectionTimeout() = [] { return QStringLiteral("Connection timeout"); };
  }
  // The main client again, with a short receive time-out.
  void shortTimeouts() {
    dal::TransportSettings settings;
    settings.keys = {QStringLiteral("T3stAppKey0123456789abcd"), QStringLiteral("T3stSecret0123456789wxyz")};
    settings.timeout = 300ms;
    // Both coroutines finish at once, so a pause or a wait for the network taken through these
    // hooks adds no time to the test.
    settings.sleep = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
    settings.waitConnected = []() -> QCoro::Task<void> { co_return; };
    dal::setTransportSettings(settings);
    dal::initializeDio({{"X-Locale", "en_US"}, {"X-Client-Properties", "c3RhbmRpbmc="}});
  }
  // An empty showToast means the caller has no say over which codes are toasted; a predicate that
  // returns false for a code suppresses its toast.
  QCoro::Task<api::GetDirectMessageResult> fetch(std::function<bool(int)> showToast = {}) {
    api::DmApi dm(fx.main());
    return toastError(dm.getDirectMessageByRecipientId("7"), std::move(showToast));
  }

  api::testing::ApiFixture fx;
  std::vector<QString> toasts;
};

const Json kDm{{"channel_id", "50"},
               {"type", 3},
               {"user", {{"user_id", "7"}, {"nickname", "n"}, {"username", "u"}, {"avatar", ""}}}};

TEST_F(ToastErrorTest, SuccessGivesTheDataAndShowsNothing) {
  fx.answer("DmApi.getDirectMessageByRecipientId", api::testing::okWith(kDm));
  EXPECT_EQ(await(fetch()).channelId, "50");
  EXPECT_TRUE(toasts.empty());
}

TEST_F(ToastErrorTest, ARefusalToastsItsMessageUnlessTheCallerDeclinesTheCode) {
  fx.answer("DmApi.getDirectMessageByRecipientId", fake::Answer::fail(1012, "Not a member"));
  try {
    // The predicate returns false for 1012, which silences the toast but not the error: the
    // exception still reaches the caller.
    await(fetch([](int code) { return code != 1012; }));
    // Without this line the test would pass silently if no exception came.
    ADD_FAILURE() << "no error";
  } catch (const dal::HttpBusinessError& e) {
    EXPECT_EQ(e.code, 1012);
    EXPECT_EQ(e.message, "Not a member");
  }
  EXPECT_TRUE(toasts.empty());

  // The same refusal without a predicate does toast. Finding exactly one entry afterwards also
  // shows that the first call added none.
  EXPECT_THROW(await(fetch()), dal::HttpBusinessError);
  EXPECT_EQ(toasts, (std::vector<QString>{"Not a member"}));
}

TEST_F(ToastErrorTest, AnEnvelopeSayingFailureIsARefusalToo) {
  // This task completes normally and carries the refusal in its result, so toastError itself has
  // to turn code 1300 into the thrown HttpBusinessError.
  auto refused = []() -> QCoro::Task<dal::HttpResult<int>> {
    dal::HttpResult<int> r;
    r.code = 1300;
    r.message = "Too often";
    co_return r;
  };
  EXPECT_THROW(await(toastError(refused())), dal::HttpBusinessError);
  EXPECT_EQ(toasts, (std::vector<QString>{"Too often"}));
}

TEST_F(ToastErrorTest, AReceiveTimeOutToastsTheConnectionTextAndPassesTheTransportErrorOn) {
  shortTimeouts();
  auto slow = api::testing::okWith(kDm);
  // The answer comes after 1500 ms, well past the 300 ms receive time-out, so the client gives up
  // first.
  slow.delay = 1500ms;
  fx.answer("DmApi.getDirectMessageByRecipientId", slow);
  try {
    await(fetch());
    ADD_FAILURE() << "no error";
  } catch (const dal::HttpError& e) {
    EXPECT_EQ(e.type, dal::HttpErrorType::receiveTimeout);
  }
  // Calling back() on an empty vector is undefined, hence the assertion that stops the test here.
  // The check covers the last toast and leaves open how many came before it.
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "Connection timed out (test)");
}

TEST_F(ToastErrorTest, AnotherErrorIsLoggedWithoutAToast) {
  korvella::testing::LogCapture logs;
  fx.answer("DmApi.getDirectMessageByRecipientId", api::testing::okWith(Json::array()));  // not a conversation
  // The reply is a JSON array where an object is expected, so reading it fails. The exact
  // exception type is left open; what counts is the log line and the absence of a toast.
  EXPECT_ANY_THROW(await(fetch()));
  EXPECT_TRUE(logs.contains("Maybe an unexpected error: "));
  EXPECT_TRUE(toasts.empty());
}

TEST_F(ToastErrorTest, ToAsyncValueNeverThrows) {
  api::DmApi dm(fx.main());
  fx.answer("DmApi.getDirectMessageByRecipientId", api::testing::okWith(kDm));
  const auto ok = await(toAsyncValue(dm.getDirectMessageByRecipientId("7")));
  ASSERT_TRUE(ok.valueOrNull());
  EXPECT_EQ(ok.valueOrNull()->channelId, "50");

  fx.answer("DmApi.getDirectMessageByRecipientId", fake::Answer::fail(1012, "Not a member"));
  const auto refused = await(toAsyncValue(dm.getDirectMessageByRecipientId("7")));
  // Rethrowing a null exception_ptr is undefined, so the test must stop here if no error was
  // stored.
  ASSERT_TRUE(refused.error());
  try {
    std::rethrow_exception(refused.error());
  } catch (const std::exception& e) {
    // Comparing with a freshly built error keeps this test independent of how what() combines
    // message and code.
    EXPECT_STREQ(e.what(), dal::HttpBusinessError("Not a member", 1012).what());
  }

  auto envelope = []() -> QCoro::Task<dal::HttpResult<int>> {
    dal::HttpResult<int> r;
    // Only the message is set and the code keeps its default, yet the envelope still ends up as an
    // error whose what() is the bare message.
    r.message = "Too often";
    co_return r;
  };
  const auto failed = await(toAsyncValue(envelope()));
  ASSERT_TRUE(failed.error());
  try {
    std::rethrow_exception(failed.error());
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Too often");
  }
  // Neither failure above reached the toast hook: toAsyncValue hands the error to its caller and
  // shows nothing.
  EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace korvella::bl
