// The screen-share controls' decisions as tables: the button, what a press does, the settings entries and the
// shared-screen tile's menu.
#include <gtest/gtest.h>

#include <memory>

#include "app/pages/video_room/components/screen_share_controls.h"

namespace korvella::call {
namespace {

TEST(ScreenShareButton, LookBadgeAndPress) {
  EXPECT_EQ(screenShareButtonLook(false).icon, 0xF2B7);
  EXPECT_STREQ(screenShareButtonLook(true).tooltipKey, "stopScreenShare");
  EXPECT_TRUE(screenShareButtonLook(true).red);

  // The first argument says that the user shares, and it suppresses the badge even though a
  // sharer's id is given. An empty id is treated as nobody.
  EXPECT_EQ(screenShareBadgeUserId(false, std::string("42")), std::optional<std::string>("42")) << "another shares";
  EXPECT_EQ(screenShareBadgeUserId(true, std::string("42")), std::nullopt) << "oneself shares";
  EXPECT_EQ(screenShareBadgeUserId(false, std::nullopt), std::nullopt) << "nobody shares";
  EXPECT_EQ(screenShareBadgeUserId(false, std::string()), std::nullopt);

  struct Row {
    // The inputs are weighed from left to right. Sharing decides alone, so a user who has lost the
    // permission can still stop. Otherwise an unblocked press starts, and only a blocked one looks
    // at stream to choose between the two refusals: true gives blockedDisabled, false gives
    // blockedNoPermission.
    bool sharing, blocked, stream;
    ScreenSharePress action;
  };
  for (const Row& r : std::vector<Row>{{true, true, false, ScreenSharePress::stop},  // sharing always stops
                                       {true, false, true, ScreenSharePress::stop},
                                       {false, false, true, ScreenSharePress::start},
                                       {false, true, true, ScreenSharePress::blockedDisabled},
                                       {false, true, false, ScreenSharePress::blockedNoPermission}})
    EXPECT_EQ(screenSharePressAction(r.sharing, r.blocked, r.stream), r.action) << r.sharing << r.blocked << r.stream;
}

TEST(ShareSettings, EntriesAndTheValuesTheySend) {
  models::DmChannelStruct group;
  group.type = models::ChannelType::groupChat;
  // hostOnlyShare is not set, which the first list shows as unticked. Each entry holds the
  // setting, whether it is ticked and whether it can be used.
  ScreenSharePermissionState state{.dmChannel = group, .isGroupChat = true, .canManageSettings = true};
  using E = ShareSettingEntry;
  EXPECT_EQ(shareSettingsEntries(state),
            (std::vector<E>{{ShareSetting::allowTakeover, true, true}, {ShareSetting::hostOnly, false, true}}));
  // In these checks the value sent is the opposite of the tick. Take-over is ticked, so false goes
  // out; hostOnly is unticked, so true goes out, and once hostOnlyShare is set it sends false.
  EXPECT_FALSE(shareSettingNextValue(state, ShareSetting::allowTakeover)) << "sends the current 'disabled'";
  EXPECT_TRUE(shareSettingNextValue(state, ShareSetting::hostOnly));

  state.dmChannel->hostOnlyShare = true;
  EXPECT_EQ(shareSettingsEntries(state),
            (std::vector<E>{{ShareSetting::allowTakeover, false, false}, {ShareSetting::hostOnly, true, true}}))
      << "hosts only: take-over unticked and disabled";
  EXPECT_FALSE(shareSettingNextValue(state, ShareSetting::hostOnly));

  // The group record is still there, so the empty list comes from the missing right to manage
  // alone.
  state.canManageSettings = false;
  EXPECT_TRUE(shareSettingsEntries(state).empty());

  models::ChannelStruct channel;
  channel.flags = 2;  // take-over not allowed
  // A community channel offers take-over only, with no hostOnly entry. It is unticked here but can
  // be used, so the next press sends true.
  ScreenSharePermissionState community{.channel = std::make_shared<const models::ChannelStruct>(channel),
                                       .canManageSettings = true};
  EXPECT_EQ(shareSettingsEntries(community), (std::vector<E>{{ShareSetting::allowTakeover, false, true}}));
  EXPECT_TRUE(shareSettingNextValue(community, ShareSetting::allowTakeover));
  EXPECT_TRUE(shareSettingsEntries({.canManageSettings = true}).empty()) << "neither record";
}

TEST(ContentShareMenu, OwnAndOthersShares) {
  using E = ContentShareEntry;
  // For one's own share the second argument makes no difference. For another's it chooses the
  // single entry: true offers viewShare, false offers stopWatching.
  EXPECT_EQ(contentShareMenuEntries(true, false), (std::vector<E>{E::stopSharing, E::changeScreen}));
  EXPECT_EQ(contentShareMenuEntries(true, true), (std::vector<E>{E::stopSharing, E::changeScreen}));
  EXPECT_EQ(contentShareMenuEntries(false, true), std::vector<E>{E::viewShare});
  EXPECT_EQ(contentShareMenuEntries(false, false), std::vector<E>{E::stopWatching});
}

}  // namespace
}  // namespace korvella::call
