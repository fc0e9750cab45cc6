// Role frames from the fake's socket applied to the real role and member
// stores, and the permission states that follow them.
#include "business_layer/proto_gen/role.pb.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/online_handler/tests/event_test_support.h"

namespace korvella::bl {
namespace {

using models::CommunityRoleType;
using testing::Cmd;
using testing::community;

// Fixture for role frames. It seeds community 5 with four roles and two channels; each test then
// pushes a frame and checks the result through the providers, and in several tests through the
// database table as well.
class RoleEventsTest : public testing::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    db::Preloader::roles = {testing::role("5", "5", 0, 0, CommunityRoleType::everyone), testing::role("5", "61", 1, 3),
                            testing::role("5", "62", 2, 2), testing::role("5", "63", 4, 1)};
    start({community("5")}, {testing::channel("5", "10"), testing::channel("5", "11", models::ChannelType::voice)});
    // The callback ignores the values. What counts is the handle held in `keep`, which keeps
    // rolesProvider listened to while frames arrive.
    keep.push_back(c.listen(rolesProvider, [](const RolesMap*, const RolesMap&) {}));
  }
  // Gives null for an id the map lacks, so a test can check for absence. Callers that dereference
  // the result at once rely on the role being there.
  models::RolePtr role(const std::string& id) {
    const auto* found = c.read(rolesProvider).find(id);
    return found ? *found : nullptr;
  }
  // The user id comes first and the community id second; swapping the two strings would still
  // compile.
  CommunityUserKey me() { return {"42", "5"}; }
};

