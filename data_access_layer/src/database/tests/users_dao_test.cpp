/*
 * Checks how user records and scoped nicknames are stored, by writing through the data access
 * objects and reading back raw rows. Most tests insert a record, call drain() so that the queued
 * write is done, then turn the row into a UserStruct again and compare. Others write rows with
 * plain SQL to reach states that the insert path does not produce, such as stored join times,
 * malformed JSON or an unknown gender number. The companion tests cover partial records, where an
 * absent slot, a present null and a present value each mean something different.
 */
#include <gtest/gtest.h>

#include "data_access_layer/src/database/dao/user_random_nickname_dao.h"
#include "data_access_layer/src/database/dao/users_dao.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/tests/dao_test_fixture.h"

namespace korvella::db {
namespace {

using models::UserStruct;
using testing::await;

class UsersDaoTest : public testing::DaoTest {
 protected:
  // Binding the reference here works because the base fixture, which holds db, is constructed
  // before this member.
  UsersDao& dao = db.usersDao();
  // Reads the row with its own SELECT and maps it with userFromRow, so a fault in the DAO's own
  // queries cannot hide a wrong stored value.
  UserStruct readBack(const std::string& id) {
    return userFromRow(one(tables_users() + " WHERE user_id = ?", {id}));
  }
  static std::string tables_users() { return "SELECT * FROM users"; }
};

models::BotCommand usersTestCommand() {
  models::BotCommand c;
  c.commandId = "c1";
  c.name = "help";
  c.type = models::BotCommandType::slash;
  c.appId = "9";
  c.version = "3";
  c.description = "Shows help";
  return c;
}

// A record with nearly all stored fields set. It leaves out the community nickname, the group flag
// and the join time, which insertUser does not store, so it can be compared whole after a round
// trip.
UserStruct usersTestFull() {
  UserStruct u;
  u.userId = "1001";
  u.nickname = "Ann";
  u.username = "ann";
  u.avatar = "a.png";
  u.gender = models::Gender::male;
  u.bannerImage = "b.png";
  // The top bit is set, so a signed 32-bit value would turn negative; the column must hold
  // 2164195328.
  u.bannerColor = korvella::Color{0x80FF0000u};
  u.introduction = "hi";
  u.bot = true;
  u.roleIds = std::vector<std::string>{"r1", "r2"};
  u.botCommands = std::vector<models::BotCommand>{usersTestCommand()};
  u.relation = models::RelationType::blockedByMe;
  u.accountDeleted = true;
  u.nftCardShow = true;
  u.phoneDiscoverable = true;
  u.avatarNft = "nft";
  // Bit 40 does not fit in 32 bits, so narrowing anywhere on the way to the column or back would
  // lose it.
  u.flags = 1LL << 40;
  return u;
}

TEST_F(UsersDaoTest, RecordsSurviveARowRoundTrip) {
  UserStruct minimal;
  minimal.userId = "1002";
  UserStruct emptyLists = usersTestFull();
  emptyLists.userId = "1003";
  emptyLists.roleIds = std::vector<std::string>{};
  emptyLists.botCommands = std::vector<models::BotCommand>{};
  emptyLists.relation = models::RelationType::stranger;
  // These three extra fields are given to the insert but must come back empty, which is why the
  // loop resets them in the expected value.
  UserStruct unstoredFields = usersTestFull();
  unstoredFields.userId = "1004";
  unstoredFields.communityNickname = "nick";
  unstoredFields.groupJoined = true;
  unstoredFields.joinedAt = testing::secondsAt(1'600'000'000);

  for (const UserStruct& user : {usersTestFull(), minimal, emptyLists, unstoredFields}) {
    SCOPED_TRACE(user.userId);
    dao.insertUser(user);
    drain();
    UserStruct expected = user;
    expected.communityNickname.reset();
    expected.groupJoined.reset();
    expected.joinedAt.reset();
    EXPECT_EQ(readBack(user.userId), expected);
  }
  // A round trip alone would still pass if writer and reader changed together, so the stored forms
  // are pinned too: male is 2, blockedByMe is 3, and lists are compact JSON.
  const Row full = one("SELECT * FROM users WHERE user_id = '1001'");
  EXPECT_EQ(std::get<int64_t>(full["gender"]), 2);
  EXPECT_EQ(std::get<int64_t>(full["banner_color"]), 0x80FF0000LL);
  EXPECT_EQ(std::get<int64_t>(full["relation"]), 3);
  EXPECT_EQ(std::get<std::string>(full["role_ids"]), "[\"r1\",\"r2\"]");
  // An empty list is stored as "[]" and an unset one as NULL, which keeps the two apart when read.
  EXPECT_EQ(std::get<std::string>(one("SELECT bot_commands FROM users WHERE user_id = '1003'")["bot_commands"]), "[]");
  EXPECT_TRUE(isNull(one("SELECT bot_commands FROM users WHERE user_id = '1002'")["bot_commands"]));
  EXPECT_EQ(await(dao.getUsers()).size(), 4u);
}

TEST_F(UsersDaoTest, UpsertWritesPresentNullsAndKeepsTheJoinTimes) {
  dao.insertUser(usersTestFull());
  drain();
  // Plain SQL sets the join times because insertUser does not write them. The second insert must
  // then leave both columns alone while it clears the relation and the banner image.
  exec("UPDATE users SET joined_at = 1600000000, community_joined_at = 1600000100 WHERE user_id = '1001'");
  UserStruct changed = usersTestFull();
  changed.relation.reset();
  changed.bannerImage.reset();
  changed.nickname = "Anna";
  dao.insertUser(changed);
  drain();
  const UserStruct back = readBack("1001");
  EXPECT_FALSE(back.relation);
  EXPECT_FALSE(back.bannerImage);
  EXPECT_EQ(back.nickname, "Anna");
  EXPECT_EQ(back.joinedAt, testing::secondsAt(1'600'000'000));
  EXPECT_EQ(back.communityJoinedAt, testing::secondsAt(1'600'000'100));
}

TEST_F(UsersDaoTest, PatchOfPresentSlotsLeavesAbsentColumns) {
  dao.insertUser(usersTestFull());
  drain();
  // Slots left untouched stay absent and add no column to the UPDATE, so here only the avatar and
  // the flags change.
  UsersCompanion patch;
  patch.avatarNft = std::nullopt;  // present null clears
  patch.flags = int64_t(7);
  const SqlStatement update = updateStatement(tables::users(), patch.toValues(), "\"user_id\" = ?", {std::string("1001")});
  exec(update.sql, update.args);
  const UserStruct back = readBack("1001");
  EXPECT_FALSE(back.avatarNft);
  EXPECT_EQ(back.flags, 7);
  EXPECT_EQ(back.introduction, "hi");
  EXPECT_EQ(back.bannerColor, korvella::Color{0x80FF0000u});
}

TEST_F(UsersDaoTest, CompanionToUserAndMerge) {
  UsersCompanion onlyId;
  onlyId.userId = std::string("5");
  UserStruct expected;
  expected.userId = "5";
  EXPECT_EQ(UserCompanionX::toUser(onlyId), expected);

  UserStruct held = usersTestFull();
  held.joinedAt = testing::secondsAt(100);
  held.communityNickname = "kept";
  UsersCompanion patch;
  patch.bannerImage = std::nullopt;
  // The merge ignores a patched join time: the held 100 stays, not 999.
  patch.joinedAt = testing::secondsAt(999);
  patch.nickname = std::string("New");
  const UserStruct merged = UserCompanionX::mergeIntoUser(patch, held);
  EXPECT_FALSE(merged.bannerImage);
  EXPECT_EQ(merged.joinedAt, held.joinedAt);
  EXPECT_EQ(merged.nickname, "New");
  EXPECT_EQ(merged.communityNickname, "kept");
  EXPECT_EQ(merged.introduction, held.introduction);  // absent keeps
  EXPECT_EQ(UserStructX::toCompanion(held).toValues().has("joined_at"), false);
}

TEST_F(UsersDaoTest, UnsavedUsersInFirstSeenOrder) {
  UserStruct b;
  b.userId = "b";
  dao.insertUser(b);
  EXPECT_TRUE(await(dao.getUnSavedUsers({})).empty());
  // "b" is already stored and the second "a" is a repeat, leaving "a" and "c" in the order first
  // met. The insert is not drained, so this also relies on the read running after it.
  EXPECT_EQ(await(dao.getUnSavedUsers({"a", "b", "a", "c"})), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(await(dao.getUnSavedUsers({"b", "b"})).empty());
  dao.clear();
  EXPECT_EQ(await(dao.getUnSavedUsers({"b"})), (std::vector<std::string>{"b"}));
}

TEST_F(UsersDaoTest, StoredFormsThatReadLeniently) {
  exec("INSERT INTO users (user_id, nickname, username, avatar, bot_commands) VALUES ('1', 'n', 'u', 'a', ?)",
       {std::string("not json")});
  exec("INSERT INTO users (user_id, nickname, username, avatar, bot_commands) VALUES ('2', 'n', 'u', 'a', '')");
  exec("INSERT INTO users (user_id, nickname, username, avatar, bot_commands) VALUES ('3', 'n', 'u', 'a', "
       "'[{\"name\": 5}]')");
  // Broken JSON, an empty string and an element whose name is a number each read as a list that is
  // present but empty, not as an unset one.
  for (const char* id : {"1", "2", "3"}) {
    const UserStruct u = readBack(id);
    ASSERT_TRUE(u.botCommands) << id;
    EXPECT_TRUE(u.botCommands->empty()) << id;
    EXPECT_EQ(u.gender, models::Gender::unknown);
  }
}

TEST_F(UsersDaoTest, BadRowsFailTheReadAndMissingFieldsAreRefused) {
  // Unlike bad JSON, an unknown gender number is not tolerated: the row can be stored, but reading
  // it throws, and one such row fails the whole getUsers call.
  exec("INSERT INTO users (user_id, nickname, username, avatar, gender) VALUES ('1', 'n', 'u', 'a', 7)");
  EXPECT_THROW(await(dao.getUsers()), SqlError);
  UsersCompanion noAvatar;
  noAvatar.userId = std::string("2");
  noAvatar.nickname = std::string("n");
  noAvatar.username = std::string("u");
  try {
    insertStatement(tables::users(), noAvatar.toValues());
    FAIL();
  } catch (const MissingFieldError& e) {
    EXPECT_EQ(e.field(), "avatar");
  }
}

TEST_F(UsersDaoTest, RandomNicknamesPerScope) {
  auto& names = db.userRandomNicknameDao();
  await(names.insertName("c1", "u1", "A***"));
  // The same community and user replace the earlier name, while "c2" keeps its own entry, so three
  // inserts leave two rows.
  await(names.insertName("c1", "u1", "B***"));
  await(names.insertName("c2", "u1", "C***"));
  EXPECT_EQ(count("user_random_nickname"), 2);
  EXPECT_EQ(await(names.getCommunityNicknames("c1")), (std::map<std::string, std::string>{{"u1", "B***"}}));
  EXPECT_TRUE(await(names.getCommunityNicknames("c3")).empty());
  await(names.deleteNamesById("c1"));
  EXPECT_TRUE(await(names.getCommunityNicknames("c1")).empty());
  EXPECT_EQ(await(names.getCommunityNicknames("c2")).size(), 1u);
  await(names.clear());
  EXPECT_TRUE(await(names.getCommunityNicknames("c2")).empty());
  // The row comes from literals, so no table is involved. The expected text also fixes the key
  // order, with userId before name.
  EXPECT_EQ(UserRandomNicknameData::fromRow(one("SELECT 'c' AS community_id, 'u' AS user_id, 'n' AS name")).toJson().dump(),
            "{\"communityId\":\"c\",\"userId\":\"u\",\"name\":\"n\"}");
}

}  // namespace
}  // namespace korvella::db
