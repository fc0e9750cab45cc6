// The window channel's arguments: links from the chain give the page no user or community, named bots do.
#include <gtest/gtest.h>

#include "app/mixins/mini_program_mixin.h"

namespace korvella::mixins {
namespace {

QString text(const engine::ChannelMap& m, const char* key) { return m.at(QString::fromLatin1(key)).as<QString>(); }

TEST(MiniProgramWindow, TheStartScriptCarriesUserDataOnlyWhenGiven) {
  MiniProgramWindow fromChain{"", "ch", "c", "", "https://mini.example/a", std::nullopt, std::nullopt};
  const auto bare = openWindowArguments(fromChain, "mp-1");
  EXPECT_EQ(text(bare, "windowId"), "mp-1");
  EXPECT_EQ(text(bare, "url"), "https://mini.example/a");
  EXPECT_TRUE(text(bare, "coreSource").contains("user: null, community: null"));
  EXPECT_TRUE(bare.at("frame").is<engine::ChannelMap>());

  MiniProgramWindow named = fromChain;
  named.botId = "99";
  named.userJson = R"({"user_id":"42"})";
  named.communityJson = R"({"community_id":"c","name":"</script><b>"})";
  const QString script = text(openWindowArguments(named, "mp-2"), "coreSource");
  EXPECT_TRUE(script.contains(R"("botId":"99")"));
  EXPECT_TRUE(script.contains(R"(user: {"user_id":"42"})"));
  EXPECT_TRUE(script.contains(R"("name":"</script><b>")"));

  named.userJson = "not json); alert(1";  // never pasted into the script as it stands
  EXPECT_TRUE(text(openWindowArguments(named, "mp-3"), "coreSource").contains("user: null"));
}

}  // namespace
}  // namespace korvella::mixins
