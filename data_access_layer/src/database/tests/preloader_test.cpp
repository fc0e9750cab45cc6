/*
 * Runs Preloader::preloadFrom on a real database file and checks what it leaves in the static
 * holders, which log line it writes and which nickname loads it starts. The holders are shared by
 * the whole process, so SetUp plants leftovers that a run has to replace, on success and on
 * failure alike. fill() writes one known data set through the DAOs, and the success test and the
 * failing-read test both build on it. The remaining tests cover the nickname source, which works
 * on the current database, and the look-up by id in the users holder, which needs no database.
 */
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include "data_access_layer/src/database/dao/channels_dao.h"
#include "data_access_layer/src/database/dao/communities_dao.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/dao/user_random_nickname_dao.h"
#include "data_access_layer/src/database/dao/users_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/database/tests/dao_test_fixture.h"
#include "tools/testing/log_capture.h"

namespace korvella::db {
namespace {

using testing::await;

class PreloaderTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  testing::TestClock clock;
  std::shared_ptr<AppDatabase> db = std::make_shared<AppDatabase>("44", testing::testSettings(dir, clock));
  std::vector<std::string> nicknameLoads;

  void SetUp() override {
    // A static hook that captures the fixture. TearDown resets it, since a later call would
    // otherwise reach a destroyed object.
    Preloader::loadRandomNicknames = [this](const std::string& id) { nicknameLoads.push_back(id); };
    // Leftovers that every run must replace.
    Preloader::communities.resize(2);
    Preloader::users.resize(3);
    Preloader::drafts["x"] = Draft{"x", "old", {}, {}};
  }
  void TearDown() override {
    Preloader::loadRandomNicknames = nullptr;
    await(db->close());
  }

  static void expectAllEmpty() {
    EXPECT_TRUE(Preloader::communities.empty());
    EXPECT_TRUE(Preloader::channels.empty());
    EXPECT_TRUE(Preloader::channelOverwrites.empty());
    EXPECT_TRUE(Preloader::roles.empty());
    EXPECT_TRUE(Preloader::dmChannels.empty());
    EXPECT_TRUE(Preloader::users.empty());
    EXPECT_TRUE(Preloader::drafts.empty());
  }

  // Returns the matching lines rather than a yes or no, so that tests can also check that a
  // message was logged exactly once.
  static std::vector<std::string> linesWith(const korvella::testing::LogCapture& log, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }

  // Raw SQL for states that the DAOs' typed structs aren't used to produce, such as an
  // out-of-range enum value.
  void exec(const std::string& sql) {
    SqlStatement s{sql, {}};
    await(db->sql().execute(std::move(s)));
  }

