// The channels, roles and overwrites stores over the real database.
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "data_access_layer/src/database/dao/channels_dao.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using models::ChannelType;
using testing::channel;
using testing::overwrite;
using testing::role;

// Exercises the channel, role and overwrite stores together with the database behind them. A test
// seeds the preloaded lists, calls hold so the channel and role stores are built from them and
// stay alive, changes them through the notifiers, and then compares the held values with the
// stored rows. Seeds reach memory and not the tables, so a row found later was written by the
// store or by the test itself. Several changes are written after the call returns, which is why
// settle comes before those counts.
class StoresTest : public testing::CommunityStateTest {
 protected:
  Channels& channels() { return c.notifier(channelsProvider); }
  Roles& roles() { return c.notifier(rolesProvider); }
  Overwrites& overwritesOf(const std::string& id) { return c.notifier(overwritesProvider(id)); }
  void storeMessage(const std::string& channelId, int64_t id) {
    models::MessageStruct m(id, channelId, "hello", QDateTime::currentDateTimeUtc());
    run([&] { return db::currentDatabase().messageDao().insertMessage(m, {{id, "hello"}}); });
  }
  // Screens watch the stores; unwatched they would be released between turns.
  void hold() {
    keepChannels = c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
    keepRoles = c.listen(rolesProvider, [](const RolesMap*, const RolesMap&) {});
  }
  // Kept as members so that the watches last for the whole test and not just for the call to hold.
  provider::Subscription keepChannels, keepRoles;
  int64_t messagesOf(const std::string& channelId) {
    return count("SELECT COUNT(*) FROM messages WHERE channel_id = ?", {channelId});
  }
};

// Link channels are filtered out of the start-up list alone; one that arrives later through
// updateChannels is held like the others. The store for t is opened by the channel store, since
// nothing here has asked for it before the check.
TEST_F(StoresTest, StartUpDropsLinkChannelsAndOpensEveryOverwriteStore) {
  db::Preloader::channels = {channel("c", "t"), channel("c", "l", ChannelType::link), channel("c", "v", ChannelType::voice)};
  db::Preloader::channelOverwrites.add(overwrite("t", "c", 1, 0));
  hold();
  const auto& held = c.read(channelsProvider);
  EXPECT_TRUE(held.contains("t"));
  EXPECT_FALSE(held.contains("l"));
  EXPECT_TRUE(held.contains("v"));
  EXPECT_TRUE(c.exists(overwritesProvider("t")));
  EXPECT_EQ(c.read(overwritesProvider("t")).size(), 1u);

  run([&] { return channels().updateChannels({channel("c", "l2", ChannelType::link)}); });
  EXPECT_TRUE(c.read(channelsProvider).contains("l2"));  // added later, kept
}

// A large account holds no overwrite store for a channel without overwrites; one made later starts from the
// stored overwrites and still merges what comes.
TEST_F(StoresTest, AChannelWithoutOverwritesGetsItsStoreOnlyWhenUsed) {
  db::Preloader::channels = {channel("c", "bare"), channel("c", "kept")};
  db::Preloader::channelOverwrites.add(overwrite("kept", "r", 1, 0));
  hold();
  ASSERT_TRUE(c.read(channelsProvider).contains("bare"));
  EXPECT_TRUE(c.exists(overwritesProvider("kept")));
  EXPECT_FALSE(c.exists(overwritesProvider("bare")));

  run([&] { return channels().updateChannels({channel("c", "bare"), channel("c", "kept")}); });
  EXPECT_FALSE(c.exists(overwritesProvider("bare")));
  EXPECT_EQ(c.read(overwritesProvider("kept")).size(), 1u);  // merging none dropped nothing

  run([&] { return channels().updateChannels({channel("c", "bare", ChannelType::text, {{"r", overwrite("bare", "r", 2, 0)}})}); });
  ASSERT_TRUE(c.read(overwritesProvider("bare")).find("r"));
  EXPECT_EQ(c.read(overwritesProvider("bare")).find("r")->allow, 2u);
  // An update that carries no overwrites says nothing about those already held, so r stays even
  // though the channel record itself is replaced.
  run([&] { return channels().updateChannels({channel("c", "bare")}); });
  EXPECT_EQ(c.read(overwritesProvider("bare")).size(), 1u);
}

// Overwrites are merged by id and not replaced as a set: the second update names c alone, which
// goes from 1 to 4, while r keeps its 2. A caller can't remove an overwrite by leaving it out of a
// channel update.
TEST_F(StoresTest, UpdatingChannelsMergesOverwritesWithoutDroppingAny) {
  hold();
  run([&] {
    return channels().updateChannels({channel("c", "t", ChannelType::text, {{"c", overwrite("t", "c", 1, 0)}, {"r", overwrite("t", "r", 2, 0)}})});
  });
  run([&] { return channels().updateChannels({channel("c", "t", ChannelType::text, {{"c", overwrite("t", "c", 4, 0)}})}); });
  const auto& held = c.read(overwritesProvider("t"));
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held.at("c").allow, 4u);
  EXPECT_EQ(held.at("r").allow, 2u);  // gone on the service, still here
  settle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM channel_overwrite_entity WHERE channel_id = 't'"), 2);
}

