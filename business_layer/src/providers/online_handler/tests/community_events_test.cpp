// Community and membership frames from the fake's socket applied to the real
// community, channel, member and overwrite stores over user 42's database.
#include "business_layer/proto_gen/community.pb.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/online_handler/tests/event_test_support.h"
#include "business_layer/src/quest/quest_utils.h"
#include "quest_system/src/quest_system.h"
#include "data_access_layer/src/database/dao/message_dao.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using testing::Cmd;

using H = testing::HangUp;

// Starts with community 5 (text channel 10, voice channel 11) and community 6 (text channel 20).
// Each channel gets one overwrite and one stored message, so a test can see whether removal
// reaches the stores and the database alike.
class CommunityEventsTest : public testing::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // Quest state is static and outlives a test, so it is cleared both before and after each one.
    quest::QuestSystem::clear();
    auto five = testing::community("5");
    five.claimRole = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    five.exclusiveCode = "EX";
    // The mute test reads and changes this member record through one("5")->member, so it has to
    // exist from the start.
    five.member = models::CommunityUserStruct{};
    five.channels = {testing::channel("5", "10"), testing::channel("5", "11", ChannelType::voice)};
    auto six = testing::community("6");
    six.channels = {testing::channel("6", "20")};
    start({five, six}, {five.channels[0], five.channels[1], six.channels[0]});
    for (const char* id : {"10", "11", "20"}) {
      c.notifier(overwritesProvider(id)).updateOverwrite(testing::overwrite(id, "77", 1, 0));
      // The id is the channel id times 100, so channels 10, 11 and 20 get messages 1000, 1100 and
      // 2000 and no two rows collide.
      models::MessageStruct m(std::stoll(id) * 100, id, "hi", QDateTime::fromSecsSinceEpoch(1'700'000'000));
      korvella::testing::run([m] { return db::currentDatabase().messageDao().insertMessage(m, {}); });
    }
    settle();
  }
  void TearDown() override {
    quest::QuestSystem::clear();
    EventsTest::TearDown();
  }
  const CommunityState& one(const std::string& id) { return c.read(communityProvider({id})); }
};

