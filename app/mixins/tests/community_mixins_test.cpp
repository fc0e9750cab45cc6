// The community, role and invitation mixins against the loopback service, as user 42 with real boxes and
// database.
#include "app/mixins/community_mixins.h"

#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/utils/api_future.h"

#include <QtTest/QTest>
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::mixins {
namespace {

using bl::testing::ImTest;
using korvella::testing::await;

// The base fixture supplies the loopback service as fx and the client's providers as container().
// Each change can be checked in three places: the request in the log, the service's own state and
// the local provider. Community "c1" belongs to user 42 and starts with roles ra, rb and rc, all
// at position 0 and without permissions.
class CommunityMixinsTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    fx.state.communities["c1"] = fake::Json{{"community_id", "c1"}, {"name", "One"}, {"owner_id", "42"}};
    for (const auto& [id, name] : {std::pair{"ra", "A"}, std::pair{"rb", "B"}, std::pair{"rc", "C"}})
      fx.state.roles[id] = fake::Json{{"community_id", "c1"}, {"role_id", id}, {"name", name}, {"color", 0},
                                      {"permissions", "0"},   {"position", 0}, {"type", 0}};
  }
  // A role as the client would hold it; position and permissions keep their defaults, so tests
  // that depend on them set them afterwards.
  models::RoleStruct role(const std::string& id, const std::string& name, uint32_t argb) {
    models::RoleStruct r;
    r.communityId = "c1";
    r.roleId = id;
    r.name = name;
    r.color = Color{argb};
    return r;
  }
  // Walks the whole log and keeps overwriting the result, so the last matching request wins. With
  // no match the result stays an empty Json, and a later at() throws instead of passing quietly.
  Json lastBody(const QString& method, const QString& pathEnd) {
    Json out;
    for (const auto& l : fx.log())
      if (l.request.method == method && l.request.path.endsWith(pathEnd)) out = l.request.json();
    return out;
  }
  QStringList paths() {
    QStringList out;
    for (const auto& l : fx.log()) out << l.request.path;
    return out;
  }
};

TEST_F(CommunityMixinsTest, SavingARoleSendsRgbOnlyKeepsAnEmptiedNameAndStoresTheRole) {
  // The colour carries an alpha byte: 0xFF112233 has to leave as 0x112233. The cast stores it as a
  // signed 64-bit number, since the value does not fit a 32-bit int. The empty name must be
  // replaced by the role's present name, "A".
  const Json changes{{"color", int64_t(0xFF112233)}, {"name", ""}};
  const models::RolePtr saved =
      await(CommunityMixin::modifyRole(container(), "c1", changes, role("ra", "A", 0xFF000000u)));
  const Json sent = lastBody("PATCH", "/roles/ra");
  EXPECT_EQ(sent.at("color"), 0x112233);
  EXPECT_EQ(sent.at("name"), "A");
  EXPECT_EQ(fx.state.roles["ra"]["color"], 0x112233);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->name, "A");
  // Masks off the alpha byte, because only the RGB part is compared.
  EXPECT_EQ(saved->color.argb & 0xFFFFFFu, 0x112233u);
  EXPECT_TRUE(bl::RolesSelector::role(container().read(bl::rolesProvider), "ra"));
}

// The service has no role "zz", so the request fails; the role passed in must not slip into the
// local store on the way.
TEST_F(CommunityMixinsTest, ARefusedSaveRaisesAndStoresNothing) {
  EXPECT_ANY_THROW(await(CommunityMixin::modifyRole(container(), "c1", Json{{"name", "X"}}, role("zz", "Z", 0))));
  EXPECT_FALSE(bl::RolesSelector::role(container().read(bl::rolesProvider), "zz"));
}

// A role's position is the count minus one minus its index, so with three roles the first shown
// gets 3 - 1 - 0 = 2 and the last gets 0.
TEST_F(CommunityMixinsTest, ReorderingThreeRolesSendsPositionsTwoOneZero) {
  std::vector<models::RolePtr> shown;
  for (const auto& id : {"ra", "rb", "rc"}) shown.push_back(std::make_shared<models::RoleStruct>(role(id, id, 0)));
  await(CommunityMixin::reorderRoles(container(), "c1", shown));
  const Json sent = lastBody("PATCH", "/roles/positions");
  ASSERT_EQ(sent.at("positions").size(), 3u);
  EXPECT_EQ(sent["positions"][0], (Json{{"role_id", "ra"}, {"position", 2}}));
  EXPECT_EQ(sent["positions"][1], (Json{{"role_id", "rb"}, {"position", 1}}));
  EXPECT_EQ(sent["positions"][2], (Json{{"role_id", "rc"}, {"position", 0}}));
}