  // Writes one community with a channel, a role and two overwrites, an overwrite without a
  // channel, three DM channels, three drafts and a user. The counts in FillsEveryHolder follow
  // from these, so a change here must be carried over there.
  void fill() {
    models::CommunityStruct community;
    community.communityId = "1";
    community.ownerId = "9";
    auto channel = std::make_shared<models::ChannelStruct>();
    channel->channelId = "10";
    channel->communityId = "1";
    channel->type = models::ChannelType::text;
    channel->overwrites.insertOrAssign("r1", models::ChannelOverwrite{1, 0, false, "r1", "10"});
    channel->overwrites.insertOrAssign("u1", models::ChannelOverwrite{2, 0, true, "u1", "10"});
    community.channels = {channel};
    auto role = std::make_shared<models::RoleStruct>();
    role->roleId = "r1";
    role->communityId = "1";
    community.privateRoles = std::vector<models::RolePtr>{role};
    await(db->communitiesDao().initCommunities({community}, true));
    // An overwrite of a channel that has no row.
    await(db->channelOverwriteDao().insertChannelOverwrite({4, 0, false, "r1", "orphan"}));

    auto dm = [](const std::string& id, models::ChannelType type, bool anonymous) {
      models::DmChannelStruct d;
      d.channelId = id;
      d.type = type;
      d.isAnonymous = anonymous;
      return d;
    };
    // Of the three, 21 is the only anonymous one, and so the only one whose nicknames are to be
    // loaded.
    await(db->dmChannelsDao().insertChannel(dm("20", models::ChannelType::directMessage, false)));
    await(db->dmChannelsDao().insertChannel(dm("21", models::ChannelType::groupChat, true)));
    await(db->dmChannelsDao().insertChannel(dm("22", models::ChannelType::groupChat, false)));
    // The keys "20" and "rt-20" both belong to DM channel 20 and are preloaded. "10" is a
    // community channel, whose draft must stay out, so two of the three arrive.
    await(db->draftDao().upsert("20", "plain", std::nullopt));
    await(db->draftDao().upsert("rt-20", "rich", std::string("{}")));
    await(db->draftDao().upsert("10", "community channel draft", std::nullopt));

    models::UserStruct user;
    user.userId = "9";
    // Not awaited, unlike the writes above, yet the preload that follows is expected to see this
    // user.
    db->usersDao().insertUser(user);
  }
};

TEST_F(PreloaderTest, AnEmptyFileGivesEmptyHoldersAndOneInfoLine) {
  korvella::testing::LogCapture log;
  await(Preloader::preloadFrom(db));
  expectAllEmpty();
  EXPECT_EQ(linesWith(log, "Preloaded data: ").size(), 1u);
  EXPECT_TRUE(log.contains("Preloaded data: 0 communities, 0 channels, 0 roles, 0 dmChannels, 0 users"));
  EXPECT_TRUE(linesWith(log, "Failed to preload").empty());
}

TEST_F(PreloaderTest, FillsEveryHolder) {
  fill();
  // Created after fill(), so lines logged while writing the data don't count.
  korvella::testing::LogCapture log;
  await(Preloader::preloadFrom(db));
  EXPECT_TRUE(nicknameLoads.empty());  // started, not awaited
  EXPECT_EQ(Preloader::communities.size(), 1u);
  EXPECT_EQ(Preloader::channels.size(), 1u);
  EXPECT_EQ(Preloader::roles.size(), 1u);
  EXPECT_EQ(Preloader::dmChannels.size(), 3u);
  EXPECT_EQ(Preloader::users.size(), 1u);
  // Three overwrite rows are grouped by channel into two entries: "10" with two and "orphan" with
  // one. A row isn't dropped because its channel is missing.
  ASSERT_EQ(Preloader::channelOverwrites.size(), 2u);
  ASSERT_TRUE(Preloader::channelOverwrites.find("10"));
  EXPECT_EQ(Preloader::channelOverwrites.find("10")->size(), 2u);
  ASSERT_TRUE(Preloader::channelOverwrites.find("orphan"));
  EXPECT_EQ(Preloader::channelOverwrites.find("orphan")->front().allow, 4u);
  EXPECT_EQ(Preloader::drafts.size(), 2u);
  EXPECT_EQ(Preloader::drafts.at("20").content, "plain");
  EXPECT_EQ(Preloader::drafts.at("rt-20").content, "rich");
  EXPECT_FALSE(Preloader::drafts.count("10"));
  EXPECT_TRUE(log.contains("Preloaded data: 1 communities, 1 channels, 1 roles, 3 dmChannels, 1 users"));

  // The nickname load runs from the event loop, so the loop has to turn before the call can be
  // seen.
  QTest::qWait(20);
  EXPECT_EQ(nicknameLoads, std::vector<std::string>{"21"});
}

TEST_F(PreloaderTest, AFailingReadEmptiesEveryHolderWithOneErrorLine) {
  fill();
  // Stores a gender that the read can't convert. The other tables stay readable, so empty holders
  // afterwards show that one failing read discards the results of all the others too.
  exec("UPDATE users SET gender = 9");
  korvella::testing::LogCapture log;
  // Returns normally: the failure shows up in the log and the empty holders, not as an exception.
  await(Preloader::preloadFrom(db));
  expectAllEmpty();
  const auto errors = linesWith(log, "Failed to preload data: ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("index 9"), std::string::npos) << errors.front();
  EXPECT_TRUE(linesWith(log, "Preloaded data: ").empty());
  // Gives a wrongly started load the time to show up before its absence is checked.
  QTest::qWait(20);
  EXPECT_TRUE(nicknameLoads.empty());
}

TEST_F(PreloaderTest, NoDatabaseTakesTheFailurePath) {
  korvella::testing::LogCapture log;
  // A null database is accepted and reported like a failed read. The leftovers from SetUp must be
  // gone here too.
  await(Preloader::preloadFrom(nullptr));
  expectAllEmpty();
  EXPECT_EQ(linesWith(log, "Failed to preload data: No user database is open").size(), 1u);
}

TEST_F(PreloaderTest, NicknameSourceReadsAndWritesTheCurrentDatabase) {
  // Has to be set before defaults() opens the file, or the database would not land in the
  // temporary folder. The source below is given no database and looks up the current one itself.
  databaseSettings().folder = dir.path();
  auto current = AppDatabase::defaults("45");
  await(current->userRandomNicknameDao().insertName("g", "u1", "A***"));
  auto source = Preloader::randomNicknameSource();
  EXPECT_EQ(source->getCommunityNicknames("g"), (std::map<std::string, std::string>{{"u1", "A***"}}));
  models::RandomNicknames names(source);
  names.loadRandomNicknames("g");
  // u1 has a stored nickname, so the name passed in is ignored. u2 has none: "Bobby" is masked to
  // "B***y", and the line after shows that the result was also written to the table.
  EXPECT_EQ(names.getRandomNickname("g", "u1", "whatever"), "A***");
  EXPECT_EQ(names.getRandomNickname("g", "u2", "Bobby"), "B***y");
  EXPECT_EQ(await(current->userRandomNicknameDao().getCommunityNicknames("g")).at("u2"), "B***y");
  await(current->close());
  // After the close the source throws instead of returning an empty map, which would look like a
  // community without nicknames.
  EXPECT_THROW(source->getCommunityNicknames("g"), SqlError);
}

// The id index made at a look-up must follow every later change of the holder, including a replacement of
// the same size (which may reuse the vector's storage) and records pushed one at a time.
TEST(PreloadedUsersTest, ALookUpFindsTheOnlyRecordOfItsIdAfterEveryChange) {
  auto user = [](std::string id, std::string nickname) {
    models::UserStruct u;
    u.userId = std::move(id);
    u.nickname = std::move(nickname);
    return u;
  };
  // findOnly gives null both for an unknown id and for an id held by two records, so "none" covers
  // either case.
  auto nicknameOf = [](const std::string& id) -> std::string {
    const auto* found = Preloader::users.findOnly(id);
    return found ? found->nickname : "none";
  };
  Preloader::users = {user("1", "Ann"), user("2", "Bob")};
  EXPECT_EQ(nicknameOf("1"), "Ann");
  // Still two records, but "1" moves from position 0 to 1 and "2" is gone. An index kept from the
  // first look-up would return Cy for "1".
  Preloader::users = {user("3", "Cy"), user("1", "Ann B")};
  EXPECT_EQ(nicknameOf("3"), "Cy");
  EXPECT_EQ(nicknameOf("1"), "Ann B");
  EXPECT_EQ(nicknameOf("2"), "none");
  // Adds 36 records one at a time, without a look-up in between, so the next look-up has to catch
  // up with all of them.
  for (int i = 4; i < 40; ++i) Preloader::users.push_back(user(std::to_string(i), "n" + std::to_string(i)));
  EXPECT_EQ(nicknameOf("39"), "n39");
  EXPECT_EQ(nicknameOf("3"), "Cy");
  Preloader::users.push_back(user("3", "Cy again"));  // two records: neither
  EXPECT_EQ(nicknameOf("3"), "none");
  EXPECT_EQ(nicknameOf("4"), "n4");
  // Also leaves the shared holder empty for whatever test runs next.
  Preloader::users.clear();
  EXPECT_EQ(nicknameOf("4"), "none");
}

}  // namespace
}  // namespace korvella::db
