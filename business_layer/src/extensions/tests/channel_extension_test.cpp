// Channel and conversation predicates; the encrypted ones read the real key store.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "boxes/src/boxes.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/models/system_time.h"
#include "tools/testing/await.h"
#include "tools/testing/open_boxes.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;
using models::ChannelType;
using models::DmChannelStruct;
using models::SecurityStatus;

// Replaces the process-wide signed-in user that the ownership predicates compare with. It stays
// set until something else changes it.
void signIn(const std::string& id) {
  api::LoggedInUser me;
  me.userId = id;
  loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(me)});
}

// Sets nothing but the id and the type, so each test turns on just the fields it is about.
DmChannelStruct dmOf(ChannelType type, std::string id = "700") {
  DmChannelStruct dm;
  dm.channelId = std::move(id);
  dm.type = type;
  return dm;
}

TEST(DmChannelExtensionTest, FlagBits) {
  auto dm = dmOf(ChannelType::directMessage);
  // Bits 0, 2 and 31 are set. Both voice forwarding answers turn from false here to true at flags
  // 0, so their bits forbid and do not allow.
  dm.flags = 0x80000005;
  EXPECT_TRUE(dm_ext::isFavorited(dm));
  EXPECT_FALSE(dm_ext::allowVoiceForwarding(dm));
  EXPECT_FALSE(dm_ext::peerAllowsVoiceForwarding(dm));
  dm.flags = 0;
  EXPECT_FALSE(dm_ext::isFavorited(dm));
  EXPECT_TRUE(dm_ext::allowVoiceForwarding(dm));
  EXPECT_TRUE(dm_ext::peerAllowsVoiceForwarding(dm));
}

TEST(DmChannelExtensionTest, OwnershipWithAnEmptyAdminList) {
  signIn("1001");
  auto group = dmOf(ChannelType::groupChat);
  group.ownerId = "1001";
  // The owner is missing from the admin list: isAdmin looks at the list and says no, while
  // isOwnerOrAdmin still accepts through ownerId.
  group.adminIds = std::vector<std::string>{};
  EXPECT_FALSE(dm_ext::isAdmin(group));
  EXPECT_TRUE(dm_ext::isOwnerOrAdmin(group));
  EXPECT_TRUE(dm_ext::canManageScreenShareSettings(group));
  // The reverse case, an admin who is not the owner.
  group.ownerId = "9999";
  group.adminIds = std::vector<std::string>{"1001"};
  EXPECT_TRUE(dm_ext::isAdmin(group));
  // The admin list still holds "1001", so the refusal below comes from the missing user alone.
  // This also leaves no account behind for later tests.
  loggedInUser().setValue({});
  EXPECT_FALSE(dm_ext::isOwnerOrAdmin(group)) << "nobody signed in owns nothing";
}

