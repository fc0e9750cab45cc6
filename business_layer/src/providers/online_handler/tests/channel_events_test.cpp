// Channel frames from the fake's socket applied to the real community,
// channel, overwrite and conversation stores over user 42's database.
#include "business_layer/proto_gen/channel.pb.h"
#include "business_layer/proto_gen/role.pb.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/online_handler/tests/event_test_support.h"
#include "data_access_layer/src/database/dao/message_dao.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using testing::channel;
using testing::Cmd;
using testing::community;

// Builds a channel with a parent, and with a description and link derived from its id, so a test
// can tell whether an update left them untouched. The const is cast away to fill in the fields
// before the channel is handed to the stores.
models::ChannelPtr positioned(std::string id, ChannelType type, std::string parentId = "0") {
  auto ch = std::const_pointer_cast<models::ChannelStruct>(channel("5", std::move(id), type));
  ch->parentId = std::move(parentId);
  ch->description = "about " + ch->channelId;
  ch->link = "https://x.test/" + ch->channelId;
  return ch;
}

// Community 5 holds category 1 with text channel 10 and voice channel 11 inside it, and text
// channel 12 at the top level, where the parent is "0".
class ChannelEventsTest : public testing::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    start({community("5")}, {positioned("1", ChannelType::category), positioned("10", ChannelType::text, "1"),
                             positioned("11", ChannelType::voice, "1"), positioned("12", ChannelType::text)});
  }
  // Leaves parent and link unset, so tests can see what their absence turns into.
  channel::AddChannelMessage created(int64_t id, int type) {
    channel::AddChannelMessage m;
    m.set_community_id(5);
    m.set_channel_id(id);
    m.set_name("new");
    m.set_type(type);
    m.set_position(3);
    return m;
  }
  // Message ids are the channel id times 100 plus the index: the third message of channel 10 is
  // 1003 and the first of channel 11 is 1101. They stay distinct between channels while n is below
  // 100.
  void storeMessages(const std::string& channelId, int n) {
    for (int i = 1; i <= n; ++i) {
      models::MessageStruct m(int64_t(std::stoll(channelId)) * 100 + i, channelId, "hi",
                              QDateTime::fromSecsSinceEpoch(1'700'000'000 + i));
      korvella::testing::run([m] { return db::currentDatabase().messageDao().insertMessage(m, {}); });
    }
  }
  int64_t messageRows(const std::string& channelId) {
    return count("SELECT COUNT(*) FROM messages WHERE channel_id = ?", {channelId});
  }
};

TEST_F(ChannelEventsTest, CreatedChannelsOfCommunityKindsAreAddedWithTheirOverwrites) {
  const auto listBefore = c.read(communityProvider({"5"}))->channels;
  // The ids become 24 and 119, so the checks below look for exactly these two.
  for (int ignored : {4, 99}) push(Cmd::addChannelMessage, created(20 + ignored, ignored));
  EXPECT_FALSE(held("24"));
  EXPECT_FALSE(held("119"));
  EXPECT_EQ(c.read(communityProvider({"5"}))->channels, listBefore);
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels"), 0) << "a group chat or an unknown kind changes no store";

  auto m = created(30, 0);
  // Sends two overwrites for relation 77, allowing 1 and then 7; a single entry with 7 must
  // remain.
  for (int64_t allow : {int64_t(1), int64_t(7)}) {
    auto* o = m.add_overwrites();
    o->set_relation_id(77);
    o->set_allow(allow);
  }
  push(Cmd::addChannelMessage, m);
  const auto ch = held("30");
  ASSERT_TRUE(ch);
  EXPECT_EQ(ch->type, ChannelType::text);
  EXPECT_EQ(ch->parentId, "0");
  EXPECT_EQ(ch->position, 3);
  EXPECT_FALSE(ch->link) << "no link on the wire is no link, not empty text";
  ASSERT_EQ(ch->overwrites.size(), 1u);
  EXPECT_EQ(ch->overwrites.find("77")->allow, 7u) << "the later overwrite of one relation wins";
  EXPECT_EQ(c.read(overwritesProvider("30")).find("77")->allow, 7u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels WHERE channel_id = '30'"), 1);
  // The community's own list must have gained the channel as well, not just the channel and
  // overwrite stores.
  const auto& list = c.read(communityProvider({"5"}))->channels;
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const auto& x) { return x->channelId == "30"; }));
}

