// The users store over a real user database and the loopback service.
#include <QtCore/QTemporaryDir>

#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/users_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/microtask.h"

namespace korvella::bl {
namespace {

using korvella::testing::failure;
using korvella::testing::run;
using models::RelationType;
using models::UserStruct;
using provider::Container;

// Username and avatar follow a fixed pattern, "u1" and "a.png" for id "1", so a field replaced by
// other data stands out. The relation is left unset.
UserStruct makeUser(std::string id, std::string nickname) {
  UserStruct u;
  u.userId = std::move(id);
  u.nickname = std::move(nickname);
  u.username = "u" + u.userId;
  u.avatar = "a.png";
  return u;
}

// Each test drives the store through one container and compares its state with the users table,
// which can differ from it on purpose.
class UsersStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    testing::openDatabaseOf42(folder.path());
    toastFunc() = [this](const std::optional<QString>& m) { toasts.push_back(m.value_or(QString())); };
  }
  void TearDown() override {
    toastFunc() = {};
    // The preloaded list is a global and would otherwise supply first states to later tests.
    db::Preloader::users.clear();
    run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
  }
  // Returns the notifier of one id. Some of its methods also act on other users, as
  // saveUserInfoPatch does with a list of ids.
  User& store(const std::string& id) { return c.notifier(userProvider(id)); }
  const UserState& stateOf(const std::string& id) { return c.read(userProvider(id)); }
  // The users row as the file holds it, read with plain SQL.
  std::optional<std::string> storedNickname(const std::string& id) {
    auto rows = run([id] {
      return db::currentDatabase().sql().query(db::SqlStatement{"SELECT nickname FROM users WHERE user_id = ?", {id}});
    });
    // No row gives nullopt, which a check can tell apart from a row with an empty nickname.
    if (rows.empty()) return std::nullopt;
    return std::get<std::string>(rows.front()["nickname"]);
  }
  // Changes the row behind the store's back, so the table and the state in memory disagree until
  // the store writes again.
  void rawSetNickname(const std::string& id, const std::string& nickname) {
    run([id, nickname] {
      return db::currentDatabase().sql().execute(
          db::SqlStatement{"UPDATE users SET nickname = ? WHERE user_id = ?", {nickname, id}});
    });
  }
  void flushWrites() {  // a read queues behind every write started before it
    storedNickname("0");
  }

  api::testing::ApiFixture fx;
  QTemporaryDir folder;
  Container c;
  std::vector<QString> toasts;
};

TEST_F(UsersStoreTest, FirstStateIsTheOnlyPreloadedRecordOfTheId) {
  // Filled before any of these ids is read, because a provider takes its first state from this
  // list when it is built.
  db::Preloader::users = {makeUser("1", "Ann"), makeUser("2", "Bob"), makeUser("2", "Bob again")};
  EXPECT_EQ(stateOf("1")->nickname, "Ann");
  EXPECT_FALSE(stateOf("2"));  // two records: none
  EXPECT_FALSE(stateOf("3"));
}

TEST_F(UsersStoreTest, PartialRecordReplacesOnlyTheEightMergedFields) {
  UserStruct given = makeUser("1", "Other name");
  given.avatar = "other.png";
  given.introduction = "new intro";
  given.bannerImage = "banner.png";
  given.relation = RelationType::friend_;
  given.roleIds = std::vector<std::string>{"r1"};

  run([&] { return store("1").setUserPartial(given); });  // unknown: stored whole
  EXPECT_EQ(*stateOf("1"), given);

  // A known user, in contrast to the first half: the record is preloaded under an id not read so
  // far, so the partial data must be merged into it.
  UserStruct current = makeUser("2", "Ann");
  current.introduction = "old intro";
  current.bannerColor = korvella::Color::fromRgb(255, 0, 0);
  current.phoneDiscoverable = true;
  db::Preloader::users = {current};
  given.userId = "2";
  // Leaves the colour out of the given record, to tell an absent field from one that carries a new
  // value.
  given.bannerColor.reset();
  run([&] { return store("2").setUserPartial(given); });
  const UserStruct& merged = *stateOf("2");
  EXPECT_EQ(merged.nickname, "Ann");
  EXPECT_EQ(merged.avatar, "a.png");
  // The given record has the role "r1", but roles are not among the merged fields, so the known
  // record's unset value stays.
  EXPECT_FALSE(merged.roleIds);
  EXPECT_TRUE(merged.phoneDiscoverable);
  EXPECT_EQ(merged.introduction, "new intro");
  EXPECT_EQ(merged.bannerImage, "banner.png");
  EXPECT_EQ(merged.bannerColor, korvella::Color::fromRgb(255, 0, 0));  // absent in the given record: kept
  EXPECT_EQ(merged.relation, RelationType::friend_);
  flushWrites();
  // The row holds the merged record: "Ann" survives in the table too, not "Other name".
  EXPECT_EQ(storedNickname("2"), "Ann");
}