TEST(DmChannelExtensionTest, BansUseTheServerClockAndAPermanentBanCounts) {
  // The expiry times below are judged by this clock, so the test does not depend on the time of
  // the machine.
  models::SystemTime::instance().updateServerTime(1'500'000'000);
  auto dm = dmOf(ChannelType::groupChat);
  EXPECT_FALSE(dm_ext::isBanned(dm));
  // One second before the epoch marks a ban without end, so it counts as active although it lies
  // in the past.
  dm.banExpiryTime = QDateTime::fromMSecsSinceEpoch(-1000);
  EXPECT_TRUE(dm_ext::isBanned(dm));
  // One second behind the server's now is an ordinary ban that has run out.
  dm.banExpiryTime = models::SystemTime::instance().now().addSecs(-1);
  EXPECT_FALSE(dm_ext::isBanned(dm));
}

TEST(ScreenShareTest, VoiceChannelOrders) {
  models::ChannelStruct voice;
  voice.type = ChannelType::voice;
  voice.flags = 2;  // no preemption
  // (stream permission, own share on, someone sharing) -> blocked
  EXPECT_TRUE(channel_ext::isScreenShareBlocked(voice, true, false, true));
  // With preemption off, only a share that is already running stands in the way.
  EXPECT_FALSE(channel_ext::isScreenShareBlocked(voice, true, false, false));
  EXPECT_FALSE(channel_ext::isScreenShareBlocked(voice, false, true, true)) << "own share first";
  // Without the stream permission the answer is blocked even when nobody shares.
  EXPECT_TRUE(channel_ext::isScreenShareBlocked(voice, false, false, false));
  voice.flags = 0;
  // The same arguments as in the first check, now allowed, because flags 0 lets a running share be
  // taken over.
  EXPECT_FALSE(channel_ext::isScreenShareBlocked(voice, true, false, true));
  EXPECT_TRUE(channel_ext::canManageScreenShareSettings(voice, true));
  // Only the type changes here, so the refusal that follows is due to the channel not being a
  // voice channel.
  voice.type = ChannelType::text;
  EXPECT_FALSE(channel_ext::canManageScreenShareSettings(voice, true));
}

TEST(ScreenShareTest, HostOnlyGroupChatOrders) {
  auto group = dmOf(ChannelType::groupChat);
  group.hostOnlyShare = true;
  // (stream permission, call owner, own share on, someone sharing) -> blocked
  EXPECT_TRUE(dm_ext::isScreenShareBlocked(group, true, false, false, false));
  // Being the call owner lifts the host-only block.
  EXPECT_FALSE(dm_ext::isScreenShareBlocked(group, true, true, false, false));
  // A share of one's own lifts it too, without being the owner.
  EXPECT_FALSE(dm_ext::isScreenShareBlocked(group, true, false, true, false));
  // The owner still needs the stream permission; the host rule does not replace it.
  EXPECT_TRUE(dm_ext::isScreenShareBlocked(group, false, true, false, false));
  EXPECT_FALSE(dm_ext::screenSharePreemptionToggleValue(group));
  group.hostOnlyShare = false;
  // With host-only off, a member who is not the owner is blocked just while someone else shares.
  group.preemptiveDisabled = true;
  EXPECT_TRUE(dm_ext::isScreenShareBlocked(group, true, false, false, true));
  EXPECT_FALSE(dm_ext::isScreenShareBlocked(group, true, false, false, false));
  // The toggle reads false in both setups, under host-only sharing and with preemption disabled.
  EXPECT_FALSE(dm_ext::screenSharePreemptionToggleValue(group));
  auto direct = dmOf(ChannelType::directMessage);
  direct.hostOnlyShare = true;  // only group chats have hosts
  EXPECT_FALSE(dm_ext::screenShareHostOnly(direct));
}

class CryptoPredicatesTest : public korvella::testing::OpenBoxesTest {
 protected:
};

TEST_F(CryptoPredicatesTest, PerSecurityStatusWithAndWithoutAStoredSecret) {
  // One case: the status if there is one, whether a secret is stored, and the four expected
  // answers in the order of the checks below.
  struct Row {
    std::optional<SecurityStatus> status;
    bool secret;
    bool ready, shown, deleteIt, canDelete;
  };
  // Ready takes both the normal status and a stored secret. A normal conversation without its
  // secret is hidden and due for deletion, and so is a destroyed one even with its secret. One
  // still in creation is shown and can be deleted although it is not ready, and the unknown status
  // answers no to all four.
  const std::vector<Row> rows{
      {std::nullopt, false, false, false, false, false},
      {SecurityStatus::create, false, false, true, false, true},
      {SecurityStatus::normal, false, false, false, true, false},
      {SecurityStatus::normal, true, true, true, false, true},
      {SecurityStatus::destroy, true, false, false, true, false},
      {SecurityStatus::unknown, true, false, false, false, false},
  };
  for (const auto& r : rows) {
    auto dm = dmOf(ChannelType::crypto, "800");
    if (r.status) dm.security = models::SecurityInfo{.channelId = "800", .status = *r.status};
    // The rows share the id 800, so a secret left by an earlier row is removed first and each row
    // depends on its own secret column alone.
    await(_deleteCryptoChatData("800"));
    if (r.secret) await(saveCryptoChatSecret("800", "c2VjcmV0"));
    // In failure messages -1 stands for a row without a status.
    const int s = r.status ? int(*r.status) : -1;
    EXPECT_EQ(dm_ext::isCryptoChatReady(dm), r.ready) << s << r.secret;
    EXPECT_EQ(dm_ext::privateConversationShowInList(dm), r.shown) << s << r.secret;
    EXPECT_EQ(dm_ext::isDeletePrivateConversation(dm), r.deleteIt) << s << r.secret;
    EXPECT_EQ(dm_ext::canDelete(dm), r.canDelete) << s << r.secret;
  }
  // A blank secret counts as none.
  await(saveCryptoChatSecret("800", ""));
  auto normal = dmOf(ChannelType::crypto, "800");
  normal.security = models::SecurityInfo{.channelId = "800", .status = SecurityStatus::normal};
  EXPECT_FALSE(dm_ext::isCryptoChatReady(normal));
}

TEST(DmChannelExtensionTest, DeletionByType) {
  // These conversations carry no owner, flags or security, so the type alone decides. The number
  // printed on failure tells which type broke.
  for (auto [type, deletable] : std::vector<std::pair<ChannelType, bool>>{{ChannelType::systemMessage, false},
                                                                          {ChannelType::communityNotice, false},
                                                                          {ChannelType::circleNotice, false},
                                                                          {ChannelType::circle, false},
                                                                          {ChannelType::groupChat, false},
                                                                          {ChannelType::directMessage, true},
                                                                          {ChannelType::activityNotice, true}})
    EXPECT_EQ(dm_ext::canDelete(dmOf(type)), deletable) << int(type);
}

TEST(RoleExtensionTest, EveryoneRolesAndNames) {
  EXPECT_EQ(dm_ext::groupEveryOne(dmOf(ChannelType::directMessage)), nullptr);
  // The role takes the conversation's id both as its role id and as its community id.
  const auto role = dm_ext::groupEveryOne(dmOf(ChannelType::groupChat, "555"));
  // Stops the test on a null role, which the next lines would dereference.
  ASSERT_TRUE(role);
  EXPECT_EQ(role->roleId, "555");
  EXPECT_EQ(role->communityId, "555");
  EXPECT_EQ(role->name, "everyone");
  EXPECT_EQ(role->color, kEveryoneRoleColor);
  EXPECT_TRUE(role->mentionable && role->visible);
  EXPECT_EQ(role->type, models::CommunityRoleType::everyone);
  // A colour given by the caller takes the place of the default one.
  EXPECT_EQ(dm_ext::groupEveryOne(dmOf(ChannelType::groupChat), Color{0xFF00FF00u})->color, Color{0xFF00FF00u});
  EXPECT_EQ(showName(*role), "everyone");

  // This role belongs to no conversation: its id is fixed and its name is empty.
  const auto old = getOldGroupEveryOne();
  EXPECT_EQ(old->roleId, "100000000");
  EXPECT_EQ(old->name, "");
  models::RoleStruct plain;
  plain.name = "Mods";
  EXPECT_EQ(showName(plain), "Mods");
}

TEST(UserExtensionTest, NamesSearchAndSystemUsers) {
  models::UserStruct u;
  u.userId = "123456";
  u.username = "alice";
  EXPECT_EQ(displayName(u), "alice");
  // Once set, the nickname wins over the username.
  u.nickname = "Ally";
  EXPECT_EQ(displayName(u), "Ally");
  // "ALL" occurs in "Ally" but not in "alice", so this match proves that the nickname is searched
  // and that case is ignored.
  EXPECT_TRUE(searchMatch(u, "ALL"));
  // A part from the middle of the user id is enough.
  EXPECT_TRUE(searchMatch(u, "345"));
  EXPECT_FALSE(searchMatch(u, "bob"));

  models::UserStruct system;
  system.userId = "100";
  // The system user stands on both sides of the ordinary one, so the filter has to work at the
  // first and the last place.
  const auto kept = notSystemUsers({system, u, system});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].userId, "123456");
}

}  // namespace
}  // namespace korvella::bl