// Field presence decides what changes: the empty name is set, so it replaces the old one, while
// description, parent and link are unset and stay.
TEST_F(ChannelEventsTest, AnUpdateAppliesOnlyThePresentFields) {
  channel::UpdateChannelMessage m;
  m.set_channel_id(10);
  m.set_name("");
  m.set_flags(2);
  push(Cmd::updateChannelMessage, m);
  EXPECT_EQ(held("10")->name, "") << "present and empty sets empty";
  EXPECT_EQ(held("10")->flags, 2);
  EXPECT_EQ(held("10")->description, "about 10");
  EXPECT_EQ(held("10")->parentId, "1");
  EXPECT_EQ(held("10")->link, "https://x.test/10");

  // Position, icon and command info are not applied by this event. The pointer still changes
  // because the channel is stored again, so the fields are compared one by one with the older
  // copy.
  const auto before = held("12");
  channel::UpdateChannelMessage only;
  only.set_channel_id(12);
  only.set_position(9);
  only.set_icon("i.png");
  only.add_command_info()->set_command_id(1);
  push(Cmd::updateChannelMessage, only);
  EXPECT_NE(held("12"), before) << "stored again";
  EXPECT_EQ(held("12")->name, before->name);
  EXPECT_EQ(held("12")->position, before->position);
  EXPECT_EQ(held("12")->parentId, before->parentId);

  // An update never creates a channel: the same frame with an unknown id leaves nothing behind.
  only.set_channel_id(404);
  push(Cmd::updateChannelMessage, only);
  EXPECT_FALSE(held("404"));
}

