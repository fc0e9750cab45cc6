// Saving community settings against the loopback service: what goes to the user's preferences, what to the
// community, and pictures sent by address.
#include "app/components/design/src/form_resource.h"
#include "app/utils/post/community_settings_utils.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"

namespace korvella::bl::testing {
namespace {

using korvella::testing::await;

class CommunitySettingsTest : public CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    db::Preloader::communities = {community("pub", "42")};
    fx.state.communities["pub"] = fake::Json{{"community_id", "pub"}, {"name", "Pub"}, {"owner_id", "42"}};
    fx.clearLog();
  }
  std::vector<fake::Request> patches(const QString& path) const {
    std::vector<fake::Request> out;
    for (const auto& l : fx.log())
      if (l.request.method == "PATCH" && l.request.path == path) out.push_back(l.request);
    return out;
  }
};

TEST_F(CommunitySettingsTest, OnlyTheNotificationLevelGoesToThePreferences) {
  await(app::post::saveCommunityChanges(c, "pub", {{"community_notification", 1}}));
  EXPECT_EQ(patches("/v1/users/settings").size(), 1u);
  EXPECT_TRUE(patches("/v1/communities/pub").empty());
}

TEST_F(CommunitySettingsTest, ANetworkPictureIsSentAsItsAddress) {
  const QVariantMap changes{{"description", "About us"},
                            {"icon", QVariant::fromValue(components::FormResourceValue::network("https://cdn/i.png"))}};
  await(app::post::saveCommunityChanges(c, "pub", changes));
  const auto sent = patches("/v1/communities/pub");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json().value("icon", ""), "https://cdn/i.png");
  EXPECT_EQ(sent[0].json().value("description", ""), "About us");
  EXPECT_FALSE(sent[0].json().contains("banner_image"));  // unchanged: not sent
  EXPECT_TRUE(patches("/v1/users/settings").empty());
}

TEST_F(CommunitySettingsTest, ARefusedUpdateRaises) {
  fx.answer("CommunityApi.updateCommunity", fake::Answer::fail(1012, QStringLiteral("Not allowed")));
  EXPECT_THROW(await(app::post::saveCommunityChanges(c, "pub", {{"name", "Other"}})), std::exception);
}

}  // namespace
}  // namespace korvella::bl::testing