TEST_F(StoresTest, UpdatingAChannelWithTheHeldInstanceWritesNothing) {
  hold();
  auto held = channel("c", "t");
  run([&] { return channels().updateChannel(held); });
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels"), 1);
  // Empties the table behind the store's back, so that a later row can only come from a new write.
  // Passing the held pointer again leaves the count at 0, while a copy with the same content
  // brings the row back: the shortcut compares instances, not values.
  run([&] { return db::currentDatabase().sql().execute(db::SqlStatement{"DELETE FROM channels", {}}); });
  run([&] { return channels().updateChannel(held); });  // the same instance
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels"), 0);
  run([&] { return channels().updateChannel(held->copyWith({})); });  // equal but distinct
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels"), 1);
}

TEST_F(StoresTest, DeletingAVoiceChannelKeepsItsMessagesATextChannelLosesThem) {
  db::Preloader::channels = {channel("c", "t"), channel("c", "v", ChannelType::voice)};
  hold();
  storeMessage("t", 1001);
  storeMessage("v", 1002);
  std::vector<std::string> cleaned;
  // Records the ids handed to the cleanup hook. It runs for the text channel t, but neither for
  // the voice channel, whose messages stay, nor for an id the store never held.
  storeLinks().addChannelCleanup([&](const std::string& id) { cleaned.push_back(id); });
  const std::vector<std::string> all{"v", "t", "never-held"};
  for (const auto& id : all) {
    // Gives all three ids a last message and an unread count, so the checks at the end show that
    // both are reset for the kept voice messages and for the unheld id as well.
    LastMessageId::setCompleted(id, 5000);
    SetReadStateArgs read;
    read.readId = 4000;
    read.count = 3;
    c.notifier(readStateProvider(id)).setReadState(read);
  }

  run([&] { return channels().delete_("v"); });
  run([&] { return channels().delete_("t"); });
  run([&] { return channels().delete_("never-held"); });
  settle();

  EXPECT_EQ(c.read(channelsProvider).size(), 0u);
  EXPECT_EQ(messagesOf("v"), 1);
  EXPECT_EQ(messagesOf("t"), 0);
  EXPECT_EQ(cleaned, std::vector<std::string>{"t"});  // loaded messages and pins
  for (const auto& id : all) {
    EXPECT_FALSE(LastMessageId::get(id)) << id;
    EXPECT_FALSE(LastMessageId::isCompleted(id)) << id;
    EXPECT_EQ(c.read(readStateProvider(id)).count, 0) << id;  // the stored read state went with it
  }
}

// Positions count down from the list size minus one, so a, c1, b means 2, 1, 0. That matches the
// seeds, and the table stays empty because nothing is written. The order b, c1, a then swaps the
// two ends: b goes from 0 to 2, a from 2 to 0, and c1 keeps 1 and gets no row.
TEST_F(StoresTest, ReorderingWritesOnlyTheMovedRoles) {
  db::Preloader::roles = {role("c", "a", 0, 2), role("c", "b", 0, 0), role("c", "c1", 0, 1)};
  hold();
  const auto& start = c.read(rolesProvider);
  std::vector<models::RolePtr> order{*start.find("a"), *start.find("c1"), *start.find("b")};
  roles().reorderRoles(order);  // already at 2, 1, 0
  settle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM roles"), 0);

  order = {*start.find("b"), *start.find("c1"), *start.find("a")};
  roles().reorderRoles(order);
  settle();
  const auto& now = c.read(rolesProvider);
  EXPECT_EQ((*now.find("b"))->position, 2);
  EXPECT_EQ((*now.find("c1"))->position, 1);
  EXPECT_EQ((*now.find("a"))->position, 0);
  auto stored = rows("SELECT role_id, position FROM roles ORDER BY role_id");
  ASSERT_EQ(stored.size(), 2u);  // c1 stayed at 1
  EXPECT_EQ(std::get<std::string>(stored[0]["role_id"]), "a");
  EXPECT_EQ(std::get<std::string>(stored[1]["role_id"]), "b");
}

TEST_F(StoresTest, RoleSelectionsAndPushedChanges) {
  db::Preloader::roles = {role("c", "c", 0, 0, models::CommunityRoleType::everyone), role("c", "x", 0, 4),
                          role("c", "y", 0, 4), role("d", "z", 0, 9), role("c", "bot", 0, 1, models::CommunityRoleType::bot)};
  hold();
  const auto& held = c.read(rolesProvider);
  // Sorting sets the everyone role apart, leaves out z of community d and puts the highest
  // position first, which gives x, y and then bot at 1. Choosing by id crosses communities and
  // skips ids that aren't held, so z and x remain. The assignable roles drop both the everyone and
  // the bot role, leaving x and y.
  const auto sorted = RolesSelector::forCommunitySorted(held, "c");
  EXPECT_EQ(sorted.everyone->roleId, "c");
  ASSERT_EQ(sorted.others.size(), 3u);
  EXPECT_EQ(sorted.others[0]->roleId, "x");  // equal positions keep store order
  EXPECT_EQ(sorted.others[1]->roleId, "y");
  EXPECT_EQ(RolesSelector::roles(held, std::vector<std::string>{"z", "gone", "x"}).size(), 2u);
  EXPECT_EQ(RolesSelector::assignableRoles(RolesSelector::forCommunity(held, std::string("c"))).size(), 2u);

  // An update for a role that isn't held is ignored and creates nothing. An empty optional means
  // unchanged, so x keeps its name while its mentionable flag and permissions change.
  roles().updateRole("gone", std::nullopt, true, std::nullopt, std::nullopt);
  roles().updateRole("x", std::nullopt, true, std::nullopt, 8);
  const auto& x = *c.read(rolesProvider).find("x");
  EXPECT_EQ(x->name, "role x");
  EXPECT_TRUE(x->mentionable);
  EXPECT_EQ(x->permissions, 8u);
  EXPECT_FALSE(c.read(rolesProvider).find("gone"));
}

