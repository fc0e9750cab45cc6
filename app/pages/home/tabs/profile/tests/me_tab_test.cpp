/*
 * Checks the profile tab's header geometry and texts, the restored home tab, the chat add menu,
 * the community id in a route and the wallet loading events. The checks call free functions with
 * fixed inputs, except the wallet one, which swaps the settings list's shared ports for recorders
 * and compares the order of the calls.
 */
#include <gtest/gtest.h>

#include "app/pages/home/tabs/profile/src/community_nickname.h"
#include "app/pages/home/tabs/profile/src/me_tab.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::home::profile {
namespace {

TEST(MeHeader, CollapseAndSnap) {
  // Progress is offset over range, clamped to 0..1: 109 / 218 gives 0.5, an overscroll of -20
  // gives 0 and 500 gives 1.
  EXPECT_EQ(headerProgress(-20, 218), 0);
  EXPECT_EQ(headerProgress(109, 218), 0.5);
  EXPECT_EQ(headerProgress(500, 218), 1);
  EXPECT_EQ(headerProgress(10, 0), 0);  // nothing to collapse

  // The button reacts only while its opacity is above 0.5: below progress 0.1.
  EXPECT_GT(editButtonOpacity(0.09), 0.5);
  EXPECT_LE(editButtonOpacity(0.1), 0.5);
  EXPECT_EQ(editButtonOpacity(0.5), 0);

  // An empty target means leave the scroll alone; otherwise it is the offset to go to, 0 for open
  // or the full range of 218 for shut.
  struct Case {
    double progress;
    bool snapping;
    double inner;
    std::optional<double> target;
  } cases[] = {
      {0.5, false, 0, 0.0},             // exactly half snaps back open
      {0.51, false, 0, 218.0},          // beyond half snaps shut
      {0.2, false, 0, 0.0},
      {0.8, true, 0, std::nullopt},     // a snap already runs
      {0.8, false, 12, std::nullopt},   // the settings list itself is scrolled
  };
  for (const auto& c : cases)
    EXPECT_EQ(headerSnapTarget(c.progress, 218, c.snapping, c.inner), c.target) << c.progress << " " << c.inner;
  EXPECT_EQ(headerExpandedHeight(true), 286);
  EXPECT_EQ(headerExpandedHeight(false), 262);
}

TEST(HomeTabs, OnlyCommunityAndChatAreRestored) {
  using J = nlohmann::ordered_json;
  // Only a JSON integer equal to 1 selects tab 1. Text and fractions fall back to 0, and
  // 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits.
  struct Case {
    std::optional<J> stored;
    int tab;
  } cases[] = {{std::nullopt, 0}, {J(0), 0}, {J(1), 1}, {J(2), 0}, {J(-1), 0}, {J("1"), 0}, {J(1.5), 0},
               {J(4294967297LL), 0}};
  for (const auto& c : cases)
    EXPECT_EQ(homeTabToRestore(c.stored), c.tab) << (c.stored ? c.stored->dump() : "none");
  EXPECT_FALSE(homeTabIsStored(2));
}

TEST(MeHeader, IntroductionPlaceholderAndLineBreaks) {
  const QString placeholder = l10n::tr().profileNoIntroduction();
  EXPECT_EQ(headerIntroduction(std::nullopt), placeholder);
  EXPECT_EQ(headerIntroduction(std::string()), placeholder);
  // A line break of either kind becomes one space; the two characters of \r\n must not leave two.
  EXPECT_EQ(headerIntroduction(std::string("one\ntwo\r\nthree")), QStringLiteral("one two three"));
}

TEST(ChatTab, AddMenuLeavesOutGroupsInAMobileBrowser) {
  EXPECT_EQ(conversationAddMenu(false), (QStringList{"createGroup", "addFriend", "scan"}));
  EXPECT_EQ(conversationAddMenu(true), (QStringList{"addFriend", "scan"}));
}

TEST(CommunityNicknameRoute, CommunityFromTheLocation) {
  EXPECT_EQ(communityIdOfLocation("/user_community_profile_page/42"), "42");
  EXPECT_EQ(communityIdOfLocation("/user_community_profile_page/42?x=1"), "42");
  EXPECT_EQ(communityIdOfLocation("/user_community_profile_page/"), "");
  EXPECT_EQ(communityIdOfLocation("/channels/42"), "");
}

// The event reaches a shown list only; each one sets the loader, then 1 opens the assets, 0 closes the top page.
TEST(MySettingsWallet, LoadingEventShowsLoaderThenOpensOrCloses) {
  // The ports are shared beyond this test, so they are put back at the end; the recorders refer to
  // the local seen.
  auto& ports = MySettingsListModel::ports();
  const auto saved = ports;
  QStringList seen;
  ports.loading = [&](bool on) { seen << (on ? "show" : "hide"); };
  ports.openAssets = [&] { seen << "assets"; };
  ports.closeTop = [&] { seen << "pop"; };
  auto fire = [](bool loading, int outcome) {
    GlobalEvents::instance().fire(GlobalEventLoadingWallet{.showLoading = loading, .outcome = outcome});
    GlobalEvents::instance().deliverPending();
  };
  {
    MySettingsListModel list;
    // Outcome 2 matches neither follow-up, so this adds just "show".
    fire(true, 2);
    fire(false, 1);
    fire(false, 0);
  }
  fire(false, 1);  // the list is gone
  ports = saved;
  EXPECT_EQ(seen, (QStringList{"show", "hide", "assets", "hide", "pop"}));
}

}  // namespace
}  // namespace korvella::home::profile
