/*
 * These tests pin which settings groups and entries settingsGroups returns for each kind of
 * settings dialog, and how the inputs (browser or desktop, owner or member, channel type) change
 * them. Two helpers flatten the result into lists of strings, so that wording and order are
 * compared in one step. Checks by index then look at single entries for their action, their value
 * and the dangerous flag. The last test covers titles, page files and the size of the dialog.
 */
#include "app/pages/web_pc/components/settings/src/settings_catalogue.h"

#include <gtest/gtest.h>

#include "data_access_layer/src/models/channel_type.h"

namespace korvella::webpc::settings {
namespace {

using models::ChannelType;

// An untitled group gives an empty string rather than being skipped, so the list also shows where
// untitled groups stand.
std::vector<std::string> titles(const std::vector<SettingsGroup>& groups) {
  std::vector<std::string> out;
  for (const auto& g : groups) out.push_back(g.title.toStdString());
  return out;
}

// Flattening loses the borders between groups: an entry moved from the end of one group to the
// start of the next gives the same list.
std::vector<std::string> labels(const std::vector<SettingsGroup>& groups) {
  std::vector<std::string> out;
  for (const auto& g : groups)
    for (const auto& e : g.entries) out.push_back(e.label.toStdString());
  return out;
}

TEST(SettingsCatalogue, UserSettingsEndWithADangerousSignOut) {
  const auto groups = settingsGroups(Settings::userSettings, {});
  EXPECT_EQ(titles(groups), (std::vector<std::string>{"User Settings", "App Settings", "Help Center", ""}));
  EXPECT_EQ(labels(groups),
            (std::vector<std::string>{"My Account", "User Profile", "Equipment Management", "Authorization management",
                                      "Notification Settings", "Voice settings", "Appearance", "Help Center",
                                      "Feedback", "About Us", "Sign Out"}));
  const auto& signOut = groups.back().entries.back();
  EXPECT_TRUE(signOut.dangerous);
  EXPECT_EQ(signOut.action, EntryAction::signOut);
  EXPECT_EQ(signOut.value, Settings::none);
  // Only the entries with a page are plain: nothing else in the user catalogue is dangerous.
  for (const auto& g : groups)
    for (const auto& e : g.entries) EXPECT_EQ(e.dangerous, e.action != EntryAction::none) << e.label.toStdString();

  // The default inputs above count as the desktop app. With desktopApp off, exactly one of the 11
  // entries goes, Notification Settings, which leaves 10.
  CatalogueInputs web;
  web.desktopApp = false;
  const auto inBrowser = labels(settingsGroups(Settings::userSettings, web));
  EXPECT_EQ(std::count(inBrowser.begin(), inBrowser.end(), "Notification Settings"), 0);
  EXPECT_EQ(inBrowser.size(), 10u);
}

TEST(SettingsCatalogue, OnlyTheOwnerCanTransferOrDisband) {
  CatalogueInputs member;
  const auto plain = settingsGroups(Settings::communitySettings, member);
  EXPECT_EQ(titles(plain),
            (std::vector<std::string>{"Community Settings", "Community Management", "Member Management"}));
  EXPECT_EQ(labels(plain).size(), 11u);

  CatalogueInputs owner;
  owner.communityOwner = true;
  const auto owned = settingsGroups(Settings::communitySettings, owner);
  // The member's three groups plus one untitled group at the end. This is an ASSERT because the
  // checks below reach into back(), and the next one guards entries[0] and entries[1] in the same
  // way.
  ASSERT_EQ(owned.size(), 4u);
  EXPECT_TRUE(owned.back().title.isEmpty());
  ASSERT_EQ(owned.back().entries.size(), 2u);
  EXPECT_EQ(owned.back().entries[0].label, "Transfer Community");
  EXPECT_EQ(owned.back().entries[0].action, EntryAction::transferCommunity);
  EXPECT_EQ(owned.back().entries[1].label, "Disband Community");
  EXPECT_EQ(owned.back().entries[1].action, EntryAction::disbandCommunity);
  EXPECT_TRUE(owned.back().entries[0].dangerous && owned.back().entries[1].dangerous);
}

TEST(SettingsCatalogue, ChannelEntriesFollowTheChannelType) {
  struct Case {
    // An empty type leaves channelType unset, and the catalogue must then have no entries; the
    // failure message prints -1 for that case.
    std::optional<ChannelType> type;
    std::vector<std::string> labels;
  };
  const std::vector<std::string> five{"Channel Info", "Channel Permissions", "Invitation Management",
                                      "App quick command settings", "Delete Channel"};
  // The same list as above without the App quick command settings entry, which only text and
  // announcement channels have among the types tested here.
  const std::vector<std::string> four{"Channel Info", "Channel Permissions", "Invitation Management", "Delete Channel"};
  const Case cases[] = {{ChannelType::text, five},
                        {ChannelType::announcement, five},
                        {ChannelType::voice, four},
                        {ChannelType::link, four},
                        {std::nullopt, {}}};
  for (const auto& c : cases) {
    CatalogueInputs in;
    if (c.type) in.channelType = int(*c.type);
    EXPECT_EQ(labels(settingsGroups(Settings::channelSettings, in)), c.labels) << (c.type ? int(*c.type) : -1);
  }
}

TEST(SettingsCatalogue, CategoryAndGroupCatalogues) {
  // As with channel settings, the category catalogue is empty until a channel type is given.
  EXPECT_TRUE(settingsGroups(Settings::categorySettings, {}).empty());
  CatalogueInputs category;
  category.channelType = int(ChannelType::category);
  const auto cat = settingsGroups(Settings::categorySettings, category);
  ASSERT_EQ(labels(cat), (std::vector<std::string>{"Category information", "Delete Category"}));
  // Delete Category carries its value yet runs an action, so it never becomes the selection.
  EXPECT_EQ(cat[0].entries[1].value, Settings::categoryDelete);
  EXPECT_EQ(cat[0].entries[1].action, EntryAction::deleteChannel);

  const auto group = settingsGroups(Settings::groupSettings, {});
  EXPECT_EQ(titles(group), (std::vector<std::string>{"Group chat settings", "Group chat management", ""}));
  EXPECT_EQ(labels(group).back(), "Exit group chat");
  EXPECT_TRUE(group[1].entries[2].applyDot);

  EXPECT_EQ(labels(settingsGroups(Settings::circleSettings, {})),
            (std::vector<std::string>{"Channel Info", "Permissions", "Set recommended topics"}));
}

TEST(SettingsCatalogue, TitlesPagesAndGeometry) {
  EXPECT_EQ(fixedTitle(Settings::userSettings), "User Settings");
  EXPECT_EQ(fixedTitle(Settings::circleSettings), "Circle");
  // Channel settings have no fixed title, so a caller must be ready for an empty string.
  EXPECT_TRUE(fixedTitle(Settings::channelSettings).isEmpty());

  EXPECT_EQ(pageFile(Settings::voiceSettings), "VoiceSettingsWebPage.qml");
  EXPECT_EQ(pageFile(Settings::notificationSettings), "NotificationSettingsWebPage.qml");
  EXPECT_EQ(pageFile(Settings::appearance), "AppearanceWebPage.qml");
  // Delete Category runs an action instead of opening a page, so its value maps to no file.
  EXPECT_TRUE(pageFile(Settings::categoryDelete).isEmpty());
  EXPECT_EQ(pageFile(Settings::role), "RoleSettingsWebPage.qml");
  EXPECT_TRUE(pendingPageName(Settings::role).isEmpty());
  // A page of a later version names itself by its entry.
  EXPECT_EQ(pageFile(Settings::appCommandSet), "AppCommandSetWebPage.qml");
  EXPECT_TRUE(pendingPageName(Settings::voiceSettings).isEmpty());

  // The width is nine tenths of the window, capped at 1440. 1600 * 0.9 meets the cap exactly, 1599
  // * 0.9 = 1439.1 stays just under it, and 2000 would give 1800 but is cut to 1440.
  const struct { double window, width; } widths[] = {{2000, 1440}, {1000, 900}, {1600, 1440}, {1599, 1439.1}};
  for (const auto& w : widths) EXPECT_DOUBLE_EQ(dialogWidth(w.window), w.width) << w.window;
  EXPECT_DOUBLE_EQ(dialogMaxHeight(800), 720);
}

}  // namespace
}  // namespace korvella::webpc::settings
