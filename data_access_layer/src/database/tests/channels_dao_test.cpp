/*
 * Checks how channels, permission overwrites and roles are stored and read back through their
 * DAOs. Values are written through a DAO, then read both as raw cells, which pins the stored
 * format, and as models, which pins the conversion. Raw SQL puts in values the models would not
 * produce, to show which ones fall back to a default and which ones throw. Deletes are queued
 * without being awaited, so a later awaited read or a drain has to follow before their effect is
 * checked.
 */
#include <gtest/gtest.h>

#include "data_access_layer/src/database/dao/channels_dao.h"
#include "data_access_layer/src/database/tests/dao_test_fixture.h"

namespace korvella::db {
namespace {

using testing::await;
using testing::secondsAt;

class ChannelsDaoTest : public testing::DaoTest {};

// Fills the optional fields as well, so that a plain round trip covers them. `edit` runs last and
// can therefore override or reset any of these values.
models::ChannelPtr channelsTestChannel(const std::string& id, std::function<void(models::ChannelStruct&)> edit = {}) {
  auto c = std::make_shared<models::ChannelStruct>();
  c->channelId = id;
  c->communityId = "1";
  c->name = "general";
  c->type = models::ChannelType::voice;
  c->parentId = "99";
  c->position = 4;
  c->description = "talk";
  c->rateLimitPerUser = 30;
  c->mediaProperties = models::MediaProperties{128, 25};
  c->link = "https://example.org";
  c->flags = 2;
  c->banExpiryTime = secondsAt(1'700'000'000);
  if (edit) edit(*c);
  return c;
}

// The values are positional and must follow the field order of ChannelEntity. Overwrites and the
// last message id are absent because the channel row does not carry them.
ChannelEntity channelsTestEntityOf(const models::ChannelStruct& c) {
  return {c.channelId, c.communityId,    c.name,  c.type,  c.parentId, c.position,
          c.description, c.rateLimitPerUser, c.mediaProperties, c.link, c.flags, c.banExpiryTime};
}

TEST_F(ChannelsDaoTest, ChannelsSurviveARowRoundTrip) {
  auto& dao = db.channelsDao();
  // The three cases cover a channel with its optional fields set, one with several reset to NULL,
  // and one carrying data the row is expected to drop.
  const std::vector<models::ChannelPtr> cases{
      channelsTestChannel("1"),
      channelsTestChannel("2",
                          [](models::ChannelStruct& c) {
                            c.type = models::ChannelType::category;
                            c.rateLimitPerUser.reset();
                            c.mediaProperties.reset();
                            c.link.reset();
                            c.banExpiryTime.reset();
                          }),
      channelsTestChannel("3", [](models::ChannelStruct& c) {
        c.banExpiryTime = secondsAt(1'700'000'000, 750);
        c.overwrites.insertOrAssign("r", models::ChannelOverwrite{1, 0, false, "r", "3"});
        c.lastMessageId = 5;
      })};
  for (const auto& c : cases) {
    SCOPED_TRACE(c->channelId);
    await(dao.insertChannel(c));
    const ChannelEntity entity = ChannelEntity::fromRow(one("SELECT * FROM channels WHERE channel_id = ?", {c->channelId}));
    ChannelEntity expected = channelsTestEntityOf(*c);
    // The column keeps whole seconds, so the extra 750 of channel 3 is lost and the expected time
    // goes without it. The test on the optional skips channel 2, which has no time and must stay
    // that way.
    if (expected.banExpiryTime) expected.banExpiryTime = secondsAt(1'700'000'000);
    EXPECT_EQ(entity, expected);
    EXPECT_EQ(entity.hash(), expected.hash());
    const auto back = ChannelEntityX::toChannel(entity);
    // Channel 3 went in with an overwrite and a last message id; neither comes back from the row
    // alone.
    EXPECT_TRUE(back->overwrites.empty());
    EXPECT_TRUE(back->commands.empty());
    EXPECT_FALSE(back->lastMessageId);
    EXPECT_EQ(back->mediaProperties, c->mediaProperties);
    EXPECT_EQ(back->link, c->link);
    EXPECT_EQ(back->banExpiryTime, expected.banExpiryTime);
  }
  // Pins the stored code of a category, which existing files depend on.
  EXPECT_EQ(std::get<int64_t>(one("SELECT type FROM channels WHERE channel_id = '2'")["type"]), 127);
  EXPECT_EQ(std::get<std::string>(one("SELECT media_properties FROM channels WHERE channel_id = '1'")["media_properties"]),
            "{\"bitrate\":128,\"user_limit\":25}");
  // Inserting a channel does not write its nested overwrites to their own table; they go through
  // their own DAO.
  EXPECT_EQ(count("channel_overwrite_entity"), 0);

  // An upsert without the optional fields sets them to NULL.
  await(dao.insertChannel(cases[1]->copyWith({.channelId = std::string("1")})));
  const Row row = one("SELECT rate_limit_per_user, media_properties, link, ban_expiry_time FROM channels WHERE channel_id = '1'");
  for (const auto& cell : row.values()) EXPECT_TRUE(isNull(cell));

  // Neither delete is awaited, but the read below is queued after them. Of three channels two
  // remain, and the unknown id does no harm.
  dao.deleteChannel("1");
  dao.deleteChannel("not stored");
  EXPECT_EQ(await(dao.getChannels()).size(), 2u);
}

TEST_F(ChannelsDaoTest, StoredChannelCodesAndVoiceSettings) {
  const char* insert = "INSERT INTO channels (channel_id, community_id, type, flags, media_properties) VALUES (?, '1', ?, 0, ?)";
  // An unrecognised type code must not make the row unreadable: 200 reads as unknown. The empty
  // object takes both defaults, 64 and 10.
  exec(insert, {std::string("a"), int64_t(200), std::string("{}")});
  // The fraction is cut, not rounded, so 96.7 gives 96, and a null limit takes its default of 10
  // just as a missing one does.
  exec(insert, {std::string("b"), int64_t(0), std::string("{\"bitrate\": 96.7, \"user_limit\": null}")});
  const auto channels = await(db.channelsDao().getChannels());
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0]->type, models::ChannelType::unknown);
  EXPECT_EQ(channels[0]->mediaProperties, (models::MediaProperties{64, 10}));
  EXPECT_EQ(channels[1]->mediaProperties, (models::MediaProperties{96, 10}));
  // Missing or null settings fall back to defaults, but an array, text that is not JSON, or a
  // value of the wrong type must throw.
  for (const char* bad : {"[1]", "not json", "{\"bitrate\": \"x\"}"}) {
    exec("UPDATE channels SET media_properties = ? WHERE channel_id = 'b'", {std::string(bad)});
    EXPECT_THROW(await(db.channelsDao().getChannels()), std::exception) << bad;
  }
}

TEST_F(ChannelsDaoTest, OverwritesKeepEveryPermissionBit) {
  auto& dao = db.channelOverwriteDao();
  // This value, 9223372036854775808, is one more than a signed 64-bit integer can hold. SQLite
  // integers are signed, so the permissions are stored as decimal text.
  const uint64_t bit63 = uint64_t(1) << 63;
  // The first two cases share a channel and differ in id, and the third repeats the first id with
  // an empty channel id, so both parts of the key matter.
  const std::vector<models::ChannelOverwrite> cases{
      {bit63, 0, false, "role", "10"},
      {UINT64_MAX, bit63 | 1, true, "user", "10"},
      {0, 0, false, "role", ""},
  };
  for (const auto& o : cases) {
    await(dao.insertChannelOverwrite(o));
    EXPECT_EQ(overwriteFromRow(one("SELECT * FROM channel_overwrite_entity WHERE id = ? AND channel_id = ?",
                                   {o.id, o.channelId})),
              o);
  }
  EXPECT_EQ(std::get<std::string>(one("SELECT allow FROM channel_overwrite_entity WHERE id = 'role' AND channel_id = '10'")["allow"]),
            "9223372036854775808");
  EXPECT_EQ(std::get<std::string>(one("SELECT allow FROM channel_overwrite_entity WHERE id = 'user'")["allow"]),
            "18446744073709551615");

  await(dao.insertChannelOverwrite({5, 6, false, "role", "10"}));  // same key: replaced
  // Both entries have the same key, so the batch leaves one row, and the later one wins with allow
  // 2.
  await(dao.insertChannelOverwrites({{1, 1, false, "role", "11"}, {2, 2, false, "role", "11"}}));
  await(dao.insertChannelOverwrites({}));
  // The three cases, plus one row from the batch: the replacement and the empty batch add nothing.
  EXPECT_EQ(count("channel_overwrite_entity"), 4);
  EXPECT_EQ(std::get<std::string>(one("SELECT allow FROM channel_overwrite_entity WHERE id = 'role' AND channel_id = '11'")["allow"]),
            "2");
  dao.deleteChannelOverwrite("role", "10");
  // The delete is not awaited, so the queue is drained before the rows are counted.
  drain();
  EXPECT_EQ(count("channel_overwrite_entity"), 3);
  EXPECT_EQ(await(dao.getChannelOverwrites()).size(), 3u);

  // Parsing must take the whole text: reading 12 and ignoring the "a" would silently give wrong
  // permissions.
  exec("UPDATE channel_overwrite_entity SET deny = '12a'");
  EXPECT_THROW(await(dao.getChannelOverwrites()), SqlError);
}

TEST_F(ChannelsDaoTest, RolesRoundTripWithTheirCodesAndColours) {
  auto& dao = db.rolesDao();
  auto role = [](const std::string& id, models::CommunityRoleType type, uint64_t permissions, uint32_t argb) {
    auto r = std::make_shared<models::RoleStruct>();
    r->roleId = id;
    r->communityId = "1";
    r->name = "n" + id;
    r->color = korvella::Color{argb};
    r->mentionable = true;
    r->permissions = permissions;
    r->position = 3;
    r->type = type;
    return models::RolePtr(r);
  };
  // The colours cover an alpha of zero, which must not be filled in, and 0xFFFFFFFF, which is
  // beyond a signed 32-bit integer. The permissions cover the top bit and zero.
  const std::vector<models::RolePtr> cases{role("a", models::CommunityRoleType::bot, uint64_t(1) << 63, 0x00123456u),
                                           role("b", models::CommunityRoleType::everyone, 0, 0xFFFFFFFFu)};
  for (const auto& r : cases) {
    await(dao.insertRole(r));
    const auto back = roleFromRow(one("SELECT * FROM roles WHERE role_id = ?", {r->roleId}));
    EXPECT_EQ(back->toJson(), r->toJson());
    EXPECT_EQ(back->color, r->color);
    EXPECT_EQ(back->permissions, r->permissions);
  }
  const Row a = one("SELECT type, permissions, color FROM roles WHERE role_id = 'a'");
  EXPECT_EQ(std::get<int64_t>(a["type"]), 4);
  EXPECT_EQ(std::get<std::string>(a["permissions"]), "9223372036854775808");
  EXPECT_EQ(std::get<int64_t>(a["color"]), 0x00123456);

  auto moved = role("a", models::CommunityRoleType::admin, 1, 0xFF000000u);
  // The lambda returns a pointer to const, but the object was created non-const, so changing it
  // through the cast is well defined.
  std::const_pointer_cast<models::RoleStruct>(moved)->communityId = "2";
  // Role "a" already exists in community 1. The role id alone is the key, so this moves it to
  // community 2 instead of adding a second row. "c" comes twice and keeps the later permissions,
  // 3, which leaves a, b and c.
  await(dao.insertRoles({moved, role("c", models::CommunityRoleType::normal, 2, 0), role("c", models::CommunityRoleType::normal, 3, 0)}));
  EXPECT_EQ(count("roles"), 3);
  EXPECT_EQ(std::get<std::string>(one("SELECT community_id FROM roles WHERE role_id = 'a'")["community_id"]), "2");
  EXPECT_EQ(std::get<std::string>(one("SELECT permissions FROM roles WHERE role_id = 'c'")["permissions"]), "3");
  // A code without a matching role type is written past the DAO; reading it must give normal
  // instead of failing.
  exec("UPDATE roles SET type = 9 WHERE role_id = 'c'");
  dao.deleteRole("b");
  dao.deleteRole("missing");
  const auto roles = await(dao.getRoles());
  ASSERT_EQ(roles.size(), 2u);
  // Finds "c" by its id, so the check does not depend on the order in which roles are returned.
  for (const auto& r : roles) {
    if (r->roleId == "c") {
      EXPECT_EQ(r->type, models::CommunityRoleType::normal);
    }
  }
}

}  // namespace
}  // namespace korvella::db
