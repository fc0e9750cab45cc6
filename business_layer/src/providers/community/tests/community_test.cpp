// One community: settings saved through the loopback service, channel
// operations on the real stores, and the pure field rules as tables.
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/global/global_selection.h"
#include "data_access_layer/src/database/dao/communities_dao.h"

namespace korvella::bl {
namespace {

using fake::Json;
using korvella::testing::run;
using models::ChannelType;
using models::CommunityStruct;
using testing::channel;
using testing::community;

// channel() returns a pointer to const. The cast is valid because the record was created
// non-const, and nobody else holds it yet. A parentId of "0" means the top level.
models::ChannelPtr positioned(std::string id, ChannelType type, int64_t position, std::string parentId = "0") {
  auto c = std::const_pointer_cast<models::ChannelStruct>(channel("c", std::move(id), type));
  c->position = position;
  c->parentId = std::move(parentId);
  return c;
}

class CommunityTest : public testing::CommunityStateTest {
 protected:
  // The service state is filled first because c0 is moved from in the next statement. Call this
  // before the first read of the joined list, which starts from the preloaded communities. The
  // service is told owner 1 whatever c0 says.
  void open(CommunityStruct c0) {
    fx.state.communities[c0.communityId] = {{"community_id", c0.communityId}, {"name", c0.name}, {"owner_id", "1"}};
    db::Preloader::communities = {std::move(c0)};
    keepJoined = c.listen(communitiesProvider, [](const CommunitiesMap*, const CommunitiesMap&) {});
  }
  // The key is fixed to c, so tests using one() or oneState() have to open a community with that
  // id.
  Community& one() { return c.notifier(communityProvider({"c"})); }
  const CommunityState& oneState() { return c.read(communityProvider({"c"})); }
  // Walks the log backwards to the latest writing request, so reads sent after an update do not
  // hide it. Gives a null value when nothing was written.
  Json lastUpdateBody() {
    const auto log = fx.log();  // each call makes a new copy: iterate one
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->request.method == "POST" || it->request.method == "PUT" || it->request.method == "PATCH")
        return it->request.json();
    return nullptr;
  }
  // Keeps the joined list alive between reads. As a member of the derived fixture it is destroyed
  // before the container in the base, so the subscription ends while its container still exists.
  provider::Subscription keepJoined;
};

TEST_F(CommunityTest, SavedSettingsAreAppliedLocallyAndReachTheJoinedList) {
  // 0x10 is a bit that the private switch must leave alone.
  open(community("c", "1", 0x10));
  run([&] { return one().userUpdateCommunity(Json{{"description", "new words"}, {"name", "Renamed"}}); });
  EXPECT_EQ(oneState()->description, "new words");
  EXPECT_EQ(oneState()->name, "community c");  // the name waits for the service
  // A requested name is recorded as waiting just for communities with flag 0x40, see
  // SettingsRules. This one has 0x10, so the field stays empty.
  EXPECT_FALSE(oneState()->newCommunityName);
  c.flush();
  EXPECT_EQ(c.read(communitiesProvider).find("c")->description, "new words");  // survives a rebuild

  // Switching on adds both low bits, 0x10 | 0x3 = 0x13, and switching off takes both away again,
  // back to 0x10. The request body and the held state must agree each time.
  run([&] { return one().updatePrivate(true); });
  EXPECT_EQ(lastUpdateBody()["flags"], 0x13);
  EXPECT_EQ(oneState()->flags, 0x13);
  run([&] { return one().updatePrivate(false); });
  EXPECT_EQ(lastUpdateBody()["flags"], 0x10);
  EXPECT_EQ(oneState()->flags, 0x10);

  // This save changes the held flags after the service agrees, so a refusal leaves 0x10 with
  // nothing to undo. The toast carries the service's own message.
  fx.answer("CommunityApi.updateCommunity", fake::Answer::fail(1012, "no right"));
  run([&] { return one().updatePrivate(true); });  // ends silently after the toast
  EXPECT_EQ(oneState()->flags, 0x10);
  EXPECT_EQ(toasts, std::vector<QString>{"no right"});
}

TEST_F(CommunityTest, ARefusedGuideSaveRestoresTheSteps) {
  CommunityStruct start = community("c");
  // Differs from the 5 sent below, so a restored value cannot be mistaken for the new one.
  start.onboardingSteps = 2;
  open(start);
  fx.answer("CommunityApi.updateCommunity", fake::Answer::fail(1012, "no right"));
  // Called without run(), so the new value can be checked before the event loop delivers the
  // refusal. The wait below then sees it go back from 5 to 2. Unlike updatePrivate(), this save
  // shows no toast.
  one().updateCommunityGuide(Json{{"onboarding_steps", 5}});
  EXPECT_EQ(oneState()->onboardingSteps, 5);  // applied at once
  ASSERT_TRUE(QTest::qWaitFor([&] { return oneState()->onboardingSteps == 2; }, 10000));
  EXPECT_TRUE(toasts.empty());
}

TEST_F(CommunityTest, SettingsRules) {
  // pending is copied from verified before it gets its waiting name, so the two differ in that
  // field alone.
  CommunityStruct plain = community("c"), verified = community("c", "1", 0x40), pending = verified;
  pending.newCommunityName = "Waiting";
  plain.exclusiveCode = "abc";
  // A changed name goes to newCommunityName if flag 0x40 is set and no name is waiting yet. plain
  // lacks the flag and records nothing, verified records Other, and pending keeps Waiting. The
  // visible name stays as it was.
  EXPECT_FALSE(Community::applyChanges(plain, {{"name", "Other"}}).newCommunityName);
  EXPECT_EQ(Community::applyChanges(verified, {{"name", "Other"}}).newCommunityName, "Other");
  EXPECT_EQ(Community::applyChanges(pending, {{"name", "Other"}}).newCommunityName, "Waiting");
  EXPECT_EQ(Community::applyChanges(verified, {{"name", "Other"}}).name, verified.name);

  EXPECT_FALSE(Community::applyChanges(plain, {{"exclusive_code", nullptr}}).exclusiveCode);  // present, no value
  EXPECT_EQ(Community::applyChanges(plain, {{"icon", "i.png"}}).exclusiveCode, "abc");        // missing: kept
  // The service sends seconds and the record holds a time built from milliseconds: 1700000000
  // becomes 1700000000000. A value of 0 means no time, not the start of 1970.
  EXPECT_EQ(Community::applyChanges(plain, {{"claim_role", 1700000000}}).claimRole,
            QDateTime::fromMSecsSinceEpoch(1700000000000));
  EXPECT_FALSE(Community::applyChanges(plain, {{"claim_role", 0}}).claimRole);
}

TEST_F(CommunityTest, ChannelInfoRules) {
  auto text = std::const_pointer_cast<models::ChannelStruct>(channel("c", "t"));
  // The rows start from 4. Explicit flags win, so 5 stays 5 even beside is_announcement false.
  // Without them is_announcement true adds the lowest bit, 4 | 1 = 5, and with neither key 4 is
  // kept. The last row also shows that the call leaves its input unchanged, or it would see 5.
  text->flags = 4;
  struct Case {
    Json changes;
    int64_t flags;
  } flagCases[] = {
      {{{"is_announcement", false}, {"flags", 5}}, 5},
      {{{"is_announcement", true}}, 5},
      {{{"name", "n"}}, 4},
  };
  for (const auto& k : flagCases) EXPECT_EQ(Community::applyChannelInfo(text, k.changes)->flags, k.flags) << k.changes.dump();

  const auto renamed = Community::applyChannelInfo(text, {{"name", "news"}, {"parent_id", "cat"}});
  EXPECT_EQ(renamed->name, "news");
  EXPECT_EQ(renamed->parentId, "cat");
  EXPECT_EQ(renamed->description, text->description);
  ASSERT_TRUE(Community::applyChannelInfo(text, {{"name", "x"}})->mediaProperties);  // none before: defaults
  EXPECT_EQ(Community::applyChannelInfo(text, {{"name", "x"}})->mediaProperties->bitrate, 64);
  EXPECT_EQ(Community::applyChannelInfo(text, {{"name", "x"}})->mediaProperties->userLimit, 10);

  auto voice = std::const_pointer_cast<models::ChannelStruct>(channel("c", "v", ChannelType::voice));
  // Values other than the defaults 64 and 10, so the check below shows that changing the limit
  // keeps the existing bitrate of 96 and does not fall back to 64.
  voice->mediaProperties = models::MediaProperties{96, 20};
  const auto tuned = Community::applyChannelInfo(voice, {{"user_limit", 5}});
  EXPECT_EQ(tuned->mediaProperties->bitrate, 96);
  EXPECT_EQ(tuned->mediaProperties->userLimit, 5);
}

TEST_F(CommunityTest, MaxChannelPosition) {
  // The result is one above the largest position within the family of the kind, whatever the list
  // order: voice at 0, 3 and 1 gives 4, and the text channel at 9 does not count. No channel of
  // the family gives 0. Negative positions count as 0, so -3 and -1 give 1. For kind 0, text at 2
  // and forum at 6 give 7, while the category at 8 is left out.
  struct Case {
    std::vector<models::ChannelPtr> channels;
    int kind;
    int64_t expected;
  } cases[] = {
      {{positioned("a", ChannelType::voice, 0), positioned("b", ChannelType::voice, 3), positioned("x", ChannelType::text, 9),
        positioned("c1", ChannelType::voice, 1)}, 1, 4},
      {{positioned("x", ChannelType::text, 9)}, 1, 0},
      {{positioned("a", ChannelType::voice, -3), positioned("b", ChannelType::voice, -1)}, 1, 1},
      {{positioned("x", ChannelType::text, 2), positioned("f", ChannelType::forum, 6), positioned("k", ChannelType::category, 8)}, 0, 7},
      {{positioned("k", ChannelType::category, 8)}, 127, 9},
      // A link channel holds a place in the text family, whichever of the family is created.
      {{positioned("x", ChannelType::text, 2), positioned("l", ChannelType::link, 5)}, 0, 6},
      {{positioned("x", ChannelType::text, 2), positioned("l", ChannelType::link, 5)}, 13, 6},
  };
  for (const auto& k : cases) {
    CommunityStruct c0 = community("c");
    c0.channels = k.channels;
    db::Preloader::communities = {c0};
    // A new container for each row, since one that has already read the communities would keep the
    // list of an earlier row.
    provider::Container fresh;
    EXPECT_EQ(fresh.notifier(communityProvider({"c"})).maxChannelPosition(k.kind), k.expected);
  }
  db::Preloader::communities.clear();
  // An unknown community throws and does not return 0, which would look like the first free place.
  EXPECT_THROW(c.notifier(communityProvider({"gone"})).maxChannelPosition(1), CommunityMissingError);
}

TEST_F(CommunityTest, DeletingACategoryLiftsItsChildrenToTheTop) {
  // a and b sit in the category to be deleted. o has another parent and shows that channels
  // elsewhere are left alone.
  db::Preloader::channels = {positioned("cat", ChannelType::category, 0), positioned("a", ChannelType::text, 0, "cat"),
                             positioned("b", ChannelType::voice, 1, "cat"), positioned("o", ChannelType::text, 2, "other")};
  open(community("c"));
  auto keep = c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
  std::vector<std::string> refreshed;
  // Records the ids passed to the link. One deletion removes cat and moves two children, yet the
  // community must be refreshed once, not once per channel.
  storeLinks().updateCommunityChannels = [&](const std::string& id) { refreshed.push_back(id); };
  run([&] { return one().deleteChannel("c", "cat"); });
  settle();
  const auto& held = c.read(channelsProvider);
  EXPECT_FALSE(held.contains("cat"));
  EXPECT_EQ((*held.find("a"))->parentId, "0");
  EXPECT_EQ((*held.find("b"))->parentId, "0");
  EXPECT_EQ((*held.find("o"))->parentId, "other");
  EXPECT_EQ(refreshed, std::vector<std::string>{"c"});
  // The lifted children must also reach the database: a and b are counted, while o keeps its other
  // parent.
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels WHERE parent_id = '0'"), 2);
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

TEST_F(CommunityTest, ACreatedChannelIsAddedAndOnlyMessageChannelsAreSelected) {
  open(community("c"));
  auto keep = c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
  // The selection is global and lives outside the container, so it is emptied here and again at
  // the end. An id found after a call then comes from that call and does not leak into another
  // test.
  selectedCommunityAndChannel().setValue({});
  // Type 1 is a voice channel and type 0 a text channel. Both calls pass the same second argument,
  // so the type alone decides that the first leaves the selection empty.
  const auto voice = run([&] { return one().createChannel(Json{{"name", "talk"}, {"type", 1}}, true); });
  EXPECT_FALSE(selectedCommunityAndChannel().value().channelId);
  const auto text = run([&] { return one().createChannel(Json{{"name", "news"}, {"type", 0}}, true); });
  EXPECT_EQ(selectedCommunityAndChannel().value().channelId, QString::fromStdString(text->channelId));
  EXPECT_EQ(selectedCommunityAndChannel().value().communityId, QStringLiteral("c"));
  EXPECT_TRUE(c.read(channelsProvider).contains(voice->channelId));
  // The community was opened without channels, so 2 is exactly the two created here.
  EXPECT_EQ(oneState()->channels.size(), 2u);
  EXPECT_EQ(c.read(communitiesProvider).find("c")->channels.size(), 2u);  // kept in the joined list
  selectedCommunityAndChannel().setValue({});
}

TEST_F(CommunityTest, BanEndTimes) {
  // open() fills memory and the service state but no table. Without this row the ban would have
  // nothing to update in the database.
  run([&] { return db::currentDatabase().communitiesDao().initCommunities({community("c")}, false); });
  open(community("c"));
  auto& joined = c.notifier(communitiesProvider);
  joined.ban("elsewhere", QDateTime::fromMSecsSinceEpoch(5000));  // not held: nothing
  const QDateTime until = QDateTime::fromMSecsSinceEpoch(1893456000000);
  joined.ban("c", until);
  settle();
  EXPECT_EQ(c.read(communitiesProvider).find("c")->banExpiryTime, until);
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities WHERE ban_expiry_time IS NOT NULL"), 1);
  // No end time lifts the ban: the held value is cleared and the column goes back to NULL, so the
  // count falls from 1 to 0.
  joined.ban("c", std::nullopt);
  settle();
  EXPECT_FALSE(c.read(communitiesProvider).find("c")->banExpiryTime);
  EXPECT_EQ(count("SELECT COUNT(*) FROM communities WHERE ban_expiry_time IS NOT NULL"), 0);
}

}  // namespace
}  // namespace korvella::bl
