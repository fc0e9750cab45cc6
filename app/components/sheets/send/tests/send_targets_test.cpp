// Which targets the picker offers and how they are shown, over the real community and conversation stores.
#include <QtCore/QDateTime>

#include <set>

#include "app/components/sheets/send/src/send_sheet.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/dms.h"

namespace korvella::bl::testing {
namespace {

using models::ChannelType;
using P = PermissionX;
using Everyone = models::CommunityRoleType;

// The last message id is written through a const cast, because the shared helper hands the channel
// out as read-only. An empty `last` makes a channel without messages.
models::ChannelPtr ch(std::string community, std::string id, ChannelType type, std::optional<int64_t> last) {
  auto c = std::const_pointer_cast<models::ChannelStruct>(channel(std::move(community), std::move(id), type));
  c->lastMessageId = last;
  return c;
}

// Sets no last message, so every conversation built here sorts after the channels that have one.
// Only a group chat gets a name; a one-to-one chat is known by its recipient.
models::DmChannelStruct dm(std::string id, ChannelType type, std::string recipient = {}) {
  models::DmChannelStruct d;
  d.channelId = std::move(id);
  d.type = type;
  d.recipient = std::move(recipient);
  if (type == ChannelType::groupChat) d.name = "Hikers";
  return d;
}

class SendTargetsTest : public CommunityStateTest {
 protected:
  // The base fixture is set up first, then the preloaded lists are replaced with this test's data.
  void SetUp() override {
    CommunityStateTest::SetUp();
    db::Preloader::communities = {community("pub"), community("priv", "1", 3)};
    db::Preloader::roles = {role("pub", "pub", P::viewChannel, 0, Everyone::everyone),
                            role("priv", "priv", P::viewChannel, 0, Everyone::everyone)};
    // The voice and circle channels carry the highest message ids, 99 and 98. If the type filter
    // let them through they would head the list and break the order check too.
    db::Preloader::channels = {ch("pub", "t1", ChannelType::text, 50),        ch("pub", "a1", ChannelType::announcement, 90),
                               ch("pub", "v1", ChannelType::voice, 99),       ch("pub", "cir", ChannelType::circle, 98),
                               ch("pub", "t2", ChannelType::text, std::nullopt), ch("priv", "p1", ChannelType::text, 70)};
    // Shares its recipient with conversation 70, whose user is loaded, so only the running ban can
    // account for its absence.
    auto banned = dm("72", ChannelType::directMessage, "7");
    banned.banExpiryTime = QDateTime::currentDateTimeUtc().addYears(1);
    db::Preloader::dmChannels = {dm("70", ChannelType::directMessage, "7"), dm("71", ChannelType::directMessage, "8"),
                                 banned, dm("80", ChannelType::groupChat)};
    models::UserStruct seven;
    seven.userId = "7";
    seven.nickname = "Seven";
    db::Preloader::users = {seven};  // user 8 is not loaded
  }
  // Drops the order of the entries from `from` on, for the tail whose order is not fixed.
  static std::set<std::string> set(const std::vector<std::string>& v, size_t from = 0) {
    return std::set<std::string>(v.begin() + std::ptrdiff_t(from), v.end());
  }
};

TEST_F(SendTargetsTest, AllCommunitiesAndConversationsNewestFirst) {
  const auto ids = components::getAccessibleChannelIds(c, std::nullopt);
  // Four channels (a1, p1, t1, t2) and three conversations (70, 71, 80).
  ASSERT_EQ(ids.size(), 7u);  // no voice, no circle, no banned conversation
  // Message ids 90, 70 and 50, across both communities.
  EXPECT_EQ((std::vector<std::string>(ids.begin(), ids.begin() + 3)), (std::vector<std::string>{"a1", "p1", "t1"}));
  // Conversation 71 is still offered as an id although its user is not loaded; it falls away only
  // when rows are built.
  EXPECT_EQ(set(ids, 3), (std::set<std::string>{"t2", "70", "71", "80"}));
}

TEST_F(SendTargetsTest, APrivateCommunityOffersOnlyItsChannels) {
  // Neither the public community's channels nor any conversation is offered here.
  EXPECT_EQ(components::getAccessibleChannelIds(c, std::string("priv")), (std::vector<std::string>{"p1"}));
  // A public community changes nothing.
  EXPECT_EQ(components::getAccessibleChannelIds(c, std::string("pub")).size(), 7u);
}

TEST_F(SendTargetsTest, RowsLeaveOutUnknownIdsAndUnloadedPeers) {
  // Five ids give three rows: 71 has no loaded user and "gone" matches nothing. The remaining rows
  // keep the order of the ids.
  const auto items = components::getMultiChoicesItems(c, {"a1", "70", "71", "80", "gone"});
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].label, "channel a1");
  EXPECT_EQ(items[0].view.value("kind").toString(), "channel");
  EXPECT_EQ(items[1].label, "");  // one-to-one: found only by an empty search
  EXPECT_EQ(items[1].view.value("name").toString(), "Seven");
  EXPECT_EQ(items[2].label, "Hikers");
  EXPECT_FALSE(items[2].subtitle);
}

}  // namespace
}  // namespace korvella::bl::testing
