// Which view the sign-in confirmation shows after each answer, and what it sends to the loopback service.
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <qcoro/qcorotask.h>

#include "app/pages/open_platform_login_confirmation_page/open_platform_login_confirmation.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::open_platform_login {
namespace {

using Answer = std::optional<LoginAnswer>;

// Feeds the state machine directly, without a model or service. The refusals carry the message
// "x", and the expected texts show that a scan's message is not passed on.
TEST(LoginConfirmationState, ScanDecidesTheFirstView) {
  const auto& t = l10n::tr();
  struct Case {
    const char* name;
    Answer scan;
    LoginView view;
    LoginErrorTexts error;
  };
  const std::vector<Case> cases = {
      {"accepted", LoginAnswer{true, 1000, ""}, LoginView::confirmation, {}},
      {"expired",
       LoginAnswer{false, 0, "x"},
       LoginView::error,
       {t.openPlatformLoginExpired(), t.openPlatformLoginExpiredText()}},
      {"device gone",
       LoginAnswer{false, 1002, "x"},
       LoginView::error,
       {t.openPlatformLoginDeviceNotFound(), t.openPlatformLoginDeviceNotFoundText()}},
      {"another refusal", LoginAnswer{false, 1100, "x"}, LoginView::error, {}},
      {"no answer", std::nullopt, LoginView::error, {}},
  };
  // Each case needs a fresh state, because scanFinished ignores answers once the view has left
  // loading.
  for (const auto& c : cases) {
    LoginConfirmationState s;
    s.scanFinished(c.scan);
    EXPECT_EQ(s.view, c.view) << c.name;
    EXPECT_EQ(s.error, c.error) << c.name;
  }
}

// Covers the order of the checks in agreementFinished: code 1002 wins even over status true, and
// only that code clears deviceFound. A refusal with 1100 keeps the device and shows the service's
// message under an empty title.
TEST(LoginConfirmationState, AgreementSucceedsOnlyWhenAccepted) {
  const auto& t = l10n::tr();
  struct Case {
    const char* name;
    Answer agreement;
    LoginView view;
    LoginErrorTexts error;
    bool deviceFound;
  };
  const std::vector<Case> cases = {
      {"accepted", LoginAnswer{true, 1000, ""}, LoginView::success, {}, true},
      {"device gone",
       LoginAnswer{false, 1002, "gone"},
       LoginView::error,
       {t.openPlatformLoginDeviceNotFound(), t.openPlatformLoginDeviceNotFoundText()},
       false},
      {"device gone with status true",
       LoginAnswer{true, 1002, ""},
       LoginView::error,
       {t.openPlatformLoginDeviceNotFound(), t.openPlatformLoginDeviceNotFoundText()},
       false},
      {"refused", LoginAnswer{false, 1100, "Scope not allowed"}, LoginView::error, {"", "Scope not allowed"}, true},
      {"no answer", std::nullopt, LoginView::error, {}, true},
  };
  for (const auto& c : cases) {
    LoginConfirmationState s;
    // Brings the state to confirmation first; from loading the agreement's answer would be ignored
    // and every case would stay there.
    s.scanFinished(LoginAnswer{true, 1000, ""});
    s.agreementFinished(c.agreement);
    EXPECT_EQ(s.view, c.view) << c.name;
    EXPECT_EQ(s.error, c.error) << c.name;
    EXPECT_EQ(s.deviceFound, c.deviceFound) << c.name;
  }
}

// Calls each switch from a view where it must do nothing as well as from the one where it applies.
TEST(LoginConfirmationState, DetailSwitchesOnlyFromTheConfirmation) {
  LoginConfirmationState s;
  s.showDetail();
  EXPECT_EQ(s.view, LoginView::loading);
  s.scanFinished(LoginAnswer{true, 1000, ""});
  s.showDetail();
  EXPECT_EQ(s.view, LoginView::detail);
  // An agreement cannot be answered from the detail view.
  s.agreementFinished(LoginAnswer{true, 1000, ""});
  EXPECT_EQ(s.view, LoginView::detail);
  s.showConfirmation();
  EXPECT_EQ(s.view, LoginView::confirmation);
}

// Runs the real model against the fixture's service: answers are scripted by operation name, and
// the request log shows what was sent.
class OpenPlatformLoginModelTest : public api::testing::ApiTest {
 protected:
  // An answer that breaks the connection, so the model ends up with no LoginAnswer rather than a
  // refusal.
  static fake::Answer dropped() {
    fake::Answer a;
    a.dropConnection = true;
    return a;
  }
  // Matches by the end of the path, so the tests do not depend on what precedes it in the
  // service's address.
  std::vector<fake::Request> requestsTo(const QString& suffix) const {
    std::vector<fake::Request> out;
    for (const auto& r : fx.log())
      if (r.request.path.endsWith(suffix)) out.push_back(r.request);
    return out;
  }
  // Sets the id directly instead of through a page key, so no router is needed, and returns only
  // after the scan's answer has been applied.
  void openPage(OpenPlatformLoginConfirmationModel& m) {
    m.setQrcodeId("q7");
    QCoro::waitFor(m.scan());
  }
};

TEST_F(OpenPlatformLoginModelTest, AgreeSendsTheScopeAndSucceeds) {
  fx.answer("AuthApi.getCodeInfo", fake::Answer::ok(Json::object()));
  fx.answer("AuthApi.authLogin", fake::Answer::ok(Json::object()));
  OpenPlatformLoginConfirmationModel m;
  openPage(m);
  ASSERT_EQ(m.view(), "confirmation");
  // The trip to the detail view must end back at confirmation, or agreement() would return without
  // sending anything.
  m.showDetail();
  m.showConfirmation();
  m.start();  // a later build does not scan again
  QCoro::waitFor(m.agreement());
  EXPECT_EQ(m.view(), "success");
  EXPECT_FALSE(m.busy());
  // One scan although both openPage and start() asked for it: scanStarted_ turned the second call
  // away.
  EXPECT_EQ(requestsTo("/v1/auth/qrcode/q7/scan").size(), 1u);
  const auto auth = requestsTo("/v1/auth/qrcode/q7/auth");
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0].method, "POST");
  // The whole body is compared, so an additional field or scope would fail the test too.
  EXPECT_EQ(auth[0].json(), Json({{"scopes", {"user.info"}}}));
}