TEST_F(CommunityMixinsTest, ARefusedReorderRaisesAndMovesNoLocalRole) {
  fx.answer("RoleApi.reorderRoles", fake::Answer::fail(1012, "no right"));
  std::vector<models::RolePtr> shown;
  for (const auto& id : {"rc", "ra"}) {
    auto r = std::make_shared<models::RoleStruct>(role(id, id, 0));
    // The second letter picks the position: rc gets 4 and ra gets 7. A reorder of these two would
    // hand out 1 and 0, so any local move would be noticed.
    r->position = id[1] == 'c' ? 4 : 7;
    shown.push_back(r);
  }
  // Held to the end of the test so the roles provider has a listener while roles are added and
  // read back.
  const auto keep = container().listen(bl::rolesProvider, [](const auto*, const auto&) {});
  container().notifier(bl::rolesProvider).addRole(shown[0]);
  container().notifier(bl::rolesProvider).addRole(shown[1]);
  EXPECT_ANY_THROW(await(CommunityMixin::reorderRoles(container(), "c1", shown)));
  const auto& roles = container().read(bl::rolesProvider);
  ASSERT_TRUE(bl::RolesSelector::role(roles, "rc"));
  EXPECT_EQ(bl::RolesSelector::role(roles, "rc")->position, 4);
  EXPECT_EQ(bl::RolesSelector::role(roles, "ra")->position, 7);
}

// Follows a new role from the request body to the returned model, the service's state and the
// local store. The right is sent as the text "0" and comes back in the model as the number 0; the
// id is not sent by the test but has to be filled in on return.
TEST_F(CommunityMixinsTest, ADefaultRoleIsCreatedGreyWithoutRightsAndStored) {
  const models::RolePtr created = await(CommunityMixin::createDefaultRole(container(), "c1"));
  const Json sent = lastBody("POST", "/communities/c1/roles");
  EXPECT_EQ(sent.at("name"), "New Role");
  EXPECT_EQ(sent.at("color"), 0x95A5A6);
  EXPECT_EQ(sent.at("mentionable"), false);
  EXPECT_EQ(sent.at("visible"), false);
  EXPECT_EQ(sent.at("permissions"), "0");
  ASSERT_TRUE(created);
  EXPECT_FALSE(created->roleId.empty());
  EXPECT_EQ(created->position, 0);
  EXPECT_EQ(created->permissions, 0u);
  EXPECT_EQ(created->color.argb & 0xFFFFFFu, 0x95A5A6u);
  EXPECT_TRUE(fx.state.roles.count(created->roleId));
  EXPECT_TRUE(bl::RolesSelector::role(container().read(bl::rolesProvider), created->roleId));
}

TEST_F(CommunityMixinsTest, ARefusedDefaultRoleRaisesAndAddsNothing) {
  // Plain auto makes a copy, so the size compared below is the one from before the call.
  const auto before = container().read(bl::rolesProvider);
  // No community "nowhere" exists at the service, so the creation is refused.
  EXPECT_ANY_THROW(await(CommunityMixin::createDefaultRole(container(), "nowhere")));
  EXPECT_EQ(container().read(bl::rolesProvider).size(), before.size());
}

