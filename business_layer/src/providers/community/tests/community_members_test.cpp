// Member records, display names, highest roles and the rank comparison over
// the real database, the users store and the loopback service.
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/permission/permission.h"
#include "data_access_layer/src/database/dao/community_users_dao.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using models::CommunityUserStruct;
using models::UserStruct;
using testing::community;
using testing::role;

UserStruct user(std::string id, std::string nickname, std::string username, bool bot = false) {
  UserStruct u;
  u.userId = std::move(id);
  u.nickname = std::move(nickname);
  u.username = std::move(username);
  u.bot = bot;
  return u;
}

// Tests edit through member(), check what the container holds through memberState(), and check
// what reached the table through storedText(), so a value held in memory and a stored row can be
// told apart.
class CommunityMembersTest : public testing::CommunityStateTest {
 protected:
  CommunityUser& member(const std::string& userId, const std::string& communityId) {
    return c.notifier(communityUserProvider({userId, communityId}));
  }
  const CommunityUserState& memberState(const std::string& userId, const std::string& communityId) {
    return c.read(communityUserProvider({userId, communityId}));
  }
  // Writes through the DAO and past the notifier, so no state held in the container changes. The
  // row is seen when a notifier for this member first loads it.
  void storeRow(CommunityUserStruct m, std::string userId, std::string communityId) {
    run([&] { return db::currentDatabase().communityUsersDao().insertCommunityUser(m, userId, communityId); });
  }
  // The column name is joined into the text because SQL cannot bind a name as a parameter, while
  // both ids are bound. A missing row and a NULL column both give nullopt, and a column holding
  // something other than text makes std::get throw.
  std::optional<std::string> storedText(const char* column, const std::string& userId, const std::string& communityId) {
    auto found = rows(std::string("SELECT ") + column + " AS v FROM community_users WHERE user_id = ? AND community_id = ?",
                      {userId, communityId});
    if (found.empty() || db::isNull(found.front()["v"])) return std::nullopt;
    return std::get<std::string>(found.front()["v"]);
  }
  // The subscription lives until the return, so the provider stays watched while settle() lets
  // pending loads finish. The value returned is therefore the settled name and not the first one,
  // which may still be empty.
  DisplayName nameOf(UserDisplayNameKey key) {
    auto sub = c.listen(userDisplayNameProvider(key), [](const DisplayName*, const DisplayName&) {});
    settle();
    return c.read(userDisplayNameProvider(key));
  }
};

// Both rows hold role a. Member 8 is just read, so the stored value arrives later. Member 7 is
// edited before its load can answer, and that late answer must not replace b with a.
TEST_F(CommunityMembersTest, LocalRowArrivesUnlessSomethingWasSetFirst) {
  CommunityUserStruct stored;
  stored.roles = std::vector<std::string>{"a"};
  storeRow(stored, "7", "c1");
  storeRow(stored, "8", "c1");

  EXPECT_FALSE(memberState("8", "c1"));  // the read is still on its way
  member("7", "c1").setUserRoles({"b"});
  settle();

  EXPECT_EQ(memberState("8", "c1")->roles, std::vector<std::string>{"a"});
  EXPECT_EQ(memberState("7", "c1")->roles, std::vector<std::string>{"b"});
  // Looks for the letter alone, so the check does not depend on how the role list is encoded in
  // the column.
  EXPECT_NE(storedText("roles", "7", "c1")->find('b'), std::string::npos);
}

TEST_F(CommunityMembersTest, EditsOnAMemberWithoutRecord) {
  EXPECT_FALSE(memberState("7", ""));  // no community: none, nothing read

  member("7", "c1").removeUserRole("a");
  settle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM community_users"), 0);  // nothing to remove, nothing written

  // The nickname is written to the table although no record is held, and the held state stays
  // empty afterwards. An edit of the nickname must not invent a member in memory.
  member("7", "c1").setCommunityNickname("Cap");
  settle();
  EXPECT_FALSE(memberState("7", "c1"));
  EXPECT_EQ(storedText("nickname", "7", "c1"), "Cap");
  // The nickname check above proves that the row exists, so nullopt here means a NULL roles column
  // and not a missing row.
  EXPECT_FALSE(storedText("roles", "7", "c1"));

  // Adding does not look for duplicates: two adds give {a, a}. Removing takes out one occurrence,
  // which leaves {a}, and shows at once without settle().
  member("7", "c1").addUserRole("a");
  member("7", "c1").addUserRole("a");
  settle();
  EXPECT_EQ(member("7", "c1").getUserRoles(), (std::vector<std::string>{"a", "a"}));
  member("7", "c1").removeUserRole("a");
  EXPECT_EQ(member("7", "c1").getUserRoles(), std::vector<std::string>{"a"});
}

