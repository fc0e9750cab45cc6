// Friends and blocks over a real user database and the loopback service.
#include <QtCore/QTemporaryDir>

#include "boxes/src/provider_json_storage.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/microtask.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using models::RelationType;
using provider::Container;
using Json = nlohmann::ordered_json;

// The names are derived from the id, so "300" gives the nickname "n300" and a check can tell whose
// record it sees.
Json userJson(const std::string& id) { return Json{{"user_id", id}, {"nickname", "n" + id}, {"username", "u" + id}}; }

// Runs the relations store for user 42 with a scripted relation list. Tests switch socketUp to
// decide whether a build may ask the service, and read onlyIdSeen to learn what it asked.
class RelationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    testing::openDatabaseOf42(folder.path());
    testing::signInAs42();
    // The hooks are global, so they are reset first; otherwise an afterBlock set by an earlier
    // test would still fire.
    relationHooks() = RelationHooks{};
    relationHooks().socketConnected = [this] { return socketUp; };
    fx.answer("UserRelationApi.getRelation", [this](const fake::Request& r) {
      onlyIdSeen.push_back(r.queryValue("only_id"));
      Json list = Json::array();
      // Type 1 entries end up as friends and type 3 as blocked users. The type 4 entry for "300"
      // belongs to neither list.
      for (const auto& [type, id] :
           std::vector<std::pair<int, std::string>>{{1, "100"}, {3, "200"}, {1, "101"}, {4, "300"}}) {
        Json entry{{"type", type}, {"user_id", id}};
        // The long form, only_id=false, carries a user record with each entry; the short form has
        // just type and id.
        if (r.queryValue("only_id") == "false") entry["user"] = userJson(id);
        list.push_back(entry);
      }
      return fake::Answer::ok(list);
    });
  }
  void TearDown() override {
    // Subscriptions go first because their containers live on until the fixture is destroyed. The
    // database is closed before its settings are reset.
    subs.clear();
    loggedInUser().setValue({});
    run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
  }
  static void settle() {
    for (int i = 0; i < 40; ++i) {
      provider::microtask::drain();
      QTest::qWait(5);
    }
  }
  // A container holding the store, once its build has ended.
  Container* open() {
    // Each container sits behind a unique_ptr, so the returned pointer stays valid when the vector
    // grows.
    containers.push_back(std::make_unique<Container>());
    Container* c = containers.back().get();
    // This subscription keeps the relations store alive for the test. Once subs is cleared, the
    // notifier can be disposed.
    subs.push_back(c->listen(relationshipApplyProvider, [](const RelatioshipState*, const RelatioshipState&) {}));
    // Waits for the build itself, up to 10 seconds, since its length is not fixed; settle() then
    // lets the follow-up writes land.
    EXPECT_TRUE(QTest::qWaitFor([c] { return !c->read(relationshipProvider).isLoading(); }, 10000));
    settle();
    return c;
  }

  api::testing::ApiFixture fx;
  QTemporaryDir folder;
  bool socketUp = false;
  std::vector<QString> onlyIdSeen;
  std::vector<std::unique_ptr<Container>> containers;
  std::vector<provider::Subscription> subs;  // cleared before their containers go
};

// Having neither a connection nor a stored row is a normal start: the result is empty data, not an
// error, and no request goes out.
TEST_F(RelationsTest, SocketDownWithNothingStoredGivesTheEmptyState) {
  Container* c = open();
  const auto& value = c->read(relationshipProvider);
  EXPECT_FALSE(value.hasError());
  EXPECT_EQ(c->read(relationshipApplyProvider), RelatioshipState{});
  EXPECT_TRUE(onlyIdSeen.empty());
}

TEST_F(RelationsTest, LocalOperationsChangeTheListsAndTheUsersRelation) {
  Container* c = open();
  Relationship& r = c->notifier(relationshipProvider);
  const auto lists = [&] { return c->read(relationshipApplyProvider); };
  const auto relationOf = [&](const std::string& id) { return c->read(userProvider(id))->relation; };

  // User 7 starts out blocked. Becoming a friend takes the id off the blocked list, and adding the
  // friend twice leaves a single entry.
  run([&] { return r.updateBlockUser(models::UserStruct{.userId = "7"}); });
  run([&] { return r.addFriend("7"); });
  run([&] { return r.addFriend("7"); });
  EXPECT_EQ(lists().friends, (std::vector<std::string>{"7"}));
  EXPECT_TRUE(lists().blockedUsers.empty());
  EXPECT_EQ(relationOf("7"), RelationType::friend_);

  // Unlike friends, the blocked list keeps a repeated id. One unblock() must therefore remove both
  // entries, or "8" would still count as blocked.
  run([&] { return r.updateBlockUser(models::UserStruct{.userId = "8"}); });
  run([&] { return r.updateBlockUser(models::UserStruct{.userId = "8"}); });
  EXPECT_EQ(lists().blockedUsers, (std::vector<std::string>{"8", "8"}));
  EXPECT_TRUE(c->read(isBlockedProvider("8")));
  EXPECT_EQ(relationOf("8"), RelationType::blockedByMe);
  run([&] { return r.unblock("8"); });
  EXPECT_TRUE(lists().blockedUsers.empty());
  EXPECT_EQ(relationOf("8"), RelationType::stranger);

  run([&] { return r.deleteFriend("9"); });  // not a friend: lists unchanged, relation still written
  EXPECT_EQ(lists().friends, (std::vector<std::string>{"7"}));
  EXPECT_EQ(relationOf("9"), RelationType::stranger);

  // User 11 is in neither list, so the answer comes from the relation in the user's own record.
  // User 12 has no record and falls back to stranger.
  run([&] { return c->notifier(userProvider("11")).updateRelation(RelationType::friendRequestSent); });
  EXPECT_EQ(c->read(relationshipWithUserProvider("11")), RelationType::friendRequestSent);
  EXPECT_EQ(c->read(relationshipWithUserProvider("12")), RelationType::stranger);
}