TEST_F(CommunityEventsTest, SettingsChangeOnlyWhatIsOnTheWire) {
  // A copy, taken before the push, so that the comparison below covers every field of the
  // community and not just the one that changed.
  const auto before = *one("5");
  community::UpdateCommunityMessage m;
  m.set_community_id(5);
  m.set_claim_role(0);
  m.set_exclusive_code("NEW");
  push(Cmd::communityInfoUpdated, m);
  auto expected = before;
  expected.claimRole.reset();
  EXPECT_EQ(*one("5"), expected) << "claimRole 0 clears only it; the exclusive code stays";
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities WHERE community_id = '5' AND claim_role IS NULL"), 1);

  // The guide has to exist before the frame arrives, since the step bits sent below are checked on
  // it.
  QuestUtils::addCommunityGuide("5");
  community::UpdateCommunityMessage owner;
  owner.set_community_id(5);
  owner.set_owner_id(42);
  // An empty name that is set on the wire is applied as a change, unlike a name that is not sent,
  // as in the first message.
  owner.set_name("");
  // 3 is binary 011: bits 0 and 1 mark the first two quests as done and leave the third open.
  owner.set_onboarding_steps(3);
  owner.set_claim_role(1'800'000'000);
  push(Cmd::communityInfoUpdated, owner);
  EXPECT_EQ(one("5")->ownerId, "42");
  EXPECT_EQ(one("5")->name, "");
  EXPECT_EQ(one("5")->claimRole, QDateTime::fromSecsSinceEpoch(1'800'000'000));
  EXPECT_EQ(c.read(communitiesProvider).find("5")->ownerId, "42");
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities WHERE community_id = '5' AND owner_id = '42'"), 1);
  const auto guide = QuestUtils::guideOf("5");
  ASSERT_TRUE(guide);
  EXPECT_TRUE(guide->quests[0] && guide->quests[1] && !guide->quests[2]) << "the step bits reach the guide";

  // The same settings for a community the user has not joined must not create an entry.
  owner.set_community_id(404);
  push(Cmd::communityInfoUpdated, owner);
  EXPECT_FALSE(one("404"));
}

TEST_F(CommunityEventsTest, LeavingOrRemovalOfTheUserTakesTheCommunityWithItsChannelsAndEndsItsCall) {
  for (Cmd command : {Cmd::userLeaveCommunity, Cmd::banMember}) {
    SCOPED_TRACE(int(command));
    // Each pass removes its community, so leaving is tried on 5 and banning on 6.
    const std::string id = command == Cmd::userLeaveCommunity ? "5" : "6";
    const std::string text = id == "5" ? "10" : "20";
    // The user sits in a room of the community about to go, so the hang-up below can be attributed
    // to its removal.
    setCurrentRoom(text);
    hungUp.clear();
    deleted.clear();
    community::JoinCommunityMessage other;
    other.set_community_id(std::stoll(id));
    other.set_user_id(7);
    push(command, other);
    EXPECT_TRUE(one(id)) << "another member's leave changes nothing here";
    EXPECT_TRUE(hungUp.empty());

    auto me = other;
    me.set_user_id(42);
    push(command, me);
    EXPECT_FALSE(c.read(communitiesProvider).find(id));
    EXPECT_FALSE(held(text));
    EXPECT_TRUE(c.read(overwritesProvider(text)).empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM messages WHERE channel_id = ?", {text}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM channel_overwrite_entity WHERE channel_id = ?", {text}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM communities WHERE community_id = ?", {id}), 0);
    EXPECT_EQ(hungUp, (std::vector<H>{{text, LeavingReason::notificationEnd}}));
    // One event stands for the whole community, though community 5 has two channels; its empty
    // channelId sets it apart from the deletion of a single channel.
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].communityId, id);
    EXPECT_EQ(deleted[0].channelId, "");
  }
  // Also covers voice channel 11, which the loop does not look at.
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels"), 0);
}

// Unlike leaving, dissolving drops just the list entry here: both channels and the stored message
// of channel 10 remain, yet a call in one of its rooms still ends.
TEST_F(CommunityEventsTest, ADissolvedCommunityLeavesTheListButKeepsItsChannels) {
  setCurrentRoom("11");
  community::DissolveCommunityMessage m;
  m.set_community_id(5);
  push(Cmd::dissolveCommunityMessage, m);
  EXPECT_FALSE(c.read(communitiesProvider).find("5"));
  EXPECT_TRUE(held("10"));
  EXPECT_TRUE(held("11"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM messages WHERE channel_id = '10'"), 1);
  EXPECT_EQ(hungUp, (std::vector<H>{{"11", LeavingReason::notificationEnd}}));

  // Room 20 belongs to community 6, so a dissolve frame for the unknown 404 must leave the call
  // alone.
  setCurrentRoom("20");
  hungUp.clear();
  m.set_community_id(404);
  push(Cmd::dissolveCommunityMessage, m);
  EXPECT_TRUE(hungUp.empty()) << "a call elsewhere goes on";
}

TEST_F(CommunityEventsTest, AMuteOfTheUserIsKeptInMemoryAndOthersAreIgnored) {
  community::CommunityMemberNotification m;
  m.set_community_id(5);
  m.mutable_communication_disable()->set_forbid_user_id(7);
  m.mutable_communication_disable()->set_disable_expire(1'900'000'000);
  push(Cmd::communityMemberNotification, m);
  EXPECT_FALSE(one("5")->member->communicationDisableExpire);

  m.mutable_communication_disable()->set_forbid_user_id(42);
  // An expiry of 0 is stored as the epoch instant and does not clear the field, in contrast to
  // claimRole, where 0 resets it.
  m.mutable_communication_disable()->set_disable_expire(0);
  push(Cmd::communityMemberNotification, m);
  EXPECT_EQ(one("5")->member->communicationDisableExpire, QDateTime::fromMSecsSinceEpoch(0));
  // The new expiry is visible in the provider but reaches no database row.
  EXPECT_EQ(count("SELECT COUNT(*) FROM community_users WHERE communication_disable_expire IS NOT NULL"), 0);
}

TEST_F(CommunityEventsTest, NicknamesAreStoredAlsoEmptyAndCreateAMissingMember) {
  struct Case {
    int64_t user;
    std::string nickname;
  } cases[] = {{8, "Kay"}, {8, ""}, {9, "new"}};
  // The cases build on each other: user 8 first gets "Kay" and then has it replaced by an empty
  // name, and user 9 appears for the first time in the last one.
  for (const auto& k : cases) {
    community::UpdateCommunityNicknameMessage m;
    m.set_community_id(5);
    m.set_user_id(k.user);
    m.set_nickname(k.nickname);
    push(Cmd::communityNicknameChanaged, m);
    const std::string user = std::to_string(k.user);
    const auto& member = c.read(communityUserProvider({user, "5"}));
    ASSERT_TRUE(member) << user;
    EXPECT_EQ(member->nickname, k.nickname);
    // A NULL nickname would not match this comparison, so the count also proves that an empty name
    // is stored as an empty string.
    EXPECT_EQ(count("SELECT COUNT(*) FROM community_users WHERE user_id = ? AND nickname = ?", {user, k.nickname}), 1);
  }
}

}  // namespace
}  // namespace korvella::bl