// The same removal runs twice. The first takes "ra" from member 7; the second has nothing left to
// take, and the local count must stay at 0 instead of going to -1.
TEST_F(CommunityMixinsTest, RemovingAMemberTakesTheRoleAndNeverCountsBelowZero) {
  fx.state.members[fake::FakeState::memberKey("c1", "7")] =
      fake::Json{{"community_id", "c1"}, {"user_id", "7"}, {"roles", fake::Json::array({"ra"})}};
  auto keep = container().listen(bl::communityRolesSettingsProvider("c1"), [](auto*, auto&) {});
  // The role counts load asynchronously; value() is read further down, so the test waits until
  // loading is over before it removes anyone.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !container().read(bl::communityRolesSettingsProvider("c1")).isLoading(); }, 10000));
  models::UserStruct seven;
  seven.userId = "7";
  for (int i = 0; i < 2; ++i) await(CommunityMixin::removeRoleMembers(container(), "c1", "ra", seven));
  EXPECT_EQ(container().read(bl::communityRolesSettingsProvider("c1")).value().at("ra"), 0);
  EXPECT_EQ(fx.state.members[fake::FakeState::memberKey("c1", "7")]["roles"], fake::Json::array());
}

// Four operations go through one table: each is made to fail at the service and must then raise to
// its caller, show the service's text exactly once and leave the local and remote state alone.
TEST_F(CommunityMixinsTest, ARefusalIsToldAndChangesNothing) {
  QStringList toasts;
  // The toast hook is global and this lambda refers to a local list, so it is cleared again before
  // the test ends. A toast without text is recorded as an empty string.
  bl::toastFunc() = [&](const std::optional<QString>& t) { toasts << t.value_or(QString()); };
  models::UserStruct seven;
  seven.userId = "7";
  const auto roleA = role("ra", "A", 0);
  // Named texts: a literal argument of a coroutine inside a lambda miscompiles with GCC 12.
  const std::string c1 = "c1", ra = "ra", rb = "rb";
  const Json rename{{"name", "X"}};
  const std::vector<models::UserStruct> users{seven};
  // The call is kept as a function rather than a task, so its request starts only after the
  // failure for that operation has been scripted.
  struct Case {
    const char* operation;
    std::function<QCoro::Task<>()> call;
  };
  // Each lambda is a coroutine that reaches its captures through the closure object, so the
  // closures have to outlive their tasks; keeping them in this vector sees to that.
  const std::vector<Case> cases = {
      {"RoleApi.modifyRole",
       [&]() -> QCoro::Task<> { co_await CommunityMixin::modifyRole(container(), c1, rename, roleA); }},
      {"RoleApi.addRoleMembers",
       [&]() -> QCoro::Task<> { co_await CommunityMixin::addRoleMembers(container(), c1, ra, users); }},
      {"RoleApi.removeRoleMembers",
       [&]() -> QCoro::Task<> { co_await CommunityMixin::removeRoleMembers(container(), c1, rb, seven); }},
      {"CommunityApi.disbandCommunity",
       [&]() -> QCoro::Task<> { co_await CommunityMixin::disbandCommunity(container(), c1, nullptr); }},
  };
  // Member 7 holds "rb" locally, the very role the refused removal names, and lacks "ra", which
  // the refused addition names. Either change would show in the final comparison.
  container().notifier(bl::communityUserProvider(bl::CommunityUserKey{"7", "c1"})).setUserRoles({"rb"});
  for (const auto& c : cases) {
    // Drops the previous case's script and, below, its toasts, so that each case is judged by
    // itself.
    fx.clearScriptedAnswers();
    fx.answer(c.operation, fake::Answer::fail(1012, "not yours"));
    toasts.clear();
    EXPECT_ANY_THROW(await(c.call())) << c.operation;
    EXPECT_EQ(toasts, QStringList{"not yours"}) << c.operation;
  }
  bl::toastFunc() = {};
  const auto kept = bl::RolesSelector::role(container().read(bl::rolesProvider), "ra");
  // The role may be absent from the local store, which is fine; if it is there, the refused rename
  // to "X" must not have reached it.
  EXPECT_TRUE(!kept || kept->name == "A");
  EXPECT_EQ(container().notifier(bl::communityUserProvider(bl::CommunityUserKey{"7", "c1"})).getUserRoles(),
            std::vector<std::string>{"rb"});
  EXPECT_TRUE(fx.state.communities.count("c1"));
}

// Looks for the DELETE anywhere in the log, since other requests may come after it.
TEST_F(CommunityMixinsTest, ADisbandReachesTheService) {
  await(CommunityMixin::disbandCommunity(container(), "c1", nullptr));
  bool asked = false;
  for (const auto& l : fx.log())
    asked = asked || (l.request.method == "DELETE" && l.request.path.endsWith("/communities/c1"));
  EXPECT_TRUE(asked);
}