TEST_F(CommunityMembersTest, NamePrecedence) {
  // Set before the first read of a name, since the users store starts from these holders.
  db::Preloader::users = {user("7", "Ann", "ann7"), user("8", "", "bob8")};
  c.notifier(userRemarkProvider).setUserRemark(models::UserRemarkStruct{"7", "Annie", std::nullopt});
  // updateFields() hands the current record to the function and takes the new state from it.
  // Unlike setCommunityNickname() on a member without a record, this leaves a held state that the
  // name lookup can find.
  run([&] {
    return member("7", "c1").updateFields([](const CommunityUserStruct& m) {
      return CommunityUserState(m.copyWith(std::string("Captain")));
    });
  });

  // User 7 has a remark, a community nickname and a nickname, and the rows take these away one by
  // one: remark = false drops Annie, then leaving out the community drops Captain, which leaves
  // Ann. User 8 has just a username to fall back on.
  struct Case {
    UserDisplayNameKey key;
    DisplayName expected;
  } cases[] = {
      {{.userId = "7", .communityId = "c1"}, "Annie"},                  // remark first
      {{.userId = "7", .communityId = "c1", .remark = false}, "Captain"},  // then the community nickname
      {{.userId = "7", .remark = false}, "Ann"},                        // then the nickname
      {{.userId = "8"}, "bob8"},                                        // an empty nickname: the username
  };
  for (const auto& k : cases) EXPECT_EQ(nameOf(k.key), k.expected) << k.key.toString();
}

TEST_F(CommunityMembersTest, UnknownUserHasNoNameUntilFetched) {
  fx.state.users["9"] = {{"user_id", "9"}, {"username", "nine"}, {"nickname", "Nina"}, {"avatar", ""}};
  const UserDisplayNameKey key{.userId = "9"};
  // Listening starts the fetch and keeps the provider alive until the answer. The read that
  // follows is still empty because the event loop has not run yet; qWaitFor below runs it.
  auto sub = c.listen(userDisplayNameProvider(key), [](const DisplayName*, const DisplayName&) {});
  EXPECT_FALSE(c.read(userDisplayNameProvider(key)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(userDisplayNameProvider(key)).has_value(); }, 10000));
  EXPECT_EQ(c.read(userDisplayNameProvider(key)), "Nina");
  EXPECT_TRUE(c.read(userProvider("9")));  // the fetch wrote the users store
}

// A fetch answered after its container is gone writes nothing into the freed container (run under valgrind).
TEST_F(CommunityMembersTest, UserFetchAnsweredAfterItsContainerIsGone) {
  fx.state.users["9"] = {{"user_id", "9"}, {"username", "nine"}, {"nickname", "Nina"}, {"avatar", ""}};
  // Emptied so that the first entry seen later must be the request of this test.
  fx.clearLog();
  // A container of its own, since the fixture's c has to outlive the fetch for the last check.
  // Listening sends the request, then the subscription and the container go away while it is still
  // unanswered.
  auto gone = std::make_unique<provider::Container>();
  UserFromRemoteKey key;
  key.userId = "9";
  key.communityId = "c1";
  auto sub = gone->listen(userFromRemoteProvider(key), [](const auto*, const auto&) {});
  sub.close();
  gone.reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fx.log().empty(); }, 10000));
  // A log entry shows that the request reached the service, not that the answer was handled. The
  // extra time lets the answer arrive and run its continuation.
  QTest::qWait(100);
  settle();
  EXPECT_FALSE(c.read(userProvider("9")));  // nor into another one
}

