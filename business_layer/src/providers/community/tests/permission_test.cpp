// The permission calculator over real stores, one row per rule.
#include <map>

#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"

namespace korvella::bl {
namespace {

using testing::channel;
using testing::community;
using testing::overwrite;
using testing::role;
using P = PermissionX;
using Everyone = models::CommunityRoleType;

// Checks how permission bits are worked out from the owner, the member's roles and a channel's
// overwrites, first through direct calls to the calculator and then through the provider that
// watches the stores. Tests seed the preloaded lists before a store is first used, since the
// stores start from them, and change the stores through their notifiers afterwards. Where a fresh
// container is needed it becomes the root for a while, and the fixture's own container is put back
// before the fresh one goes out of scope. The bits in kBase are what the everyone role grants in
// most tests here.
constexpr uint64_t kBase = P::viewChannel | P::readMessageHistory;

// One question to the calculator with the data it rests on. The member asking is always 42, so an
// ownerId of 42 makes them the owner. A non-empty channelId decides the question, and communityId
// is then not used.
struct Row {
  const char* rule;
  std::string ownerId;
  std::vector<std::string> memberRoles;
  std::vector<models::ChannelOverwrite> overwrites;  // of channel "ch"
  std::string channelId;                              // empty: the community's permission
  std::string communityId;
  uint64_t expected;
};

class PermissionTest : public testing::CommunityStateTest {
 protected:
  // Builds a new container for the row, so no store carries roles or overwrites over from the row
  // before. The lists are filled before the first notifier call, and the container is made root
  // before the static calculator functions run, as they take no container argument.
  uint64_t evaluate(const Row& row) {
    provider::Container rowContainer;
    provider::Container::setRoot(&rowContainer);
    db::Preloader::communities = {community("c", row.ownerId)};
    db::Preloader::roles = {role("c", "c", kBase, 0, Everyone::everyone), role("c", "ra", 0, 1),
                            role("c", "rb", P::sendContent, 2), role("c", "radm", P::admin, 3)};
    db::Preloader::channels = {channel("c", "ch")};
    db::Preloader::channelOverwrites = db::OverwritesByChannel();
    for (const auto& o : row.overwrites) db::Preloader::channelOverwrites.add(o);
    rowContainer.notifier(communityUserProvider({"42", "c"})).setUserRoles(row.memberRoles);
    const uint64_t bits = row.channelId.empty() ? PermissionCalculator::computeCommunityPermission(row.communityId)
                                                : PermissionCalculator::computeChannelPermission(row.channelId);
    // The community passed is c even for the rows with a conversation or an unknown channel, so
    // the two forms have to agree there as well.
    if (!row.channelId.empty()) {  // the per-community form the fetch uses agrees
      EXPECT_EQ(PermissionCalculator::computeChannelPermissions("c", {row.channelId}).front(), bits) << row.rule;
    }
    // Queued work runs while rowContainer is still the root. The root then has to be restored
    // before the return, because rowContainer is destroyed there and the root was set by address.
    settle();
    provider::Container::setRoot(&c);
    return bits;
  }
};

TEST_F(PermissionTest, Rules) {
  // Marks dm1 as a conversation and no other id, which lets the rows tell a conversation from an
  // unknown channel: the first grants everything, the second nothing.
  storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    if (id != "dm1") return std::nullopt;
    models::DmChannelStruct dm;
    dm.channelId = id;
    return dm;
  };
  // Overwrites apply in layers: everyone's, then those of the member's roles with the allows
  // winning over the denies, then the member's own. In the row where the member's deny beats both,
  // the roles give kBase and sendContent, ra's allow cancels rb's deny, and the member's deny
  // removes sendContent again, leaving kBase. Owners and holders of an administrator role skip the
  // layers altogether, so denying all bits doesn't touch them.
  const Row rows[] = {
      {"owner, community", "42", {}, {}, "", "c", permissionAll},
      {"owner, channel", "42", {}, {overwrite("ch", "42", 0, ~uint64_t{0}, true)}, "ch", "", permissionAll},
      {"everyone alone", "1", {}, {}, "", "c", kBase},
      {"roles or together", "1", {"ra", "rb"}, {}, "", "c", kBase | P::sendContent},
      {"administrator role beats every overwrite", "1", {"radm"},
       {overwrite("ch", "c", 0, ~uint64_t{0}), overwrite("ch", "42", 0, ~uint64_t{0}, true)}, "ch", "", permissionAll},
      {"administrator bit from an overwrite is just a bit", "1", {}, {overwrite("ch", "42", P::admin, 0, true)}, "ch",
       "", kBase | P::admin},
      {"allow wins across roles", "1", {"ra", "rb"},
       {overwrite("ch", "rb", 0, P::sendContent), overwrite("ch", "ra", P::sendContent, 0)}, "ch", "",
       kBase | P::sendContent},
      {"the member's deny beats both", "1", {"ra", "rb"},
       {overwrite("ch", "rb", 0, P::sendContent), overwrite("ch", "ra", P::sendContent, 0),
        overwrite("ch", "42", 0, P::sendContent, true)},
       "ch", "", kBase},
      {"an everyone deny undone by a role allow", "1", {"ra"},
       {overwrite("ch", "c", 0, P::viewChannel), overwrite("ch", "ra", P::viewChannel, 0)}, "ch", "", kBase},
      {"an everyone deny stands without one", "1", {"ra"}, {overwrite("ch", "c", 0, P::viewChannel)}, "ch", "",
       P::readMessageHistory},
      {"overwrites of roles the member lacks play no part", "1", {}, {overwrite("ch", "rb", P::manageRoles, 0)}, "ch",
       "", kBase},
      {"conversation id", "1", {}, {}, "dm1", "", permissionAll},
      {"unknown channel", "1", {}, {}, "nowhere", "", 0},
      {"unknown community", "1", {}, {}, "", "elsewhere", 0},
      {"direct-message context", "1", {}, {}, "", "dm", permissionAll},
  };
  for (const auto& row : rows) EXPECT_EQ(evaluate(row), row.expected) << row.rule;
}

// Member 7 gets sendContent from rb and loses it to their own overwrite, which leaves kBase. The
// signed-in member 42 is an administrator, so a calculation that used the wrong member's roles
// would answer permissionAll instead.
TEST_F(PermissionTest, AnotherMembersChannelSetComesFromTheirOwnRoles) {
  provider::Container rowContainer;
  provider::Container::setRoot(&rowContainer);
  db::Preloader::communities = {community("c", "5")};
  db::Preloader::roles = {role("c", "c", kBase, 0, Everyone::everyone), role("c", "rb", P::sendContent, 2),
                          role("c", "radm", P::admin, 3)};
  db::Preloader::channels = {channel("c", "ch")};
  db::Preloader::channelOverwrites = db::OverwritesByChannel();
  db::Preloader::channelOverwrites.add(overwrite("ch", "7", 0, P::sendContent, true));
  rowContainer.notifier(communityUserProvider({"7", "c"})).setUserRoles({"rb"});
  rowContainer.notifier(communityUserProvider({"42", "c"})).setUserRoles({"radm"});
  EXPECT_EQ(PermissionCalculator::computeChannelPermissionOf("ch", "7"), kBase);
  EXPECT_EQ(PermissionCalculator::computeChannelPermissionOf("ch", "5"), permissionAll);
  EXPECT_EQ(PermissionCalculator::computeChannelPermissionOf("nowhere", "7"), 0u);
  // The signed-in administrator's own set is not what another member holds.
  EXPECT_EQ(PermissionCalculator::computeChannelPermission("ch"), permissionAll);
  settle();
  provider::Container::setRoot(&c);
}

// Asking about a channel without overwrites makes no overwrite store for it; an overwrite that comes later counts.
TEST_F(PermissionTest, AChannelWithoutOverwritesIsAskedAboutWithoutMakingItsStore) {
  provider::Container rowContainer;
  provider::Container::setRoot(&rowContainer);
  db::Preloader::communities = {community("c", "1")};
  db::Preloader::roles = {role("c", "c", kBase, 0, Everyone::everyone)};
  db::Preloader::channels = {channel("c", "ch")};
  db::Preloader::channelOverwrites = db::OverwritesByChannel();
  rowContainer.notifier(communityUserProvider({"42", "c"})).setUserRoles({});
  EXPECT_EQ(PermissionCalculator::computeChannelPermissions("c", {"ch"}).front(), kBase);
  EXPECT_EQ(PermissionCalculator::computeChannelPermission("ch"), kBase);
  EXPECT_EQ(PermissionCalculator::computeChannelPermissionOf("ch", "42"), kBase);
  EXPECT_FALSE(rowContainer.exists(overwritesProvider("ch")));

  // This call makes the overwrite store for the first time, after the three functions have already
  // answered without it. They have to notice it now: kBase without viewChannel leaves
  // readMessageHistory.
  rowContainer.notifier(overwritesProvider("ch")).updateOverwrite(overwrite("ch", "c", 0, P::viewChannel));
  EXPECT_EQ(PermissionCalculator::computeChannelPermissions("c", {"ch"}).front(), P::readMessageHistory);
  EXPECT_EQ(PermissionCalculator::computeChannelPermission("ch"), P::readMessageHistory);
  EXPECT_EQ(PermissionCalculator::computeChannelPermissionOf("ch", "42"), P::readMessageHistory);
  settle();
  provider::Container::setRoot(&c);
}

TEST_F(PermissionTest, TheTwoViewPermissionsShareOneBitAndAnyListedPermissionCounts) {
  EXPECT_EQ(PermissionX::value(Permission::viewCircleChannel), PermissionX::value(Permission::viewChannels));
  EXPECT_TRUE(anyPermission(P::viewChannel, {Permission::viewCircleChannel}));
  EXPECT_TRUE(anyPermission(P::sendContent, {Permission::kickMembers, Permission::sendContent}));
  // An empty list asks for nothing, so the answer is false even for a holder of all permissions.
  EXPECT_FALSE(anyPermission(permissionAll, {}));
  EXPECT_EQ(PermissionX::toString(Permission::manageStickers), "Permission.manageStickers");
  EXPECT_EQ(PermissionX::value(Permission::createEvents), uint64_t{1} << 44);
}

TEST_F(PermissionTest, ABurstOfRoleUpdatesRecomputesOnce) {
  db::Preloader::communities = {community("c", "1")};
  db::Preloader::roles = {role("c", "c", 0, 0, Everyone::everyone), role("c", "extra", uint64_t{1} << 50)};
  db::Preloader::channels = {channel("c", "ch")};
  std::vector<uint64_t> seen;
  auto sub = c.listen(permissionProvider({std::string("ch"), std::nullopt}),
                      [&](const uint64_t*, const uint64_t& bits) { seen.push_back(bits); });
  settle();
  uint64_t granted = 0;
  // The 20 role updates add bits 12 to 31 one by one within a single turn. The listener must fire
  // once with all 20 set; an entry per update, or one that includes bit 50 from the extra role,
  // would mean more than one recomputation.
  for (int i = 0; i < 20; ++i) {
    granted |= uint64_t{1} << (i + 12);
    c.notifier(rolesProvider).addRole(role("c", "c", granted, 0, Everyone::everyone));
    // Queued behind the first recomputation: a member change it must not see,
    // and that a second recomputation would.
    if (i == 0) provider::microtask::post([&] { c.notifier(communityUserProvider({"42", "c"})).setUserRoles({"extra"}); });
  }
  EXPECT_TRUE(seen.empty());  // nothing within the turn
  settle();
  EXPECT_EQ(seen, std::vector<uint64_t>{granted});
}

// The states of one community share one role watch: each still gets its own
// bits, a state closed before the recomputation is left alone, and a state
// whose overwrites changed in the same turn is recomputed once with both.
TEST_F(PermissionTest, ARoleChangeRecomputesEveryStateOfTheCommunity) {
  db::Preloader::communities = {community("c", "1")};
  db::Preloader::roles = {role("c", "c", kBase, 0, Everyone::everyone), role("c", "ra", 0, 1)};
  db::Preloader::channels = {channel("c", "a"), channel("c", "b")};
  db::Preloader::channelOverwrites = db::OverwritesByChannel();
  db::Preloader::channelOverwrites.add(overwrite("a", "c", 0, P::viewChannel));
  c.notifier(communityUserProvider({"42", "c"})).setUserRoles({"ra"});
  std::map<std::string, std::vector<uint64_t>> seen;
  auto watch = [&](std::optional<std::string> channelId, std::optional<std::string> communityId) {
    // The name is taken before channelId is moved into the key on the next line, and the listener
    // keeps its own copy because it outlives this call.
    const std::string name = channelId.value_or("community");
    return c.listen(permissionProvider({std::move(channelId), std::move(communityId)}),
                    [&seen, name](const uint64_t*, const uint64_t& bits) { seen[name].push_back(bits); });
  };
  auto a = watch("a", std::nullopt);
  auto b = watch("b", std::string("c"));
  // Asks about the same channel as b but without a community, so it is a separate state with a
  // different key. Both record under the name b, which means a recomputation of the closed one
  // would show up as a second entry there.
  auto closed = watch("b", std::nullopt);
  auto whole = watch(std::nullopt, std::string("c"));
  settle();
  EXPECT_EQ(c.read(permissionProvider({std::string("a"), std::nullopt})), P::readMessageHistory);

  // Two changes in one turn: ra loses readMessageHistory in b and gains sendContent everywhere.
  // Channel b must report once with both applied, viewChannel and sendContent. Channel a keeps its
  // own deny of viewChannel and so ends with readMessageHistory and sendContent.
  c.notifier(overwritesProvider("b")).updateOverwrite(overwrite("b", "ra", 0, P::readMessageHistory));
  c.notifier(rolesProvider).addRole(role("c", "ra", P::sendContent, 1));
  closed.close();
  settle();
  EXPECT_EQ(seen["a"], std::vector<uint64_t>{P::readMessageHistory | P::sendContent});
  EXPECT_EQ(seen["b"], std::vector<uint64_t>{P::viewChannel | P::sendContent});
  EXPECT_EQ(seen["community"], std::vector<uint64_t>{kBase | P::sendContent});
}

// Asked channel after channel, the member's standing is worked out once, yet a replaced role record, a
// changed role list or a new owner between two questions is seen at once.
TEST_F(PermissionTest, ChannelAfterChannelFollowsRoleAndMemberChanges) {
  db::Preloader::communities = {community("c", "1")};
  db::Preloader::roles = {role("c", "c", kBase, 0, Everyone::everyone), role("c", "ra", 0, 1)};
  db::Preloader::channels = {channel("c", "a"), channel("c", "b")};
  c.notifier(communityUserProvider({"42", "c"})).setUserRoles({"ra"});
  EXPECT_EQ(PermissionCalculator::computeChannelPermission("a"), kBase);
  // The question about a has just been answered with the old role, so a remembered standing that
  // missed this replacement would give kBase for b. The later steps do the same with the member's
  // role list and with the owner, in both directions.
  c.notifier(rolesProvider).addRole(role("c", "ra", P::sendContent, 1));
  EXPECT_EQ(PermissionCalculator::computeChannelPermission("b"), kBase | P::sendContent);
  c.notifier(communityUserProvider({"42", "c"})).setUserRoles({});
  EXPECT_EQ(PermissionCalculator::computeChannelPermission("a"), kBase);
  EXPECT_EQ(PermissionCalculator::computeCommunityPermission("c"), kBase);
  c.notifier(communityProvider({"c"})).updateCommunityOwner("42");
  EXPECT_EQ(PermissionCalculator::computeChannelPermission("b"), permissionAll);
  EXPECT_EQ(PermissionCalculator::computeCommunityPermission("c"), permissionAll);
  c.notifier(communityProvider({"c"})).updateCommunityOwner("1");
  EXPECT_EQ(PermissionCalculator::computeChannelPermission("a"), kBase);
}

TEST_F(PermissionTest, BothKeysAbsentLogsAndGrantsNothing) {
  // The capture has to exist before the read, since the message is logged while the provider is
  // being built.
  korvella::testing::LogCapture logs;
  EXPECT_EQ(c.read(permissionProvider({})), 0u);
  EXPECT_TRUE(logs.contains("[Permission] channelId 和 communityId 都为 null"));
}

}  // namespace
}  // namespace korvella::bl