// The caller passes hours and the request carries seconds: 24 * 3600 = 86400.
TEST_F(CommunityMixinsTest, APauseOfADaySendsItsSeconds) {
  await(InvitationMixin::communityInvitesPause("c1", 24));
  EXPECT_EQ(lastBody("POST", "/invites/pause"), (Json{{"time", 86400}}));
}

// The community id is the empty fourth argument's neighbour "", and its being empty is what
// selects the group endpoint.
TEST_F(CommunityMixinsTest, AnEmptyCommunityAsksForTheGroupChatList) {
  // Earlier requests are removed so the path found below can only come from this call.
  fx.clearLog();
  try {
    await(InvitationMixin::invitesLists(container(), std::string("60"), "", 1, 20));
  } catch (const std::exception&) {
    // The group list may be refused here; only the path matters.
  }
  bool group = false;
  for (const auto& p : paths()) group = group || p.endsWith("/groups/invites/list");
  EXPECT_TRUE(group) << paths().join(",").toStdString();
}

// Ownership is enough by itself, and so is the administrator bit, even when the user does not rank
// above the member. Kick, ban and moderate count only together with a higher rank, and other
// rights such as manageChannels do not open the view.
TEST(MemberPermissions, WhoMayOpenTheManagementViewAndInvite) {
  using P = bl::PermissionX;
  using M = MemberPermissionUtils;
  // The field outranks says whether the user stands above the member; bits is the user's
  // permission mask.
  struct Case {
    const char* name;
    std::string owner, user;
    bool outranks;
    uint64_t bits;
    bool expected;
  };
  // In the first row the owner and user ids are both empty and thus equal, yet the answer is no,
  // even with the administrator bit: without a known owner nothing is granted.
  const Case cases[] = {
      {"no owner loaded", "", "", true, P::admin, false},
      {"the owner", "9", "9", false, 0, true},
      {"an administrator below the member", "9", "5", false, P::admin, true},
      {"kick only, below the member", "9", "5", false, P::kickMembers, false},
      {"kick, above the member", "9", "5", true, P::kickMembers, true},
      {"ban, above the member", "9", "5", true, P::banMembers, true},
      {"moderate, above the member", "9", "5", true, P::moderateMembers, true},
      {"above the member without rights", "9", "5", true, P::manageChannels, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(M::canOpenMemberManagementViewFromValues(c.owner, c.outranks, c.user, c.bits), c.expected) << c.name;
  EXPECT_FALSE(M::isCommunityOwner("", ""));
  // Each check looks for its own bit, so extra bits do no harm and the kick right does not imply
  // the ban right.
  EXPECT_TRUE(M::canKickMember(P::kickMembers | P::banMembers));
  EXPECT_FALSE(M::canBanMember(P::kickMembers));

  using T = models::ChannelType;
  const uint64_t invite = P::createInstantInvite;
  // Three things must hold together: a channel type that takes invites, the invite bit, and the
  // last argument being true. The category row sets all 64 bits and is still refused, so there the
  // type decides.
  EXPECT_TRUE(ChannelStructExtension::invitePermitted(T::text, invite, true));
  EXPECT_FALSE(ChannelStructExtension::invitePermitted(T::text, invite, false)) << "private";
  EXPECT_FALSE(ChannelStructExtension::invitePermitted(T::category, ~uint64_t(0), true)) << "category";
  EXPECT_FALSE(ChannelStructExtension::invitePermitted(T::voice, P::manageChannels, true)) << "no invite bit";
}

// "u7" matches no role in the list and has no effect; "b" is dropped and the remaining roles keep
// their order.
TEST(RoleSelection, RolesWithAnOverwriteAreLeftOut) {
  auto r = [](const char* id) {
    auto role = std::make_shared<models::RoleStruct>();
    role->roleId = id;
    return models::RolePtr(role);
  };
  const auto left = rolesWithoutOverwrite({r("a"), r("b"), r("c")}, {"b", "u7"});
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0]->roleId, "a");
  EXPECT_EQ(left[1]->roleId, "c");
}

}  // namespace
}  // namespace korvella::mixins
