/*
 * Sends failing requests to a fake service and collects the unauthorized events that reach a
 * subscriber. Of four failures only two may count: the 401 on the main client before its rebuild
 * and the one after it. The 404 and the wallet client's 401 must add nothing.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "business_layer/dio_interceptors/relogin_interceptor.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "data_access_layer/src/http/tests/http_test_support.h"

namespace korvella::bl {
namespace {

class ReLogin : public dal::testing::TransportTest {};

TEST_F(ReLogin, Each401FiresOneTokenExpiredEventAlsoAfterSignOut) {
  std::vector<GlobalEventUnauthorizedReason> reasons;
  QObject context;
  GlobalEvents::instance().subscribe<GlobalEventUnauthorized>(
      &context, [&](const GlobalEventUnauthorized& e) { reasons.push_back(e.reason); });
  installReLoginInterceptor();
  service.route("GET", "/v1/me", fake::Answer::fail(1, "expired", 401));
  service.route("GET", "/v1/missing", fake::Answer::fail(1, "gone", 404));

  EXPECT_TRUE(dal::testing::failureOf([&] { return dal::dio()->get("/v1/me", {}, dal::Json{{"maxAttempts", -1}}); }));
  EXPECT_TRUE(dal::testing::failureOf([&] { return dal::dio()->get("/v1/missing"); }));
  // The hook is not installed again after this rebuild, so the second event shows that the new
  // client kept it.
  dal::closeAllAndReinitializeDio(commonHeaders);
  EXPECT_TRUE(dal::testing::failureOf([&] { return dal::dio()->get("/v1/me"); }));
  // The wallet client has no re-login interceptor.
  service.route("GET", "/wallet/me", fake::Answer::fail(1, "expired", 401));
  EXPECT_TRUE(dal::testing::failureOf([&] { return dal::walletApiDio()->get("/wallet/me"); }));

  // Gives queued events time to arrive and delivers the rest, so that a surplus event would also
  // be in the list when it is compared.
  QTest::qWait(20);
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(reasons, (std::vector{GlobalEventUnauthorizedReason::tokenExpired, GlobalEventUnauthorizedReason::tokenExpired}));
}

}  // namespace
}  // namespace korvella::bl