TEST_F(RelationsTest, StoredListsAreRestoredAndFriendWinsOverBlocked) {
  auto storage = std::make_shared<boxes::ProviderJsonStorage>();
  run([storage] {
    // Id "7" is deliberately in both lists, while the search field is left out of the JSON and
    // must be read as an empty string.
    return storage->write("relationship", R"({"blocked_users":["7","8"],"friends":["7"]})", provider::PersistOptions{});
  });
  Container* c = open();
  const RelatioshipState& s = c->read(relationshipApplyProvider);
  EXPECT_EQ(s.friends, (std::vector<std::string>{"7"}));
  EXPECT_EQ(s.search, "");
  EXPECT_EQ(c->read(relationshipWithUserProvider("7")), RelationType::friend_);
  EXPECT_EQ(c->read(relationshipWithUserProvider("8")), RelationType::blockedByMe);
  EXPECT_TRUE(onlyIdSeen.empty());  // socket down: nothing asked
}

TEST_F(RelationsTest, FirstBuildAsksForTheLongFormAndLaterOnesForTheShortForm) {
  // With the socket up, a build does ask the service, which the fetched lists and onlyIdSeen then
  // show.
  socketUp = true;
  {
    Container* c = open();
    EXPECT_EQ(c->read(relationshipApplyProvider).friends, (std::vector<std::string>{"100", "101"}));
    EXPECT_EQ(c->read(relationshipApplyProvider).blockedUsers, (std::vector<std::string>{"200"}));
    ASSERT_TRUE(c->read(userProvider("300")));
    EXPECT_EQ(c->read(userProvider("300"))->nickname, "n300");  // every entry's user went to the users store
    // Gives the first store's writes time to reach the database before the next container builds
    // from it.
    settle();
  }
  Container* c = open();
  // One request per container: the first asks with only_id=false, the second with only_id=true.
  // The short form still yields the same friends.
  EXPECT_EQ(onlyIdSeen, (std::vector<QString>{"false", "true"}));
  EXPECT_EQ(c->read(relationshipApplyProvider).friends, (std::vector<std::string>{"100", "101"}));
}

TEST_F(RelationsTest, RefusedBlockChangesNothing) {
  Container* c = open();
  std::vector<std::string> afterBlock;
  // Records the ids the hook is called with, so a refused request can be shown to stop before this
  // step.
  relationHooks().afterBlock = [&](Container&, const std::string& id) { afterBlock.push_back(id); };
  // The refusal surfaces as an HttpBusinessError from block(), and neither the list nor the hook
  // may have been touched by then.
  fx.answer("UserRelationApi.handleFriendRequest", fake::Answer::fail(1003, "no"));
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>(
      [&] { return c->notifier(relationshipProvider).block(models::UserStruct{.userId = "5"}); }));
  EXPECT_TRUE(afterBlock.empty());
  EXPECT_FALSE(c->read(isBlockedProvider("5")));

  // The same call with an accepting answer shows that the refusal alone held the change back. The
  // hook runs exactly once.
  fx.answer("UserRelationApi.handleFriendRequest", fake::Answer::ok(Json::object()));
  run([&] { return c->notifier(relationshipProvider).block(models::UserStruct{.userId = "5"}); });
  settle();
  EXPECT_EQ(afterBlock, (std::vector<std::string>{"5"}));
  EXPECT_TRUE(c->read(isBlockedProvider("5")));
}

}  // namespace
// A block must still take effect when its notifier is disposed before the service answers, so the
// running task cannot depend on the notifier staying alive.
TEST_F(RelationsTest, ABlockOutlivesTheNotifierThatSentIt) {
  Container* c = open();
  fx.answer("UserRelationApi.handleFriendRequest", fake::Answer::ok(Json::object()));
  // A QCoro task starts running when it is called, so the block is already under way before
  // anything awaits it.
  QCoro::Task<> pending = c->notifier(relationshipProvider).block(models::UserStruct{.userId = "5"});
  // Nobody watches the relations any more (a closed profile card): the notifier goes while the request runs.
  subs.clear();
  // Flushing carries out the disposal that dropping the last subscription allowed, and the
  // exists() check confirms that the notifier is gone while the task is pending.
  c->flush();
  EXPECT_FALSE(c->exists(relationshipProvider));
  // The task is moved into run(), which sees it through to its end.
  run([&] { return std::move(pending); });
  settle();
  // Listening again builds the relations anew. That build is asynchronous, so the result is polled
  // for instead of read at once.
  subs.push_back(c->listen(isBlockedProvider("5"), [](const bool*, const bool&) {}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return c->read(isBlockedProvider("5")); }, 10000));
}

}  // namespace korvella::bl
