// The circle-post author link over the loopback service.
#include <gtest/gtest.h>

#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_content.h"

namespace korvella::bl {
namespace {

using api::testing::ApiTest;

TEST_F(ApiTest, ThePostDetailLinkGivesTheAuthorAndFailsOnARefusal) {
  fake::installContentAnswers(fx.opsOf(fake::Host::main));
  // The links are process-wide. Clearing them first means the answer can come only from the lookup
  // installed next, and clearing them at the end keeps it from later tests.
  storeLinks().reset();
  installCircleStoreLinks();
  const auto author = api::testing::run([] { return storeLinks().getPostDetail("12", "34"); });
  EXPECT_EQ(author, "1001");
  const auto seen = fx.onlyRequest();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->request.path, "/v1/circle/post/12/34");

  // The link stays installed and only the service's answer changes, so the refusal has to arrive
  // as an exception and not as an empty result.
  fx.answer("CircleApi.getPostDetail", fake::Answer::fail(1002, "gone"));
  EXPECT_TRUE(api::testing::failure<dal::HttpBusinessError>([] { return storeLinks().getPostDetail("12", "34"); }));
  storeLinks().reset();
}

}  // namespace
}  // namespace korvella::bl