TEST_F(RoleEventsTest, ACreatedRoleIsOpaqueRanksLowestAndAnUnknownKindIsNormal) {
  role::UserRoleCreateMessage m;
  m.set_community_id(5);
  m.set_role_id(70);
  m.set_name("red");
  // The frame carries no alpha: 0x00FF0000 has to arrive as the opaque 0xFFFF0000.
  m.set_color(0x00FF0000u);
  m.set_type(9);
  // Bit 63 is set, so the signed wire field holds a negative number. The stored mask must come
  // back with the same 64 bits.
  m.set_permissions(int64_t(0x8000000000000001ull));
  m.set_mentionable(true);
  push(Cmd::roleCreated, m);
  const auto r = role("70");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->color.argb, 0xFFFF0000u);
  EXPECT_EQ(r->type, CommunityRoleType::normal);
  EXPECT_EQ(r->position, 0);
  EXPECT_EQ(r->permissions, 0x8000000000000001ull);
  EXPECT_TRUE(r->mentionable);
  EXPECT_EQ(count("SELECT COUNT(*) FROM roles WHERE role_id = '70'"), 1);

  // The delete frame names the role alone, without its community, and must clear both the
  // provider's map and the table row.
  role::UserRoleDelMessage del;
  del.set_role_id(70);
  push(Cmd::roleDeleted, del);
  EXPECT_FALSE(role("70"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM roles WHERE role_id = '70'"), 0);
}

TEST_F(RoleEventsTest, AChangeKeepsWhatIsAbsentButAlwaysSetsTheMentionFlag) {
  const auto before = role("62");
  // Only the id and the permissions are set. Colour and name must therefore survive, while the
  // unset mention flag is expected to read false afterwards.
  role::RoleChangeMessage m;
  m.set_role_id(62);
  m.set_permissions(16);
  push(Cmd::rolePermissionChange, m);
  EXPECT_EQ(role("62")->permissions, 16u);
  EXPECT_EQ(role("62")->color, before->color);
  EXPECT_EQ(role("62")->name, before->name);
  EXPECT_FALSE(role("62")->mentionable);

  // The same frame for an id that no role has must not create one.
  m.set_role_id(404);
  push(Cmd::rolePermissionChange, m);
  EXPECT_FALSE(role("404"));
}

// Expected position is the list length minus one minus the index: {63, 62, 61} gives 2, 1, 0. The
// cases share state, so their order matters. In the second, 61 stands at index 0 and 3 of four
// entries and ends at 0, not 3, while the unlisted 63 keeps the 2 from the first case.
TEST_F(RoleEventsTest, TheListOrderDecidesPositionsAndTheLastOccurrenceWins) {
  struct Case {
    std::vector<int64_t> listed;
    std::vector<std::pair<std::string, int64_t>> expected;
  } cases[] = {
      {{63, 62, 61}, {{"63", 2}, {"62", 1}, {"61", 0}}},
      {{61, 404, 62, 61}, {{"62", 1}, {"61", 0}, {"63", 2}}},
  };
  for (const auto& k : cases) {
    role::RolePositionChangeMessage m;
    for (int64_t id : k.listed) {
      auto* p = m.add_positions();
      p->set_role_id(id);
      // Every entry sends 99, which no expectation contains, so a handler that used the sent
      // position would fail here.
      p->set_position(99);
    }
    push(Cmd::rolePositionChanged, m);
    for (const auto& [id, position] : k.expected) {
      EXPECT_EQ(role(id)->position, position) << id;
      EXPECT_EQ(count("SELECT COUNT(*) FROM roles WHERE role_id = ? AND position = ?", {id, position}), 1) << id;
    }
  }
}

// Each case starts from the roles the previous one left. The list goes from empty to {61} by a
// doubled add, stays so when the unheld 62 is removed and when 62 is added and removed in one
// frame, grows to {61, 63}, and ends as {63}.
TEST_F(RoleEventsTest, TheUsersRoleListFollowsTheItemsInOrder) {
  using A = role::UserRoleChangeMessage;
  struct Item {
    int64_t role;
    std::optional<A::Action> action;
  };
  struct Case {
    std::vector<Item> items;
    std::vector<std::string> expected;
  } cases[] = {
      {{{61, A::ADD}, {61, A::ADD}}, {"61"}}, {{{62, A::DEL}}, {"61"}}, {{{62, A::ADD}, {62, A::DEL}}, {"61"}},
      {{{63, std::nullopt}}, {"61", "63"}},   {{{61, A::DEL}}, {"63"}},
  };
  // No member record may exist yet, or the row count at the end would not show that a frame
  // created it.
  ASSERT_FALSE(c.read(communityUserProvider(me())));
  for (const auto& k : cases) {
    A m;
    m.set_community_id(5);
    for (const auto& item : k.items) {
      auto* change = m.add_role();
      change->set_role_id(item.role);
      // An item whose action stays unset is expected to add the role, as the case with 63 shows.
      if (item.action) change->set_action(*item.action);
    }
    push(Cmd::userRoleChanged, m);
    EXPECT_EQ(c.notifier(communityUserProvider(me())).getUserRoles(), k.expected);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM community_users WHERE community_id = '5' AND user_id = '42'"), 1)
      << "a member record is created for the first change";
}

TEST_F(RoleEventsTest, APermissionChangeOfAHeldRoleRecomputesEveryChannel) {
  // The user must hold role 62 first, otherwise changing its permissions would not touch the
  // user's channel states.
  role::UserRoleChangeMessage give;
  give.set_community_id(5);
  give.add_role()->set_role_id(62);
  push(Cmd::userRoleChanged, give);
  std::vector<uint64_t> seen10, seen11;
  // Listening starts after the role is given, so the lists count just what the later frames cause.
  keep.push_back(c.listen(permissionProvider({std::string("10"), std::string("5")}),
                          [&](const uint64_t*, const uint64_t& v) { seen10.push_back(v); }));
  keep.push_back(c.listen(permissionProvider({std::string("11"), std::string("5")}),
                          [&](const uint64_t*, const uint64_t& v) { seen11.push_back(v); }));
  const uint64_t before10 = c.read(permissionProvider({std::string("10"), std::string("5")}));
  // Bit 0x40 has to be clear beforehand, or finding it set later would prove nothing.
  EXPECT_EQ(before10 & 0x40, 0u);

  role::RoleChangeMessage m;
  m.set_role_id(62);
  // 0x42 is 0x40 plus 0x02, so the bit checked below is new.
  m.set_permissions(0x42);
  push(Cmd::rolePermissionChange, m);
  EXPECT_EQ(c.read(permissionProvider({std::string("10"), std::string("5")})),
            PermissionCalculator::computeChannelPermission("10"));
  EXPECT_EQ(c.read(permissionProvider({std::string("10"), std::string("5")})) & 0x40, 0x40u);
  EXPECT_EQ(c.read(permissionProvider({std::string("11"), std::string("5")})) & 0x40, 0x40u);
  EXPECT_EQ(seen10.size(), 1u) << "each channel state is told once";
  EXPECT_EQ(seen11.size(), 1u);

  role::RoleChangeMessage recolour;  // same bits: the states recompute but tell nothing
  recolour.set_role_id(62);
  recolour.set_color(0x00ff00);
  push(Cmd::rolePermissionChange, recolour);
  EXPECT_EQ(role("62")->permissions, 0x42u);
  EXPECT_EQ(seen10.size(), 1u);
  EXPECT_EQ(seen11.size(), 1u);
}

}  // namespace
}  // namespace korvella::bl
