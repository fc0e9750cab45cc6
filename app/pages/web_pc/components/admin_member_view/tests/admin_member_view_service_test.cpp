// The administrator's view against the loopback service, as user 42: a member record held without roles (nobody
// opened the member list) gets the member's roles from the service, so the "Roles" card is not empty.
#include "app/pages/web_pc/components/admin_member_view/admin_member_view.h"

#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "tools/fake_service/routes_account.h"

namespace korvella::webpc::admin_view {
namespace {

using bl::testing::ImTest;
using bl::testing::waitUntil;

class AdminMemberViewServiceTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    fake::installAccountAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::openPlatform), fx.state);
    provider::Container::setRoot(&container());
    fx.state.communities["c1"] = fake::Json{{"community_id", "c1"}, {"name", "One"}, {"owner_id", "42"}};
    fx.state.users["7"] = fake::Json{{"user_id", "7"}, {"nickname", "Mira"}, {"username", "mira"}};
    fx.state.members[fake::FakeState::memberKey("c1", "7")] =
        fake::Json{{"user_id", "7"}, {"community_id", "c1"}, {"roles", fake::Json::array({"r1"})}};
    keep = container().listen(bl::rolesProvider, [](const auto*, const auto&) {});
    auto mods = std::make_shared<models::RoleStruct>();
    mods->communityId = "c1";
    mods->roleId = "r1";
    mods->name = "Moderators";
    korvella::testing::await(container().notifier(bl::rolesProvider).addRoles({mods}));
    // What the message list leaves behind: a record with a nickname and no role list.
    container().notifier(bl::communityUserProvider(bl::CommunityUserKey{"7", "c1"}))
        .takeLocalRow(models::CommunityUserStruct{std::string("Mira"), std::nullopt, std::nullopt});
  }
  void TearDown() override {
    keep = {};
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  provider::Subscription keep;
};

QStringList roleNames(const AdminMemberViewModel& view) {
  QStringList out;
  for (const auto& r : view.roles()) out << r.toMap().value(QStringLiteral("name")).toString();
  return out;
}

TEST_F(AdminMemberViewServiceTest, TheMembersRolesComeFromTheServiceWhenTheHeldRecordHasNone) {
  AdminMemberViewModel view;
  view.setCommunityId(QStringLiteral("c1"));
  view.setUserId(QStringLiteral("7"));
  waitUntil([&] { return !view.roles().isEmpty(); });
  EXPECT_EQ(roleNames(view), QStringList{QStringLiteral("Moderators")});
  // The held record now agrees, for the member list and the moderation checks.
  const auto& held = container().read(bl::communityUserProvider(bl::CommunityUserKey{"7", "c1"}));
  ASSERT_TRUE(held && held->roles);
  EXPECT_EQ(*held->roles, std::vector<std::string>{"r1"});
  EXPECT_EQ(held->nickname, std::optional<std::string>("Mira"));
}

TEST_F(AdminMemberViewServiceTest, EachOpeningAsksTheServiceAgain) {
  const auto asked = [this] {
    int n = 0;
    for (const auto& l : fx.log()) n += l.request.method == "GET" && l.request.path == QLatin1String("/v1/users/7");
    return n;
  };
  {
    AdminMemberViewModel view;
    view.setCommunityId(QStringLiteral("c1"));
    view.setUserId(QStringLiteral("7"));
    waitUntil([&] { return !view.roles().isEmpty(); });
  }
  EXPECT_EQ(asked(), 1);
  // A role taken away meanwhile: the next opening shows the service's list.
  fx.state.members[fake::FakeState::memberKey("c1", "7")]["roles"] = fake::Json::array();
  AdminMemberViewModel again;
  again.setCommunityId(QStringLiteral("c1"));
  again.setUserId(QStringLiteral("7"));
  waitUntil([&] { return asked() == 2 && again.roles().isEmpty(); });
  EXPECT_EQ(asked(), 2);
  EXPECT_TRUE(again.roles().isEmpty());
}

}  // namespace
}  // namespace korvella::webpc::admin_view