TEST_F(UsersStoreTest, InsertWithoutRelationKeepsTheKnownOne) {
  UserStruct friendUser = makeUser("1", "Ann");
  friendUser.relation = RelationType::friend_;
  db::Preloader::users = {friendUser};
  // The new record has no relation. The rest of it replaces the old record, but the unset relation
  // must not erase the friendship.
  store("1").insertUser(makeUser("1", "Ann B"));
  EXPECT_EQ(stateOf("1")->nickname, "Ann B");
  EXPECT_EQ(stateOf("1")->relation, RelationType::friend_);
}

TEST_F(UsersStoreTest, PatchEqualToTheRecordWritesNothing) {
  store("1").insertUser(makeUser("1", "Ann"));
  flushWrites();
  // Plants a marker in the table. Had the equal patch been written, the row would read "Ann" again
  // instead of "raw".
  rawSetNickname("1", "raw");
  db::UsersCompanion same;
  same.userId = std::string("1");
  same.nickname = std::string("Ann");
  run([&] { return store("1").patchUser(same); });
  EXPECT_EQ(storedNickname("1"), "raw");

  // This patch carries no user id; the notifier it is called on decides whose record changes. The
  // new nickname differs, so both state and row follow.
  db::UsersCompanion renamed;
  renamed.nickname = std::string("Ann C");
  run([&] { return store("1").patchUser(renamed); });
  EXPECT_EQ(stateOf("1")->nickname, "Ann C");
  EXPECT_EQ(storedNickname("1"), "Ann C");
}

// The record made here is a placeholder with just the id and relation, and an empty nickname. It
// stays in memory, and the table gets no row for it.
TEST_F(UsersStoreTest, RelationOfAnUnknownUserMakesARecordAndNoRow) {
  run([&] { return store("9").updateRelation(RelationType::friend_); });
  ASSERT_TRUE(stateOf("9"));
  EXPECT_EQ(stateOf("9")->userId, "9");
  EXPECT_EQ(stateOf("9")->nickname, "");
  EXPECT_EQ(stateOf("9")->relation, RelationType::friend_);
  EXPECT_FALSE(storedNickname("9"));
}

TEST_F(UsersStoreTest, UnknownIdsAreFetchedFiftyPerRequest) {
  std::vector<std::string> ids;
  // Makes the ids "1000" to "1119" and gives the fake service a user for each.
  for (int i = 0; i < 120; ++i) {
    ids.push_back(std::to_string(1000 + i));
    fx.state.users[ids.back()] = makeUser(ids.back(), "n" + ids.back()).toJson();
  }
  c.notifier(userProvider("999")).insertUser(makeUser("999", "known"));  // held locally: not asked for
  ids.push_back("999");
  flushWrites();
  // Clears the log after the setup, so the requests counted below come from saveUserInfoPatch.
  fx.clearLog();
  run([&] { return store("1").saveUserInfoPatch(ids); });
  std::vector<int> sizes;
  // The ids travel as one comma-separated query value, so the number of parts is the size of the
  // batch. The 120 unknown ids split into 50, 50 and 20; "999" would have made the last one 21.
  for (const auto& entry : fx.log())
    if (entry.request.path.endsWith("/get_info_list"))
      sizes.push_back(int(entry.request.queryValue("user_id").split(',').size()));
  EXPECT_EQ(sizes, (std::vector<int>{50, 50, 20}));
  // The last id of the third batch, which shows that the final, partly filled request was stored
  // too.
  EXPECT_EQ(stateOf("1119")->nickname, "n1119");

  fx.clearLog();
  // Both ids are held by now, one inserted and one fetched, so not even an empty request is sent.
  run([&] { return store("1").saveUserInfoPatch({"999", "1119"}); });
  EXPECT_TRUE(fx.log().empty());
}

TEST_F(UsersStoreTest, RefusedUsernameChangeKeepsTheOldOne) {
  store("1").insertUser(makeUser("1", "Ann"));
  // The password check is refused, so the username must stay "u1" and the service's message must
  // reach the toast.
  fx.answer("AccountApi.verifyPassword", fake::Answer::fail(1001, "wrong password"));
  EXPECT_TRUE(failure<dal::HttpBusinessError>([&] { return store("1").changeUsername("bad", "ann2"); }));
  EXPECT_EQ(stateOf("1")->username, "u1");
  EXPECT_EQ(toasts, (std::vector<QString>{"wrong password"}));

  // Drops the scripted refusal, then lets both the password check and the account change succeed.
  fx.clearScriptedAnswers();
  fx.answer("AccountApi.verifyPassword", fake::Answer::ok());
  fx.answer("AccountApi.modifyUserInfo", fake::Answer::ok());
  run([&] { return store("1").changeUsername("good", "ann2"); });
  EXPECT_EQ(stateOf("1")->username, "ann2");
}

}  // namespace
}  // namespace korvella::bl