TEST_F(CommunityMembersTest, MaskingInPrivateContexts) {
  // 0x3 holds the same two bits that updatePrivate(true) sets. Owner 1 and an everyone role with
  // no permissions leave viewer 42 without a right that would lift the masking.
  db::Preloader::communities = {community("p", "1", 0x3)};
  db::Preloader::roles = {role("p", "p", 0, 0, models::CommunityRoleType::everyone)};
  db::Preloader::users = {user("11", "Alexander", "u11"), user("12", "Bob", "u12"), user("13", "Al", "u13"),
                          user("14", "Z", "u14"),         user("15", "Robotname", "u15", true),
                          user("42", "Meself", "me"),     user("16", "Frienda", "u16"), user("17", "Stranger", "u17")};
  // Stands in for the direct-message store: g is the one known channel, an anonymous group owned
  // by 1, so the viewer is not its owner either.
  storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    if (id != "g") return std::nullopt;
    models::DmChannelStruct dm;
    dm.channelId = "g";
    dm.type = models::ChannelType::groupChat;
    dm.isAnonymous = true;
    dm.ownerId = "1";
    return dm;
  };
  c.overrideWith(isFriendProvider, [](provider::Ref&, const std::string& id) { return id == "16"; });

  // Masking keeps the first and last letter with at most three stars between, whatever the length:
  // Alexander and Stranger both get three, Bob gets one. Two letters keep the first (Al gives A*),
  // and a single letter stays as it is.
  struct Case {
    std::string userId;
    std::optional<std::string> communityId, channelId;
    QString expected;
  } cases[] = {
      {"11", "p", {}, "A***r"},        {"12", "p", {}, "B*b"},       {"13", "p", {}, "A*"},
      {"14", "p", {}, "Z"},            {"15", "p", {}, "Robotname"},  // bots are never masked
      {"42", "p", {}, "Meself"},                                      // nor oneself
      {"16", {}, "g", "Frienda"},      {"17", {}, "g", "S***r"},       // friends unmasked in anonymous groups
  };
  for (const auto& k : cases) {
    UserDisplayNameKey key{.userId = k.userId, .channelId = k.channelId, .communityId = k.communityId};
    EXPECT_EQ(nameOf(key), k.expected) << k.userId;
  }

  // Real names as soon as a role change gives the viewer manageCommunity.
  const UserDisplayNameKey key{.userId = "11", .communityId = "p"};
  auto watching = c.listen(userDisplayNameProvider(key), [](const DisplayName*, const DisplayName&) {});
  // At this point mgr is an id without a role record. The record, and the permission with it,
  // arrives with addRole() below, and that change of the roles store is what recomputes the
  // watched name.
  member("42", "p").setUserRoles({"mgr"});
  settle();
  EXPECT_EQ(c.read(userDisplayNameProvider(key)), "A***r");  // a member change alone recomputes nothing
  c.notifier(rolesProvider).addRole(role("p", "mgr", PermissionX::manageCommunity));
  settle();
  EXPECT_EQ(c.read(userDisplayNameProvider(key)), "Alexander");
}

// Positions 7 and 7 tie, and the order of the member's own list decides: {r3, r7a, gone, r7b}
// gives r7a, {r7b, r3, r7a} gives r7b. The id gone has no record and is passed over. Member 9 has
// no record, hence no highest role.
TEST_F(CommunityMembersTest, HighestRoleIsTheFirstOfTheLargestPosition) {
  db::Preloader::roles = {role("c", "r3", 0, 3), role("c", "r7a", 0, 7), role("c", "r7b", 0, 7)};
  member("7", "c").setUserRoles({"r3", "r7a", "gone", "r7b"});
  member("8", "c").setUserRoles({"r7b", "r3", "r7a"});
  settle();
  EXPECT_EQ(c.read(highestRoleProvider({"7", "c"}))->roleId, "r7a");
  EXPECT_EQ(c.read(highestRoleProvider({"8", "c"}))->roleId, "r7b");
  EXPECT_FALSE(c.read(highestRoleProvider({"9", "c"})));
}

TEST_F(CommunityMembersTest, RankComparison) {
  db::Preloader::communities = {community("c", "1"), community("mine", "42")};
  db::Preloader::roles = {role("c", "low", 0, 2), role("c", "high", 0, 5), role("c", "high2", 0, 5)};
  member("7", "c").setUserRoles({"low"});
  member("8", "c").setUserRoles({"high2"});
  settle();
  // Asks whether the signed-in user 42 outranks the other one. The key puts the community first,
  // the reverse of the member helpers above.
  auto outranks = [&](std::string communityId, std::string other) {
    return c.read(communityUserRoleComparisionProvider({communityId, other}));
  };
  EXPECT_TRUE(outranks("mine", "7"));    // the owner outranks anyone else
  EXPECT_FALSE(outranks("mine", "42"));  // but not himself
  EXPECT_FALSE(outranks("unknown", "7"));
  EXPECT_FALSE(outranks("c", "7"));      // no role of my own

  // The viewer now stands at position 5. The comparison is strict, so high does not outrank high2,
  // which is also at 5.
  member("42", "c").setUserRoles({"high"});
  settle();
  EXPECT_TRUE(outranks("c", "7"));   // 5 over 2
  EXPECT_FALSE(outranks("c", "8"));  // equal positions
  EXPECT_TRUE(outranks("c", "9"));   // against a member without a role
}

// The bare rule without container or database. The arguments are: the viewer owns the community,
// the other one is the viewer, the viewer's highest role, the other's highest role; nullptr means
// no role. Ownership is enough without a role, yet comparing with oneself is false even for the
// owner.
TEST(RankRule, Table) {
  const auto r2 = testing::role("c", "a", 0, 2), r5 = testing::role("c", "b", 0, 5);
  EXPECT_TRUE(outranks(true, false, nullptr, r5));
  EXPECT_FALSE(outranks(true, true, nullptr, nullptr));
  EXPECT_FALSE(outranks(false, false, nullptr, r2));
  EXPECT_TRUE(outranks(false, false, r2, nullptr));
  EXPECT_FALSE(outranks(false, false, r5, r5));
  EXPECT_TRUE(outranks(false, false, r5, r2));
}

}  // namespace
}  // namespace korvella::bl
