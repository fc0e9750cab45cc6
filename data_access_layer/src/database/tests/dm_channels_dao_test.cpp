#include <gtest/gtest.h>

#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/tests/dao_test_fixture.h"

namespace korvella::db {
namespace {

using models::DmChannelStruct;
using testing::await;
using testing::secondsAt;

class DmChannelsDaoTest : public testing::DaoTest {
 protected:
  DmChannelsDao& dao = db.dmChannelsDao();
  DmChannelStruct readBack(const std::string& id) {
    return dmChannelFromRow(one("SELECT * FROM dm_channels WHERE channel_id = ?", {id}));
  }
};

DmChannelStruct dmTestFull(const std::string& id) {
  DmChannelStruct d;
  d.channelId = id;
  d.recipient = "77";
  d.type = models::ChannelType::groupChat;
  d.dmMuteMessage = 1;
  d.flags = 5;
  d.clearHistoryMessageId = INT64_MAX;
  d.icon = "i";
  d.name = "group";
  d.ownerId = "77";
  d.avatarMembers = std::vector<std::string>{"1", "2"};
  d.closeInvite = false;
  d.hide = true;
  d.isAnonymous = true;
  models::SecurityInfo s;
  s.channelId = id;
  s.fromUserId = "1";
  s.toUserId = "2";
  s.status = models::SecurityStatus::normal;
  s.fromPublicKey = "pk";
  s.destructDuration = std::chrono::seconds(30);
  d.security = s;
  d.inviteMode = models::InviteMode::ownerConfirm;
  d.hostOnlyShare = true;
  d.preemptiveDisabled = true;
  d.adminIds = std::vector<std::string>{"3"};
  d.banExpiryTime = secondsAt(1'700'000'000);
  d.lastUpdateTime = secondsAt(1'700'000'500);
  return d;
}

TEST_F(DmChannelsDaoTest, RecordsSurviveARowRoundTrip) {
  DmChannelStruct plain;
  plain.channelId = "2";
  plain.recipient = "8";
  DmChannelStruct emptyLists = dmTestFull("3");
  emptyLists.avatarMembers = std::vector<std::string>{};
  emptyLists.adminIds = std::vector<std::string>{};
  emptyLists.security.reset();
  emptyLists.lastUpdateTime = secondsAt(1'700'000'500, 900);
  DmChannelStruct unstored = dmTestFull("4");
  unstored.groupCount = 5;
  unstored.groupJoined = true;
  unstored.groupApplied = true;
  unstored.applyCount = 3;

  for (const DmChannelStruct& d : {dmTestFull("1"), plain, emptyLists, unstored}) {
    SCOPED_TRACE(d.channelId);
    await(dao.insertChannel(d));
    DmChannelStruct expected = d;
    expected.groupCount.reset();
    expected.groupJoined.reset();
    expected.groupApplied.reset();
    expected.applyCount = 0;
    if (expected.lastUpdateTime) expected.lastUpdateTime = secondsAt(expected.lastUpdateTime->toSecsSinceEpoch());
    EXPECT_EQ(readBack(d.channelId), expected);
  }
  const Row row = one("SELECT * FROM dm_channels WHERE channel_id = '1'");
  EXPECT_EQ(std::get<int64_t>(row["private"]), 1);
  EXPECT_EQ(std::get<int64_t>(row["type"]), 4);
  EXPECT_EQ(std::get<int64_t>(row["invite_mode"]), 2);
  EXPECT_EQ(std::get<std::string>(row["clear_history_message_id"]), "9223372036854775807");
  EXPECT_EQ(std::get<std::string>(row["members"]), "[\"1\",\"2\"]");
  EXPECT_EQ(std::get<std::string>(one("SELECT members FROM dm_channels WHERE channel_id = '3'")["members"]), "[]");
  EXPECT_TRUE(isNull(one("SELECT members FROM dm_channels WHERE channel_id = '2'")["members"]));
  EXPECT_EQ(await(dao.getChannels()).size(), 4u);
}

TEST_F(DmChannelsDaoTest, UpsertKeepsGroupColumnsAndClearsNulls) {
  await(dao.insertChannel(dmTestFull("1")));
  exec("UPDATE dm_channels SET group_count = 3, group_joined = 1");
  DmChannelStruct next = dmTestFull("1");
  next.groupCount = 9;
  next.security.reset();
  next.name = "renamed";
  await(dao.insertChannel(next));
  EXPECT_EQ(count("dm_channels"), 1);
  const DmChannelStruct back = readBack("1");
  EXPECT_EQ(back.groupCount, 3);
  EXPECT_EQ(back.groupJoined, true);
  EXPECT_FALSE(back.security);
  EXPECT_EQ(back.name, "renamed");
}

TEST_F(DmChannelsDaoTest, PatchWritesOnlyPresentSlots) {
  await(dao.insertChannel(dmTestFull("1")));
  DmChannelsCompanion patch;
  patch.lastUpdateTime = secondsAt(1'800'000'000);
  await(dao.patch("1", patch));
  await(dao.patch("missing", patch));
  DmChannelStruct expected = dmTestFull("1");
  expected.lastUpdateTime = secondsAt(1'800'000'000);
  EXPECT_EQ(readBack("1"), expected);
  EXPECT_EQ(count("dm_channels"), 1);
  dao.deleteChannel("1");
  EXPECT_TRUE(await(dao.getChannels()).empty());
}

TEST_F(DmChannelsDaoTest, LenientStoredForms) {
  const char* insert = "INSERT INTO dm_channels (channel_id, type, invite_mode, members, security) VALUES (?, 3, ?, ?, ?)";
  exec(insert, {std::string("a"), int64_t(7), std::string("[{\"user_id\": \"5\"}, {\"user_id\": \"6\"}]"), std::string("")});
  exec(insert, {std::string("b"), int64_t(1), std::string(""), std::string("{\"channel_id\": 5}")});
  exec(insert, {std::string("c"), int64_t(0), std::string("{}"), std::string("not json")});
  exec(insert, {std::string("d"), int64_t(0), std::string("[\"5\", {\"user_id\": \"6\"}]"), std::string("")});
  const DmChannelStruct a = readBack("a");
  EXPECT_EQ(a.inviteMode, models::InviteMode::unknown);
  EXPECT_EQ(a.avatarMembers, (std::vector<std::string>{"5", "6"}));
  EXPECT_FALSE(a.security);
  EXPECT_EQ(readBack("b").avatarMembers, std::vector<std::string>{});
  EXPECT_FALSE(readBack("b").security);
  EXPECT_EQ(readBack("c").avatarMembers, std::vector<std::string>{});
  EXPECT_FALSE(readBack("c").security);
  EXPECT_EQ(readBack("d").avatarMembers, std::vector<std::string>{});  // ids and users mixed: neither form
  exec("UPDATE dm_channels SET admin_ids = '{\"a\": 1}' WHERE channel_id = 'c'");
  EXPECT_THROW(await(dao.getChannels()), SqlError);
}

TEST_F(DmChannelsDaoTest, DraftsAreStampedAndReplaced) {
  auto& drafts = db.draftDao();
  clock.now->store(1'700'000'000'250);
  await(drafts.upsert("10", "hello", std::string("{\"x\":1}")));
  const Row row = one("SELECT * FROM drafts WHERE key = '10'");
  EXPECT_EQ(std::get<int64_t>(row["update_at"]), 1'700'000'000);
  EXPECT_EQ(Draft::fromRow(row), (Draft{"10", "hello", std::string("{\"x\":1}"), secondsAt(1'700'000'000)}));

  clock.now->store(1'700'000'100'000);
  await(drafts.upsert("10", "second", std::nullopt));
  await(drafts.upsert("rt-10", "rich", std::nullopt));
  EXPECT_EQ(count("drafts"), 2);
  EXPECT_EQ(await(drafts.getDraft("10")), (Draft{"10", "second", std::nullopt, secondsAt(1'700'000'100)}));
  EXPECT_FALSE(await(drafts.getDraft("11")));
  EXPECT_EQ(await(drafts.getDraftsByKeys({"rt-10", "11"})).size(), 1u);
  EXPECT_TRUE(await(drafts.getDraftsByKeys({})).empty());
  await(drafts.remove("11"));
  await(drafts.remove("10"));
  EXPECT_FALSE(await(drafts.getDraft("10")));

  const Draft bare{"k", "c", std::nullopt, std::nullopt};
  EXPECT_FALSE(bare.toCompanion().toValues().has("extra"));
  EXPECT_EQ(bare.toJson().dump(), "{\"key\":\"k\",\"content\":\"c\",\"extra\":null,\"updateAt\":null}");
  DraftsCompanion noContent;
  noContent.key = std::string("k");
  EXPECT_THROW(insertStatement(tables::drafts(), noContent.toValues()), MissingFieldError);
}

}  // namespace
}  // namespace korvella::db
