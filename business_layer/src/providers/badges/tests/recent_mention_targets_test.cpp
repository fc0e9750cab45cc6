// Recent mention targets in the user's real database, and what a private
// channel lets the user mention.
#include "business_layer/src/providers/badges/recent_mention_targets.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using T = RecentMentionTargetType;
using P = PermissionX;

RecentMentionTarget role(std::string id) { return {T::role, std::move(id)}; }
RecentMentionTarget user(std::string id) { return {T::user, std::move(id)}; }

// Sets up an open channel "pub" and a private one "priv". Roles rA and rB grant nothing
// themselves; viewing comes from the everyone role "c".
class MentionsTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    testing::CommunityStateTest::SetUp();
    db::Preloader::communities = {testing::community("c", "1")};
    db::Preloader::roles = {testing::role("c", "c", P::viewChannel, 0, models::CommunityRoleType::everyone),
                            testing::role("c", "rA", 0, 1), testing::role("c", "rB", 0, 2)};
    db::Preloader::channels = {testing::channel("c", "pub"), testing::channel("c", "priv")};
    // The first overwrite denies viewing to the everyone role; the next two give it back to role
    // rA and, with the last argument set, to user 7.
    db::Preloader::channelOverwrites.add(testing::overwrite("priv", "c", 0, P::viewChannel));
    db::Preloader::channelOverwrites.add(testing::overwrite("priv", "rA", P::viewChannel, 0));
    db::Preloader::channelOverwrites.add(testing::overwrite("priv", "7", P::viewChannel, 0, true));
    // Holding a listener keeps this list alive between calls, so targets() sees what save() left
    // rather than a fresh build from storage.
    keep = c.listen(recentMentionTargetsProvider("c"), [](const auto*, const auto&) {});
  }
  void TearDown() override {
    keep.close();
    testing::CommunityStateTest::TearDown();
  }
  // Waits for the provider's value, since the list is built asynchronously.
  RecentMentionTargetList targets(const std::string& key = "c") {
    return korvella::testing::run([this, key]() -> QCoro::Task<RecentMentionTargetList> {
      co_return co_await provider::futureOf(c, recentMentionTargetsProvider(key));
    });
  }
  void save(T type, std::string id) {
    korvella::testing::run([&] { return c.notifier(recentMentionTargetsProvider("c")).setTarget(type, id); });
    settle();
  }
  std::shared_ptr<provider::StateStorage> storage() {
    return korvella::testing::run(
        [this]() -> QCoro::Task<StoragePtr> { co_return co_await provider::futureOf(c, storageProvider); });
  }
  // Reads the row straight from storage, so a test can tell what was persisted from what the
  // provider holds.
  std::optional<provider::StoredState> row(const std::string& key) {
    auto s = storage();
    return korvella::testing::run([s, key] { return s->read(key); });
  }
  provider::Subscription keep;
};

TEST_F(MentionsTest, NewestFirstAtMostThree) {
  EXPECT_TRUE(targets().empty());
  // Four saves for three places: "rA", the oldest, drops out. "100000000" is not among the roles
  // set up above and is kept all the same.
  for (const auto& id : {"rA", "rB", "c", "100000000"}) save(T::role, id);
  EXPECT_EQ(targets(), (RecentMentionTargetList{role("100000000"), role("c"), role("rB")}));
  save(T::role, "c");  // already held: moves to the front
  EXPECT_EQ(targets(), (RecentMentionTargetList{role("c"), role("100000000"), role("rB")}));
  // Neither an empty id nor an empty list of targets changes what is held.
  save(T::role, "");
  korvella::testing::run([this] { return c.notifier(recentMentionTargetsProvider("c")).setTargets({}); });
  EXPECT_EQ(targets(), (RecentMentionTargetList{role("c"), role("100000000"), role("rB")}));
  // Persisted as the JSON array of targets.
  EXPECT_EQ(row("recent_mention_mention_c")->json,
            R"([{"type":"role","id":"c"},{"type":"role","id":"100000000"},{"type":"role","id":"rB"}])");
}

TEST_F(MentionsTest, StaleTargetsArePrunedAndWrittenBack) {
  keep.close();
  settle();
  auto s = storage();
  const std::string stale =
      R"([{"type":"role","id":"deleted"},{"type":"role","id":"100000000"},{"type":"role","id":"rA"}])";
  // Written before key "x" is first read, so the provider builds from this row.
  korvella::testing::run([&] { return s->write("recent_mention_mention_x", stale, {}); });
  // Only "deleted" goes: rA is a loaded role, and "100000000" stays without one.
  EXPECT_EQ(targets("x"), (RecentMentionTargetList{role("100000000"), role("rA")}));
  EXPECT_EQ(row("recent_mention_mention_x")->json, R"([{"type":"role","id":"100000000"},{"type":"role","id":"rA"}])");

  const std::string valid = R"([{"type":"role","id":"rB"}])";
  korvella::testing::run([&] { return s->write("recent_mention_mention_y", valid, {}); });
  const auto before = row("recent_mention_mention_y")->expireAt;
  // Lets the clock move on, so that a second write would give a later expiry and fail the
  // comparison below.
  QTest::qWait(5);
  EXPECT_EQ(targets("y"), RecentMentionTargetList{role("rB")});
  settle();
  EXPECT_EQ(row("recent_mention_mention_y")->expireAt, before);  // not rewritten
}

TEST_F(MentionsTest, PrivateChannelOffersOnlyAccessibleTargets) {
  // Saved oldest first, so the list reads 7, rA, rB.
  save(T::role, "rB");
  save(T::role, "rA");
  save(T::user, "7");
  // Users are not loaded here, so "7" is not kept at the next build; the
  // list held now still has it.
  const RecentMentionTargetList all{user("7"), role("rA"), role("rB")};
  ASSERT_EQ(targets(), all);
  EXPECT_EQ(c.read(channelRecentMentionProvider({"pub", "c"})), all);
  // rB has no overwrite of its own here and falls under the denial of role "c"; user 7 and rA are
  // let in by theirs.
  EXPECT_EQ(c.read(channelRecentMentionProvider({"priv", "c"})), (RecentMentionTargetList{user("7"), role("rA")}));

  auto ids = [](const std::vector<models::RolePtr>& roles) {
    std::vector<std::string> out;
    for (const auto& r : roles) out.push_back(r->roleId);
    return out;
  };
  EXPECT_EQ(ids(c.read(channelMentionableRolesProvider({"pub", "c"}))), (std::vector<std::string>{"c", "rA", "rB"}));
  // The everyone role is still offered in "priv" although it is denied there; of the other two
  // only rA can view it.
  EXPECT_EQ(ids(c.read(channelMentionableRolesProvider({"priv", "c"}))), (std::vector<std::string>{"c", "rA"}));
}

}  // namespace
}  // namespace korvella::bl