TEST_F(StoresTest, GetRoleResolvesTheEveryoneRolesOfGroupChats) {
  db::Preloader::roles = {role("c", "100000000", 99), role("c", "r", 1)};
  // Stands in for the conversation store. A group chat gets an everyone role made up on request
  // under the channel's own id; a conversation between two people gets none, and neither does an
  // unknown id.
  storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    models::DmChannelStruct dm;
    dm.channelId = id;
    if (id == "group") dm.type = ChannelType::groupChat;
    else if (id == "pair") dm.type = ChannelType::directMessage;
    else return std::nullopt;
    return dm;
  };
  const auto old = getRole("100000000");
  EXPECT_EQ(old->permissions, 0u);  // never the stored one
  EXPECT_EQ(old->type, models::CommunityRoleType::everyone);
  EXPECT_EQ(getRole("r")->permissions, 1u);
  const auto group = getRole("group");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->roleId, "group");
  EXPECT_EQ(group->type, models::CommunityRoleType::everyone);
  EXPECT_FALSE(getRole("pair"));
  EXPECT_FALSE(getRole("nothing"));
}

TEST_F(StoresTest, OverwriteStoreEditsAndForgettingAChannel) {
  db::Preloader::channelOverwrites.add(overwrite("t", "r", 1, 0));
  db::Preloader::channelOverwrites.add(overwrite("u", "r", 1, 0));
  // The rows are stored as well as preloaded, because the checks below count what the deletions
  // leave in the table. Both channels use the overwrite id r, which shows that deleting it goes by
  // channel and id together.
  run([&] { return db::currentDatabase().channelOverwriteDao().insertChannelOverwrites({overwrite("t", "r", 1, 0), overwrite("u", "r", 1, 0)}); });

  std::vector<models::ChannelOverwrites> seen;
  auto sub = c.listen(overwritesProvider("t"), [&](const models::ChannelOverwrites*, const models::ChannelOverwrites& m) { seen.push_back(m); });
  overwritesOf("t").updateOverwrite(overwrite("t", "r", 1, 0));  // equal: nothing
  EXPECT_TRUE(seen.empty());
  overwritesOf("t").updateOverwrite(overwrite("t", "m", 0, 2, true));
  const auto grouped = OverwritesSelector::groupByType(c.read(overwritesProvider("t")));
  EXPECT_EQ(grouped.roles.size(), 1u);
  EXPECT_EQ(grouped.users.size(), 1u);

  overwritesOf("t").deleteOverwrite("r");
  settle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM channel_overwrite_entity WHERE id = 'r'"), 1);  // the other channel's stays
  EXPECT_EQ(c.read(overwritesProvider("u")).size(), 1u);

  // Forgetting the channel clears the store, its rows and its entries in the start-up list.
  // Without the last, the rebuild below would bring the old overwrite back.
  overwritesOf("t").deleteThis();
  settle();
  EXPECT_EQ(c.read(overwritesProvider("t")).size(), 0u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM channel_overwrite_entity WHERE channel_id = 't'"), 0);
  c.invalidate(overwritesProvider("t"));  // rebuilt from the emptied start-up list
  EXPECT_EQ(c.read(overwritesProvider("t")).size(), 0u);
}

// A user's change goes to the service first and enters the store after it is accepted, so a
// refusal has nothing to undo. The same change then succeeds, which shows that the empty store
// came from the refusal.
TEST_F(StoresTest, ARefusedOverwriteChangeKeepsTheStore) {
  fx.answer("ChannelApi.putOverwrite", fake::Answer::fail(1012, "no right"));
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>(
      [&] { return overwritesOf("t").userUpdateOverwrite(overwrite("t", "r", 1, 0)); }));
  EXPECT_EQ(c.read(overwritesProvider("t")).size(), 0u);
  fx.clearScriptedAnswers();
  fx.answer("ChannelApi.putOverwrite", fake::Answer::ok());
  run([&] { return overwritesOf("t").userUpdateOverwrite(overwrite("t", "r", 1, 0)); });
  EXPECT_EQ(c.read(overwritesProvider("t")).size(), 1u);
}

}  // namespace
}  // namespace korvella::bl