// Follows failures through the model to its QML properties, whether they come from the scan or
// from the agreement.
TEST_F(OpenPlatformLoginModelTest, AnswersThatAreNotSuccess) {
  struct Case {
    const char* name;
    fake::Answer scan, auth;
    QString view, title, text;
  };
  const auto& t = l10n::tr();
  const std::vector<Case> cases = {
      {"expired", fake::Answer::fail(0, "expired"), fake::Answer::ok(), "error", t.openPlatformLoginExpired(),
       t.openPlatformLoginExpiredText()},
      {"device gone", fake::Answer::ok(), fake::Answer::fail(1002, "gone"), "error",
       t.openPlatformLoginDeviceNotFound(), t.openPlatformLoginDeviceNotFoundText()},
      {"refused", fake::Answer::ok(), fake::Answer::fail(1100, "Scope not allowed"), "error", "", "Scope not allowed"},
      {"scan dropped", dropped(), fake::Answer::ok(), "error", "", ""},
      {"agreement dropped", fake::Answer::ok(), dropped(), "error", "", ""},
  };
  for (const auto& c : cases) {
    fx.answer("AuthApi.getCodeInfo", c.scan);
    fx.answer("AuthApi.authLogin", c.auth);
    OpenPlatformLoginConfirmationModel m;
    openPage(m);
    // Where the scan already failed, this returns at once because the view is not confirmation.
    // The scripted agreement answer goes unused and the scan's error must still be showing.
    QCoro::waitFor(m.agreement());
    EXPECT_EQ(m.view(), c.view) << c.name;
    EXPECT_EQ(m.errorTitle(), c.title) << c.name;
    EXPECT_EQ(m.errorText(), c.text) << c.name;
    // Holds on both paths: busy_ is either never set or cleared again after the failed request.
    EXPECT_FALSE(m.busy()) << c.name;
  }
}

// The cancel answer is held back for 500 ms, so a cancel() that waited for it would not have
// closed the page by the time the count is read.
TEST_F(OpenPlatformLoginModelTest, CancelClosesWithoutWaiting) {
  fx.answer("AuthApi.getCodeInfo", fake::Answer::ok());
  fake::Answer slow = fake::Answer::ok();
  slow.delay = std::chrono::milliseconds(500);
  fx.answer("AuthApi.cancelAuth", slow);
  OpenPlatformLoginConfirmationModel m;
  openPage(m);
  // The spy must exist before cancel(), since the signal is emitted inside that call.
  QSignalSpy closed(&m, &OpenPlatformLoginConfirmationModel::closeRequested);
  m.cancel();
  EXPECT_EQ(closed.count(), 1);
  // cancel() gives no task to wait for, so this keeps the event loop running until the request
  // shows up in the log, for at most 10 seconds.
  QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/v1/auth/qrcode/q7/cancel").size(), size_t(1), 10000);
  EXPECT_EQ(requestsTo("/v1/auth/qrcode/q7/cancel")[0].method, "GET");
}

}  // namespace
}  // namespace korvella::open_platform_login
