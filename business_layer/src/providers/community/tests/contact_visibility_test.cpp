// Whether another member's profile may be shown and contact actions offered.
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"

namespace korvella::bl {
namespace {

using testing::channel;
using testing::community;

// Loads two communities with the same flags into the stores and reads whether a profile and
// contact actions may be shown. With equal flags, only the viewer's permissions can make the
// answers for the two differ. A test calls open first and reads afterwards; the subscriptions it
// leaves in the fixture keep both stores listened to during the reads.
class ContactVisibilityTest : public testing::CommunityStateTest {
 protected:
  // "own" is owned by the viewer 42 (every permission); "other" by user 1.
  void open(int64_t flags) {
    db::Preloader::communities = {community("own", "42", flags), community("other", "1", flags)};
    db::Preloader::channels = {channel("own", "ch-own"), channel("other", "ch-other")};
    keep = c.listen(communitiesProvider, [](const CommunitiesMap*, const CommunitiesMap&) {});
    keepChannels = c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
    settle();
  }
  bool info(const std::string& user, std::optional<std::string> channelId, std::optional<std::string> communityId) {
    return c.read(communityUserInfoAvailableProvider({user, channelId, communityId}));
  }
  bool actions(std::optional<std::string> channelId, std::optional<std::string> communityId) {
    // The key takes the community before the channel, the reverse of this helper's parameters;
    // both are optional strings, so a swap would still compile.
    return c.read(communityUserContactActionsVisibleProvider({communityId, channelId}));
  }
  provider::Subscription keep, keepChannels;
};

TEST_F(ContactVisibilityTest, PrivateCommunityHidesOthersFromViewersWithoutManageCommunity) {
  open(0x3);
  EXPECT_TRUE(info("42", std::nullopt, "other"));  // the viewer's own profile
  EXPECT_FALSE(info("7", std::nullopt, "other"));
  EXPECT_FALSE(info("7", "ch-other", std::nullopt));  // context from the channel
  EXPECT_TRUE(info("7", std::nullopt, "own"));
  EXPECT_TRUE(info("7", "dm-channel", std::nullopt));  // no community context
  EXPECT_TRUE(actions("dm-channel", std::nullopt));
}

TEST_F(ContactVisibilityTest, DisabledDirectMessagesOfferContactActionsOnlyToManagers) {
  open(0x80);
  EXPECT_FALSE(actions(std::nullopt, "other"));
  // No loaded community is called "dm", and the answer still follows ch-other to its community.
  EXPECT_FALSE(actions("ch-other", "dm"));
  EXPECT_TRUE(actions(std::nullopt, "own"));
  EXPECT_TRUE(info("7", std::nullopt, "other"));  // not private
}

TEST_F(ContactVisibilityTest, WithoutTheBitContactActionsAreOffered) {
  open(0);
  EXPECT_TRUE(actions(std::nullopt, "other"));
  // A community missing from the store withholds nothing, just like a loaded one without the bit.
  EXPECT_TRUE(actions(std::nullopt, "not-loaded"));
}

}  // namespace
}  // namespace korvella::bl
