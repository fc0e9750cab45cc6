// The reaction viewer's users against the loopback service: paging after the
// last loaded user, failures that keep what was loaded, and removals.
#include "business_layer/src/providers/im/view_state/reaction_users.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using Json = fake::Json;

models::ReactionStruct reaction(std::string name, int64_t count) {
  models::ReactionStruct r;
  r.name = std::move(name);
  r.count = count;
  return r;
}

class ReactionUsersTest : public testing::ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    fx.state.messages["700"] = Json{{"message_id", "700"}, {"channel_id", "61"}, {"content", "hi"}};
    sub = container().listen(reactionUsersProvider(700), [this](const auto*, const auto&) { ++notified; });
  }
  void TearDown() override {
    sub.close();
    // The message store's own removals (database reads, then the window)
    // finish before the container goes: each round trip queues behind them.
    for (int i = 0; i < 4; ++i) {
      run([] { return db::currentDatabase().dmChannelsDao().getChannels(); });
      testing::settle(2);
    }
    ImTest::TearDown();
  }
  // Ids run from 1001 to 1000 + count, so a test can name a user by position: with 62 reactors the
  // last of the first 50 is 1050.
  void reactors(const std::string& name, int count) {
    Json ids = Json::array();
    for (int i = 1; i <= count; ++i) ids.push_back(std::to_string(1000 + i));
    fx.state.tables["reactors"]["700/" + name] = ids;
  }
  ReactionUsers& users() { return container().notifier(reactionUsersProvider(700)); }
  // A reference into the container; a test that compares before and after has to copy it.
  const ReactionUsersState& state() { return container().read(reactionUsersProvider(700)); }
  std::vector<std::string> loadedIds(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& u : state().usersByReaction.at(name).users()) out.push_back(u.userId);
    return out;
  }

  provider::Subscription sub;
  int notified = 0;
};

TEST_F(ReactionUsersTest, PagesAreMergedIntoOnePageAndTheNextAsksAfterTheLastUser) {
  reactors("👍", 62);
  users().initialize({reaction("👍", 62)}, "👍");
  // 62 users and a limit of 50 make two requests: the first brings 1001 to 1050, the second the
  // remaining 12 and with them noMore.
  EXPECT_EQ(run([&] { return users().loadData("👍"); }), LoadMoreResult::success);
  EXPECT_EQ(state().usersByReaction.at("👍").pages.size(), 1u);
  EXPECT_EQ(loadedIds("👍").size(), 50u);
  EXPECT_EQ(run([&] { return users().loadData("👍"); }), LoadMoreResult::noMore);
  const auto& paging = state().usersByReaction.at("👍");
  // The second load is merged into the first page rather than kept as a page of its own, so one
  // key, 0, stands for all 62 users.
  ASSERT_EQ(paging.pages.size(), 1u);
  EXPECT_EQ(paging.pages[0].size(), 62u);
  EXPECT_EQ(paging.keys, (std::vector<int>{0}));
  EXPECT_FALSE(paging.hasNextPage);
  EXPECT_FALSE(paging.isLoading);
  const auto asked = requestsTo(QStringLiteral("/v1/messages/700/reactions/users"));
  ASSERT_EQ(asked.size(), 2u);
  // The first request carries no after value; the second continues from the last loaded user.
  EXPECT_FALSE(asked[0].queryValue(QStringLiteral("after")).size());
  EXPECT_EQ(asked[1].queryValue(QStringLiteral("after")), QStringLiteral("1050"));
  EXPECT_EQ(asked[1].queryValue(QStringLiteral("limit")), QStringLiteral("50"));
}

TEST_F(ReactionUsersTest, AFailingLoadKeepsTheLoadedUsersAndRecordsTheError) {
  reactors("👍", 62);
  users().initialize({reaction("👍", 62)}, "👍");
  run([&] { return users().loadData("👍"); });
  // The failure is set up after the first page is in, so the second load is the one that fails.
  // hasNextPage stays true and isLoading goes back to false, which leaves the same load open to
  // another try.
  fx.answer("MessageApi.reactionsUsers", fake::Answer::fail(1500, "busy"));
  EXPECT_EQ(run([&] { return users().loadData("👍"); }), LoadMoreResult::failed);
  const auto& paging = state().usersByReaction.at("👍");
  EXPECT_EQ(loadedIds("👍").size(), 50u);
  EXPECT_TRUE(paging.error);
  EXPECT_TRUE(paging.hasNextPage);
  EXPECT_FALSE(paging.isLoading);
}

TEST_F(ReactionUsersTest, RemovingTheOnlyLoadedUserDropsTheTabOneOfSeveralKeepsIt) {
  reactors("👍", 3);
  reactors("🎉", 1);
  // The 🎉 count of 5 disagrees with the one user the service returns, so dropping that tab can
  // only follow from the loaded list running empty, not from the count reaching zero.
  users().initialize({reaction("👍", 3), reaction("🎉", 5)}, "👍");
  run([&] { return users().loadData("👍"); });
  run([&] { return users().loadData("🎉"); });
  // One of three loaded users goes, so the tab stays with 1001 and 1003.
  run([&] { return users().removeReactionUser("61", "👍", "1002"); });
  EXPECT_EQ(loadedIds("👍"), (std::vector<std::string>{"1001", "1003"}));
  EXPECT_EQ(state().reactions.size(), 2u);
  run([&] { return users().removeReactionUser("61", "🎉", "1001"); });
  EXPECT_FALSE(state().usersByReaction.contains("🎉")) << "even though the count said more users reacted";
  ASSERT_EQ(state().reactions.size(), 1u);
  EXPECT_EQ(state().reactions[0].name, "👍");
  const auto removal = requestsTo(QStringLiteral("/v1/channels/61/messages/700/reactions/remove"));
  ASSERT_EQ(removal.size(), 2u);
  EXPECT_EQ(removal[0].json(), Json::parse(R"({"all":false,"avatar":"","name":"👍","user_id":"1002"})"));

  // Removes the whole reaction with its remaining users; it was the last tab, so both the list and
  // the map end empty.
  run([&] { return users().removeReaction("61", "👍"); });
  EXPECT_TRUE(state().reactions.empty());
  EXPECT_TRUE(state().usersByReaction.empty());
}

TEST_F(ReactionUsersTest, ARefusedRemovalRaisesAndChangesNothing) {
  reactors("👍", 2);
  users().initialize({reaction("👍", 2)}, "👍");
  run([&] { return users().loadData("👍"); });
  fx.answer("MessageApi.reactionsRemove", fake::Answer::fail(1403, "not allowed"));
  // A copy, since state() returns a reference that would follow a change and make the comparison
  // below pass by itself.
  const ReactionUsersState before = state();
  const int seen = notified;
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>(
      [&] { return users().removeReactionUser("61", "👍", "1001"); }));
  // The configured refusal answers this second call too, so both kinds of removal are covered.
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([&] { return users().removeReaction("61", "👍"); }));
  EXPECT_EQ(state(), before);
  EXPECT_EQ(notified, seen);
  // Unlike the refused removals, this notifies although 👍 is already selected.
  users().selectReaction("👍");
  EXPECT_EQ(notified, seen + 1) << "selecting the selected tab notifies";
}

}  // namespace
}  // namespace korvella::bl