TEST_F(ChannelEventsTest, DeletionsLiftChildrenDropMessagesOfTextChannelsAndAlwaysFireTheEvents) {
  storeMessages("10", 3);
  storeMessages("11", 2);
  storeMessages("12", 1);
  auto deleteChannel = [&](int64_t id) {
    channel::DelChannelMessage m;
    m.set_community_id(5);
    m.set_channel_id(id);
    push(Cmd::channelDeleted, m);
  };
  // Deleting category 1 moves 10 and 11 to the top level. The row count is 2 and not 3 because
  // channel 12, also at the top level, was never written to the database.
  deleteChannel(1);
  EXPECT_FALSE(held("1"));
  EXPECT_EQ(held("10")->parentId, "0");
  EXPECT_EQ(held("11")->parentId, "0");
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels WHERE parent_id = '0'"), 2) << "the lifted children are stored";

  deleteChannel(10);
  deleteChannel(11);
  EXPECT_FALSE(held("10"));
  EXPECT_FALSE(held("11"));
  EXPECT_EQ(messageRows("10"), 0) << "a text channel's messages go";
  EXPECT_EQ(messageRows("11"), 2) << "a voice channel has none to delete";
  EXPECT_EQ(messageRows("12"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM channels WHERE channel_id IN ('1', '10', '11')"), 0);

  // An id nobody holds still ends a call in it and loses its per-channel keys.
  korvella::testing::run([] { return LastMessageId::set("404", 900, {.force = true}); });
  // Gives the unheld channel a last message id and an unread count, so the checks after the
  // deletion prove that both were removed.
  c.notifier(readStateProvider("404")).increaseCount({.count = 2, .firstUnreadId = 5, .force = true});
  deleteChannel(404);
  EXPECT_EQ(LastMessageId::get("404"), std::nullopt);
  EXPECT_EQ(c.read(readStateProvider("404")).count, 0);

  using H = testing::HangUp;
  // The recorders are not cleared in this test, so they hold all four deletions in order. The
  // reason is hangUp, where bans use notificationEnd.
  EXPECT_EQ(hungUp, (std::vector<H>{{"1", LeavingReason::hangUp},
                                    {"10", LeavingReason::hangUp},
                                    {"11", LeavingReason::hangUp},
                                    {"404", LeavingReason::hangUp}}));
  ASSERT_EQ(deleted.size(), 4u);
  EXPECT_EQ(deleted.back().channelId, "404");
  EXPECT_EQ(deleted.back().communityId, "5");
  EXPECT_FALSE(deleted.back().byUser);
}

TEST_F(ChannelEventsTest, ADeletedGroupChatLeavesOnlyTheConversationList) {
  models::DmChannelStruct group;
  group.channelId = "70";
  group.type = ChannelType::groupChat;
  c.notifier(dmsProvider).add(group);
  settle();
  // Cleared after the set-up has settled, so a request found in the log later can only come from
  // the deletion frame.
  fx.clearLog();
  std::vector<GlobalEventGroupChatOperate> operations;
  auto sub = GlobalEvents::instance().listen<GlobalEventGroupChatOperate>(
      [&](const GlobalEventGroupChatOperate& e) { operations.push_back(e); });
  // Kept for a pointer comparison: an unchanged pointer shows that the community was not replaced,
  // although the frame names community 5.
  const auto communityBefore = c.read(communityProvider({"5"}));

  channel::DelChannelMessage m;
  m.set_community_id(5);
  m.set_channel_id(70);
  push(Cmd::channelDeleted, m);
  // The listener writes to a local vector, so it is cancelled before an ASSERT can leave the
  // function early.
  sub.cancel();
  EXPECT_FALSE(c.read(dmProvider("70")));
  EXPECT_TRUE(fx.log().empty()) << "nothing is asked of the service";
  EXPECT_EQ(c.read(communityProvider({"5"})), communityBefore);
  EXPECT_TRUE(deleted.empty());
  EXPECT_EQ(hungUp, (std::vector<testing::HangUp>{{"70", LeavingReason::hangUp}}));
  // The removal is announced once, as the signed-in user 42 quitting the group.
  ASSERT_EQ(operations.size(), 1u);
  EXPECT_EQ(operations[0].operation, GroupChatOperateType::quit);
  EXPECT_EQ(operations[0].userId, "42");
}

// Channel 12 moves from the top level into category 1, and channel 10 moves out of it because its
// item has no parent. In an update frame a missing parent would leave the old one in place.
TEST_F(ChannelEventsTest, PositionItemsMoveHeldChannelsAndAMissingParentIsTheTopLevel) {
  channel::ChannelPositionMessage m;
  auto* a = m.add_items();
  a->set_channel_id(12);
  a->set_position(4);
  a->set_parent_id(1);
  auto* b = m.add_items();
  b->set_channel_id(10);
  b->set_position(2);
  // An item for a channel nobody holds is skipped and creates nothing.
  m.add_items()->set_channel_id(404);
  push(Cmd::channelPositionChanged, m);
  EXPECT_EQ(held("12")->parentId, "1");
  EXPECT_EQ(held("12")->position, 4);
  EXPECT_EQ(held("10")->parentId, "0");
  EXPECT_EQ(held("10")->position, 2);
  EXPECT_EQ(held("10")->name, "channel 10");
  EXPECT_FALSE(held("404"));
}

// Every overwrite here is for a user, so the one for 42 counts towards the signed-in user's own
// permissions.
TEST_F(ChannelEventsTest, OverwriteEventsWriteOnlyRealChangesAndKeepBit63) {
  auto overwrite = [](int64_t relation, int64_t allow, bool deleted = false) {
    role::ChannelOverwrite m;
    m.set_channel_id(12);
    m.set_relation_id(relation);
    m.set_is_user(true);
    m.set_allow(allow);
    if (deleted) m.set_is_deleted(true);
    return m;
  };
  // Counts store notifications, which shows whether a frame wrote anything even when the resulting
  // values are equal.
  auto notifications = 0;
  keep.push_back(c.listen(overwritesProvider("12"), [&](const models::ChannelOverwrites*,
                                                        const models::ChannelOverwrites&) { ++notifications; }));
  push(Cmd::channelOverwriteChanged, overwrite(9, 0, true));
  EXPECT_EQ(notifications, 0) << "deleting an overwrite nobody holds changes nothing";

  // Bits 63 and 10 are set. As a signed wire value this is negative, so the conversion to the
  // store's unsigned type must keep every bit.
  const int64_t withTop = int64_t(0x8000000000000400ull);
  push(Cmd::channelOverwriteChanged, overwrite(42, withTop));
  ASSERT_TRUE(c.read(overwritesProvider("12")).find("42"));
  EXPECT_EQ(c.read(overwritesProvider("12")).find("42")->allow, 0x8000000000000400ull);
  EXPECT_EQ(count("SELECT COUNT(*) FROM channel_overwrite_entity WHERE channel_id = '12'"), 1);
  const uint64_t effective = PermissionCalculator::computeChannelPermission("12");
  // Masked before comparing, because the effective permissions may contain further bits from
  // elsewhere.
  EXPECT_EQ(effective & 0x8000000000000400ull, 0x8000000000000400ull) << "bit 63 and the bits below it arrive intact";

  const int seen = notifications;
  push(Cmd::channelOverwriteChanged, overwrite(42, withTop));
  EXPECT_EQ(notifications, seen) << "an identical overwrite writes nothing";

  // The allow value of 0 does not matter here: the deletion flag removes both the held entry and
  // its row.
  push(Cmd::channelOverwriteChanged, overwrite(42, 0, true));
  EXPECT_FALSE(c.read(overwritesProvider("12")).find("42"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM channel_overwrite_entity WHERE channel_id = '12'"), 0);
}

}  // namespace
}  // namespace korvella::bl
