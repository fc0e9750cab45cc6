// The minimised call's rules: the name on its title bar and when the window shows.
#include <gtest/gtest.h>

#include "app/pages/video_room/views/mini_call.h"

namespace korvella::call {
namespace {

models::DmChannelStruct dmOf(models::ChannelType type, std::optional<std::string> name) {
  models::DmChannelStruct dm;
  dm.type = type;
  dm.name = std::move(name);
  return dm;
}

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

}  // namespace
}  // namespace korvella::call
