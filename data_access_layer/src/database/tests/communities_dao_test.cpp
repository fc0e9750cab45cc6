#include <gtest/gtest.h>
#include <QtCore/QTimeZone>

#include "data_access_layer/src/database/dao/communities_dao.h"
#include "data_access_layer/src/database/dao/community_users_dao.h"
#include "data_access_layer/src/database/tests/dao_test_fixture.h"

namespace korvella::db {
namespace {

using models::CommunityStruct;
using testing::await;
using testing::secondsAt;

class CommunitiesDaoTest : public testing::DaoTest {
 protected:
  CommunitiesDao& dao = db.communitiesDao();
};

CommunityStruct communitiesTestFull(const std::string& id) {
  CommunityStruct c;
  c.communityId = id;
  c.description = "d";
  c.icon = "i";
  c.name = "n" + id;
  c.ownerId = "7";
  c.bannerImage = "b";
  c.memberCount = 12;
  c.welcomeChannel = "55";
  c.sendRandomWelcomeMsg = false;
  c.invitePause = secondsAt(1'700'000'001);
  c.flags = 3;
  c.exclusiveCode = "X";
  c.onboardingSteps = 2;
  c.claimRole = secondsAt(1'700'000'002);
  c.joinedAt = secondsAt(1'700'000'003);
  c.banExpiryTime = secondsAt(1'700'000'004);
  return c;
}

models::ChannelPtr communitiesTestChannel(const std::string& id, const std::string& communityId,
                                          std::vector<models::ChannelOverwrite> overwrites = {}) {
  auto ch = std::make_shared<models::ChannelStruct>();
  ch->channelId = id;
  ch->communityId = communityId;
  ch->type = models::ChannelType::text;
  for (auto& o : overwrites) ch->overwrites.insertOrAssign(o.id, o);
  return ch;
}

models::RolePtr communitiesTestRole(const std::string& id, const std::string& communityId) {
  auto r = std::make_shared<models::RoleStruct>();
  r->roleId = id;
  r->communityId = communityId;
  r->name = "role";
  return r;
}

TEST_F(CommunitiesDaoTest, RecordsSurviveARowRoundTrip) {
  CommunityStruct nulls;
  nulls.communityId = "2";
  nulls.description = "";
  nulls.icon = "";
  nulls.name = "";
  nulls.ownerId = "7";
  CommunityStruct fraction = communitiesTestFull("3");
  fraction.invitePause = secondsAt(1'700'000'001, 999);
  fraction.channels = {communitiesTestChannel("30", "3")};
  fraction.privateRoles = std::vector<models::RolePtr>{communitiesTestRole("r", "3")};
  fraction.member = models::CommunityUserStruct{};
  fraction.newCommunityName = "new";
  fraction.guestVisibleChannels = std::vector<std::string>{"30"};

  for (const CommunityStruct& c : {communitiesTestFull("1"), nulls, fraction}) {
    SCOPED_TRACE(c.communityId);
    await(dao.insertCommunity(c));
    const CommunityStruct back = CommunityEntityX::toCommunity(
        CommunityEntity::fromRow(one("SELECT * FROM communities WHERE community_id = ?", {c.communityId})));
    CommunityStruct expected = c;
    expected.flags = c.flags.value_or(0);
    expected.channels.clear();
    expected.privateRoles.reset();
    expected.member.reset();
    expected.newCommunityName.reset();
    expected.guestVisibleChannels.reset();
    if (c.invitePause) expected.invitePause = secondsAt(c.invitePause->toSecsSinceEpoch());
    EXPECT_EQ(back, expected);
    if (back.invitePause) {
      EXPECT_EQ(back.invitePause->timeZone(), QTimeZone::systemTimeZone());
    }
  }
  const Row nullRow =
      one("SELECT flags, send_random_welcome_msg, member_count FROM communities WHERE community_id = '2'");
  EXPECT_EQ(std::get<int64_t>(nullRow["flags"]), 0);
  EXPECT_EQ(std::get<int64_t>(nullRow["send_random_welcome_msg"]), 1);
  EXPECT_TRUE(isNull(nullRow["member_count"]));
  EXPECT_EQ(count("channels"), 0);  // insertCommunity writes the community row only
  EXPECT_EQ(await(dao.getCommunities()).size(), 3u);
}

TEST_F(CommunitiesDaoTest, UpsertReplacesStoredValuesWithNulls) {
  await(dao.insertCommunity(communitiesTestFull("1")));
  CommunityStruct cleared = communitiesTestFull("1");
  cleared.memberCount.reset();
  cleared.banExpiryTime.reset();
  cleared.exclusiveCode.reset();
  await(dao.insertCommunity(cleared));
  const Row row = one("SELECT member_count, ban_expiry_time, exclusive_code, welcome_channel FROM communities");
  EXPECT_TRUE(isNull(row["member_count"]));
  EXPECT_TRUE(isNull(row["ban_expiry_time"]));
  EXPECT_TRUE(isNull(row["exclusive_code"]));
  EXPECT_EQ(std::get<std::string>(row["welcome_channel"]), "55");
}

TEST_F(CommunitiesDaoTest, InitCommunitiesReplacesOrMerges) {
  models::ChannelOverwrite ow{1, 2, false, "r1", "10"};
  CommunityStruct a = communitiesTestFull("1");
  a.channels = {communitiesTestChannel("10", "1", {ow}), communitiesTestChannel("11", "1")};
  a.privateRoles = std::vector<models::RolePtr>{communitiesTestRole("r1", "1")};
  CommunityStruct b = communitiesTestFull("2");
  b.channels = {communitiesTestChannel("20", "2")};
  await(dao.initCommunities({a, b}, true));
  EXPECT_EQ(count("communities"), 2);
  EXPECT_EQ(count("channels"), 3);
  EXPECT_EQ(count("roles"), 1);
  EXPECT_EQ(count("channel_overwrite_entity"), 1);

  // One element, not cleared: everything else stays.
  CommunityStruct a2 = communitiesTestFull("1");
  a2.name = "renamed";
  a2.channels = {communitiesTestChannel("12", "1")};
  await(dao.initCommunities({a2}, false));
  EXPECT_EQ(count("communities"), 2);
  EXPECT_EQ(count("channels"), 4);
  EXPECT_EQ(count("roles"), 1);
  EXPECT_EQ(count("channel_overwrite_entity"), 1);
  EXPECT_EQ(std::get<std::string>(one("SELECT name FROM communities WHERE community_id = '1'")["name"]), "renamed");

  // A failing statement leaves all four tables as they were.
  CommunityStruct broken = communitiesTestFull("3");
  auto badChannel = std::make_shared<models::ChannelStruct>();
  badChannel->channelId = "bad";
  badChannel->communityId = "3";
  broken.channels = {badChannel};
  exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON channels WHEN NEW.channel_id = 'bad' BEGIN SELECT RAISE(ABORT, 'no'); "
      "END");
  EXPECT_THROW(await(dao.initCommunities({broken}, true)), SqlError);
  EXPECT_EQ(count("communities"), 2);
  EXPECT_EQ(count("channels"), 4);

  dao.deleteCommunity("1");
  drain();
  EXPECT_EQ(count("communities"), 1);
  EXPECT_EQ(count("channels"), 4);

  await(dao.initCommunities({}, true));
  for (const char* t : {"communities", "channels", "roles", "channel_overwrite_entity"}) EXPECT_EQ(count(t), 0) << t;
}

TEST_F(CommunitiesDaoTest, MemberRecordsRoundTripPerPair) {
  auto& members = db.communityUsersDao();
  models::CommunityUserStruct full;
  full.nickname = "nick";
  full.roles = std::vector<std::string>{"r1", "r2"};
  full.communicationDisableExpire = secondsAt(1'700'000'000, 500);
  models::CommunityUserStruct emptyRoles;
  emptyRoles.roles = std::vector<std::string>{};
  models::CommunityUserStruct none;

  int n = 0;
  for (const auto& m : {full, emptyRoles, none}) {
    const std::string community = "c" + std::to_string(n++);
    await(members.insertCommunityUser(m, "u", community));
    const auto entity = CommunityUsersEntity::fromRow(
        one("SELECT * FROM community_users WHERE user_id = 'u' AND community_id = ?", {community}));
    EXPECT_EQ(entity.userId, "u");
    models::CommunityUserStruct expected = m;
    if (m.communicationDisableExpire) expected.communicationDisableExpire = secondsAt(1'700'000'000);
    EXPECT_EQ(CommunityUsersEntityX::toCommunityUsers(entity), expected);
    EXPECT_EQ(await(members.getCommunityUser("u", community)), expected);
  }
  EXPECT_EQ(std::get<std::string>(one("SELECT roles FROM community_users WHERE community_id = 'c1'")["roles"]), "[]");
  EXPECT_TRUE(isNull(one("SELECT roles FROM community_users WHERE community_id = 'c2'")["roles"]));

  await(members.insertCommunityUser(none, "u", "c0"));  // nulls clear the stored record
  EXPECT_EQ(await(members.getCommunityUser("u", "c0")), none);
  EXPECT_FALSE(await(members.getCommunityUser("u", "other")));
  members.deleteCommunityUser("u", "c0");
  drain();
  EXPECT_FALSE(await(members.getCommunityUser("u", "c0")));
  EXPECT_TRUE(await(members.getCommunityUser("u", "c1")));
}

}  // namespace
}  // namespace korvella::db
