// The minimised call's rules (the name on its title bar, when the window shows) and the member rows' corners.
#include <gtest/gtest.h>

#include "app/pages/video_room/views/mini_call.h"
#include "app/pages/video_room/views/voice_member_list_sheet.h"

namespace korvella::call {
namespace {

// Sets only the type and the name, the two fields that the rows below vary. A missing name and an
// empty one are different inputs here.
models::DmChannelStruct dmOf(models::ChannelType type, std::optional<std::string> name) {
  models::DmChannelStruct dm;
  dm.type = type;
  dm.name = std::move(name);
  return dm;
}

// The conversation is looked at before the channel. A direct message takes the third argument,
// "Bea", a group takes its own name, and an empty group name falls back to "Group Chat". The
// channel's name counts only without a conversation, and "Voice call" is left when both are
// missing.
TEST(MiniCallRoomName, NamesTheRoomLikeItsConversation) {
  struct Case {
    const char* what;
    std::optional<models::DmChannelStruct> dm;
    std::optional<QString> channel;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"direct message", dmOf(models::ChannelType::directMessage, std::nullopt), std::nullopt, "Bea"},
      {"named group", dmOf(models::ChannelType::groupChat, "Trip"), std::nullopt, "Trip"},
      {"unnamed group", dmOf(models::ChannelType::groupChat, ""), std::nullopt, "Group Chat"},
      {"community channel", std::nullopt, QStringLiteral("Lounge"), "Lounge"},
      {"direct message wins over a channel", dmOf(models::ChannelType::directMessage, std::nullopt),
       QStringLiteral("Lounge"), "Bea"},
      {"unknown room", std::nullopt, std::nullopt, "Voice call"},
  };
  for (const auto& c : cases) EXPECT_EQ(miniCallRoomName(c.dm, c.channel, QStringLiteral("Bea")), c.expected) << c.what;
}

TEST(MiniCallShown, HidesOverACallRouteAndOnDesktopWithoutPicture) {
  struct Case {
    // An open call route hides the window whatever else is true. Without one the phone shows it
    // even with no picture, while the desktop needs a camera or a share: {false, true, false,
    // false} stays hidden and either picture flag alone brings it up.
    bool routeOpen, desktop, camera, share, shown;
  };
  const Case cases[] = {
      {false, true, true, false, true},   {false, true, false, true, true},  {false, true, false, false, false},
      {false, false, false, false, true}, {true, true, true, false, false},  {true, false, false, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(miniCallShown(c.routeOpen, c.desktop, c.camera, c.share), c.shown)
        << c.routeOpen << c.desktop << c.camera << c.share;
}

TEST(MiniCallPushToTalkShown, OnlyOnThePhoneInHoldModeWhenAllowedToSpeak) {
  struct Case {
    // The first row is the only one shown, and each of the others flips one of its inputs:
    // desktop, voice activity instead of hold, no permission, muted. All four conditions must
    // therefore hold together.
    bool desktop, hold, canSpeak, muted, shown;
  };
  const Case cases[] = {
      {false, true, true, false, true},  {true, true, true, false, false}, {false, false, true, false, false},
      {false, true, false, false, false}, {false, true, true, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(miniCallPushToTalkShown(c.desktop, c.hold, c.canSpeak, c.muted), c.shown)
        << c.desktop << c.hold << c.canSpeak << c.muted;
}

TEST(MemberRowCorners, RoundsTheEndsOfTheList) {
  struct Case {
    // corners is a sum of bits: 1 for the first row, 2 for the last. A single row is both, so it
    // gets 3; in a list of three the rows get 1, 0 and 2. An index outside the list gives 0, as
    // with 0 of 0 or 3 of 3, so an empty list does not pass for a single row.
    int index, count, corners;
  };
  const Case cases[] = {{0, 1, 3}, {0, 3, 1}, {1, 3, 0}, {2, 3, 2}, {0, 0, 0}, {3, 3, 0}};
  for (const auto& c : cases) EXPECT_EQ(memberRowCorners(c.index, c.count), c.corners) << c.index << "/" << c.count;
}

}  // namespace
}  // namespace korvella::call
